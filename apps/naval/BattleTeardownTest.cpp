// Local battles in one process with the view a window gives them (the client's own HUD, role
// view, capture view and minimap). Two, the own hero sailing into a capture point: after each,
// every battle-scoped manager and view manager is gone or empty, and the second battle plays
// frame by frame as the first did. And a tower point's tower taken reaches the kill feed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleWiring.h"
#include "HudScript.h"
#include "app/testing/AppTestSupport.h"
#include "app/windows/UIManager.h"
#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/skills/SkillManager.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/economy/RecommendMgr.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/objects/capture/OccupyPointMgr.h"
#include "battle/objects/capture/OccupyPointServices.h"
#include "battle/objects/capture/OccupyPoint_Tower.h"
#include "battle/objects/monsters/DropBoxManager.h"
#include "battle/objects/monsters/WildMonsterAreaMgr.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/objects/vision/EyesMgr.h"
#include "battle/objects/vision/FountainMgr.h"
#include "battle/objects/vision/GrassMgr.h"
#include "battle/objects/vision/SightStatisticsMgr.h"
#include "battle/roles/HeroReviveMgr.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "battle/space/TriggerManager.h"
#include "battle/view/capture/OccupyPointPresenter.h"
#include "battle/view/capture/OccupyPointProgress.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapController.h"
#include "battle/view/minimap/MiniMapMessageDispatcher.h"
#include "battle/view/minimap/MiniMapRoleTypeMgr.h"
#include "battle/view/tips/RangeTipManager.h"
#include "foundation/OccupyMessage.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/fog/FogCore.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Screen.h"
#include "ui/battle/bars/TopUIManager.h"
#include "ui/battle/bars/UnitInfoUIManager.h"
#include "ui/battle/team/Kill_TipMediator.h"

namespace naval {
namespace {

// Every manager one battle owns, in one place: what each holds once the battle is over. A new
// battle-scoped manager or view manager joins this list.
struct Scoped {
    const char* name;
    std::function<bool()> holdsSomething;
};

std::vector<Scoped> BattleScopedManagers() {
    using S = MiniMapElementStateType;
    return {
        {"SceneObjSprite", [] { return SceneObjSprite::Instance() != nullptr; }},
        {"LockStepSDKManager", [] { return LockStepSDKManager::Instance() != nullptr; }},
        {"WarRoleMgr", [] { return WarRoleMgr::CurrentInstance() != nullptr; }},
        {"BuffManager", [] { return BuffManager::Instance().Count() != 0; }},
        {"HitDefinitionManager", [] { return HitDefinitionManager::Instance().Count() != 0; }},
        {"SkillManager", [] { return SkillManager::Instance().Count() != 0; }},
        {"BulletManager", [] { return BulletManager::Instance() != nullptr; }},
        {"OccupyPointMgr", [] { return OccupyPointMgr::CurrentInstance() != nullptr; }},
        {"TriggerManager", [] { return TriggerManager::CurrentInstance() != nullptr; }},
        {"TRoleMirrorMgr", [] { return TRoleMirrorMgr::CurrentInstance() != nullptr; }},
        {"HeroReviveMgr", [] { return HeroReviveMgr::CurrentInstance() != nullptr; }},
        {"SightStatisticsMgr", [] { return SightStatisticsMgr::CurrentInstance() != nullptr; }},
        {"EyesMgr", [] { return EyesMgr::CurrentInstance() != nullptr; }},
        {"FountainMgr", [] { return FountainMgr::CurrentInstance() != nullptr; }},
        {"GrassMgr", [] { return GrassMgr::CurrentInstance() != nullptr; }},
        {"WildMonsterAreaMgr", [] { return WildMonsterAreaMgr::CurrentInstance() != nullptr; }},
        {"DropBoxManager", [] { return DropBoxManager::CurrentInstance() != nullptr; }},
        {"RecommendMgr", [] { return RecommendMgr::CurrentInstance() != nullptr; }},
        // The view's.
        {"TopUIManager", [] { return TopUIManager::CurrentInstance() != nullptr; }},
        {"UnitInfoUIManager", [] { return UnitInfoUIManager::CurrentInstance() != nullptr; }},
        {"RangeTipManager", [] { return TAction::RangeTipManager::CurrentInstance() != nullptr; }},
        {"MiniMapCheckRoleMgr", [] { return MiniMapCheckRoleMgr::CurrentInstance() != nullptr; }},
        {"MiniMapRoleTypeMgr", [] { return MiniMapRoleTypeMgr::CurrentInstance() != nullptr; }},
        {"MiniMapController", [] { return MiniMapController::Current() != nullptr; }},
        {"minimap hub observers",
         [] {
             return MiniMapMessageDispatcher::DataObserverCount(S::Create) +
                        MiniMapMessageDispatcher::DataObserverCount(S::Update) +
                        MiniMapMessageDispatcher::DataObserverCount(S::Destroy) !=
                    0;
         }},
        {"CapturePointView", [] { return CapturePointView::Current() != nullptr; }},
        {"IOccupyPointView", [] { return typeid(IOccupyPointView::Current()) != typeid(IOccupyPointView); }},
        {"FogCore", [] { return FogCore::Instance() != nullptr; }},
    };
}

// What a battle showed while it ran, read on its last frame.
struct Seen {
    std::vector<uint64_t> hashes;
    bool captureView = false;
    bool capturedIcon = false;
    // The taken point's ring at rest shows its owner's effect (the table's 1009, red).
    bool ownerEffect = false;
};

class BattleTeardownTest : public ::testing::Test {
  protected:
    BattleTeardownTest() : engine_(EngineConfig{testing::AppSourceData(), {}, &clock_}) {
        AudioSystem::Install(nullptr);
        Screen::SetResolution(1280, 720);
        RenderComponents::RegisterAll();
        InstallLocalBattleHud(engine_.sceneManager());
    }
    ~BattleTeardownTest() override {
        engine_.sceneManager().Shutdown();
        testing::ResetAppStatics();
    }

    // The local battle of war level 1 as `naval --local-battle 1` shows it in a window, the own
    // hero sailing for the first capture point; `last` runs on its last frame.
    Seen Battle(uint32_t frames, const std::function<void()>& last = {}) {
        Seen seen;
        ScriptedInput sail(SailTo({101.0f, 53.0f}));
        HeadlessBattleOptions run;
        run.warLevel = 1;
        run.frames = frames;
        run.roomId = 103;
        run.input = &sail;
        run.hashEveryFrame = true;
        run.frameSeconds = 1.0f / 30.0f;
        run.sceneContent = AddLocalBattleHud;
        run.onStart = [] {
            AddLocalBattleHudTeardown();
            AddBattleView();
        };
        bool lastRun = false;
        run.onFrame = [&](uint32_t frame) {
            if (frame + 1 < frames || lastRun) return;
            lastRun = true;
            if (last) last();
            const CapturePointView* view = CapturePointView::Current();
            seen.captureView = view != nullptr && &IOccupyPointView::Current() == &view->presenter;
            if (const OccupyPointProgress* ring = view != nullptr ? view->presenter.Ring(1) : nullptr)
                seen.ownerEffect =
                    ring->fullEffectObj != nullptr && ring->fullEffectObj->activeInHierarchy() &&
                    ring->fullEffectObj->name().starts_with("Own_Red") && !ring->ProgressObj->activeSelf();
            if (const MiniMapController* map = MiniMapController::Current())
                for (const auto& [id, type] : map->elementDataDict)
                    seen.capturedIcon =
                        seen.capturedIcon || type == MiniMapElementIconType::owner_OccupyPointTower;
        };
        const HeadlessBattleResult r = RunHeadlessBattle(run);
        EXPECT_TRUE(r.started);
        seen.hashes = r.hashes;
        return seen;
    }

    testing::LogCapture log_;
    ManualClock clock_;
    Engine engine_;
};

TEST_F(BattleTeardownTest, ABattleLeavesNoManagerBehindAndTheNextPlaysAsItDid) {
    constexpr uint32_t kFrames = 700;
    const Seen first = Battle(kFrames);
    // The capture view was at work: the own side took the point, the minimap shows it.
    EXPECT_TRUE(first.captureView);
    EXPECT_TRUE(first.capturedIcon);
    EXPECT_TRUE(first.ownerEffect);
    for (const Scoped& m : BattleScopedManagers())
        EXPECT_FALSE(m.holdsSomething()) << m.name << " after battle 1";
    const Seen second = Battle(kFrames);
    EXPECT_TRUE(second.capturedIcon);
    for (const Scoped& m : BattleScopedManagers())
        EXPECT_FALSE(m.holdsSomething()) << m.name << " after battle 2";
    ASSERT_EQ(first.hashes.size(), second.hashes.size());
    ASSERT_GT(first.hashes.size(), 600u);
    for (size_t i = 0; i < first.hashes.size(); ++i)
        ASSERT_EQ(first.hashes[i], second.hashes[i]) << "first difference in frame " << i;
}

// A tower point's tower (made 8 s into the battle) pinned on the minimap by its side, then sunk by
// the own hero: the kill feed shows the capture, the own hero as the capturer.
TEST_F(BattleTeardownTest, ATowerPointsTowerTakenShowsInTheKillFeed) {
    bool raised = false;
    Battle(300, [&] {
        WarRoleMgr& roles = WarRoleMgr::GetInstance();
        WarRole* self = roles.GetSelf();
        const OccupyPointMgr* points = OccupyPointMgr::CurrentInstance();
        const auto* point =
            points != nullptr ? dynamic_cast<const OccupyPoint_Tower*>(points->GetPointByIndex(3)) : nullptr;
        ASSERT_TRUE(self && point);
        WarRole* tower = roles.GetWarRole(point->tTower);
        ASSERT_NE(tower, nullptr);
        // The point's tower is pinned on the minimap by its side (point 3's spawn function is row 2).
        const CapturePointView* view = CapturePointView::Current();
        ASSERT_NE(view, nullptr);
        const std::vector<int32_t>* pins = view->presenter.Pins(3, 2);
        ASSERT_TRUE(pins != nullptr && pins->size() == 1u);
        const MiniMapController* map = MiniMapController::Current();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(MiniMapRoleTypeMgr::GetInstance().GetRoleIndex(pins->front()), tower->GetRoleIndex());
        const MiniMapElementIconType side =
            tower->Own() == WarRoleOwn::Neutral ? MiniMapElementIconType::Neutral_OccupyPointTower
            : tower->Own() == self->Own()       ? MiniMapElementIconType::owner_OccupyPointTower
                                                : MiniMapElementIconType::Enemy_OccupyPointTower;
        EXPECT_EQ(map->TypeOf(pins->front()), side);
        // Sunk by the own hero: the kill feed shows the capture.
        OccupyPoint::OccupyMessage::Broadcast<IUnitRole*, IUnitRole*>(OccupyPoint::Event::Manager::OneRoleDie,
                                                                      tower, self);
        UIManager* windows = UIManager::Instance();
        ASSERT_NE(windows, nullptr);
        const auto* feed = windows->GetMediator<Kill_TipMediator>("Kill_Tip");
        ASSERT_NE(feed, nullptr);
        EXPECT_TRUE(feed->bShow);
        EXPECT_EQ(feed->pStrike, self->GetRoleIndex());
        EXPECT_EQ(feed->pDead, tower->GetRoleIndex());
        raised = true;
    });
    EXPECT_TRUE(raised);
}

}  // namespace
}  // namespace naval
