// The minimap, fog and range-tip views change nothing in the battle: the same
// local battle with them installed and without gives the same state hash in
// every frame, while the views do their work (revealers, fog passes, minimap
// elements).

#include <gtest/gtest.h>

#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/fog/BattleFog.h"
#include "battle/view/fog/FogOverlay.h"
#include "battle/view/lightmap/SceneLightMapSetting.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapController.h"
#include "battle/view/minimap/MiniMapElement.h"
#include "battle/view/minimap/testing/FakeMiniMapWindow.h"
#include "battle/view/parts/BattleViewParts.h"
#include "battle/view/tips/RangeTipManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Transform.h"
#include "platform/fog/FogCore.h"
#include "platform/render/LightmapSettings.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Texture2D.h"

namespace naval {
namespace {

struct BattleRun {
    std::vector<uint64_t> hashes;
    size_t revealers = 0;
    uint64_t passes = 0;
    int elements = 0;
    bool fogDrawn = false;
};

BattleRun RunBattle(bool views, int frames) {
    BattleRun run;
    if (views) BattleViewParts::Install();
    {
        testing::LoopWorld world({.noServer = true});
        world.Start();
        // The fog drawn as a window shows it: the overlay takes every published pass.
        if (views) BattleViewParts::ShowFog();
        for (int i = 0; i < frames; ++i) {
            world.engine->FixedStep();
            // Rendered frames with time passing, so the fog's worker runs its passes. A pass
            // that falls due while the last one still runs is skipped, so waiting for each
            // keeps their number from hanging on how busy the machine is.
            world.engine->Tick(1.0f / 30.0f);
            if (FogCore* core = FogCore::Instance()) core->WaitIdle();
        }
        run.hashes = world.hashes;
        if (BattleFog* fog = BattleFog::Current())
            if (const FogOverlay* overlay = fog->gameObject()->GetComponentInChildren<FogOverlay>(true))
                run.fogDrawn = overlay->renderer()->enabled() && overlay->texture() != nullptr;
        if (FogCore* core = FogCore::Instance()) {
            core->WaitIdle();
            run.revealers = core->RevealerCount();
            run.passes = core->Passes();
        }
        if (WarRoleMgr* registry = WarRoleMgr::CurrentInstance())
            for (const int32_t index : registry->GetRoleList())
                if (WarRole* role = registry->GetWarRole(index);
                    role && role->gameObject() && role->gameObject()->GetComponent<MiniMapElement>())
                    ++run.elements;
    }
    if (views) BattleViewParts::Uninstall();
    return run;
}

TEST(BattleViewPartsTest, TheViewsLeaveEveryFrameHashOfALocalBattleUnchanged) {
    testing::LogCapture log;
    const BattleRun plain = RunBattle(false, 600);
    const BattleRun viewed = RunBattle(true, 600);
    ASSERT_GT(plain.hashes.size(), 500u);
    ASSERT_EQ(plain.hashes.size(), viewed.hashes.size());
    for (size_t i = 0; i < plain.hashes.size(); ++i)
        ASSERT_EQ(plain.hashes[i], viewed.hashes[i]) << "first difference in frame " << i;
    // The views were at work: own roles reveal, the worker published passes, roles carry icons.
    EXPECT_GT(viewed.revealers, 0u);
    EXPECT_GT(viewed.passes, 10u);
    EXPECT_GT(viewed.elements, 0);
    EXPECT_EQ(plain.elements, 0);
    EXPECT_TRUE(viewed.fogDrawn);
    // The scene's end took the fog (its worker joined) and the tips with it.
    EXPECT_EQ(FogCore::Instance(), nullptr);
    EXPECT_EQ(TAction::RangeTipManager::CurrentInstance(), nullptr);
    EXPECT_FALSE(BattleViewParts::Installed());
}

// Scenes and their templates carry baked lighting; once the parts are installed it binds as
// the objects are placed, whatever battle scene comes.
TEST(BattleViewPartsTest, InstalledPartsLetAScenesLightmapsBind) {
    testing::LogCapture log;
    Engine engine{EngineConfig{testing::LoopSourceDir() / "data"}};
    engine.sceneManager().RegisterScene("Bay", [](Scene&) {});
    engine.sceneManager().LoadScene("Bay");
    engine.Tick(0.0f);
    RenderComponents::RegisterAll();
    BattleViewParts::Install();
    LightmapSettings::Reset();
    const char* xml = R"(<GameObject name="Bay">
      <Component type="SceneLightMapSetting">
        <Field name="lightmapFar" value="UI/Texture/Store/skill_5003;UI/Texture/Store/skill_5003"/>
        <Field name="mode" value="1"/>
      </Component>
      <GameObject name="Rock">
        <Component type="MeshRenderer"><Field name="mesh" value="Cube"/></Component>
        <Component type="RendererLightMapSetting">
          <Field name="lightmapIndex" value="1"/>
          <Field name="lightmapScaleOffset" value="0.5,0.5,0,0.5"/>
        </Component>
      </GameObject>
    </GameObject>)";
    auto proto = Template::Parse(xml, "Bay.xml");
    ASSERT_NE(proto, nullptr);
    GameObject* bay = Template::Instantiate(proto.get());
    ASSERT_NE(bay, nullptr);
    EXPECT_FALSE(log.Has(LogType::Error, "SceneLightMapSetting")) << "the type is known";
    ASSERT_EQ(LightmapSettings::lightmaps.size(), 2u);
    EXPECT_NE(LightmapSettings::lightmaps[1].lightmapColor, nullptr);
    EXPECT_EQ(LightmapSettings::lightmapsMode, LightmapsMode::CombinedDirectional);
    const auto* rock = bay->transform()->Find("Rock")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_EQ(rock->lightmapIndex, 1);
    EXPECT_EQ(rock->lightmapScaleOffset.w, 0.5f);
    BattleViewParts::Uninstall();
    LightmapSettings::Reset();
}

// A client nobody watches makes the scene's view object without the fog: no fog core runs. The
// fog shown later goes onto that same object, and the roles already made reveal at once.
TEST(BattleViewPartsTest, AViewObjectWithoutTheFogRunsNoneUntilTheFogIsShown) {
    BattleViewParts::Install();
    {
        testing::LoopWorld world({.noServer = true});
        world.Start();
        GameObject* view = BattleViewParts::AddToScene(false);
        world.Step(3);
        EXPECT_EQ(BattleFog::Current(), nullptr);
        EXPECT_EQ(FogCore::Instance(), nullptr);
        BattleViewParts::ShowFog();
        ASSERT_NE(BattleFog::Current(), nullptr);
        EXPECT_EQ(BattleFog::Current()->gameObject(), view);
        ASSERT_NE(FogCore::Instance(), nullptr);
        EXPECT_GT(FogCore::Instance()->RevealerCount(), 0u);
    }
    BattleViewParts::Uninstall();
}

// A building of the local side under fire pings the minimap where it stands, once for the
// interval; the other side's buildings ping nobody here.
TEST(BattleViewPartsTest, AnOwnBuildingUnderFirePingsTheMinimapOnce) {
    testing::LogCapture log;
    BattleViewParts::Install();
    {
        testing::LoopWorld world({.noServer = true});
        world.Start();
        // The battle scene's view object, as every battle scene of the client has.
        BattleViewParts::AddToScene();
        world.Step(3);
        testing::FakeMiniMapWindow window;
        MiniMapController controller;
        controller.OnCreate(&window);
        // A tower of each side, as the battle makes its buildings.
        WarRoleMgr& roles = WarRoleMgr::GetInstance();
        const auto tower = [&](WarRoleOwn side, int x) {
            const int32_t index =
                WarAPI::CreatRole(side, WarRoleType::Soldier, 102, -1, Vector3d(FInt(x), FInt(0), FInt(40)),
                                  Vector3d::zero, "", -1, false);
            WarRole* role = roles.GetWarRole(index);
            return role != nullptr ? role->GetUnit() : nullptr;
        };
        Unit* own = tower(WarRoleOwn::RedTeam, 60);
        Unit* theirs = tower(WarRoleOwn::BlueTeam, 200);
        ASSERT_TRUE(own && theirs);
        ASSERT_EQ(own->SubType(), UnitSubType::Tower);
        const auto pings = [&] {
            int n = 0;
            for (const auto& [id, type] : window.icons) n += type == MiniMapElementIconType::Effect2 ? 1 : 0;
            return n;
        };
        BuffCheckInfo hit;
        hit.ArmorDamageValue = FInt(1);
        theirs->ProcessHurt(hit);
        EXPECT_EQ(pings(), 0);
        own->ProcessHurt(hit);
        ASSERT_EQ(pings(), 1);
        for (const auto& [id, type] : window.icons)
            if (type == MiniMapElementIconType::Effect2) {
                const Vector3 at = MiniMapController::WorldToMiniMap(
                    {own->Position.x.ToFloat(), 0.0f, own->Position.y.ToFloat()}, {}, window.MapSize(),
                    window.MiniMapSize());
                EXPECT_FLOAT_EQ(window.places[id].x, at.x);
                EXPECT_FLOAT_EQ(window.places[id].y, at.y);
            }
        own->ProcessHurt(hit);
        EXPECT_EQ(pings(), 1) << "one ping for the interval";
        controller.Teardown();
    }
    BattleViewParts::Uninstall();
    EXPECT_EQ(MiniMapCheckRoleMgr::CurrentInstance(), nullptr);
}

}  // namespace
}  // namespace naval
