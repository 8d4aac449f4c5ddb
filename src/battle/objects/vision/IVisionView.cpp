/*
 * Holds the installed view pointer and answers with a do-nothing view while it is null, so callers
 * need no check.
 */
#include "battle/objects/vision/IVisionView.h"

namespace naval {

namespace {
IVisionView*& Installed() {
    static IVisionView* view = nullptr;
    return view;
}
}  // namespace

IVisionView& IVisionView::Current() {
    static IVisionView silent;
    return Installed() != nullptr ? *Installed() : silent;
}

void IVisionView::Install(IVisionView* view) {
    Installed() = view;
}

}  // namespace naval
