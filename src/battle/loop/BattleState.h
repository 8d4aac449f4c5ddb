#pragma once

// The whole battle's state for tests and tools: one hash per frame (the battle
// session with its random sequence and draws, the room's seats, the role
// registry with every role, its unit, attributes and skills in creation order,
// the scene driver's applied inputs, the skill items, the wild-monster areas,
// the drop boxes, the battle space and the lane spawners), and
// the same walk as a full text dump, one value a line, to find the first
// differing role and field of two runs.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace naval {

class StateHasher;

class BattleState {
  public:
    static void Hash(StateHasher& h);
    // In a build with asserts, every 64th call first checks the kept part hashes (StaleFold) and
    // aborts on a stale one.
    static uint64_t FrameHash();
    // Where the first kept part hash that its values no longer give is ("role 3 attrib"), or
    // empty when every one is current; in the battle's walk, or in that of `walk`.
    static std::string StaleFold();
    static std::string StaleFold(const std::function<void(StateHasher&)>& walk);
    // "scope label[#n] value" lines in the hash's order.
    static std::string Dump();
    // The dump of the frame just run, as a dump file holds it: "# frame N" first.
    static std::string FrameDump(uint32_t frame);
    // The frame a dump's "# frame N" line names; none without one.
    static std::optional<uint32_t> DumpedFrame(const std::string& dump);

    // The first line where two dumps differ (its 0-based number, "#" lines not counted), or -1
    // when they are equal.
    struct DumpDifference {
        long line = -1;
        std::string a, b;
    };
    static DumpDifference FirstDifference(const std::string& dumpA, const std::string& dumpB);
};

}  // namespace naval
