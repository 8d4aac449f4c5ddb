/*
 * Runs a battle whose inputs come as numbered frames, from a relay or from a replay. Starter
 * connects, builds the scene and the room, then starts the input. From then on two loops share
 * Frames: UpdateFunction sends the own input and stores new frames under frameIndex, while
 * UpdateLogic simulates the frame that StepCount names. ForeSight counts the stored frames still
 * waiting and sets how many are run per step. The client's events move status forward, and most of
 * the work waits for AllReady. GameOver ends the play, EndBattle clears what the battle shared.
 */
#include "battle/loop/LockStepSDKManager.h"

#include "battle/loop/BattleState.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include "battle/attributes/AttributePool.h"
#include "battle/attributes/PubAttributeManager.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/RoomInformation.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/BattleState.h"
#include "battle/loop/InputManager.h"
#include "battle/loop/RelayLockstepClient.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/loop/replay/ReplayLockstepClient.h"
#include "battle/objects/capture/OccupyPointMgr.h"
#include "battle/roles/HeroReviveMgr.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/BattleMapSetUp.h"
#include "battle/space/Physics2DWorldManager.h"
#include "battle/space/TriggerManager.h"
#include "battle/space/VantrelManager.h"
#include "foundation/OccupyMessage.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "relay/Config.h"

namespace naval {

namespace {

// What the surrounding program plugs in. Every callback here may be left empty and is tested
// before it is called.
struct DriverSeams {
    LockStepSDKManager::ClientFactory factory;
    std::function<std::string()> lobbyServerIp;
    ReplayHooks replay;
    GameOverHooks gameOver;
    std::function<void(const std::string&)> startFailed;
    std::function<void(const std::string&)> relayLost;
};

// Built on the first call, so the setters work before a driver object exists, and what they
// install outlives a single battle.
DriverSeams& Seams() {
    static DriverSeams s;
    return s;
}

// Joins with commas and no trailing one: 7 and 9 give "7,9", an empty list gives an empty string.
std::string JoinIds(const std::vector<uint32_t>& ids) {
    std::string out;
    for (const uint32_t id : ids) out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

// The day in local time as six digits; with the terminator that is seven of the eight bytes.
// localtime_r fills a buffer of the caller instead of a shared one.
std::string ReplayDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[8];
    std::strftime(text, sizeof text, "%y%m%d", &local);
    return text;
}

}  // namespace

// ---- Settings and seams ---------------------------------------------------------------

void SDKLogger::LogError(const std::string& log) {
    Debug::LogError(log);
}

void SDKLogger::Fly_Log(const std::string& log) {
    Debug::Log(log);
}

// The factory is read when the connection is made, so it has to be installed before Starter. A
// replay ignores it.
void LockStepSDKManager::SetClientFactory(ClientFactory factory) {
    Seams().factory = std::move(factory);
}

void LockStepSDKManager::SetLobbyServerIp(std::function<std::string()> source) {
    Seams().lobbyServerIp = std::move(source);
}

// Handed out by reference: callers fill in the hooks and change the replay speed in place.
ReplayHooks& LockStepSDKManager::Replay() {
    return Seams().replay;
}

GameOverHooks& LockStepSDKManager::EndHooks() {
    return Seams().gameOver;
}

void LockStepSDKManager::SetStartFailed(std::function<void(const std::string&)> handler) {
    Seams().startFailed = std::move(handler);
}

void LockStepSDKManager::SetRelayLost(std::function<void(const std::string&)> handler) {
    Seams().relayLost = std::move(handler);
}

void LockStepSDKManager::StartFailed(const std::string& reason) {
    if (Seams().startFailed) Seams().startFailed(reason);
}

// Rows of fastRun pair a threshold with a count, and the last row whose threshold is reached wins,
// so the rows must rise. Below the first threshold the first row's count still applies, unlike in
// RunCount.
int LockStepSDKManager::PullCount(uint32_t stockSize) {
    int count = fastRun[0][1];
    for (const auto& row : fastRun)
        if (static_cast<uint32_t>(row[0]) <= stockSize) count = row[1];
    return count;
}

// The comparison is strict and starts from 0: a row counts only when more frames wait than its
// threshold says. With ForeSight 0 no row can match, so nothing is run.
int LockStepSDKManager::RunCount(uint32_t foreSight) {
    int count = 0;
    for (const auto& row : fastRun)
        if (static_cast<uint32_t>(row[0]) < foreSight) count = row[1];
    return count;
}

// The counter lives in the session and not in this object, so it belongs to the current battle.
uint32_t LockStepSDKManager::StepCount() const {
    return BattleSession::Current().StepCount;
}

void LockStepSDKManager::SetStepCount(uint32_t step) {
    BattleSession::Current().StepCount = step;
}

// ---- Life cycle -----------------------------------------------------------------------

LockStepSDKManager::~LockStepSDKManager() = default;

void LockStepSDKManager::Awake() {
    if (instance_ == nullptr) instance_ = this;
    // The engine's fixed step has to be the logic step, since the loops here count steps and not
    // elapsed time.
    Time::SetFixedDeltaTime(Global::detalTime.ToFloat());
    if (!Global::ReplayFilePath.empty()) {
        std::error_code ec;
        // The overload with an error code does not throw, so a directory that cannot be created
        // does not stop the battle from loading.
        std::filesystem::create_directories(Global::ReplayFilePath, ec);
    }
}

// EndBattle comes first because it reaches the frame lists through Instance(), which is null once
// the pointer is cleared.
void LockStepSDKManager::OnDestroy() {
    EndBattle();
    if (instance_ == this) instance_ = nullptr;
}

// The order matters: the room must accept this player before anything is built, the counters are
// zeroed before the scene starts, and input starts only when the room stands. A failed step ends
// the start at once with false.
bool LockStepSDKManager::Starter() {
    SceneObjSprite* scene = SceneObjSprite::Instance();
    if (!ConnectLockstepServer()) {
        if (scene != nullptr) scene->FailStart("the relay client refused the room");
        return false;
    }
    SetStepCount(0);
    Global::SetCombatTime(0);
    if (scene == nullptr || !scene->StartFunction()) return false;
    if (!SceneObjSprite::RoomSetUp().Init()) {
        scene->FailStart("the room could not be set up");
        return false;
    }
    scene->StartInput();
    return true;
}

// The fallback applies both when no source is installed and when the source has no address to
// give.
std::string LockStepSDKManager::GetLockstepServerIp() const {
    const std::string lobby = Seams().lobbyServerIp ? Seams().lobbyServerIp() : std::string();
    return lobby.empty() ? LanTestServerIp : lobby;
}

// Returns true once the client has taken the room, not once the connection stands; that arrives
// later as an event. Until then status is Connecting and UpdateFunction keeps the client running.
bool LockStepSDKManager::ConnectLockstepServer() {
    const IRoomInformation* room = LockStepTools::roomInformation();
    if (room == nullptr) {
        Debug::LogError("lockstep: no room to connect to");
        return false;
    }
    // Created before the client, which may receive a plain pointer to it and must not outlive it.
    logger = std::make_unique<SDKLogger>();
    // A replay takes its frames from the replay player and never contacts a relay.
    if (Global::WorkMode == EWorkMode::Replay)
        sdk = std::make_unique<ReplayLockstepClient>();
    else
        sdk = Seams().factory ? Seams().factory(logger.get())
                              : std::make_unique<RelayLockstepClient>(logger.get());
    sdk->EnableStatistics(true);
    // Handlers are attached before InitWithConfig and Connect, so an event raised during either
    // call finds them. They capture this object, which owns the client.
    sdk->OnConnected.Add([this] { OnLockstepSDKConnected(); });
    sdk->OnSelfReady.Add([this] { OnLockstepSelfReady(); });
    sdk->OnEverybodyReady.Add([this] { OnLockstepSDKEveryBodyReady(); });
    sdk->OnError.Add([this](libKandrel::ErrorID id, int param) { OnLockstepSDKError(id, param); });
    libKandrel::Config::PROJECT_ID = 1;
    // These settings are static and shared by the whole library, so they are written before
    // InitWithConfig starts the client.
    libKandrel::Config::CENTER_SERVER_IP = GetLockstepServerIp();
    libKandrel::Config::CENTER_SERVER_PORT = CenterServerPort;
    libKandrel::Config::NEED_PING_TEST = false;
    libKandrel::Config::ENABLE_DEBUG = false;
    libKandrel::Config::MIN_FRAME_BUFFER_SIZE = 1;
    libKandrel::Config::FRAME_RATE = static_cast<uint8_t>(Global::FrameRate);
    const uint32_t self = static_cast<uint32_t>(room->MyPlayerId());
    if (!sdk->InitWithConfig(self, Global::FilesPath + "/Buffer/")) {
        Debug::LogError("lockstep: the relay client could not start (center server " +
                        libKandrel::Config::CENTER_SERVER_IP + ")");
        return false;
    }
    if (!sdk->Connect(room->RoomId(), room->AllPlayerId())) {
        Debug::LogError("lockstep: player " + std::to_string(room->MyPlayerId()) + " has no seat in room " +
                        std::to_string(room->RoomId()) + " (players " + JoinIds(room->AllPlayerId()) +
                        "); the battle does not start");
        return false;
    }
    // Written only after the seat is confirmed, so a refused room starts no recording.
    if (Seams().replay.WriteReplayFileHead) Seams().replay.WriteReplayFileHead(ReplayFileFor(room->RoomId()));
    Debug::Log("<color=#800000ff>Connect to LockStep Server,RoomId:" + std::to_string(room->RoomId()) +
               ", AllPlayerId:" + JoinIds(room->AllPlayerId()) + "</color>");
    status = eStatus::Connecting;
    return true;
}

// ---- The networked fixed step -----------------------------------------------------------

void LockStepSDKManager::UpdateFunction() {
    if (status == eStatus::NotConnected || Global::PauseAll) return;
    if (Global::WorkMode == EWorkMode::Replay) {
        const ReplayHooks& replay = Seams().replay;
        // Each fixed step adds ReplaySpeed frames: at speed 2 both frameIndex and ForeSight grow
        // by 2, and the longer backlog then decides through RunCount how many frames are
        // simulated.
        for (int i = 0; i < replay.ReplaySpeed; ++i) {
            if (replay.AddReplayData) replay.AddReplayData(Frames, frameIndex);
            ++frameIndex;
            ++ForeSight;
        }
        return;
    }
    SceneObjSprite* scene = SceneObjSprite::Instance();
    if (scene != nullptr) {
        scene->Phases().Note(FramePhase::InputManager_UpdateFunction);
        // The own input is handed over before the client's Update, so it does not have to wait for
        // the next step's Update.
        if (scene->Input() != nullptr) scene->Input()->UpdateFunction();
    }
    if (!sdk) return;
    sdk->Update(Time::fixedDeltaTime());
    // Tested after Update, so a status changed by an event during that call already counts in this
    // step.
    if (status == eStatus::AllReady) {
        UpdateLockstep();
        // The flag keeps Disconnect to a single call here and makes SendInput drop later records.
        if (!disconnected && (frameIndex >= finishAtFrame || FORCE_QUIT)) {
            sdk->Disconnect();
            disconnected = true;
        }
    } else if (status == eStatus::Loading && !isReady) {
        // Ready only once nothing covers the battle any more: its first frame is then seen.
        if (SceneObjSprite::StartHeld()) {
            // While the start is held this branch is entered again on each step; readyHeld_ keeps
            // the message to one.
            if (!readyHeld_) Debug::Log("the battle reports ready once its loading has ended");
            readyHeld_ = true;
            return;
        }
        // Set so that Ready is reported once per connection; OnLockstepSDKConnected clears it for
        // a new one.
        isReady = true;
        sdk->Ready();
    }
}

bool LockStepSDKManager::UpdateLockstep() {
    // Fixed before the loop, so a stock size that changes while pulling only affects the next
    // step. The loop ends earlier when the client has no further frame or the battle pauses.
    const int rows = PullCount(StockSize);
    for (int i = 0; i < rows; ++i) {
        if (Global::PauseAll) break;
        uint16_t resend = 0;
        if (!sdk->UpdateLockstep(pulled_, resend, StockSize, StockSizeRecommend, true)) break;
        DecodeFrame(pulled_);
        // Frames are numbered by order of arrival, not by the number they carry. The entry takes a
        // copy, because the next DecodeFrame clears the list. A frame without inputs is stored
        // too, otherwise the simulation would wait at the gap.
        Frames[frameIndex] = Frame{AllPlayerHandleList};
        // The recording gets the frame as received, before any seat was corrected.
        if (Seams().replay.SaveReplayFrame) Seams().replay.SaveReplayFrame(pulled_);
        ++frameIndex;
        ++ForeSight;
    }
    return false;
}

// The relay and the room may order the players differently, so the user id links the two. With
// relay seats 30, 10 and room players 10, 30, relay seat 0 is user 30 and therefore room seat 1.
// No value comes back without a room or client, for an unknown seat or user, or for an index above
// 255.
std::optional<uint8_t> LockStepSDKManager::RoomSeatOf(size_t relaySeat) const {
    const IRoomInformation* room = LockStepTools::roomInformation();
    if (room == nullptr || !sdk) return std::nullopt;
    const std::vector<uint32_t>& seats = sdk->SeatUserIds();
    if (relaySeat >= seats.size()) return std::nullopt;
    const std::vector<uint32_t>& ids = room->AllPlayerId();
    const auto it = std::find(ids.begin(), ids.end(), seats[relaySeat]);
    if (it == ids.end() || it - ids.begin() > 255) return std::nullopt;
    return static_cast<uint8_t>(it - ids.begin());
}

void LockStepSDKManager::DecodeFrame(const cs_relay::CSFrame& frame) {
    AllPlayerHandleList.clear();
    // The smaller of the stated count and the elements held, so a count that is too high does not
    // read past the end. Bytes and events below follow the same rule.
    const size_t inputs = std::min<size_t>(frame.bInputCount, frame.astInput.size());
    for (size_t k = 0; k < inputs; ++k) {
        const cs_relay::CSInput& in = frame.astInput[k];
        const size_t stateBytes = std::min<size_t>(in.bByteCount, in.szByte.size());
        // Without state bytes the input is skipped, its events with it.
        if (stateBytes == 0) continue;
        records_.clear();
        // The state bytes must be the first record and the events follow in order; InputInto
        // writes the same layout.
        records_.emplace_back(in.szByte.data(), stateBytes);
        const size_t events = std::min<size_t>(in.bEventCount, in.astEvent.size());
        for (size_t e = 0; e < events; ++e) {
            const cs_relay::CSInputEvent& ev = in.astEvent[e];
            const size_t n = std::min<size_t>(ev.bByteCount, ev.szByte.size());
            // An event shorter than the direction bytes is left out, while the rest of the input
            // is kept.
            if (n >= LockStepTools::kDirBytes) records_.emplace_back(ev.szByte.data(), n);
        }
        HandleClass h = LockStepTools::RoadHandleClass(records_);
        const std::optional<uint8_t> seat = RoomSeatOf(k);
        if (!seat) {
            Debug::LogError("lockstep: frame " + std::to_string(frame.dwFrameNo) + ": relay seat " +
                            std::to_string(k) + " is no player of the room; its input is dropped");
            continue;
        }
        // The position in the frame decides whose input this is, not the index inside the bytes.
        // If the input at relay seat 0 belongs to room seat 1 but names 3, it is counted and then
        // acts for 1.
        if (h.dirParam.playerIndex != *seat) {
            // Grown on demand with one flag per relay seat, so a seat that is wrong in each frame
            // logs once.
            if (seatMismatchLogged_.size() <= k) seatMismatchLogged_.resize(k + 1, false);
            if (!seatMismatchLogged_[k]) {
                seatMismatchLogged_[k] = true;
                Debug::LogWarning("lockstep: frame " + std::to_string(frame.dwFrameNo) +
                                  ": the input of seat " + std::to_string(*seat) + " names seat " +
                                  std::to_string(h.dirParam.playerIndex) +
                                  "; it acts for its own seat (further ones are not logged)");
            }
            ++MisplacedSeatInputs;
            h.dirParam.playerIndex = *seat;
        }
        AllPlayerHandleList.push_back(h);
        ++MessageCount;
    }
}

void LockStepSDKManager::UpdateLogic() {
    // Taken once for the whole step, although each run lowers ForeSight, so catching up does not
    // slow down halfway through.
    const int runs = RunCount(ForeSight);
    for (int i = 0; i < runs; ++i) {
        if (Global::PauseAll) break;
        // An error ends the rest of this step's runs; the next step goes on with the next frame.
        if (!RunOneLogic()) break;
    }
}

// False means that the frame failed or that there is no scene. A pause, a finished battle or a
// frame that has not arrived returns true, as there is nothing to report.
bool LockStepSDKManager::RunOneLogic() {
    // After the game over the counter is back at 0 while the frames are still stored: running on
    // would play the battle's first frames again on top of its end.
    if (Global::PauseAll || status == eStatus::Finished) return true;
    // The counter is unsigned, and taking one from 0 would wrap to a huge backlog.
    if (ForeSight > 0) --ForeSight;
    const uint32_t frame = StepCount();
    const auto it = Frames.find(frame);
    // StepCount stays where it is, so the next run asks for the same number again and no frame is
    // skipped.
    if (it == Frames.end()) return true;
    SceneObjSprite* scene = SceneObjSprite::Instance();
    if (scene == nullptr) return false;
    FramePhases& phases = scene->Phases();
    // Inputs are applied before velocities, velocities before physics, and physics before the
    // scene's own update. CheckInputOffset comes last because it compares the own role's position
    // as this frame leaves it.
    const bool ok = scene->RunFrame(frame, [&] {
        if (!it->second.HandleClasses.empty()) scene->SetAllPlayersHandle(it->second.HandleClasses);
        scene->SetAllPlayerVelocity();
        phases.Note(FramePhase::Physics2DWorldManager_UpdateStep);
        if (Physics2DWorldManager* physics = Physics2DWorldManager::instance) physics->UpdateStep();
        scene->FixedUpdateFunction();
        phases.Run(FramePhase::CheckInputOffset);
        CheckInputOffset(it->second);
    });
    // The frame counts whether or not it failed: every client stays on the same frame number.
    SetStepCount(frame + 1);
    Global::SetCombatTime(frame + 1);
    phases.Note(FramePhase::StepCount_CombatTime);
    // Called after the counters have moved, so StepCount already names the next frame here, while
    // the argument is the one just run.
    scene->FrameDone(frame);
    return ok;
}

// The directory is put in front unchanged, so it has to end with a separator. The same room on the
// same day gives the same name.
std::string LockStepSDKManager::ReplayFileFor(uint32_t roomId) {
    return Global::ReplayFilePath + "Replay_" + ReplayDate() + "_" + std::to_string(roomId) + ".bin";
}

// A local battle does not pass through ConnectLockstepServer, so its recording is opened here with
// the same file name rule.
void LockStepSDKManager::RecordLocalHead(uint32_t roomId) {
    if (Seams().replay.WriteReplayFileHead) Seams().replay.WriteReplayFileHead(ReplayFileFor(roomId));
}

// Turns the local handles back into records and then into a relay frame, so that both kinds of
// battle are recorded in one format. Without a hook it returns before doing that work.
void LockStepSDKManager::RecordLocalFrame(const std::vector<HandleClass>& handles, uint32_t frameNumber) {
    if (!Seams().replay.SaveReplayFrame) return;
    cs_relay::CSFrame frame;
    frame.dwFrameNo = frameNumber;
    for (const HandleClass& h : handles)
        frame.astInput.push_back(
            InputOf(LockStepTools::MyHandle(h.dirParam.playerIndex, h.dirParam, h.skillParam, h.specialParam)));
    // The count field is one byte, so at most 255 inputs are announced.
    frame.bInputCount = static_cast<uint8_t>(std::min<size_t>(frame.astInput.size(), 255));
    Seams().replay.SaveReplayFrame(frame);
}

cs_relay::CSInput LockStepSDKManager::InputOf(const LockStepTools::Records& records) {
    cs_relay::CSInput in;
    // InputInto reads the first record without a test, so an empty list yields a default input
    // instead.
    if (!records.empty()) InputInto(records, in);
    return in;
}

// Needs at least one record. The first goes into the state bytes and the others into the events:
// three records give bEventCount 2, with records 1 and 2 in events 0 and 1. Sizes are stored in
// one byte, so a record must not exceed 255 bytes.
void LockStepSDKManager::InputInto(const LockStepTools::Records& records, cs_relay::CSInput& in) {
    in.bByteCount = static_cast<uint8_t>(records[0].size());
    in.szByte.assign(records[0].begin(), records[0].end());
    in.bEventCount = static_cast<uint8_t>(records.size() - 1);
    // An input without events holds the one empty event of a new input.
    in.astEvent.resize(std::max<size_t>(records.size() - 1, 1));
    // The target may be the reused send buffer, whose event still holds the bytes of an earlier
    // step; they are overwritten here.
    if (records.size() == 1) {
        in.astEvent[0].bByteCount = 0;
        in.astEvent[0].szByte.assign(1, 0);
    }
    for (size_t e = 1; e < records.size(); ++e) {
        in.astEvent[e - 1].bByteCount = static_cast<uint8_t>(records[e].size());
        in.astEvent[e - 1].szByte.assign(records[e].begin(), records[e].end());
    }
}

void LockStepSDKManager::SendInput(const LockStepTools::Records& records, int redundance) {
    // Once the relay is left, the battle over or the relay lost, the connection closes: nothing
    // more to send.
    if (!sdk || records.empty() || disconnected || status == eStatus::Finished || status == eStatus::Error)
        return;
    // The buffer is a member, so its storage is reused from step to step.
    InputInto(records, sendInput_);
    sdk->Input(sendInput_, redundance);
}

// ---- The relay client's events --------------------------------------------------------

void LockStepSDKManager::OnLockstepSDKConnected() {
    // Loading together with a cleared isReady lets UpdateFunction report ready as soon as nothing
    // holds the start.
    status = eStatus::Loading;
    isReady = false;
}

void LockStepSDKManager::OnLockstepSelfReady() {
    // Between this and AllReady the client is still updated, but no frames are pulled and no input
    // is collected.
    status = eStatus::SelfReady;
}

void LockStepSDKManager::OnLockstepSDKEveryBodyReady() {
    // Opens both gates: UpdateFunction starts pulling frames and InputManager starts sending.
    status = eStatus::AllReady;
}

void LockStepSDKManager::OnLockstepSDKError(libKandrel::ErrorID error, int param) {
    // Remembered before status changes, so a series of errors tells the player once.
    const bool first = status != eStatus::Error;
    status = eStatus::Error;
    // No frame comes any more: the player is told and taken out instead of facing a frozen scene.
    if (first && Seams().relayLost)
        Seams().relayLost(libKandrel::ErrorIDName(static_cast<int>(error)) + "(" + std::to_string(param) +
                          ")");
}

// Also reached when no client was ever created or no recording is wired, hence both tests.
void LockStepSDKManager::LockStepShutdown() {
    if (sdk) sdk->Shutdown();
    if (Seams().replay.Close) Seams().replay.Close();
}

void LockStepSDKManager::GameOver() {
    LockStepShutdown();
    if (sdk) sdk->BattleEnded();
    const GameOverHooks& hooks = Seams().gameOver;
    if (hooks.DestroyAllWindows) hooks.DestroyAllWindows();
    Debug::Log("游戏结束！");  // the end of a battle, not a fault
    if (hooks.MusicGameOver) hooks.MusicGameOver();
    // Taken before the counters are zeroed below; afterwards StepCount would report 0 instead of
    // the length of the battle.
    lastEnd_ = BattleEnd{true, StepCount(), BattleState::FrameHash(), Global::DefeatOwn, WarAPI::GetResult()};
    SetStepCount(0);
    Global::SetCombatTime(0);
    // From here RunOneLogic does nothing and SendInput drops its records. It is set before the
    // broadcast, so listeners already find the battle finished.
    status = eStatus::Finished;
    OccupyPoint::OccupyMessage::Broadcast<int>(OccupyPoint::Event::Manager::OpenBattleFinish, 3000);
    if (Global::WorkMode == EWorkMode::Replay && hooks.ReplayReset) hooks.ReplayReset();
    if (hooks.AnalyticsEndWar) hooks.AnalyticsEndWar();
}

// Finds which sent input has come back in this frame and hands its index to PositionOffest.
// StepIndex_Input is the next sent entry expected. With 5, 5, 9 sent and the index at 2, a 9
// matches entry 2 and moves the index to 3, while another 5 is taken as a repeat of entry 1 and
// leaves it at 2.
void LockStepSDKManager::CheckInputOffset(const Frame& frame) {
    const IRoomInformation* room = LockStepTools::roomInformation();
    InputManager* input = InputManager::Instance();
    if (room == nullptr) return;
    const auto own =
        std::find_if(frame.HandleClasses.begin(), frame.HandleClasses.end(), [&](const HandleClass& h) {
            return static_cast<int32_t>(h.dirParam.playerIndex) == room->MyIndex();
        });
    if (own == frame.HandleClasses.end()) return;
    currentPlayerHandleClass = *own;
    const uint16_t dir = own->dirParam.Dir;
    // The direction that came back is kept even when there is no InputManager to correct.
    NoteDirList.push_back(dir);
    if (input == nullptr) return;
    const std::vector<uint16_t>& sent = input->NoteDir;
    // If everything sent is already matched, this equals the size of the list, and PositionOffest
    // ignores an index past its end.
    int32_t pass = StepIndex_Input;
    const auto count = static_cast<int32_t>(sent.size());
    if (StepIndex_Input < count) {
        if (sent[static_cast<size_t>(StepIndex_Input)] == dir) {
            pass = StepIndex_Input++;
        } else if (StepIndex_Input >= 1 && sent[static_cast<size_t>(StepIndex_Input - 1)] == dir) {
            pass = StepIndex_Input - 1;
        } else {
            // Neither the expected nor the previous entry fits, so inputs were skipped: with 5, 5,
            // 9 sent and the index at 1, a 9 passes over entry 1 and matches entry 2. Without a
            // match the index ends at the list's size, and pass keeps the entry expected before
            // the search.
            while (true) {
                ++StepIndex_Input;
                if (StepIndex_Input >= count) break;
                if (sent[static_cast<size_t>(StepIndex_Input)] == dir) {
                    pass = StepIndex_Input++;
                    break;
                }
            }
        }
    }
    input->PositionOffest(pass);
}

void LockStepSDKManager::OnApplicationQuit() {
    // A battle that never connected or is already over has no connection to leave, but the
    // shutdown below runs in either case.
    if (status != eStatus::NotConnected && status != eStatus::Finished) {
        if (sdk) sdk->Disconnect();
        disconnected = true;
        status = eStatus::Finished;
    }
    LockStepShutdown();
}

// ---- Teardown -------------------------------------------------------------------------

void LockStepSDKManager::EndBattle() {
    // The teardown runs once, and later calls return here, as when OnDestroy follows an earlier
    // end.
    if (battleEnded_) return;
    battleEnded_ = true;
    // A recording of a battle left before its end is closed while its roles are still there.
    if (Seams().replay.Close) Seams().replay.Close();
    SceneObjSprite* scene = SceneObjSprite::Instance();
    // Without a scene a local object takes the calls, so the sequence below is the same and needs
    // no test at each step.
    FramePhases none;
    FramePhases& p = scene != nullptr ? scene->Phases() : none;
    p.Run(TeardownStep::BuffManager_Clear);
    p.Run(TeardownStep::HitDefinitionManager_Clear);
    p.Run(TeardownStep::SkillManager_Clear);
    p.Run(TeardownStep::ProtuctManager_Clear);
    p.Run(TeardownStep::BulletManager_Clear);
    p.Run(TeardownStep::TopUIManager_Clear);
    p.Run(TeardownStep::UnitInfoUIManager_Clear);
    p.Run(TeardownStep::HurtPool_Clear);
    // Before the roles: the points' towers and spawned roles are looked up in the registry.
    OccupyPointMgr::Clear();
    // The roles go before the attribute pool: their modules give their sets back to it.
    WarRoleMgr::Clear();
    AttributePool::Instance().Clear();
    p.Run(TeardownStep::RangeTipManager_Clear);
    PubAttributeManager::Clear();
    p.Run(TeardownStep::DropBoxManager_Clear);
    p.Run(TeardownStep::EffectManager_Clear);
    WarAPI::Clear();
    // Also without a scene driver: a next battle must not revive this one's heroes.
    HeroReviveMgr::Clear();
    p.Run(TeardownStep::SightStatisticsMgr_Clear);
    p.Run(TeardownStep::MiniMapCheckRoleMgr_Clear);
    p.Run(TeardownStep::MiniMapRoleTypeMgr_Clear);
    p.Run(TeardownStep::RecommendMgr_Clear);
    p.Run(TeardownStep::FountainMgr_Clear);
    p.Run(TeardownStep::GrassMgr_Clear);
    p.Run(TeardownStep::WildMonsterAreaMgr_Clear);
    ReleaseBattleMap();
    ClearBattleMap();
    TriggerManager::Clear();
    p.Run(TeardownStep::SimpleSteering_Clear);
    // The driver may be gone already. Otherwise its stored frames go, so that no later run can
    // find them under a low number.
    if (LockStepSDKManager* driver = Instance()) {
        driver->AllPlayerHandleList.clear();
        driver->Frames.clear();
    }
    VantrelManager::Release();
    // A later battle scene without a new match must not go back to this room.
    if (IRoomInformation* room = LockStepTools::roomInformation()) room->Reset();
    LockStepTools::ClearPlayerInfo();
    // Comes last because StepCount is kept in the session, and the steps above may still need it.
    BattleSession::End();
}

}  // namespace naval
