#pragma once

// A tap that keeps what a hash adds, in order: its values and its texts. The values inside a
// part (StateHasher::Part) or a folded part go to `folded` instead (the hash adds the part's one
// value, which goes to `values`); a kept value that differs from what its part's values give now
// is counted in `staleFolds`.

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
    void BeginPart(std::string_view) override { ++depth_; }
    void EndPart() override { --depth_; }
    void Value(uint64_t v) override { (depth_ == 0 ? values : folded).push_back(v); }
    void Text(std::string_view s) override {
        if (depth_ == 0) texts.emplace_back(s);
    }
    void BeginFold() override { ++depth_; }
    void EndFold(uint64_t fresh, uint64_t kept) override {
        --depth_;
        ++folds;
        if (fresh != kept) ++staleFolds;
    }
    void EndKeptRun(bool stale) override {
        if (stale) ++staleFolds;
    }

    std::vector<uint64_t> values;
    std::vector<std::string> texts;
    std::vector<uint64_t> folded;
    int folds = 0;
    int staleFolds = 0;

  private:
    int depth_ = 0;
};

}  // namespace naval::testing
