/*
 * Current rereads the installed view pointer at each call and falls back to a base object whose
 * empty methods show nothing.
 */
#include "battle/actions/units/ISkillEffectsView.h"

namespace naval {

namespace {
ISkillEffectsView*& Installed() {
    static ISkillEffectsView* view = nullptr;
    return view;
}
}  // namespace

ISkillEffectsView& ISkillEffectsView::Current() {
    static ISkillEffectsView silent;
    return Installed() != nullptr ? *Installed() : silent;
}

void ISkillEffectsView::Install(ISkillEffectsView* view) {
    Installed() = view;
}

}  // namespace naval
