/*
 * Watches for a local battle without a server, copies its census after each logic frame, and
 * prints the last copy once the driver reports Finished.
 */
#include "CensusRun.h"

#include <string>

#include "battle/loop/BattleCensusScan.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "platform/engine/DebugConsole.h"

namespace naval {

void CensusRun::AfterFrame() {
    SceneObjSprite* battle = SceneObjSprite::Instance();
    if (battle != nullptr && battle != watched_ && battle->NoServer) {
        watched_ = battle;
        told_ = false;
        // Drops the previous battle's census: a driver still Finished from that battle would
        // otherwise have it printed again, now that told_ is false.
        counted_.reset();
        battle->SetFrameObserver([this](uint32_t) {
            ScanCensusFrame();
            if (!counted_) NoteCensusOffered();
            if (const BattleCensus* census = BattleCensus::Current()) counted_ = *census;
        });
    }
    const LockStepSDKManager* driver = LockStepSDKManager::Instance();
    if (told_ || !counted_ || driver == nullptr || driver->status != eStatus::Finished) return;
    told_ = true;
    const std::string text = CensusText(*counted_);
    for (std::size_t at = 0, end; at < text.size(); at = end + 1) {
        end = text.find('\n', at);
        DebugConsole::Report(text.substr(at, end - at));
    }
}

}  // namespace naval
