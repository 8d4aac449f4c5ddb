#include "battle/loop/SceneObjSprite.h"

#include <exception>

#include "battle/actions/ActionManager.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillServices.h"
#include "battle/actions/units/IBattleSounds.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/actions/units/UnitTargetList.h"
#include "battle/attributes/ActionUtil.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/ReplyAttribute.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/BattleEconomy.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/objects/capture/OccupyPointMgr.h"
#include "battle/objects/monsters/BattleEffects.h"
#include "battle/objects/monsters/DropBoxManager.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/objects/vision/VisionSetUp.h"
#include "battle/roles/HeroReviveMgr.h"
#include "battle/roles/IBattleEconomy.h"
#include "battle/roles/LoadingAdvanceObjMgr.h"
#include "battle/roles/RoleUnitServices.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/roles/ai/GameAICommon.h"
#include "battle/space/BattleMapSetUp.h"
#include "battle/space/MapInfoMgr.h"
#include "battle/space/MarchTrigger.h"
#include "battle/space/Physics2DWorldManager.h"
#include "battle/space/RoleMarch.h"
#include "battle/space/ShoalMgr.h"
#include "battle/space/TriggerManager.h"
#include "battle/space/VantrelManager.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "foundation/TimerMgr.h"
#include "foundation/tables/DropBoxBuff.h"
#include "foundation/tables/FormationTableItem.h"
#include "foundation/tables/ModelTableItem.h"
#include "foundation/tables/OccupyFunctionTableItem.h"
#include "foundation/tables/SkillShake.h"
#include "foundation/tables/TeamTableItem.h"
#include "foundation/tables/UnitBase.h"
#include "foundation/tables/UnitCurrencyConfig.h"
#include "foundation/tables/WarLevelItem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeapReserve.h"

namespace naval {

namespace {
// What the battle gives the skills: the battle's target search for every stage's targets (the
// cast's target check, and the targets focus fire, devour, missiles, range attacks, taunts and
// boarding act on), and the input seam of the replacement pick (special input 7), into this
// device's next input record like every other HUD action.
class LoopSkillServices final : public SkillServices {
  public:
    TransformData GetTransfromData(const RangeModeInfo& area, const Unit& owner, bool skillPos) override {
        return ActionUtil::GetTransfromData(area, owner, skillPos ? 1 : 0);
    }
    void SearchTypeTarget(const SelfInfo& self, const TargetInfo& data, std::vector<Unit*>& out) override {
        ActionUtil::SearchTypeTarget(self, data, out);
    }
    void SearchRangeTarget(const SelfInfo& self, const RangeModeInfo& area,
                           std::vector<Unit*>& out) override {
        ActionUtil::SearchRangeTarget(self, area, out);
    }
    void SetOtherParam(int32_t op, uint16_t p1, uint16_t p2) override {
        SceneObjSprite* scene = SceneObjSprite::Instance();
        if (scene != nullptr && scene->Input() != nullptr) scene->Input()->SetOtherParam(op, p1, p2);
    }
    // A refused cast's "no targets" shows on the caster's own device only.
    void ShowMessage(std::string_view text, int32_t roleIndex) override {
        const InputHandlers& handlers = SceneObjSprite::Handlers();
        if (handlers.ShowMessage && roleIndex == WarRoleMgr::GetInstance().GetProtagonistIndex())
            handlers.ShowMessage(std::string(text));
    }
};
LoopSkillServices g_loopSkillServices;
}  // namespace

namespace {

struct SceneSeams {
    std::function<IRoomInformation*()> roomSource;
    std::function<uint32_t()> testRoomId;
    IRoomSetUp* roomSetUp = nullptr;
    RoomManager roomManager;
    InputHandlers handlers;
    SceneObjHooks sceneHooks;
};

SceneSeams& Seams() {
    static SceneSeams s;
    return s;
}

}  // namespace

void SceneObjSprite::SetRoomSource(std::function<IRoomInformation*()> source) {
    Seams().roomSource = std::move(source);
}

const std::function<IRoomInformation*()>& SceneObjSprite::RoomSource() {
    return Seams().roomSource;
}

void SceneObjSprite::SetTestRoomIdSource(std::function<uint32_t()> source) {
    Seams().testRoomId = std::move(source);
}

void SceneObjSprite::SetRoomSetUp(IRoomSetUp* setUp) {
    Seams().roomSetUp = setUp;
}

IRoomSetUp& SceneObjSprite::RoomSetUp() {
    return Seams().roomSetUp != nullptr ? *Seams().roomSetUp : Seams().roomManager;
}

InputHandlers& SceneObjSprite::Handlers() {
    return Seams().handlers;
}

SceneObjHooks& SceneObjSprite::SceneHooks() {
    return Seams().sceneHooks;
}

bool SceneObjSprite::StartHeld() {
    const std::function<bool()>& hold = Seams().sceneHooks.HoldStart;
    return hold && hold();
}

SceneObjSprite::SceneObjSprite() = default;

SceneObjSprite::~SceneObjSprite() = default;

// ---- Life cycle -------------------------------------------------------------------

void SceneObjSprite::Awake() {
    if (instance_ == nullptr) instance_ = this;
    LockStepSDKManager::BeginBattle();
    Constant::bNoServer = NoServer;
    NoteDirList.reserve(kNoteDirRoom);
    // The first waves' roles take their lists' storage from the shelves instead of the heap.
    StockUnitTargetLists(kStockedRoleLists);
    ReplyAttribute::StockStorage(kStockedRoleLists);
    WarRole::StockParts(kStockedRoleLists);
    // And the first lane waves' groups.
    MarchTrigger::StockGroups(kStockedWaveGroups);
    InstallBattleManagers(phases_);
    services_ = std::make_unique<RoleUnitServices>(WarRoleMgr::GetInstance());
    InstallBattleServices(*services_);
    UnitServices::Install(services_.get());
    if (!SkillServices::HasInstalled()) SkillServices::Install(&g_loopSkillServices);
    // Before the room set-up: its Init runs the economy's start-up.
    economy_ = std::make_unique<BattleEconomy>();
    // This battle's skill objects live in its services.
    phases_.Install(FramePhase::ProtuctManager_FixedUpdate, [this] {
        if (services_) services_->Protucts().FixedUpdate();
    });
    phases_.Install(TeardownStep::ProtuctManager_Clear, [this] {
        if (services_) services_->Protucts().Clear();
    });
    bullets_ = std::make_unique<BulletManager>();
    bullets_->Register();
    phases_.Install(FramePhase::BulletManager_FixedUpdateFunction, [this] {
        if (bullets_ && BulletManager::Instance() == bullets_.get()) bullets_->FixedUpdateFunction();
    });
    // Before the attribute pool empties: the shots' damage requests hold sets lent by it.
    phases_.Install(TeardownStep::BulletManager_Clear, [this] {
        if (bullets_) bullets_->Clear();
    });
    TriggerManager::SetHeroRegistry(services_.get());
    OccupyPoint::OccupyMessage::AddListener<IUnitRole*>(
        OccupyPoint::Event::Manager::CameraMove,
        [this](IUnitRole* base) {
            fallenBaseIndex_ = base != nullptr ? base->GetRoleIndex() : 0;
            baseFallSteps_ = 0;
        },
        &baseFallLife_);
    WarAPI::SetGameOver([] {
        if (LockStepSDKManager* lockstep = LockStepSDKManager::Instance()) lockstep->GameOver();
    });
}

void SceneObjSprite::Start() {
    // Once the start has read what it reads, the first waves' roles get heap that is already
    // touched (a process's first battle grew the heap page by page in its spawn frames), and the
    // engine's hook lists room for them.
    struct ReserveAtEnd {
        ~ReserveAtEnd() {
            if (Engine* engine = Engine::Current()) engine->ReserveHookLists(kSpawnedComponents);
            HeapReserve::Ensure(std::size_t{4} << 20);
        }
    } reserveAtEnd;
    // Whatever the last battle of the process ended in (a fallen base pauses the step), this one
    // starts running and undecided.
    Global::PauseAll = false;
    Global::DefeatOwn = WarRoleOwn::Neutral;
    FInt::PrepareLuts();
    ActionManager::Instance().InitInfo();
    AttributePool::Instance().Init();
    // The pool's own sets took the blocks stocked at the wake: the skills' sets of the first
    // spawns get theirs again.
    AttributeInfo::Stock(2 * kStockedRoleLists);
    PrepareRoleData();
    PrepareAssets();
    // The models and effects read just now took the scene objects stocked at the wake: those of
    // the first spawns are stocked again.
    GameObject::Stock(3 * kStockedRoleLists);
    // The AI start-up: the roles made from now on get their agents and trees.
    if (GameAICommon::Instance() == nullptr && gameObject() != nullptr)
        gameObject()->AddComponent<GameAICommon>();
    WarRoleMgr::GetInstance().ClearAllRoleMap();
    IRoomInformation* room = Seams().roomSource ? Seams().roomSource() : nullptr;
    LockStepSDKManager* lockstep = LockStepSDKManager::Instance();

    if (room != nullptr && room->RoomId() != 0) {
        // A match room, or a replay prepared with its recorded room.
        LockStepTools::SetPlayerInfo(room);
        NoServer = false;
        Constant::bNoServer = false;
        if (lockstep == nullptr)
            FailStart("the battle scene has no lockstep driver");
        else
            lockstep->Starter();
        return;
    }
    if (NoServer) {
        Constant::GameStartTime0 = static_cast<float>(Global::CombatTime);
        if (!InitSceneData()) return;
        if (!RoomSetUp().StartFunction()) {
            FailStart("the local room could not be set up");
            return;
        }
        if (RecordLocal && Global::WorkMode != EWorkMode::Replay)
            if (const IRoomInformation* local = LockStepTools::roomInformation())
                LockStepSDKManager::RecordLocalHead(local->RoomId());
        StartInput();
        LoadingAdvanceObjMgr::GetInstance().SetDevelopmentInfo();
        return;
    }
    // The single-player networked test: one member, a room id of its own, through the relay.
    TeaMemberInfo self;
    self.PlayerId = RoomManager::selfUserId;
    self.PlayerName = "单人联网";
    const uint32_t roomId = Seams().testRoomId ? Seams().testRoomId() : RoomManager::DrawRoomId();
    RoomManager::roomId = roomId;
    IRoomInformation* target = room != nullptr ? room : &ownRoom_;
    target->SetData(RoomManager::selfUserId, roomId, Constant::bNoviceGuideIng ? 1 : 5, {self}, {});
    LockStepTools::SetPlayerInfo(target);
    if (lockstep == nullptr)
        FailStart("the battle scene has no lockstep driver");
    else if (lockstep->Starter())
        LoadingAdvanceObjMgr::GetInstance().SetDevelopmentInfo();
}

void SceneObjSprite::SetInput(IBattleInput* input) {
    const bool fresh = input != input_;
    input_ = input;
    if (fresh && inputStarted_ && input_ != nullptr) input_->Init();
}

void SceneObjSprite::StartInput() {
    inputStarted_ = true;
    if (input_ != nullptr) input_->Init();
}

void SceneObjSprite::PrepareRoleData() {
    // A role's creation reads its unit's model template and the lanes read their team and
    // formation rows: read here, at the scene's start, they stay out of the logic frames that
    // first need them (the monster camps' and the lanes' first spawns).
    (void)TeamTableMgr::Instance();
    (void)FormationTableMgr::Instance();
    for (const UnitBase& unit : UnitBaseManager::Instance().GetAllItem())
        if (const ModelTableItem* model = ModelTableMgr::Instance().GetItem(unit.MoldId))
            if (!model->Model_Path.empty()) (void)CommonFunc::LoadResources(model->Model_Path);
}

void SceneObjSprite::PrepareAssets() {
    // What the logic frames would otherwise read from disk on first use, a frame's time several
    // times over: the effects the units' actions and their hits show, the drop boxes' template
    // and the tables of the drop boxes, the kill rewards, the capture points and the skills'
    // shakes; and, when the battle is shown, the table effects. Loading changes nothing in the battle; a
    // missing effect is still reported where it is first played.
    for (const std::string& path : ActionManager::Instance().EffectPaths())
        (void)CommonFunc::LoadResources(path);
    (void)CommonFunc::LoadResources(DropBoxManager::kTemplate);
    (void)DropBoxBuffManager::Instance();
    (void)UnitCurrencyConfigManager::Instance();
    (void)OccupyFunctionTableMgr::Instance();
    (void)SkillShakeManager::Instance();
    IBattleEffects::Current().Prepare();
}

void SceneObjSprite::OnDestroy() {
    LockStepSDKManager::EndBattle();
    bullets_.reset();
    WarAPI::SetGameOver(nullptr);
    if (UnitServices* s = services_.get(); s != nullptr && &UnitServices::Current() == s)
        UnitServices::Install(nullptr);
    if (&SkillServices::Current() == &g_loopSkillServices) SkillServices::Install(nullptr);
    TriggerManager::SetHeroRegistry(nullptr);
    services_.reset();
    economy_.reset();
    if (instance_ == this) instance_ = nullptr;
}

void SceneObjSprite::FailStart(const std::string& reason) {
    startFailed_ = true;
    Debug::LogError("battle start failed: " + reason);
    LockStepSDKManager::StartFailed(reason);
}

// ---- Scene build --------------------------------------------------------------------

bool SceneObjSprite::InitSceneData() {
    const IRoomInformation* room = LockStepTools::roomInformation();
    VantrelManager::Init(room != nullptr ? static_cast<int>(room->RoomId()) : 0);
    if (GameObject* water = GameObject::FindIncludingInactive("Water_Plane"))
        Water_PlaneTF = water->transform();
    static constexpr const char* kParents[] = {"SelfParentObj",        "EnemyParentObj",  "NeutralParentObj",
                                               "BulletParentObj",      "EffectParentObj", "DropBoxParentObj",
                                               "OccupyPointParentObj", "EyesParentObj"};
    GameObject* parents[8] = {};
    for (int i = 0; i < 8; ++i) parents[i] = GameObject::Create(kParents[i]);
    BulletlParentTF = parents[3]->transform();
    EffectParentTF = parents[4]->transform();
    DropBoxParentTF = parents[5]->transform();
    OccupyPointParentTF = parents[6]->transform();
    EyesParentTF = parents[7]->transform();
    WarRoleMgr::GetInstance().ToCreatWar(parents[0], parents[1], parents[2], parents[3], parents[4]);
    if (const WarLevelItem* row = WarLevelMgr::Instance().GetItem(Constant::WarlevelId))
        mapStr = row->WarLevel_MapName;
    if (SceneHooks().AnalyticsStartWar) SceneHooks().AnalyticsStartWar();
    // The last battle's map objects go first; then the grid, the walls, the zones and the lanes.
    ReleaseSceneObj();
    if (!InitBattleMap(mapStr, &soldiers_)) {
        FailStart("the map \"" + mapStr + "\" did not load");
        return false;
    }
    InitSceneObj();
    // Made now rather than at its first pass, so that the battle's state does not depend on
    // whether a tenth step has come yet.
    TriggerManager::GetInstance();
    return true;
}

void SceneObjSprite::InitSceneObj() {
    InitVisionSceneObj();
    if (SceneHooks().InitSceneObj) SceneHooks().InitSceneObj();
    // A map without any objects has no narrator either.
    if (!MapInfoMgr::GetInstance().GetTypeIDDic().empty()) IBattleSounds::Current().NarratorInit();
    // The last battle's points go first; the new ones stand in this map's world.
    OccupyPointMgr& points = OccupyPointMgr::GetInstance();
    points.Release();
    points.Init(OccupyPointParentTF);
}

void SceneObjSprite::ReleaseSceneObj() {
    ReleaseVisionSceneObj();
    if (SceneHooks().ReleaseSceneObj) SceneHooks().ReleaseSceneObj();
    IBattleSounds::Current().NarratorRelease();
    ReleaseBattleMap();
    m_nEndTime = 0;
}

// ---- The fixed step -------------------------------------------------------------------

void SceneObjSprite::FixedUpdate() {
    if (fallenBaseIndex_ != 0) WaitForBaseFall();
    if (Global::PauseAll || startFailed_) return;
    if (!NoServer) {
        if (LockStepSDKManager* lockstep = LockStepSDKManager::Instance()) {
            lockstep->UpdateFunction();
            lockstep->UpdateLogic();
        }
        return;
    }
    // An ended local battle steps no more while its result shows (its step count starts again).
    if (const LockStepSDKManager* driver = LockStepSDKManager::Instance();
        driver != nullptr && driver->status == eStatus::Finished)
        return;
    if (!begun_) {
        if (StartHeld()) return;
        begun_ = true;
    }
    LocalStep();
}

// A fallen base pauses the battle until the view's game-over sequence ends it. Without a view
// (headless, replays at speed) or with the base's object gone, the sequence never ends: the
// battle then ends here, after a fixed number of steps, the same on every client.
void SceneObjSprite::WaitForBaseFall() {
    if (!Global::PauseAll) return;
    if (++baseFallSteps_ < BaseFallFallbackSteps) return;
    const int32_t index = fallenBaseIndex_;
    fallenBaseIndex_ = 0;
    IUnitRole* role = services_ ? services_->GetWarRole(index) : nullptr;
    Unit* base = role != nullptr ? role->GetUnit() : nullptr;
    if (base == nullptr || base->DeadEnd()) return;
    // The usual end of a battle without a view, so information rather than a warning.
    Debug::Log("the fallen base's game-over sequence did not end the battle; it ends now");
    base->OnDeadShowEnd();
}

void SceneObjSprite::LocalStep() {
    BattleSession& session = BattleSession::Current();
    AllPlayerHandleList.clear();
    phases_.Note(FramePhase::InputManager_UpdateFunction);
    const bool collected = RunFrame(session.StepCount + 1, [this] {
        if (input_ != nullptr) input_->UpdateFunction();
    });
    // A local frame runs with its own number already counted, whatever happens in it.
    ++session.StepCount;
    Global::SetCombatTime(session.StepCount);
    phases_.Note(FramePhase::StepCount_CombatTime);
    const uint32_t frame = session.StepCount;
    // Frame numbers of a recording count from 0, as the relay's do.
    if (RecordLocal) LockStepSDKManager::RecordLocalFrame(AllPlayerHandleList, frame - 1);
    if (collected) {
        RunFrame(frame, [this] {
            if (!AllPlayerHandleList.empty()) {
                handleCopy_ = AllPlayerHandleList;
                SetAllPlayersHandle(handleCopy_);
            }
            SetAllPlayerVelocity();
            phases_.Note(FramePhase::Physics2DWorldManager_UpdateStep);
            if (Physics2DWorldManager* physics = Physics2DWorldManager::instance) physics->UpdateStep();
            FixedUpdateFunction();
        });
    }
    FrameDone(frame);
}

bool SceneObjSprite::RunFrame(uint32_t frame, const std::function<void()>& body) {
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        MarkDiverged(frame, e.what());
        return false;
    }
}

void SceneObjSprite::MarkDiverged(uint32_t frame, const std::string& what) {
    Debug::LogError("logic frame " + std::to_string(frame) + " failed: " + what +
                    (diverged_ ? "" : "; the frame is counted and the battle is marked diverged"));
    if (diverged_) return;
    diverged_ = true;
    divergedFrame_ = frame;
    divergedError_ = what;
}

void SceneObjSprite::FrameDone(uint32_t frame) {
    if (observer_) observer_(frame);
}

void SceneObjSprite::FixedUpdateFunction() {
    TUpdate();
    phases_.Run(FramePhase::BuffManager_FixedUpdate);
    phases_.Run(FramePhase::HitDefinitionManager_FixedUpdate);
    phases_.Run(FramePhase::SkillManager_FixedUpdate);
    phases_.Run(FramePhase::BulletManager_FixedUpdateFunction);
    phases_.Run(FramePhase::ProtuctManager_FixedUpdate);
    phases_.Run(FramePhase::DropBoxManager_LogicUpdate);
    if (!NoServer || Global::WorkMode == EWorkMode::Replay) {
        phases_.Run(FramePhase::DesyncSample);
        DesyncSample();
    }
}

void SceneObjSprite::TUpdate() {
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    const bool tenth = BattleSession::Current().StepCount % static_cast<uint32_t>(Global::stepOver) == 0;
    if (tenth) phases_.Run(FramePhase::SightStatisticsMgr_Logic);
    phases_.Note(FramePhase::WarRole_Logic);
    registry.ForEachRoleIndex([&](int32_t index) {
        if (WarRole* role = registry.GetWarRole(index)) {
            phases_.NoteRole(FramePhase::WarRole_Logic, index);
            role->Logic(tenth);
        }
    });
    phases_.Note(FramePhase::RoleMarch_Logic);
    RoleMarch::GetInstance().Logic();
    phases_.Run(FramePhase::HeroReviveMgr_Logic);
    phases_.Run(FramePhase::GrassMgr_Logic);
    if (tenth) {
        phases_.Run(FramePhase::WildMonsterAreaMgr_Logic);
        phases_.Note(FramePhase::TriggerManager_Logic);
        TriggerManager::GetInstance()->Logic();
    }
    phases_.Run(FramePhase::EffectMgr_Logic);
    phases_.Note(FramePhase::WarRoleMgr_Logic);
    registry.Logic();
    phases_.Run(FramePhase::BuffManager_Update);
    phases_.Run(FramePhase::HitDefinitionManager_Update);
    phases_.Run(FramePhase::SkillManager_Update);
    phases_.Note(FramePhase::TimerMgr_FrameUpdate);
    if (TimerMgr* timers = TimerMgr::GetInstance()) timers->FrameUpdate();
    phases_.Run(FramePhase::OccupyPointMgr_Logic);
    phases_.Run(FramePhase::EyesMgr_Logic);
}

void SceneObjSprite::SetAllPlayerVelocity() {
    phases_.Note(FramePhase::SetAllPlayerVelocity);
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    registry.ForEachRoleIndex([&](int32_t index) {
        WarRole* role = registry.GetWarRole(index);
        if (role == nullptr || role->GetUnit() == nullptr) return;
        phases_.NoteRole(FramePhase::SetAllPlayerVelocity, index);
        role->SetVelocity();
    });
}

void SceneObjSprite::SetAllPlayersHandle(const std::vector<HandleClass>& records) {
    phases_.Note(FramePhase::SetAllPlayersHandle);
    const IRoomInformation* room = LockStepTools::roomInformation();
    if (room == nullptr) return;
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    const InputHandlers& handlers = Handlers();
    for (const HandleClass& h : records) {
        // A seat beyond the room has no player: skipped like a record without a role.
        if (h.dirParam.playerIndex >= room->AllPlayerId().size()) {
            ++IgnoredRecords;
            Debug::LogWarning("input of seat " + std::to_string(h.dirParam.playerIndex) +
                              " ignored: the room has " + std::to_string(room->AllPlayerId().size()) +
                              " seats");
            continue;
        }
        WarRole* role = registry.GetRole(static_cast<int32_t>(room->AllPlayerId()[h.dirParam.playerIndex]));
        if (role == nullptr) continue;
        NoteDirList.push_back(h.dirParam.Dir);
        noteDirHash_ = StateHasher::Mix(noteDirHash_, h.dirParam.Dir);
        role->ExecuteMove(h.dirParam.Dir);
        if (h.skillParam.optType == LockStepTools::SkillNum) {
            if (handlers.PlaySkill)
                handlers.PlaySkill(h.skillParam, *role);
            else
                PlaySkill(h.skillParam, *role);
        }
        if (h.specialParam.optType == LockStepTools::OtherOptNum) {
            if (handlers.DoHandle)
                handlers.DoHandle(h.specialParam, *role);
            else
                DoHandle(h.specialParam, *role);
        }
    }
}

void SceneObjSprite::PlaySkill(const SkillParam& skill, WarRole& role) {
    WarAPI::ReleaseSkill(&role, skill.SkillKeyIndex, skill.param1);
}

void SceneObjSprite::DoHandle(const SpecialParam& special, WarRole& role) {
    // The acting player is the seat that sent the record: the record's own player field never
    // makes one player act for another (and needs no 16-bit player id).
    const int32_t actor = role.PlayerID();
    IBattleEconomy& economy = IBattleEconomy::Current();
    const auto ignore = [&](const std::string& why) {
        ++IgnoredRecords;
        Debug::LogWarning("special operation " + std::to_string(special.SpecialEnum) + " of player " +
                          std::to_string(actor) + " ignored: " + why);
    };
    switch (static_cast<HandleEnum>(special.SpecialEnum)) {
        case HandleEnum::NoHaveHandle:
            break;
        case HandleEnum::BuyItem:
            economy.BuyItem(special.param1, actor);
            break;
        case HandleEnum::SellItem:
            economy.SellItem(special.param1, actor);
            break;
        case HandleEnum::BuyShip:
            economy.BuyShip(special.param1, actor);
            break;
        case HandleEnum::LearnSkill:
            if (WarAPI::CanSkillUpLevel(&role, special.param1))
                WarAPI::SkillUpLevel(&role, special.param1);
            else
                ignore("skill " + std::to_string(special.param1) + " cannot rise a level now");
            break;
        case HandleEnum::AddCoin:
            // A test-panel grant: only where nobody else plays.
            if (!NoServer) {
                ignore("gold grants exist in local battles only");
                break;
            }
            if (special.param1 != 5000) economy.AddCoin(role, special.param1);
            break;
        case HandleEnum::PlayerSignal0:
            if (Handlers().PlayerSignal) Handlers().PlayerSignal(special.param1, actor);
            break;
        case HandleEnum::ReplaceSkill:
            if (SkillModule* skills = role.Skill()) skills->ReplaceSkill(special.param1, special.param2);
            break;
        case HandleEnum::CheckPosition:
            CheckPosition(special.param1, special.param2);
            break;
        case HandleEnum::AddExp:
            // A test-panel grant, like gold: only where nobody else plays.
            if (!NoServer) {
                ignore("experience grants exist in local battles only");
                break;
            }
            economy.AddExp(role, special.param1);
            break;
        default:
            // The rest of the frame runs: a peer's unknown operation must not cut every frame short.
            ignore("no such operation");
            break;
    }
}

void SceneObjSprite::DesyncSample() {
    m_nCurTime = Global::CombatTime;
    if (m_nEndTime >= m_nCurTime) return;
    Allposition = Vector2d::zero();
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    for (const int32_t index : registry.GetRoleList())
        if (const WarRole* role = registry.GetWarRole(index)) Allposition = Allposition + role->GetPoint2d();
    const int32_t key = static_cast<int32_t>(BattleSession::Current().StepCount / 10);
    const int32_t sum = (Allposition.x + Allposition.y).ToInt();
    if (Global::WorkMode == EWorkMode::NetWork && input_ != nullptr) input_->SetOtherParam(8, key, sum);
    NoteStepPositionList.push_back({key, static_cast<uint16_t>(sum)});
    m_nEndTime = m_nCurTime + 10000;
}

void SceneObjSprite::CheckPosition(uint16_t key, uint16_t position) {
    const InputHandlers& handlers = Handlers();
    for (const NoteStepPosition& sample : NoteStepPositionList) {
        if (static_cast<uint16_t>(sample.StepCount) != key) continue;
        if (sample.Position != position) {
            if (handlers.ShowMessage) handlers.ShowMessage("...");
            Debug::LogError("不同步了");
        }
        return;
    }
    if (handlers.ShowMessage) handlers.ShowMessage("无同步数据");
    Debug::LogError("无同步数据:" + std::to_string(key) +
                    ",当前:" + std::to_string(BattleSession::Current().StepCount));
}

// ---- Rendered frames ------------------------------------------------------------------

void SceneObjSprite::Update() {
    UpdateFunction();
}

void SceneObjSprite::UpdateFunction() {
    WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    if (registry == nullptr) return;
    registry->ForEachRoleIndex([&](int32_t index) {
        WarRole* role = registry->GetWarRole(index);
        if (role != nullptr && role->GetUnit() != nullptr) role->GetUnit()->Update(Global::detalTime);
    });
    // Throttled by the combat clock: these stop while the simulation stands still.
    const int32_t now = CommonFunc::GetNowTime();
    if (now - m_fLogicTime > 500) {
        m_fLogicTime = now;
        if (SceneHooks().HalfSecondViewJobs) SceneHooks().HalfSecondViewJobs();
        if (ShoalMgr* shoals = ShoalMgr::CurrentInstance()) shoals->Logic();
        IBattleSounds::Current().NarratorLogic();
    }
    // A battle scene that had to start the music itself ticks it.
    if (bTestState) IBattleSounds::Current().MusicLogic();
}

// ---- Hash ---------------------------------------------------------------------

void SceneObjSprite::Hash(StateHasher& h) const {
    h.Scope("scene");
    h.Label("NoteDirList");
    h.Add(static_cast<uint64_t>(NoteDirList.size()));
    h.Add(noteDirHash_);
    h.Label("m_nEndTime");
    h.Add(m_nEndTime);
    h.Label("Allposition");
    h.Add(Allposition);
    h.Label("NoteStepPositionList");
    h.Add(static_cast<uint64_t>(NoteStepPositionList.size()));
    for (const NoteStepPosition& sample : NoteStepPositionList) {
        h.Add(sample.StepCount);
        h.Add(static_cast<uint32_t>(sample.Position));
    }
    h.Scope("objects");
    h.Label("services");
    h.Add(services_ != nullptr);
    if (services_) services_->Protucts().Hash(h);
}

}  // namespace naval
