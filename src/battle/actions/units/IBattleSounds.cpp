/*
 * Keeps one installed sound pointer in a function-local static; Current falls back to a silent
 * base object while it is null.
 */
#include "battle/actions/units/IBattleSounds.h"

namespace naval {

namespace {
IBattleSounds*& Installed() {
    static IBattleSounds* sounds = nullptr;
    return sounds;
}
}  // namespace

IBattleSounds& IBattleSounds::Current() {
    static IBattleSounds silent;
    return Installed() != nullptr ? *Installed() : silent;
}

void IBattleSounds::Install(IBattleSounds* sounds) {
    Installed() = sounds;
}

}  // namespace naval
