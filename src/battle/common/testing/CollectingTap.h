#pragma once

// A tap that keeps what a hash adds, in order: its values and its texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/common/StateHasher.h"

namespace naval::testing {

class CollectingTap final : public StateHashTap {
  public:
    void Scope(std::string_view) override {}
    void Label(std::string_view) override {}
    void BeginPart(std::string_view) override {}
    void EndPart() override {}
    void Value(uint64_t v) override { values.push_back(v); }
    void Text(std::string_view s) override { texts.emplace_back(s); }

    std::vector<uint64_t> values;
    std::vector<std::string> texts;
};

}  // namespace naval::testing
