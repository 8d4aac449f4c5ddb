#pragma once

// The battle scene driver: the root component of every battle scene. When the
// scene starts it decides whether the battle runs networked (a match room or
// a replay), locally from this device's input (room id 0 with NoServer set) or
// as the single-player networked test (room id 0 without it); it builds the
// battle world of the scene; it drives one simulation step per fixed engine
// step and owns the fixed tick order of one logic frame; and it runs the view
// jobs once per rendered frame. The networked frame pump is LockStepSDKManager.
//
// One logic frame, after its inputs:
//   SetAllPlayersHandle -> SetAllPlayerVelocity (registry order) -> physics step
//   -> TUpdate -> the fixed updates -> projectiles -> persistent skill objects
//   -> drop boxes -> desync sample; then, networked, the own-input check and the
//   counter and clock. A local step advances the counter and clock before the
//   logic (its first frame runs with StepCount 1), a networked one after it
//   (its first frame is 0).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/common/HandleClass.h"
#include "battle/loop/FramePhases.h"
#include "battle/loop/RoomManager.h"
#include "battle/roles/RoleCreation.h"
#include "foundation/OccupyMessage.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/Vector2d.h"
#include "platform/engine/Component.h"

namespace naval {

class BattleEconomy;
class BulletManager;
class IBattleInput;
class IRoomInformation;
class RoleUnitServices;
class StateHasher;
class Transform;
class WarRole;

// What an input record does besides moving its role: the skill cast and the special operation
// of the record are applied by the scene driver itself; tests may put other handlers in their place.
struct InputHandlers {
    std::function<void(const SkillParam& skill, WarRole& role)> PlaySkill;
    std::function<void(const SpecialParam& special, WarRole& role)> DoHandle;
    // View: a team-command ping of a player (0 attack, 1 retreat, 2 gather).
    std::function<void(int32_t signal, int32_t playerId)> PlayerSignal;
    // View: a short floating message on this device.
    std::function<void(const std::string& text)> ShowMessage;
};

// Map objects of other systems registered and released with the scene (grass, fountains,
// wild-monster and tower areas, the narrator, capture points, eyes, effects).
struct SceneObjHooks {
    std::function<void()> InitSceneObj;
    std::function<void()> ReleaseSceneObj;
    // Every 500 ms of combat time, once per rendered frame at most.
    std::function<void()> HalfSecondViewJobs;
    // The analytics event of a war's start, sent once the scene data is set up.
    std::function<void()> AnalyticsStartWar;
    // While it answers true the battle has not begun (a loading window still covers it): a local
    // battle steps no frame, so its clock stands, and a relayed one does not report ready. Asked
    // only until the battle has begun.
    std::function<bool()> HoldStart;
};

class SceneObjSprite final : public Component {
  public:
    static SceneObjSprite* Instance() { return instance_; }
    // The local player's camp, set by the room set-up.
    static inline WarRoleOwn playRolyOwn = WarRoleOwn::RedTeam;
    static inline Transform* Water_PlaneTF = nullptr;
    static inline Transform* BulletlParentTF = nullptr;
    static inline Transform* EffectParentTF = nullptr;
    static inline Transform* DropBoxParentTF = nullptr;
    static inline Transform* OccupyPointParentTF = nullptr;
    static inline Transform* EyesParentTF = nullptr;

    // The app's shared room model (the framework installs it); none: a room of the battle's own.
    static void SetRoomSource(std::function<IRoomInformation*()> source);
    // The installed source (a run that installs its own puts this one back after it).
    static const std::function<IRoomInformation*()>& RoomSource();
    // The room id of a single-player networked test; the engine's random numbers by default.
    static void SetTestRoomIdSource(std::function<uint32_t()> source);
    // The room set-up; null puts the battle's own back.
    static void SetRoomSetUp(IRoomSetUp* setUp);
    static IRoomSetUp& RoomSetUp();
    static InputHandlers& Handlers();
    static SceneObjHooks& SceneHooks();
    // Whether HoldStart still holds the battle before its first frame.
    static bool StartHeld();

    SceneObjSprite();
    ~SceneObjSprite() override;

    // The scene data (for the networked start).
    bool StartFunction() { return InitSceneData(); }
    bool InitSceneData();
    void InitSceneObj();
    void ReleaseSceneObj();

    // One local fixed step: own input, counter and clock, then the frame.
    void LocalStep();
    // The whole frame after its inputs, velocities and physics step.
    void FixedUpdateFunction();
    void TUpdate();
    void SetAllPlayerVelocity();
    void SetAllPlayersHandle(const std::vector<HandleClass>& records);
    // A record's skill cast and special operation, for the role of the seat that sent it.
    void PlaySkill(const SkillParam& skill, WarRole& role);
    void DoHandle(const SpecialParam& special, WarRole& role);
    // The desync sample: the summed role positions every 10 s of combat time.
    void DesyncSample();
    // The view jobs of one rendered frame.
    void UpdateFunction();

    // This device's input collector (not owned); none: no own input. One set once the battle
    // has started is started at once, as the start starts the one it finds.
    void SetInput(IBattleInput* input);
    IBattleInput* Input() const { return input_; }
    // The battle starts taking own input: the collector set now, and any set later, is started.
    void StartInput();
    FramePhases& Phases() { return phases_; }

    // Called after every logic frame with the number the frame ran with.
    void SetFrameObserver(std::function<void(uint32_t frame)> observer) { observer_ = std::move(observer); }
    void FrameDone(uint32_t frame);

    // An error inside a frame: the frame still counts (every client keeps the frame number),
    // but the battle is marked diverged from the first such frame on.
    void MarkDiverged(uint32_t frame, const std::string& what);
    bool Diverged() const { return diverged_; }
    uint32_t DivergedFrame() const { return divergedFrame_; }
    const std::string& DivergedError() const { return divergedError_; }
    // The battle could not start (the reason was logged).
    bool StartFailed() const { return startFailed_; }
    void FailStart(const std::string& reason);
    void PrepareRoleData();
    void PrepareAssets();
    // The body of a frame; false (the battle marked diverged) when it failed.
    bool RunFrame(uint32_t frame, const std::function<void()>& body);

    // The scene driver's share of the battle state.
    void Hash(StateHasher& h) const;

    std::string mapStr = "testMap1";
    bool bTestState = false;
    std::vector<HandleClass> AllPlayerHandleList;
    bool NoServer = false;
    // A battle without a relay is recorded as a replay too (a window's battle against robots).
    bool RecordLocal = false;
    int32_t m_fLogicTime = 0;
    Vector2d Allposition;
    int32_t m_nCurTime = 0;
    int32_t m_nEndTime = 0;
    // Every direction code applied to a role, in order. It grows all battle long: room for
    // kNoteDirRoom codes (about one a frame, so a whole ordinary battle) is taken at the start.
    static constexpr std::size_t kNoteDirRoom = std::size_t{1} << 14;
    // Role list storages of each kind stocked at the start: half as many again as the roles of
    // a full battle alive at once.
    static constexpr std::size_t kStockedRoleLists = 128;
    // Room in the engine's hook lists for the components those roles bring (about seven a role).
    static constexpr std::size_t kSpawnedComponents = 8 * kStockedRoleLists;
    static constexpr std::size_t kStockedWaveGroups = 32;
    std::vector<uint16_t> NoteDirList;
    struct NoteStepPosition {
        int32_t StepCount = 0;
        uint16_t Position = 0;
    };
    // The local desync samples: key (frame / 10) and the truncated position sum.
    std::vector<NoteStepPosition> NoteStepPositionList;
    // Records that were ignored (a seat beyond the room, an operation beyond the known ones).
    uint32_t IgnoredRecords = 0;

    // Fixed steps after a base falls before the battle ends without the view's game-over
    // sequence (which takes about 6.7 s); a view that plays it ends the battle first.
    static constexpr int32_t BaseFallFallbackSteps = 240;
    // The fallen base's role index while its battle waits for the end of the sequence, else 0.
    int32_t FallenBaseIndex() const { return fallenBaseIndex_; }

  protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static inline SceneObjSprite* instance_ = nullptr;
    FramePhases phases_;
    OccupyPoint::ListenerLife baseFallLife_;
    int32_t fallenBaseIndex_ = 0;
    int32_t baseFallSteps_ = 0;
    void WaitForBaseFall();
    std::unique_ptr<RoleUnitServices> services_;
    // This battle's economy, installed while the scene lives.
    std::unique_ptr<BattleEconomy> economy_;
    // This battle's projectiles and the launcher its weapons fire through.
    std::unique_ptr<BulletManager> bullets_;
    RoleSoldierFactory soldiers_;
    IBattleInput* input_ = nullptr;
    bool inputStarted_ = false;
    // The first local frame has been allowed to run (HoldStart).
    bool begun_ = false;
    std::function<void(uint32_t)> observer_;
    std::vector<HandleClass> handleCopy_;
    // The room of a test room when the app holds none.
    RoomInformation ownRoom_;
    void CheckPosition(uint16_t key, uint16_t position);
    // NoteDirList folded as it grows (StateHasher::Mix).
    uint64_t noteDirHash_ = 0x243f6a8885a308d3ULL;  // StateHasher::Seed
    bool diverged_ = false;
    uint32_t divergedFrame_ = 0;
    std::string divergedError_;
    bool startFailed_ = false;
};

}  // namespace naval
