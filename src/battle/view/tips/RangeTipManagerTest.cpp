// The range tips on the sample templates: building rings by alert type, the
// protagonist's weapon rings, skill aim parts by release type and angle, focus
// rings by side and target, and what a dying unit leaves behind.

#include <gtest/gtest.h>

#include <cmath>

#include "battle/actions/skills/SkillReleaseData.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/view/tips/RangeTipManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialLook.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderComponents.h"

namespace naval {
namespace {

using namespace TAction;

// A missing renderer counts as not shown. Only the object's own active flag is read, not those of
// its parents.
bool Shown(const MeshRenderer* r) {
    return r != nullptr && r->gameObject()->activeSelf();
}

// A world with a red protagonist, an effect parent the tests can inspect, and a resolver that
// finds roles through the registry. The manager itself is made by the first call to tips(), after
// SetUp has put both callbacks in place.
class RangeTipTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RenderComponents::RegisterAll();
        hero = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(10), FInt(10)}, 1, true);
        ASSERT_NE(hero, nullptr);
        // Weapon and skill tips are refused for other roles, so without this the later
        // expectations would fail for an unrelated reason.
        ASSERT_TRUE(hero->IsProtagonist());
        effects = GameObject::Create("Effects");
        RangeTipManager::EffectParent() = [this] { return effects->transform(); };
        FocusRangeTip::TargetResolver() = [](int32_t index) -> Transform* {
            // Looked up on each call, so a role deleted during a test resolves to null from then
            // on.
            WarRole* r = WarRoleMgr::GetInstance().GetWarRole(index);
            return r != nullptr ? r->transform() : nullptr;
        };
    }
    void TearDown() override {
        // The manager and both callbacks are static and would outlive the fixture; the effect
        // parent callback even captures this. They are cleared here, while the world and its
        // engine still exist.
        RangeTipManager::Clear();
        RangeTipManager::EffectParent() = nullptr;
        FocusRangeTip::TargetResolver() = nullptr;
    }
    RangeTipManager& tips() { return RangeTipManager::Instance(); }

    testing::LogCapture log;
    testing::RoleWorld world;
    WarRole* hero = nullptr;
    GameObject* effects = nullptr;
};

TEST_F(RangeTipTest, ABuildingRingTakesTheAlertColourAndScaleAndIgnoresRepeats) {
    WarRole* tower = world.Create(100, WarRoleOwn::BlueTeam, WarRoleType::Monster, {FInt(30), FInt(30)});
    ASSERT_NE(tower, nullptr);
    struct Case {
        BuildingTipType type;
        bool shown;
        Color color;
    };
    // The four cases run on one tower, and each differs in type from the one before, so the repeat
    // check in ShowTip does not swallow a step. Out is hidden but still gets its scale and the
    // black glow.
    const Case cases[] = {
        {BuildingTipType::Warning, true, {1.0f, 0.92156863f, 0.015686275f, 1.0f}},
        {BuildingTipType::Enter, true, {0.0f, 1.0f, 0.0f, 1.0f}},
        {BuildingTipType::Attacked, true, {1.0f, 0.0f, 0.0f, 1.0f}},
        {BuildingTipType::Out, false, {0.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        tips().SetBuildingTip(tower, c.type, FInt(8));
        // Finds the tip in the Out case too, because hiding switches off the renderer's object and
        // leaves the tip in the map.
        BuildingRangeTip* tip = tips().BuildingTipOf(tower->GetRoleIndex());
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(Shown(tip->Renderer), c.shown) << static_cast<int>(c.type);
        const Color got = tip->Renderer->material()->GetColor(kEmisColor);
        EXPECT_FLOAT_EQ(got.r, c.color.r);
        EXPECT_FLOAT_EQ(got.g, c.color.g);
        // The scale is the diameter, so radius 8 gives 16.
        EXPECT_FLOAT_EQ(tip->Tip->localScale().x, 16.0f);
        // A ring over the sea, drawn in its glow colour: see-through black below it.
        EXPECT_EQ(tip->Renderer->mesh, Mesh::Primitive("Ring"));
        const MaterialLook look = MaterialLook::Of(*tip->Renderer->material());
        EXPECT_TRUE(look.blended && !look.lit);
        EXPECT_FLOAT_EQ(look.emission.x, c.color.r);
    }
    // The same request again changes nothing, even when the ring was touched meanwhile.
    BuildingRangeTip* tip = tips().BuildingTipOf(tower->GetRoleIndex());
    // The last case was Out with radius 8. Setting the scale to 1 by hand shows whether the same
    // request writes again: a redraw would bring back 16.
    tip->Tip->SetLocalScale({1, 1, 1});
    tips().SetBuildingTip(tower, BuildingTipType::Out, FInt(8));
    EXPECT_FLOAT_EQ(tip->Tip->localScale().x, 1.0f);
    // One tip per role; heroes get none.
    tips().SetBuildingTip(tower, BuildingTipType::Enter, FInt(8));
    std::vector<BuildingRangeTip*> all;
    tower->gameObject()->GetComponentsInChildren(all, true);
    // Six requests have been made for this tower by now, and each found the tip made by the first.
    EXPECT_EQ(all.size(), 1u);
    // A hero's unit is not architecture, so the request ends before a tip is made or entered in
    // the map.
    tips().SetBuildingTip(hero, BuildingTipType::Enter, FInt(8));
    EXPECT_EQ(tips().BuildingTipOf(hero->GetRoleIndex()), nullptr);
}

TEST_F(RangeTipTest, WeaponRingsShowEachRadiusInOrderForTheProtagonistOnly) {
    tips().SetWeaponTip(hero, WeaponTipType::Show, std::vector<FInt>{FInt(10), FInt(14)});
    WeaponRangeTip* tip = tips().WeaponTipOf(hero->GetRoleIndex());
    ASSERT_NE(tip, nullptr);
    // The sample template has three rings. Radii 10 and 14 take the first two in child order, with
    // scales 20 and 28, and the third stays hidden.
    ASSERT_EQ(tip->_tips.size(), 3u);
    EXPECT_TRUE(Shown(tip->_tips[0]->Renderer));
    EXPECT_FLOAT_EQ(tip->_tips[0]->Tip->localScale().x, 20.0f);
    EXPECT_TRUE(Shown(tip->_tips[1]->Renderer));
    EXPECT_FLOAT_EQ(tip->_tips[1]->Tip->localScale().x, 28.0f);
    EXPECT_FALSE(Shown(tip->_tips[2]->Renderer));
    // The ring's see-through colour blends over the sea, unlit, after the opaque world.
    const Material* ring = tip->_tips[0]->Renderer->material();
    EXPECT_LT(ring->color().a, 1.0f);
    EXPECT_EQ(ring->blend(), Material::Blend::Alpha);
    EXPECT_TRUE(ring->transparent());
    EXPECT_FALSE(ring->lit());
    // More radii than rings: the extra ones are not shown. Hide hides all.
    tips().SetWeaponTip(hero, WeaponTipType::Show, std::vector<FInt>{FInt(1), FInt(2), FInt(3), FInt(4)});
    // Four radii meet three rings: the third ring shows radius 3 and the radius 4 is dropped.
    EXPECT_TRUE(Shown(tip->_tips[2]->Renderer));
    // The radius passed along with Hide is ignored, since the rings are hidden before the list is
    // looked at.
    tips().SetWeaponTip(hero, WeaponTipType::Hide, std::vector<FInt>{FInt(1)});
    for (WeaponSingleTip* ring : tip->_tips) EXPECT_FALSE(Shown(ring->Renderer));
    WarRole* other = world.Create(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(12), FInt(10)});
    tips().SetWeaponTip(other, WeaponTipType::Show, std::vector<FInt>{FInt(10)});
    // The other hero is on the same side but is not the protagonist, so no entry reaches the map.
    EXPECT_EQ(tips().WeaponTipOf(other->GetRoleIndex()), nullptr);
}

TEST_F(RangeTipTest, SkillAimPartsFollowTheReleaseTypeAndTheAimAngle) {
    struct Case {
        SkillReleaseType type;
        bool circle;
        bool direction;
    };
    // One tip serves all five rounds. The order matters: Range follows Direction, so its round
    // also shows that the direction part was put away again, and FullRange does the same for the
    // circle.
    for (const Case c :
         {Case{SkillReleaseType::Direction, true, true}, Case{SkillReleaseType::Range, true, false},
          Case{SkillReleaseType::DirectionLine, true, false}, Case{SkillReleaseType::FullRange, false, false},
          Case{SkillReleaseType::Head, false, false}}) {
        SkillReleaseData data;
        data.Type = c.type;
        data.ReleaseRange = FInt(750);
        tips().ShowSkillTip(hero, data);
        SkillRangeTip* tip = tips().GetSkillTip(hero);
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->transform()->parent(), effects->transform())
            << "skill tips live under the effect parent";
        EXPECT_EQ(tip->Part(TipType::CircleMax)->_use, c.circle) << static_cast<int>(c.type);
        EXPECT_EQ(tip->Part(TipType::Direction)->_use, c.direction) << static_cast<int>(c.type);
        if (c.circle) {
            // The release range is a table value: 750 has to convert to a radius of 10, which the
            // ring scale doubles to 20.
            EXPECT_FLOAT_EQ(tip->Part(TipType::CircleMax)->Transform->localScale().x, 20.0f);
        }
    }
    SkillReleaseData data;
    data.Type = SkillReleaseType::Direction;
    data.ReleaseRange = FInt(750);
    tips().ShowSkillTip(hero, data);
    SkillRangeTip* tip = tips().GetSkillTip(hero);
    // The parts turn by 90 minus the aim angle, so an aim of 0 gives a yaw of 90, while CircleMax
    // is left out of the turning.
    tip->RefreshAngle(0.0f);
    EXPECT_NEAR(tip->Part(TipType::Direction)->Transform->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(tip->Part(TipType::CircleMax)->Transform->eulerAngles().y, 0.0f, 1e-3f)
        << "the circle does not turn";
    tips().HideSkillTip(hero);
    // The tip pointer from before is still good here: hiding switches the parts off and keeps the
    // object.
    EXPECT_FALSE(tip->Part(TipType::CircleMax)->Transform->gameObject()->activeSelf());
}

TEST_F(RangeTipTest, AFocusRingTakesItsSideColourAndHidesWhenItsTargetGoes) {
    // Both of these are on the blue team and the protagonist is on the red one. The ring's colour
    // depends on whether the focusing role shares the protagonist's side, not on the team's name.
    WarRole* enemy = world.Create(1002, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(20), FInt(10)});
    WarRole* friendTarget = world.Create(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(25), FInt(10)});
    ASSERT_NE(enemy, nullptr);
    tips().SetFocusTip(hero, friendTarget->GetRoleIndex(), 3.0f);
    FocusRangeTip* mine = tips().FocusTipOf(hero->GetRoleIndex());
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->Shown());
    // The hero focuses, and its camp equals its own, so its ring takes _blue although the hero is
    // on the red team.
    EXPECT_FLOAT_EQ(mine->CurrentColor().r, mine->_blue.r) << "set by the protagonist's own camp";
    // The sample ring's sparks show that colour.
    std::vector<ParticleSystem*> sparks;
    mine->gameObject()->GetComponentsInChildren<ParticleSystem>(sparks, false);
    ASSERT_FALSE(sparks.empty());
    EXPECT_FLOAT_EQ(sparks.front()->startColor.g, mine->_blue.g);
    EXPECT_TRUE(sparks.front()->isPlaying());
    tips().SetFocusTip(enemy, hero->GetRoleIndex(), 3.0f);
    // The enemy's focus on the hero is the opposite case and takes the red colour, whose red
    // channel is 1.
    EXPECT_FLOAT_EQ(tips().FocusTipOf(enemy->GetRoleIndex())->CurrentColor().r, 1.0f);
    // The target leaves the registry: the ring hides on the next frame.
    world.Registry().DelWarRole(friendTarget);
    // The resolver now returns null for the target, which makes the ring hide itself. A step of
    // zero length is enough, because the check does not depend on elapsed time.
    world.engine->Tick(0.0f);
    EXPECT_FALSE(mine->Shown());
}

TEST_F(RangeTipTest, ADyingUnitWithoutTipsGetsNoneMadeForIt) {
    WarRole* soldier = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(40), FInt(40)});
    ASSERT_NE(soldier, nullptr);
    // The focus step only looks in the map, the building step wants architecture, and the weapon
    // and skill steps want the protagonist, so a soldier gets nothing from any of them.
    tips().HideForDeath(soldier);
    EXPECT_EQ(tips().FocusTipOf(soldier->GetRoleIndex()), nullptr);
    // Focus and skill tips are the kinds that would be placed under this parent.
    EXPECT_EQ(effects->transform()->childCount(), 0u);
    // One that had a ring keeps it, hidden.
    tips().SetFocusTip(soldier, hero->GetRoleIndex(), 2.0f);
    tips().HideForDeath(soldier);
    // Hiding keeps the map entry and the object, so a later focus by this role reuses the same
    // ring.
    ASSERT_NE(tips().FocusTipOf(soldier->GetRoleIndex()), nullptr);
    EXPECT_FALSE(tips().FocusTipOf(soldier->GetRoleIndex())->Shown());
}

// A battle's engine can go without its scene's end clearing the tips (a recorded battle run on
// its own engine): the next engine's battle must not use the templates and tips it freed.
TEST(RangeTipEngineTest, AManagerGoesWithTheEngineItWasMadeIn) {
    // Builds a protagonist in the given world and shows one weapon ring of radius 10 for it. The
    // manager is fetched after the world exists, so it belongs to that world's engine.
    const auto weaponRingOf = [](testing::RoleWorld& world, int32_t id) -> WeaponRangeTip* {
        WarRole* hero = world.Create(id, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(10), FInt(10)}, 1, true);
        if (hero == nullptr) return nullptr;
        RangeTipManager::Instance().SetWeaponTip(hero, WeaponTipType::Show, std::vector<FInt>{FInt(10)});
        return RangeTipManager::Instance().WeaponTipOf(hero->GetRoleIndex());
    };
    RenderComponents::RegisterAll();
    {
        // This world ends with the inner block and takes its engine along, deliberately without a
        // call to Clear.
        testing::RoleWorld first;
        ASSERT_NE(weaponRingOf(first, 1001), nullptr);
        ASSERT_NE(RangeTipManager::CurrentInstance(), nullptr);
    }
    testing::RoleWorld second;
    // Asking for the current instance is what drops the old manager: its stored serial no longer
    // matches the current engine's.
    EXPECT_EQ(RangeTipManager::CurrentInstance(), nullptr);
    // The same role index as in the first battle: its tip is made from this engine's template.
    WeaponRangeTip* tip = weaponRingOf(second, 1001);
    ASSERT_NE(tip, nullptr);
    ASSERT_FALSE(tip->_tips.empty());
    EXPECT_TRUE(Shown(tip->_tips[0]->Renderer));
    // Radius 10 drawn as diameter 20 shows that the new tip works, not just that one was found.
    EXPECT_FLOAT_EQ(tip->_tips[0]->Tip->localScale().x, 20.0f);
    // There is no fixture here to do this, and the static manager would otherwise outlast the
    // second world.
    RangeTipManager::Clear();
}

}  // namespace
}  // namespace naval
