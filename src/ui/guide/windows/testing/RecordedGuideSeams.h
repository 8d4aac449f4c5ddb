#pragma once

// The guide's side of GuideSeams.h for the windows' and set pieces' own
// tests, which run without the guide: the ending calls are recorded, and a
// test may act on them as the step driver would.

#include <functional>
#include <string>
#include <vector>

namespace naval::testing {

struct RecordedGuideSeams {
    // "over <id>" and "done <id>", in call order.
    static std::vector<std::string>& Calls();
    static std::vector<std::string> Take();
    // Run after recording a GuideEventDone (the step driver's next step).
    static std::function<void(int)>& OnDone();
    static void Reset();
};

}  // namespace naval::testing
