#pragma once

// The lockstep driver: a component of the battle scene that owns the relay
// client, follows the connection status, pulls relayed frames into the frame
// store, decides by the catch-up table how many logic frames each fixed step
// simulates, runs them one at a time, keeps the frame counter and the combat
// clock, and empties the battle when the scene goes away.
//
// Frames are stored under the local receive counter: the relay client hands
// them out in order and without gaps. The acting seat of every input is the
// seat the relay frame gives it (its position), never a byte of its payload.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "battle/common/HandleClass.h"
#include "battle/common/LockStepTools.h"
#include "battle/loop/ILockstepClient.h"
#include "battle/roles/WarAPI.h"
#include "foundation/tables/WarRoleOwn.h"
#include "platform/engine/Component.h"
#include "relay/Logger.h"

namespace naval {

// The relay connection status as the driver sees it.
enum class eStatus : int32_t {
    NotConnected = 0,
    Connecting = 1,
    Loading = 2,
    SelfReady = 3,
    AllReady = 4,
    Finished = 5,
    Error = 6,
};

// The relay client's log sink: errors go to the engine's error log, the rest is dropped.
class SDKLogger final : public libKandrel::Logger {
  public:
    void Shutdown() override {}
    void LogDebug(const std::string&) override {}
    void LogInfo(const std::string&) override {}
    void LogWarning(const std::string&) {}
    void LogError(const std::string& log) override;
    void Fly_Log(const std::string& log);
};

// Where the battle's replay goes (the replay writer plugs in here).
struct ReplayHooks {
    std::function<void(const std::string& path)> WriteReplayFileHead;
    std::function<void(const cs_relay::CSFrame& frame)> SaveReplayFrame;
    std::function<void()> Close;
    // In a replay: adds the next recorded frame to the store under the number given.
    std::function<void(std::map<uint32_t, Frame>& frames, uint32_t frameIndex)> AddReplayData;
    int ReplaySpeed = 1;
};

// How the last battle of this process ended, taken by GameOver before it zeroes the step
// count: its step count, its whole state hash then, the camp that lost and the result. The
// result report to the lobby is made from it.
struct LockstepBattleEnd {
    bool ended = false;
    uint32_t stepCount = 0;
    uint64_t stateHash = 0;
    WarRoleOwn defeated = WarRoleOwn::Neutral;
    // As the local player sees it, while its hero's camp is still known.
    BattleResult result = BattleResult::None;
};

// What the end of a battle does outside the loop (the app installs them).
struct GameOverHooks {
    // Destroys the windows whose mediators want it and keeps the others for the next scene.
    std::function<void()> DestroyAllWindows;
    // The win or loss sound.
    std::function<void()> MusicGameOver;
    // A replay's player goes back to network mode.
    std::function<void()> ReplayReset;
    std::function<void()> AnalyticsEndWar;
};

class LockStepSDKManager final : public Component {
  public:
    using ClientFactory = std::function<std::unique_ptr<ILockstepClient>(libKandrel::Logger* logger)>;

    // The catch-up table: {threshold, frames}.
    static constexpr int fastRun[6][2] = {{0, 1}, {2, 2}, {30, 4}, {300, 8}, {3000, 16}, {30000, 32}};
    // Frames pulled at most in one step: the row of the highest threshold <= the stock.
    static int PullCount(uint32_t stockSize);
    // Frames simulated in one step: the row of the highest threshold < the backlog (0 for none).
    static int RunCount(uint32_t foreSight);
    // Ten hours at 30 frames a second.
    static constexpr uint32_t finishAtFrame = 1'080'000;

    static LockStepSDKManager* Instance() { return instance_; }
    // Closes the relay connection at the next frame pull.
    static inline bool FORCE_QUIT = false;
    // The center server when no lobby connection says otherwise.
    static inline std::string LanTestServerIp = "127.0.0.1";
    static inline int CenterServerPort = 6035;
    // The relay client each battle uses; null puts the relay client facade back.
    static void SetClientFactory(ClientFactory factory);
    // The lobby's chosen server address; empty or unset: the LAN test address.
    static void SetLobbyServerIp(std::function<std::string()> source);
    static ReplayHooks& Replay();
    static GameOverHooks& EndHooks();
    // Raised when a networked battle cannot start (the relay refuses the room): the app
    // takes the player back to the harbour.
    static void SetStartFailed(std::function<void(const std::string& reason)> handler);
    static void StartFailed(const std::string& reason);
    // Raised once when the relay client reports an error (a silent relay after its time-out, a
    // kick): the app ends the battle with a message and takes the player back to the harbour.
    static void SetRelayLost(std::function<void(const std::string& error)> handler);

    ~LockStepSDKManager() override;

    // Starts a networked battle: connects, zeroes the counter and the clock, builds the scene
    // data, sets up the room and the input. False when the battle cannot start.
    bool Starter();
    bool ConnectLockstepServer();
    std::string GetLockstepServerIp() const;

    // The two halves of a networked fixed step.
    void UpdateFunction();
    bool UpdateLockstep();
    void UpdateLogic();
    // One logic frame; false when it did not run (paused, frame missing) or failed.
    bool RunOneLogic();

    // Sends this device's packed input: the direction record as the state bytes, each further
    // record as one event.
    void SendInput(const LockStepTools::Records& records, int redundance);
    // The relay input of packed records, as SendInput sends it.
    static cs_relay::CSInput InputOf(const LockStepTools::Records& records);
    // The same written over `in` (records not empty): an input sent every frame keeps its arrays'
    // storage from one frame to the next.
    static void InputInto(const LockStepTools::Records& records, cs_relay::CSInput& in);
    // The replay file a battle of room `roomId` is recorded to today (the recorder picks a free
    // variant of it).
    static std::string ReplayFileFor(uint32_t roomId);
    // A battle stepped without a relay is recorded too: its header now, and then one frame of the
    // local inputs a logic frame (the numbers from 0), as a relayed battle's frames are.
    static void RecordLocalHead(uint32_t roomId);
    static void RecordLocalFrame(const std::vector<HandleClass>& handles, uint32_t frameNumber);
    // The records of a relayed frame as they are stored: each input acts for its relay seat.
    // The replay player decodes its recorded frames through it.
    Frame DecodeRelayFrame(const cs_relay::CSFrame& frame) {
        DecodeFrame(frame);
        return Frame{AllPlayerHandleList};
    }

    void OnLockstepSDKConnected();
    void OnLockstepSelfReady();
    void OnLockstepSDKEveryBodyReady();
    void OnLockstepSDKError(libKandrel::ErrorID error, int param);
    void LockStepShutdown();
    // Ends the battle: the relay client and the replay stop, the counter and the clock go to 0,
    // the status is Finished and the result window is asked for 3000 ms later.
    void GameOver();
    using BattleEnd = LockstepBattleEnd;
    static const BattleEnd& LastBattleEnd() { return lastEnd_; }
    static void ResetLastBattleEnd() { lastEnd_ = BattleEnd{}; }
    // After each simulated networked frame: the own record of the frame against the directions
    // sent, which drives the own role's display correction.
    void CheckInputOffset(const Frame& frame);
    // The application quits: a live connection is closed first.
    void OnApplicationQuit();
    // Empties the battle when its scene goes away: once per battle, whichever of the two
    // drivers goes first (or alone).
    static void EndBattle();
    // A battle scene starts: the next EndBattle empties it.
    static void BeginBattle() { battleEnded_ = false; }

    uint32_t StepCount() const;
    void SetStepCount(uint32_t step);
    uint32_t FrameIndex() const { return frameIndex; }
    ILockstepClient* Client() const { return sdk.get(); }

    eStatus status = eStatus::NotConnected;
    bool disconnected = false;
    bool isReady = false;
    // The ready report waited for the battle's loading to end (logged once).
    bool readyHeld_ = false;
    std::vector<HandleClass> AllPlayerHandleList;
    // Every received frame by receive number, for the whole battle.
    std::map<uint32_t, Frame> Frames;
    uint32_t frameIndex = 0;
    int32_t MessageCount = 0;
    uint16_t StockSize = 0;
    uint16_t StockSizeRecommend = 0;
    uint32_t ForeSight = 0;
    // Inputs whose payload named another seat than the relay's (applied to the relay's seat).
    uint32_t MisplacedSeatInputs = 0;
    int32_t StepIndex_Input = 0;
    HandleClass currentPlayerHandleClass;
    // The own direction codes as simulated.
    std::vector<uint16_t> NoteDirList;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void DecodeFrame(const cs_relay::CSFrame& frame);
    // The room seat of the relay seat, or nothing when the seat names no player of the room.
    std::optional<uint8_t> RoomSeatOf(size_t relaySeat) const;

    static inline LockStepSDKManager* instance_ = nullptr;
    static inline bool battleEnded_ = true;
    static inline BattleEnd lastEnd_;
    std::unique_ptr<SDKLogger> logger;
    std::unique_ptr<ILockstepClient> sdk;
    std::vector<bool> seatMismatchLogged_;
    std::vector<std::span<const uint8_t>> records_;
    cs_relay::CSInput sendInput_;  // what SendInput sends, written over every time
    cs_relay::CSFrame pulled_;     // the frame last pulled; its storage goes back for the next one
};

}  // namespace naval
