#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "battle/attributes/buffs/BuffRecords.h"

namespace naval {

// Reads the buff table resource; the buff manager keeps the result for the run.
class BuffTableLoader {
  public:
    static constexpr std::string_view kPath = "ActionConfig/BuffTable";

    // The table from the built-in resource folder; null (and one error line) when it is missing or
    // does not decode.
    static std::unique_ptr<TAction::BuffTable> Load();
    // Decodes the bytes of a buff table; null and `error` on failure.
    static std::unique_ptr<TAction::BuffTable> Decode(std::span<const uint8_t> bytes, std::string& error);
};

}  // namespace naval
