/*
 * Drives an online battle from two callbacks. AfterFrame runs once per rendered frame and moves
 * the run along: queue in the harbour, attach to a new relay battle, detect its end, wait for the
 * result window, go back and quit. OnFrame is the observer Observe installs on the battle, and
 * records hash, trace and timing per logic frame. The two meet in frames_, ended_ and failed_;
 * EndBattle closes the trace, reports the result and removes the observer.
 */
#include "OnlineRun.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "ResultTouch.h"

#include "app/AppScenes.h"
#include "app/IRoleInformation.h"
#include "app/IRoomInformation.h"
#include "app/contexts/MvcsManager.h"
#include "app/windows/UIManager.h"
#include "battle/actions/units/UnitTrace.h"
#include "battle/common/Global.h"
#include "battle/common/HandleClass.h"
#include "battle/common/LockStepTools.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/ShopManager.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/RunReport.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "foundation/Constant.h"
#include "lobby/commands/LobbySignals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/DebugConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiDriver.h"
#include "ui/battle/store/StoreEnums.h"
#include "ui/battle/store/StoreItemMediator.h"
#include "ui/battle/store/StoreItemView.h"
#include "ui/battle/store/StoreMediator.h"
#include "ui/battle/store/StoreView.h"
#include "ui/battle/team/LeftUpMediator.h"
#include "ui/battle/team/LeftUpView.h"
#include "ui/battle/team/RightUpMediator.h"
#include "ui/battle/team/RightUpView.h"

namespace naval {

namespace {

// The ship the harbour's quick-match button asks for.
constexpr int kShipId = 1001;
constexpr int64_t kFramePeriodNs = 1'000'000'000LL / Global::FrameRate;

// Wall time rather than a monotonic clock, whose starting point is arbitrary and would mean
// nothing to another machine.
int64_t WallNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

// The result window opens 3 s after the end and shows its touch tip at most 5 s later.
constexpr int64_t kResultWaitFrames = 20 * Global::FrameRate;
// Logic frame from which the HUD script acts: the hero is out at sea and out of combat.
constexpr uint32_t kHudActsFrom = 150;

template <class M>
M* OpenMediator(const char* name) {
    UIManager* windows = UIManager::Instance();
    return windows != nullptr ? windows->GetMediator<M>(name) : nullptr;
}

// Padded to 16 digits so that hashes line up and compare as text: 255 becomes 00000000000000ff.
// The buffer has room for those digits and the terminator.
std::string Hex(uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

}  // namespace

// The wander input is a member because Observe hands the battle a bare pointer to it; it has to
// live as long as a battle may read it.
OnlineRun::OnlineRun(OnlineRunOptions options) : options_(std::move(options)) {
    if (options_.wander) wander_ = std::make_unique<ScriptedInput>(ScriptedInput::Wander());
}

// Defaulted here because the header only declares ScriptedInput and HashTraceWriter, which the
// unique_ptr members must be able to destroy.
OnlineRun::~OnlineRun() = default;

// The order of the steps matters. The harbour and result steps come before the return for "not in
// battle", since both still have work once a battle has ended. A new battle is attached before the
// end checks, so one that failed to start is reported in the same call.
void OnlineRun::AfterFrame(Engine& engine) {
    const std::string scene = engine.sceneManager().activeSceneName();
    const int64_t frame = Time::frameCount();
    MvcsManager* bridge = MvcsManager::Instance();
    if (quitAtFrame_ >= 0 && frame >= quitAtFrame_) {
        engine.Quit();
        return;
    }
    if (scene == AppScenes::kIslands) {
        const IRoleInformation* role = bridge != nullptr ? bridge->GetRoleInformation() : nullptr;
        // Set once and kept, so the 30 frame delay before queueing counts from the first harbour
        // frame with a role. Seen at frame 200, the request goes out at frame 230 at the earliest.
        if (harbourFrame_ < 0 && role != nullptr && role->HasRole()) harbourFrame_ = frame;
        if (options_.queue && !queued_ && harbourFrame_ >= 0 && frame >= harbourFrame_ + 30 &&
            bridge != nullptr) {
            // Latched before the dispatch: the run queues once, and coming back to the harbour
            // after the battle does not queue again.
            queued_ = true;
            lobby::QiuckMatchReq req;
            req.set_roomtype(1);
            req.set_shipid(kShipId);
            Debug::Log("naval: online: scripted quick match");
            bridge->Dispatch<QiuckMatchRequestSignal>(IRequestBase(req));
        }
        // ended_ together with the harbour scene means the way back is complete. The quit is set
        // 30 frames ahead, and the test of quitAtFrame_ keeps later frames from pushing it further
        // away.
        if (ended_ && quitAtFrame_ < 0 && options_.quitAfterBattle) {
            Debug::Log("naval: online: back in the harbour");
            quitAtFrame_ = frame + 30;
        }
    }

    if (resultSince_ >= 0) AwaitResult(frame);

    SceneObjSprite* battle = SceneObjSprite::Instance();
    // Forgets the old scene once it is gone, so a later battle allocated at the same address still
    // counts as new. While inBattle_ holds, the pointer stays and the missing scene is handled
    // below as scene_gone.
    if (battle == nullptr && !inBattle_) observed_ = nullptr;
    if (battle != nullptr && battle != observed_ && !battle->NoServer) Observe(battle);
    if (!inBattle_ || ended_) return;
    if (options_.hudActs) HudActs();
    LockStepSDKManager* driver = LockStepSDKManager::Instance();
    if (battle == nullptr || driver == nullptr) {
        EndBattle("scene_gone");
        return;
    }
    // A failed start is tested first, so it is named not_started whatever status the driver shows.
    // This and a lost relay set failed_, which turns the exit code to 1.
    if (battle->StartFailed()) {
        failed_ = true;
        EndBattle("not_started");
    } else if (driver->status == eStatus::Error) {
        failed_ = true;
        EndBattle("relay_lost");
    } else if (driver->status == eStatus::Finished) {
        // A base died: the result names the camp that lost, as one word for the battle line.
        EndBattle(Global::DefeatOwn == WarRoleOwn::Neutral
                      ? std::string("finished")
                      : std::string(CampName(Global::DefeatOwn)) + "_base_destroyed");
    } else if (options_.battleFrames > 0 && frames_ >= options_.battleFrames) {
        EndBattle("frames");
    }
}

// Attaches the run to a battle and resets what is counted per battle. failed_ is left alone on
// purpose of the exit code: a failure in an earlier battle still shows at the end.
void OnlineRun::Observe(SceneObjSprite* scene) {
    observed_ = scene;
    inBattle_ = true;
    ended_ = false;
    frames_ = 0;
    hudStep_ = 0;
    scheduleNs_ = INT64_MIN;
    if (wander_) scene->SetInput(wander_.get());
    // Each battle gets a new writer on the same path, and an empty path means no trace.
    if (!options_.hashTrace.empty()) trace_ = std::make_unique<HashTraceWriter>(options_.hashTrace);
    scene->SetFrameObserver([this](uint32_t frame) { OnFrame(frame); });
}

void OnlineRun::OnFrame(uint32_t frame) {
    // Several logic frames can run before AfterFrame looks at the limit. Stopping here keeps the
    // count, the hash and the trace at exactly battleFrames: with a limit of 100, the 101st frame
    // leaves lastHash_ at the 100th.
    if (ended_ || (options_.battleFrames > 0 && frames_ >= options_.battleFrames)) return;
    lastHash_ = BattleState::FrameHash();
    if (trace_ && frames_ == 0) {
        // The room is set up by the first frame.
        const IRoomInformation* room = LockStepTools::roomInformation();
        if (room != nullptr)
            trace_->WriteComment("online battle: room " + std::to_string(room->RoomId()) + ", seat " +
                                 std::to_string(room->MyIndex()));
    }
    if (trace_) {
        trace_->Write(frame, lastHash_);
        // The trace is what the run is for: one that lost lines fails the run.
        if (trace_->Failed()) failed_ = true;
    }
    LogRecords(frame);
    // The default dumpFrame of -1 matches nothing. The frame is widened to signed 64 bits before
    // comparing, so no frame number can turn into a negative one.
    if (options_.dumpFrame >= 0 && static_cast<int64_t>(frame) == options_.dumpFrame &&
        !options_.stateDump.empty() &&
        !WriteRunFile(options_.stateDump, BattleState::FrameDump(frame), "state dump"))
        failed_ = true;
    // Keeps the largest value. Were the period 50 ms, frame 10 seen at 700 ms gives 200 ms and
    // frame 11 at 740 ms gives 190 ms, so 200 stays. Starting from INT64_MIN lets the first frame
    // always set it.
    scheduleNs_ = std::max(scheduleNs_, WallNs() - static_cast<int64_t>(frame) * kFramePeriodNs);
    ++frames_;
}

// Reads the inputs the driver holds for this frame. A frame the driver has no entry for logs
// nothing, and handles with optType 0 are passed over.
void OnlineRun::LogRecords(uint32_t frame) {
    LockStepSDKManager* driver = LockStepSDKManager::Instance();
    if (driver == nullptr) return;
    const auto it = driver->Frames.find(frame);
    if (it == driver->Frames.end()) return;
    for (const HandleClass& h : it->second.HandleClasses) {
        const SpecialParam& s = h.specialParam;
        if (s.optType == 0) continue;
        Debug::Log("naval: online: record frame " + std::to_string(frame) + " seat " +
                   std::to_string(h.dirParam.playerIndex) + " kind " + std::to_string(s.SpecialEnum) +
                   " param1 " + std::to_string(s.param1) + " param2 " + std::to_string(s.param2));
    }
}

// hudStep_ holds the position: 0 to 4 are steps, 5 is done or failed. A plain return without
// advancing tries the same step again on the next rendered frame, which is how the script waits
// for a window to appear; only fail() gives up.
void OnlineRun::HudActs() {
    WarRole* hero = WarAPI::Protagonist;
    if (hudStep_ > 4 || frames_ < kHudActsFrom || hero == nullptr || hero->MyCurrency == nullptr) return;
    auto fail = [&](const std::string& why) {
        Debug::LogError("naval: online: hud: " + why);
        failed_ = true;
        hudStep_ = 5;
    };
    switch (hudStep_) {
        case 0: {  // the gold button opens the store
            auto* leftUp = OpenMediator<LeftUpMediator>("LeftUp");
            if (leftUp == nullptr || leftUp->view == nullptr || leftUp->view->GoldButton == nullptr) return;
            if (!UiDriver::Click(leftUp->view->GoldButton->gameObject()))
                return fail("the gold button is covered");
            ++hudStep_;
            return;
        }
        case 1: {  // the weapon tab, the first item the purse pays for and the bag lacks, buy
            StoreMediator* store = StoreMediator::Instance;
            if (store == nullptr || store->view == nullptr) return;
            StoreView* view = store->view;
            const size_t tab = static_cast<size_t>(ShopUIState::Weapon);
            if (tab >= view->LeftBtnList.size() || !UiDriver::Click(view->LeftBtnList[tab]))
                return fail("no weapon tab in the store");
            const ShopManager* shop = ShopManager::Instance();
            const std::vector<int32_t>& bag = hero->ItemManager->ItemIds();
            // Takes the first item that passes every test, in the list's own order. With 250 coins
            // an item priced 300 is passed over. Without a shop no price is known, so every item
            // is skipped and the step fails below.
            for (const ItemBase* item : store->WeaponConfigList) {
                if (shop == nullptr || std::find(bag.begin(), bag.end(), item->ItemID) != bag.end()) continue;
                if (shop->GetEquipPrice(item->ItemID, *hero).ToInt() > hero->MyCurrency->Coin()) continue;
                StoreItemMediator* cell = store->CellOf(item->ItemID);
                // A cell that cannot be clicked only rules out this item; the search goes on with
                // the next one.
                if (cell == nullptr || cell->view == nullptr || !UiDriver::Click(cell->view->ImageBG))
                    continue;
                if (!UiDriver::Click(view->BuyButton)) return fail("the buy button is not shown");
                Debug::Log("naval: online: hud: bought item " + std::to_string(item->ItemID) +
                           " through the store");
                // The result of this click is not looked at: the purchase has already been
                // clicked, and the next two steps just let frames pass.
                UiDriver::Click(view->ReturnButton);
                ++hudStep_;
                return;
            }
            return fail("no item in the weapon tab to buy");
        }
        case 2:
        case 3:  // the store's close goes through its window; a frame later the command
            ++hudStep_;
            return;
        case 4: {
            auto* board = OpenMediator<RightUpMediator>("RightUp");
            if (board == nullptr || board->view == nullptr || board->view->AttackButton == nullptr) return;
            if (!UiDriver::Click(board->view->AttackButton->gameObject()))
                return fail("the attack command button is covered");
            Debug::Log("naval: online: hud: sent team command 0");
            ++hudStep_;
            return;
        }
        default:
            return;
    }
}

// Ends the battle for this run. The flags come first, so neither OnFrame nor the end checks in
// AfterFrame act on this battle again. Divergence is read while the scene may still exist, and the
// trace gets its closing comments before it is destroyed.
void OnlineRun::EndBattle(const std::string& result) {
    ended_ = true;
    inBattle_ = false;
    SceneObjSprite* scene = SceneObjSprite::Instance();
    const bool diverged = scene != nullptr && scene->Diverged();
    if (diverged) failed_ = true;
    if (trace_) {
        if (diverged)
            trace_->WriteComment("diverged at frame " + std::to_string(scene->DivergedFrame()) + ": " +
                                 scene->DivergedError());
        trace_->WriteComment("result: " + result);
        // Asked again after the closing comments, since those writes can fail too, and before the
        // reset, after which there is no writer left to ask.
        if (trace_->Failed()) failed_ = true;
        trace_.reset();
    }
    const IRoomInformation* room = LockStepTools::roomInformation();
    // Without room information the line still has all its fields, with room 0 and seat -1.
    // schedule_ns is 0 when no frame ran, in place of the INT64_MIN starting value.
    DebugConsole::Report(
        "naval: online battle: room " + std::to_string(room != nullptr ? room->RoomId() : 0) + " seat " +
        std::to_string(room != nullptr ? room->MyIndex() : -1) + " frames " + std::to_string(frames_) +
        " war_level " + std::to_string(Constant::WarlevelId) + " last_hash " + Hex(lastHash_) + " result " +
        result + " schedule_ns " + std::to_string(frames_ > 0 ? scheduleNs_ : 0));
    if (Global::DefeatOwn != WarRoleOwn::Neutral)
        DebugConsole::Report("naval: online battle over after " + std::to_string(frames_) +
                             " logic frames, simulated " + SimulatedTime(frames_) +
                             "; result: " + BattleResultText(true, Global::DefeatOwn));
    // The observer captures this run, so it is taken off the scene as soon as the battle is over
    // for the run.
    if (scene != nullptr) scene->SetFrameObserver(nullptr);
    // A battle that ended by itself (a base destroyed) shows its result window first.
    if (result == "finished" || result.ends_with("_base_destroyed")) {
        // Starts the wait that AfterFrame continues through AwaitResult. Results such as frames or
        // relay_lost skip it and go straight to BackToHarbour.
        resultSince_ = Time::frameCount();
        return;
    }
    BackToHarbour();
}

// Called each rendered frame while resultSince_ is set. A successful touch ends the wait without
// BackToHarbour, leaving the way back to the window; only the timeout loads the harbour from here.
void OnlineRun::AwaitResult(int64_t frame) {
    if (TouchResultWindow("naval: online")) {
        resultSince_ = -1;
        return;
    }
    if (frame < resultSince_ + kResultWaitFrames) return;
    Debug::Log("naval: online: no result window; back to the harbour");
    resultSince_ = -1;
    BackToHarbour();
}

// What happens depends on the driver's status. A running battle is disconnected and marked as
// ended, then the harbour loads. A finished one skips the disconnect. A lost relay does neither,
// and returns before the scene load so that two loads do not compete.
void OnlineRun::BackToHarbour() {
    LockStepSDKManager* driver = LockStepSDKManager::Instance();
    // Logged out of the relay before the scene goes, so the others see this seat leave.
    if (driver != nullptr && driver->Client() != nullptr && !driver->disconnected &&
        driver->status != eStatus::Error && driver->status != eStatus::Finished) {
        driver->Client()->Disconnect();
        driver->disconnected = true;
    }
    // A battle that ended leaves nothing to rejoin; one whose relay was lost keeps its frames.
    if (driver != nullptr && driver->Client() != nullptr && driver->status != eStatus::Error)
        driver->Client()->BattleEnded();
    // A lost relay takes the player back by itself.
    if (driver != nullptr && driver->status == eStatus::Error) return;
    if (MvcsManager* bridge = MvcsManager::Instance())
        bridge->LoadScene(AppScenes::kIslands, true, FInt::One);
}

}  // namespace naval
