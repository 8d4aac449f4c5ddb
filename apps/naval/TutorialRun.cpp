/*
 * Follows a tutorial battle one rendered frame at a time, from its start through its end and the
 * touch on the result window to the harbour, then quits the engine. Progress lives in the member
 * flags and frame stamps: each call handles the stage they point at and returns. A stage that
 * takes too long sets the failure flag and goes out through the same scheduled quit, so the exit
 * code must be read after the main loop has stopped.
 */
#include "TutorialRun.h"

#include <string>

#include "ResultTouch.h"
#include "app/AppScenes.h"
#include "app/IRoleInformation.h"
#include "app/contexts/MvcsManager.h"
#include "battle/common/Global.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/RunReport.h"
#include "battle/loop/SceneObjSprite.h"
#include "foundation/Constant.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DebugConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "ui/lobby/DrunkeryManager.h"

namespace naval {

namespace {

// Rendered frames (60 a second): the result window opens 3 s after the game over and takes the
// touch at most 5 s later; the harbour loads through the loading window.
constexpr int64_t kResultWaitFrames = 20 * 60;
constexpr int64_t kHarbourWaitFrames = 60 * 60;

}  // namespace

// The scheduled quit is tested first, so a stage that sets it to the current frame is acted on by
// the next call, and a timeout is logged once.
void TutorialRun::AfterFrame(Engine& engine) {
    const int64_t frame = Time::frameCount();
    if (quitAtFrame_ >= 0) {
        if (frame >= quitAtFrame_) engine.Quit();
        return;
    }
    SceneObjSprite* battle = SceneObjSprite::Instance();
    // The flag for an ended battle keeps the same battle object, if it still exists while the
    // result window is up, from being counted as a new battle.
    if (!inBattle_ && !ended_ && battle != nullptr && battle->NoServer) {
        inBattle_ = true;
        Debug::Log("naval: tutorial: battle on war level " + std::to_string(Constant::WarlevelId));
    }
    LockStepSDKManager* driver = LockStepSDKManager::Instance();
    if (inBattle_ && driver != nullptr && driver->status == eStatus::Finished) {
        inBattle_ = false;
        ended_ = true;
        resultSince_ = frame;
        const uint32_t steps = LockStepSDKManager::LastBattleEnd().stepCount;
        DebugConsole::Report("naval: tutorial: battle over after " + std::to_string(steps) +
                             " logic frames, simulated " + SimulatedTime(steps) +
                             "; result: " + BattleResultText(true, Global::DefeatOwn));
    }
    // The touch is tried on each frame until it is taken. With a game over at frame 5000 the run
    // gives up at 5000 + 1200 = 6200. The harbour stage starts with the call after the touch.
    if (resultSince_ >= 0) {
        if (TouchResultWindow("naval: tutorial")) {
            resultSince_ = -1;
            touchedAt_ = frame;
        } else if (frame >= resultSince_ + kResultWaitFrames) {
            Debug::LogError("naval: tutorial: no result window came after the battle");
            failed_ = true;
            quitAtFrame_ = frame;
        }
        return;
    }
    if (touchedAt_ < 0 || back_) return;
    MvcsManager* bridge = MvcsManager::Instance();
    const IRoleInformation* role = bridge != nullptr ? bridge->GetRoleInformation() : nullptr;
    const DrunkeryManager* tavern = DrunkeryManager::Instance();
    const bool tavernReady = tavern != nullptr && tavern->DrunkeryMediatorClass != nullptr &&
                             !tavern->DrunkerySailorConfigs.empty();
    // The scene name alone is not enough: the role and the tavern's rows must be there too, or the
    // run keeps waiting until the timeout.
    if (engine.sceneManager().activeSceneName() == AppScenes::kIslands && role != nullptr &&
        role->HasRole() && tavernReady) {
        back_ = true;
        DebugConsole::Report("naval: tutorial: back in the harbour as \"" + role->RoleName() +
                             "\"; the tavern is initialised with " +
                             std::to_string(tavern->DrunkerySailorConfigs.size()) + " sailor rows");
        // Leaves the harbour 30 more frames, half a second at 60 a second, before the quit.
        quitAtFrame_ = frame + 30;
    } else if (frame >= touchedAt_ + kHarbourWaitFrames) {
        Debug::LogError("naval: tutorial: the harbour did not come back after the result window (scene \"" +
                        engine.sceneManager().activeSceneName() + "\")");
        failed_ = true;
        quitAtFrame_ = frame;
    }
}

}  // namespace naval
