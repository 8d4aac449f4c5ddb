/*
 * Turns one recorded frame per call into entries on the scene's AllPlayerHandleList, moving next_
 * forward until the recording runs out.
 */
#include "battle/loop/replay/LocalReplayInput.h"

#include <algorithm>
#include <span>
#include <vector>

#include "battle/common/LockStepTools.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/loop/replay/ReplayFile.h"

namespace naval {

bool LocalReplayInput::Done() const {
    return next_ >= recording_.FrameCount();
}

void LocalReplayInput::UpdateFunction() {
    SceneObjSprite* scene = SceneObjSprite::Instance();
    // Leaving before next_ moves keeps the frame for a later call when there is no scene.
    if (scene == nullptr || Done()) return;
    const cs_relay::CSFrame frame = recording_.Frame(next_++);
    // The smaller of stated count and real size bounds the loop: a count of 3 with 2 entries reads
    // 2.
    const size_t inputs = std::min<size_t>(frame.bInputCount, frame.astInput.size());
    std::vector<std::span<const uint8_t>> records;
    for (size_t k = 0; k < inputs; ++k) {
        const cs_relay::CSInput& in = frame.astInput[k];
        const size_t stateBytes = std::min<size_t>(in.bByteCount, in.szByte.size());
        if (stateBytes == 0) continue;
        // The spans point into the local frame, so they hold only during this call; the state
        // bytes come first, then the events.
        records.clear();
        records.emplace_back(in.szByte.data(), stateBytes);
        const size_t events = std::min<size_t>(in.bEventCount, in.astEvent.size());
        for (size_t e = 0; e < events; ++e) {
            const cs_relay::CSInputEvent& ev = in.astEvent[e];
            const size_t n = std::min<size_t>(ev.bByteCount, ev.szByte.size());
            if (n >= LockStepTools::kDirBytes) records.emplace_back(ev.szByte.data(), n);
        }
        scene->AllPlayerHandleList.push_back(LockStepTools::RoadHandleClass(records));
    }
}

}  // namespace naval
