// The battle wired into the client as the lobby loads it: from the harbour, behind the loading
// window, into the tutorial's scene with the battle's view, headless. The scene is built while the
// harbour is still the active scene, so what the battle scene looks up by name must be its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "BattleWiring.h"
#include "app/contexts/AppSignals.h"
#include "app/testing/AppTestSupport.h"
#include "battle/actions/skills/SkillServices.h"
#include "battle/actions/units/ISkillEffectsView.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/economy/WeaponItem.h"
#include "battle/loop/RoomManager.h"
#include "battle/objects/capture/OccupyPointServices.h"
#include "battle/objects/monsters/BattleEffects.h"
#include "battle/objects/monsters/DropBoxItem.h"
#include "battle/objects/monsters/MonsterAreaViews.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/objects/vision/IVisionView.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/ITopUI.h"
#include "battle/roles/RoleUnitServices.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/Constant.h"
#include "platform/di/Context.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"
#include "ui/battle/bars/TopUI.h"
#include "ui/battle/bars/TopUIManager.h"
#include "ui/battle/skills/SkillAimTips.h"

namespace naval {
namespace {

class BattleWiringTest : public testing::AppFixture {
  protected:
    BattleWiringTest() {
        // The battle reads more of the game's data than the harbour.
        namespace fs = std::filesystem;
        for (const char* sub : {"ActionConfig", "Effects", "MapWalls"})
            fs::copy(testing::AppSourceData() / sub, data_.path() / sub, fs::copy_options::recursive);
        fs::copy_file(testing::AppSourceData() / "VantrelGlobalConfig.json",
                      data_.path() / "VantrelGlobalConfig.json");
        Screen::SetResolution(1280, 720);
        InstallBattle();
        SetBattleViewShown(true);
        engine_.sceneManager().LoadScene(AppScenes::kMainScene);
        EXPECT_TRUE(FramesUntil([&] { return ActiveScene() == "MainIslands" && UIManager::Instance(); }));
    }
    ~BattleWiringTest() override {
        SetBattleViewShown(false);
        Constant::WarlevelId = 1;
        RoomManager::drawRoomId = false;
    }

    // The tutorial's scene, loaded as the lobby loads it after a new role's login.
    void LoadTutorialBehindTheLoadingWindow() {
        Context::FirstContext()->injectionBinder().GetInstance<LoadSceneSignal>()->Dispatch("NoviceGuide",
                                                                                            true, FInt::One);
        ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "NoviceGuide"; }));
    }

    static GameObject* Root(const std::string& name) {
        for (GameObject* root : Engine::Current()->sceneManager().GetActiveScene()->GetRootGameObjects())
            if (root->name() == name) return root;
        return nullptr;
    }
};

TEST_F(BattleWiringTest, TheBattleSceneHandsItsOwnLoadingCameraBackAndSeesThroughItsOwn) {
    LoadTutorialBehindTheLoadingWindow();
    // The harbour is gone: the only "Camera_Main" left is the battle scene's (the rig may hold it).
    GameObject* loading = GameObject::Find("Camera_Main");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->scene(), Engine::Current()->sceneManager().GetActiveScene());
    Camera* loadingCamera = loading->GetComponent<Camera>();
    ASSERT_NE(loadingCamera, nullptr);
    // Already while the window shows: the scene's "Camera_Main" only clears the screen behind it.
    EXPECT_FALSE(loadingCamera->mainCamera);
    EXPECT_EQ(loadingCamera->cullingMask, 0);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject()->name(), "BattleCamera");
    // The interface camera the bars are placed through is the scene's own.
    EXPECT_NE(Root("UICamera"), nullptr);

    ASSERT_TRUE(FramesUntil([&] { return log_.Has(LogType::Log, "Loading----------Over"); }));
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject()->name(), "BattleCamera");
}

// The client's local room (the tutorial's) is drawn for its battle: the battle's room and seed
// are that id, never a fixed one.
TEST_F(BattleWiringTest, TheTutorialsLocalRoomIdIsDrawnForItsBattle) {
    RoomManager::roomId = 103;
    LoadTutorialBehindTheLoadingWindow();
    ASSERT_TRUE(FramesUntil([] { return WarRoleMgr::GetInstance().GetSelf() != nullptr; }));
    const IRoomInformation* room = LockStepTools::roomInformation();
    ASSERT_NE(room, nullptr);
    EXPECT_GE(room->RoomId(), 100000u);
    EXPECT_LE(room->RoomId(), 2147483646u);
    EXPECT_EQ(RoomManager::roomId, room->RoomId());
}

TEST_F(BattleWiringTest, EveryShownBarOfALobbyLoadedBattleSitsOverItsUnitsScreenPoint) {
    LoadTutorialBehindTheLoadingWindow();
    ASSERT_TRUE(FramesUntil([&] { return log_.Has(LogType::Log, "Loading----------Over"); }));
    // Some seconds of battle: the bars are made and placed as the roles are drawn.
    Frames(120);
    const WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
    const TopUIManager* bars = TopUIManager::CurrentInstance();
    const Camera* camera = Camera::main();
    ASSERT_NE(roles, nullptr);
    ASSERT_NE(bars, nullptr);
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(roles->GetWarRole(roles->GetProtagonistIndex()), nullptr);
    int checked = 0;
    bool hero = false;
    for (const auto& [index, role] : roles->Roles()) {
        const TopUI* bar = role != nullptr ? bars->Of(role) : nullptr;
        if (bar == nullptr || !bar->show() || !bar->gameObject()->activeInHierarchy()) continue;
        const Vector3 unit =
            camera->WorldToScreenPoint(role->GetRolePos(), Screen::width(), Screen::height());
        if (unit.z <= 0.0f || unit.x < 0.0f || unit.x > 1280.0f || unit.y < 0.0f || unit.y > 720.0f) continue;
        // Straight above the unit, by the bar's offset in the interface's scale.
        const Vector3 at = bar->transform()->position();
        SCOPED_TRACE("role " + std::to_string(index));
        EXPECT_NEAR(at.x, unit.x, 0.5f);
        EXPECT_GE(at.y, unit.y);
        EXPECT_LE(at.y, unit.y + bar->_offSetY + 0.5f);
        ++checked;
        hero = hero || index == roles->GetProtagonistIndex();
    }
    // The own hero is in the middle of the screen, its bar shown.
    EXPECT_TRUE(hero);
    EXPECT_GE(checked, 2);
}

// Every view and sound interface the battle calls, as the client's wiring leaves it in a battle
// scene. A seam at its do-nothing default shows and sounds nothing; one not yet built is marked
// known-missing here, and the mark must go once the wiring installs it.
struct Seam {
    const char* name;
    std::function<bool()> installed;
    bool knownMissing = false;
};

template <class Interface>
bool Replaced() {
    return typeid(Interface::Current()) != typeid(Interface);
}

std::vector<Seam> BattleSeams() {
    // A seam not built yet is listed with its known-missing mark: {"name", Replaced<I>, true}.
    return {
        {"ITopUI", Replaced<ITopUI>},
        {"ISkillAimTips", Replaced<ISkillAimTips>},
        {"IBattleEffects", Replaced<IBattleEffects>},
        {"IWeaponView", Replaced<IWeaponView>},
        {"IDropBoxLook", Replaced<IDropBoxLook>},
        {"IRoleView", Replaced<IRoleView>},
        {"IVisionView", Replaced<IVisionView>},
        {"IOccupyPointView", Replaced<IOccupyPointView>},
        {"minimap alert", [] { return RoleUnitServices::HasMinimapAlert(); }},
        {"IMonsterAreaMiniMap", Replaced<IMonsterAreaMiniMap>},
        {"IMonsterAreaFog", Replaced<IMonsterAreaFog>},
        {"UnitServices", Replaced<UnitServices>},
        {"SkillServices", Replaced<SkillServices>},
        {"BulletManager view",
         [] {
             const BulletManager* bullets = BulletManager::Instance();
             return bullets != nullptr && typeid(bullets->View()) != typeid(IBulletView);
         }},
        {"ISkillEffectsView", Replaced<ISkillEffectsView>},
    };
}

TEST_F(BattleWiringTest, EveryViewAndSoundSeamTheBattleCallsIsInstalled) {
    LoadTutorialBehindTheLoadingWindow();
    ASSERT_TRUE(FramesUntil([&] { return log_.Has(LogType::Log, "Loading----------Over"); }));
    for (const Seam& seam : BattleSeams()) {
        const bool installed = seam.installed();
        if (seam.knownMissing)
            EXPECT_FALSE(installed) << seam.name << " is installed now: drop its known-missing mark";
        else
            EXPECT_TRUE(installed) << seam.name << " is left at its do-nothing default";
    }
}

// Effects show where the player looks: at the own hero, not far off the screen; and the shots'
// view is the battle's.
TEST_F(BattleWiringTest, EffectsShowWhereTheOwnHeroSailsAndNowhereOffTheScreen) {
    LoadTutorialBehindTheLoadingWindow();
    ASSERT_TRUE(FramesUntil([&] { return log_.Has(LogType::Log, "Loading----------Over"); }));
    Frames(30);
    const WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    ASSERT_NE(hero, nullptr);
    const Vector2d at = hero->GetPoint2d();
    EXPECT_TRUE(UnitServices::Current().CanShowEff(at));
    EXPECT_TRUE(UnitServices::Current().CanShowEff(at, Vector2d(FInt(-4000), FInt(-4000))));
    EXPECT_FALSE(UnitServices::Current().CanShowEff(at + Vector2d(FInt(400), FInt(0))));
    EXPECT_FALSE(UnitServices::Current().CanShowEff(Vector2d(FInt(-4000), FInt(-4000)),
                                                    at + Vector2d(FInt(400), FInt(0))));
}

}  // namespace
}  // namespace naval
