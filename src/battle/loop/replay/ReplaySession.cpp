#include "battle/loop/replay/ReplaySession.h"

#include <algorithm>
#include <map>

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/RoomManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/loop/replay/ReadMode.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/Constant.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace naval {

namespace {

constexpr const char* kBattleScene = "ReplayViewerBattle";
constexpr const char* kEndScene = "ReplayViewerEnd";
// The most frames fed in one fixed step while seeking (the driver's catch-up runs them all).
constexpr uint32_t kSeekFeed = ReadMode::kMaxFeed;
// Fixed steps in a row without a new frame before the battle counts as stopped (a networked
// start takes a few steps before its first frame).
constexpr uint32_t kStallSteps = 600;
// A frame stepped with the battle shown costs about this many headless ones.
constexpr uint32_t kShownFrameCost = 4;
// While seeking, a rendered frame every this many steps lets destroyed objects go.
constexpr uint32_t kStepsPerTick = 16;

void AddNote(std::string& to, const std::string& note) {
    if (!to.empty()) to.append("; ");
    to.append(note);
}

}  // namespace

ReplaySession::ReplaySession(ReplaySessionOptions options) : options_(std::move(options)) {}

ReplaySession::~ReplaySession() {
    Close();
}

bool ReplaySession::Open() {
    Close();
    if (Engine::Current() == nullptr) ownEngine_ = std::make_unique<Engine>(EngineConfig{options_.dataDir});
    if (ReadMode::Instance() == nullptr) ownPlayer_ = std::make_unique<ReadMode>();
    message_.clear();
    // What the loader says about a cut or strange file is what the viewer shows.
    std::string error, warning;
    ReplayRecording& probe = recording_;
    probe = ReplayRecording{};
    if (!probe.Load(options_.file, error, warning)) {
        message_ = error;
        Debug::LogError("replay: " + error + "; nothing is played");
        return false;
    }
    message_ = warning;
    length_ = static_cast<uint32_t>(probe.FrameCount());
    playerIds_ = probe.Info().AllPlayerId;
    local_ = probe.Info().Local;
    const int recorded = probe.Info().WarLevel;
    warLevel_ = recorded > 0 ? recorded : options_.warLevel;
    if (recorded <= 0) {
        const std::string note =
            "the file does not record its war level; it is played on level " + std::to_string(warLevel_);
        Debug::LogWarning("replay: " + options_.file.string() + " " + note);
        AddNote(message_, note);
    }
    if (length_ == 0) {
        AddNote(message_, "the file holds no whole frame");
        Debug::LogError("replay: " + options_.file.string() + " holds no whole frame; nothing is played");
        return false;
    }
    roomSourceBefore_ = SceneObjSprite::RoomSource();
    open_ = true;
    if (!StartBattle()) {
        Close();
        if (message_.empty()) message_ = "the battle did not start";
        return false;
    }
    return true;
}

bool ReplaySession::StartBattle(bool shown) {
    if (local_) {
        // As the headless playback of such a file: the local room of its room id, its records as
        // the local player's input.
        const LockStepReplayInfo& info = recording_.Info();
        localInput_ = std::make_unique<LocalReplayInput>(recording_);
        if (Global::WorkMode == EWorkMode::Replay) Global::WorkMode = EWorkMode::NetWork;
        Constant::bNoServer = true;
        drewRoomId_ = RoomManager::drawRoomId;
        RoomManager::drawRoomId = false;
        RoomManager::roomId = info.RoomId;
        if (!info.TeamMemberInfoList1.empty() && !info.TeamMemberInfoList2.empty()) {
            RoomManager::recordedNames =
                std::pair{info.TeamMemberInfoList1[0].PlayerName, info.TeamMemberInfoList2[0].PlayerName};
            RoomManager::recordedRobots =
                std::pair{info.TeamMemberInfoList1[0].Robot, info.TeamMemberInfoList2[0].Robot};
        } else {
            // Seated as the local rooms of the clients that recorded no seats.
            RoomManager::recordedRobots = std::pair{false, false};
        }
        // The local room of the recorded id, not the app's shared room.
        SceneObjSprite::SetRoomSource(nullptr);
        seat_ = std::clamp(options_.seat < 0 ? -options_.seat : options_.seat, 0,
                           std::max(0, static_cast<int32_t>(playerIds_.size()) - 1));
    } else {
        ReadMode& player = *ReadMode::Instance();
        if (!player.LoadPlayerReplayFile(options_.file)) return false;
        player.SetRoomInformation(room_, options_.seat);
        seat_ = player.playerIndex;
        Global::WorkMode = EWorkMode::Replay;
        player.IsGameStart = true;
        SceneObjSprite::SetRoomSource([this] { return &room_; });
        // Nothing is fed until a step asks for frames.
        LockStepSDKManager::Replay().ReplaySpeed = 0;
    }
    Constant::WarlevelId = warLevel_;
    Constant::bNoviceGuideIng = false;
    Global::DefeatOwn = WarRoleOwn::Neutral;
    frames_ = 0;
    stalled_ = false;

    Engine& engine = *Engine::Current();
    SceneManager& scenes = engine.sceneManager();
    scenes.RegisterScene(kEndScene, [](Scene&) {});
    shown_ = shown;
    scenes.RegisterScene(kBattleScene, [this](Scene&) {
        if (shown_ && options_.sceneContent) options_.sceneContent();
        GameObject* root = GameObject::Create("SceneObjSprite");
        root->AddComponent<LockStepSDKManager>();
        auto* scene = root->AddComponent<SceneObjSprite>();
        scene->NoServer = local_;
        scene->SetInput(localInput_.get());
        scene->SetFrameObserver([this](uint32_t) {
            ++frames_;
            if (options_.onFrame) options_.onFrame(frames_);
        });
    });
    scenes.LoadScene(kBattleScene);
    engine.Tick(0.0f);
    const SceneObjSprite* scene = SceneObjSprite::Instance();
    started_ = scene != nullptr && LockStepSDKManager::Instance() != nullptr && !scene->StartFailed();
    if (started_ && shown_ && options_.onStart) options_.onStart();
    return started_;
}

void ReplaySession::ShowBattle() {
    if (shown_ || !started_) return;
    shown_ = true;
    if (options_.sceneContent) options_.sceneContent();
    if (options_.onStart) options_.onStart();
    // The new objects wake and start before they are asked what they show.
    Engine::Current()->Tick(0.0f);
    if (options_.onShown) options_.onShown();
}

void ReplaySession::SeekAside(uint32_t frame) {
    StopBattle();
    ++restarts_;
    if (!StartBattle(false)) return;
    RunTo(frame);
    ShowBattle();
}

void ReplaySession::StopBattle() {
    if (Engine::Current() == nullptr) return;
    if (LockStepSDKManager* driver = LockStepSDKManager::Instance(); driver != nullptr && started_)
        driver->LockStepShutdown();
    started_ = false;
    SceneManager& scenes = Engine::Current()->sceneManager();
    scenes.LoadScene(kEndScene);
    Engine::Current()->Tick(0.0f);
    scenes.RegisterScene(kBattleScene, [](Scene&) {});
    if (ReadMode* player = ReadMode::Instance(); player != nullptr && Global::WorkMode == EWorkMode::Replay)
        player->Reset();
    LockStepSDKManager::Replay().ReplaySpeed = 1;
    if (local_) {
        RoomManager::drawRoomId = drewRoomId_;
        RoomManager::recordedNames.reset();
        RoomManager::recordedRobots.reset();
    }
    localInput_.reset();
}

void ReplaySession::Close() {
    if (!open_) return;
    StopBattle();
    SceneObjSprite::SetRoomSource(roomSourceBefore_);
    roomSourceBefore_ = nullptr;
    open_ = false;
    ownPlayer_.reset();
    ownEngine_.reset();
}

bool ReplaySession::Diverged() const {
    const SceneObjSprite* scene = SceneObjSprite::Instance();
    return started_ && scene != nullptr && scene->Diverged();
}

bool ReplaySession::AtEnd() const {
    if (!started_ || stalled_ || frames_ >= length_) return true;
    const LockStepSDKManager* driver = LockStepSDKManager::Instance();
    return driver == nullptr || driver->status == eStatus::Finished || Diverged();
}

void ReplaySession::RunTo(uint32_t target) {
    target = std::min(target, length_);
    ReadMode* player = ReadMode::Instance();
    Engine* engine = Engine::Current();
    if ((player == nullptr && !local_) || engine == nullptr) return;
    uint32_t idle = 0;
    uint32_t untilTick = kStepsPerTick;
    while (frames_ < target && !AtEnd()) {
        // Fed no further than the target: the driver cannot run past it. The local step runs one
        // frame a step.
        if (!local_) {
            const uint32_t fed = player->StepIndex;
            const uint32_t wanted = target > fed ? std::min(target - fed, kSeekFeed) : 0;
            LockStepSDKManager::Replay().ReplaySpeed = static_cast<int32_t>(wanted);
        }
        const uint32_t before = frames_;
        engine->FixedStep();
        idle = frames_ == before ? idle + 1 : 0;
        if (idle > kStallSteps) {
            stalled_ = true;
            Debug::LogError("replay: the battle stopped at frame " + std::to_string(frames_) + " of " +
                            std::to_string(length_));
        }
        if (--untilTick == 0 || (frames_ >= target && options_.tickAfterSteps)) {
            engine->Tick(0.0f);
            untilTick = kStepsPerTick;
        }
    }
    if (!local_) LockStepSDKManager::Replay().ReplaySpeed = 0;
}

void ReplaySession::Step(uint32_t frames) {
    if (!started_) return;
    RunTo(frames_ + frames);
}

bool ReplaySession::Restart() {
    if (!open_) return false;
    StopBattle();
    ++restarts_;
    return StartBattle();
}

void ReplaySession::SeekTo(uint32_t frame) {
    if (!open_) return;
    frame = std::min(frame, length_);
    // Stepping on with the battle shown costs a few times what a headless frame does: a seek
    // forwards steps on while that is the cheaper way to the frame.
    if (options_.standAside &&
        (frame < frames_ || !started_ || (frame - frames_) * kShownFrameCost > frame)) {
        SeekAside(frame);
        return;
    }
    if (frame < frames_ || !started_) {
        if (!Restart()) return;
    }
    RunTo(frame);
}

std::vector<ReplayMark> ReplaySession::Scan() {
    std::vector<ReplayMark> marks;
    if (!open_) return marks;
    if (options_.standAside) {
        // Nothing of the scan is looked at: with the shown content aside it costs what a headless
        // playback does, and the battle comes back shown at its start.
        StopBattle();
        ++restarts_;
        if (!StartBattle(false)) return marks;
    } else if (frames_ != 0 && !Restart()) {
        return marks;
    }
    // A hero's sinking: afloat after one frame, and after the next dead or gone from the roles
    // (a sunk hero waits outside them for its revival). By player id, with its camp as last seen.
    std::map<int32_t, WarRoleOwn> afloat;
    int32_t fallenBase = 0;
    const auto seatOf = [this](int32_t playerId) {
        for (size_t i = 0; i < playerIds_.size(); ++i)
            if (static_cast<int64_t>(playerIds_[i]) == playerId) return static_cast<int32_t>(i);
        return -1;
    };
    auto onFrame = options_.onFrame;
    options_.onFrame = [&](uint32_t frames) {
        if (onFrame) onFrame(frames);
        std::map<int32_t, WarRoleOwn> now;
        if (WarRoleMgr* roles = WarRoleMgr::CurrentInstance())
            for (int32_t index : roles->GetRoleList()) {
                const WarRole* role = roles->GetWarRole(index);
                const Unit* unit = role != nullptr ? role->GetUnit() : nullptr;
                if (unit != nullptr && role->m_type == WarRoleType::Hero && !unit->Dead())
                    now[role->PlayerID()] = role->GetOwn();
            }
        for (const auto& [playerId, camp] : afloat)
            if (now.count(playerId) == 0)
                marks.push_back({ReplayMark::Kind::HeroSunk, frames, camp, seatOf(playerId)});
        afloat = std::move(now);
        if (const SceneObjSprite* scene = SceneObjSprite::Instance()) {
            const int32_t base = scene->FallenBaseIndex();
            if (base != 0 && base != fallenBase) {
                WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
                const WarRole* role = roles != nullptr ? roles->GetWarRole(base) : nullptr;
                marks.push_back({ReplayMark::Kind::BaseFell, frames,
                                 role != nullptr ? role->GetOwn() : WarRoleOwn::Neutral, -1});
            }
            fallenBase = base;
        }
    };
    RunTo(length_);
    options_.onFrame = std::move(onFrame);
    Restart();
    return marks;
}

}  // namespace naval
