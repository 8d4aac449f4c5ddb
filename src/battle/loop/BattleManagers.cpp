// Where the managers of the other battle systems are wired into the frame and
// the teardown, one line each as they land:
//   phases.Install(FramePhase::BuffManager_FixedUpdate, [] { ... FixedUpdate(Global::detalTime); });
//   phases.Install(TeardownStep::BuffManager_Clear, [] { ... Clear(); });
// A hook runs its manager only when that manager exists.

#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/skills/SkillManager.h"
#include "battle/actions/skills/objects/SkillObjectHooks.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/common/Global.h"
#include "battle/economy/RecommendMgr.h"
#include "battle/loop/FramePhases.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/objects/monsters/BattleEffects.h"
#include "battle/objects/monsters/DropBoxManager.h"
#include "battle/objects/monsters/WildMonsterAreaMgr.h"
#include "battle/objects/capture/OccupyPointMgr.h"
#include "battle/objects/vision/EyesMgr.h"
#include "battle/objects/vision/FountainMgr.h"
#include "battle/objects/vision/GrassMgr.h"
#include "battle/objects/vision/SightStatisticsMgr.h"
#include "battle/objects/vision/VisionSetUp.h"
#include "battle/objects/capture/OccupyPointServices.h"
#include "battle/roles/HeroReviveMgr.h"
#include "battle/roles/RoleUnitServices.h"
#include "battle/roles/SimpleAI.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/roles/bt/InstallBattleTrees.h"

namespace naval {

namespace {

// A capture point's vision eye is one of the battle's eyes.
class CaptureEyes final : public IOccupyPointWorld {
  public:
    int32_t CreatEyes(Vector2d pos, WarRoleOwn own, int32_t durationMs, FInt range) override {
        return EyesMgr::GetInstance().CreatEyes(pos.x.ToFloat(), 0.0f, pos.y.ToFloat(), own, durationMs,
                                                range.ToFloat());
    }
    void DeleEyes(int32_t eyesIndex) override {
        if (EyesMgr* eyes = EyesMgr::CurrentInstance()) eyes->DeleEyes(eyesIndex);
    }
};

}  // namespace

void InstallBattleManagers(FramePhases& phases) {
    // The compiled trees, before the battle's AI start-up registers them into its workspace.
    InstallBattleTrees();
    // The buff effects that lay mines and frost objects lay them into this battle.
    InstallSkillObjectHooks(BuffManager::Instance().ObjectHooks());
    phases.Install(FramePhase::BuffManager_Update, [] { BuffManager::Instance().Update(Global::detalTime); });
    phases.Install(FramePhase::BuffManager_FixedUpdate,
                   [] { BuffManager::Instance().FixedUpdate(Global::detalTime); });
    phases.Install(TeardownStep::BuffManager_Clear, [] { BuffManager::Instance().Clear(); });
    // Buff effects spawn attack volumes: they are stepped with the frame and dropped at the end.
    phases.Install(FramePhase::HitDefinitionManager_Update,
                   [] { HitDefinitionManager::Instance().Update(Global::detalTime); });
    phases.Install(FramePhase::HitDefinitionManager_FixedUpdate,
                   [] { HitDefinitionManager::Instance().FixedUpdate(Global::detalTime); });
    phases.Install(TeardownStep::HitDefinitionManager_Clear,
                   [] { HitDefinitionManager::Instance().Clear(); });
    phases.Install(FramePhase::SkillManager_Update,
                   [] { SkillManager::Instance().Update(Global::detalTime); });
    phases.Install(FramePhase::SkillManager_FixedUpdate,
                   [] { SkillManager::Instance().FixedUpdate(Global::detalTime); });
    phases.Install(TeardownStep::SkillManager_Clear, [] { SkillManager::Instance().Clear(); });
    phases.Install(TeardownStep::RecommendMgr_Clear, [] { RecommendMgr::Clear(); });
    phases.Install(FramePhase::HeroReviveMgr_Logic, [] { HeroReviveMgr::GetInstance().Logic(); });
    phases.Install(TeardownStep::SimpleSteering_Clear, [] { SimpleAI::Clear(); });
    static CaptureEyes captureEyes;
    IOccupyPointWorld::Install(&captureEyes);
    phases.Install(FramePhase::OccupyPointMgr_Logic, [] {
        if (OccupyPointMgr* points = OccupyPointMgr::CurrentInstance()) points->Logic();
    });
    // Team vision: the pass of every tenth step, dropped with the battle.
    SightStatisticsMgr::Prepare();
    phases.Install(FramePhase::SightStatisticsMgr_Logic,
                   [] { SightStatisticsMgr::GetInstance().Logic(WarRoleMgr::GetInstance().GetRoleList()); });
    // The eyes report to team vision and go with it.
    phases.Install(TeardownStep::SightStatisticsMgr_Clear, [] {
        SightStatisticsMgr::Clear();
        EyesMgr::Clear();
    });
    phases.Install(FramePhase::EyesMgr_Logic, [] {
        if (EyesMgr* eyes = EyesMgr::CurrentInstance()) eyes->Logic();
    });
    // Fountains and grass: the cell watchers of this battle's roles report to them.
    InstallVisionHandlers();
    phases.Install(FramePhase::GrassMgr_Logic, [] {
        if (GrassMgr* grass = GrassMgr::CurrentInstance()) grass->Logic();
    });
    phases.Install(TeardownStep::FountainMgr_Clear, [] { FountainMgr::Clear(); });
    phases.Install(TeardownStep::GrassMgr_Clear, [] {
        GrassMgr::Clear();
        UninstallVisionHandlers();
    });
    InstallMonsterAreasAndDropBoxes(phases);
}

void InstallMonsterAreasAndDropBoxes(FramePhases& phases) {
    phases.Install(FramePhase::WildMonsterAreaMgr_Logic, [] { WildMonsterAreaMgr::GetInstance().Logic(); });
    phases.Install(TeardownStep::WildMonsterAreaMgr_Clear, [] { WildMonsterAreaMgr::Clear(); });
    phases.Install(FramePhase::DropBoxManager_LogicUpdate, [] {
        if (DropBoxManager* boxes = DropBoxManager::CurrentInstance()) boxes->LogicUpdate();
    });
    phases.Install(TeardownStep::DropBoxManager_Clear, [] { DropBoxManager::Clear(); });
    // The table effects are view state: the step only lets the timed ones run out.
    phases.Install(FramePhase::EffectMgr_Logic, [] { IBattleEffects::Current().Logic(); });
    DropBoxManager::SetParentSource([] { return SceneObjSprite::DropBoxParentTF; });
    RoleUnitServices::SetShowBox([](Vector2d pos, UnitMainType attacked, UnitMainType attacker) {
        DropBoxManager::Instance().ShowBox(pos, attacked, attacker);
    });
    SceneObjHooks& scene = SceneObjSprite::SceneHooks();
    scene.ReleaseSceneObj = [] {
        WildMonsterAreaMgr::GetInstance().Release();
        IBattleEffects::Current().Release();
    };
    scene.InitSceneObj = [] { WildMonsterAreaMgr::GetInstance().AddMapAreas(); };
    scene.HalfSecondViewJobs = [] {
        if (WildMonsterAreaMgr* areas = WildMonsterAreaMgr::CurrentInstance()) areas->MiniMapCheckLogic();
    };
}

void InstallBattleServices(RoleUnitServices& services) {
    // Asking never makes the manager: before the first pass and after the battle nobody is seen.
    static const SightStatisticsMgr noVision;
    services.SetVisionList([](WarRoleOwn own) -> const std::vector<int32_t>& {
        const SightStatisticsMgr* vision = SightStatisticsMgr::CurrentInstance();
        return (vision != nullptr ? *vision : noVision).GetNoSelfTeamList(static_cast<int>(own));
    });
    services.SetSightTeamList([](WarRoleOwn seeing, WarRoleOwn seen) -> const std::vector<int32_t>& {
        const SightStatisticsMgr* vision = SightStatisticsMgr::CurrentInstance();
        return (vision != nullptr ? *vision : noVision)
            .GetSightTeamList(static_cast<int>(seeing), static_cast<int>(seen));
    });
}

}  // namespace naval
