/*
 * Keeps the pointer to the installed aiming looks, falling back to a silent object so Current
 * always has a target.
 */
#include "ui/battle/skills/SkillAimTips.h"

namespace naval {

namespace {
ISkillAimTips g_silent;
ISkillAimTips* g_tips = &g_silent;
}  // namespace

ISkillAimTips& ISkillAimTips::Current() {
    return *g_tips;
}

void ISkillAimTips::Install(ISkillAimTips* tips) {
    g_tips = tips != nullptr ? tips : &g_silent;
}

}  // namespace naval
