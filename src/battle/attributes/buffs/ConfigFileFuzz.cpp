// libFuzzer target: arbitrary bytes decoded as an action file and as the buff table must fail cleanly
// or give a complete record tree. Seeds: data/ActionConfig.
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/actions/ActionManager.h"
#include "battle/attributes/buffs/BuffTableLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto info = naval::ActionManager::Decode({data, size}, error);
    if (!info && error.empty()) __builtin_trap();
    error.clear();
    auto table = naval::BuffTableLoader::Decode({data, size}, error);
    if (!table && error.empty()) __builtin_trap();
    return 0;
}
