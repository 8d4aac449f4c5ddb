/*
 * Checks the model looks in an empty engine scene: camp colours, bullet parts, ship effects, clip
 * playback, the stealth fade and the ghost and invincible looks. Each test builds its own objects,
 * calls a look and reads the result back from the material, layer, active flag or clip name. Looks
 * that run over time are advanced by ticking the engine in fixed steps, so a fade's value follows
 * from the sum of the steps.
 */
#include "battle/view/units/UnitLooks.h"

#include <gtest/gtest.h>

#include "battle/view/units/ModelAnimator.h"
#include "battle/view/units/ModelLooks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"

namespace naval {
namespace {

// The scene has no content of its own, so the tests create every object they inspect.
class LooksTest : public ::testing::Test {
  protected:
    LooksTest() : engine_(EngineConfig{}) {
        engine_.sceneManager().RegisterScene("Looks", [](Scene&) {});
        engine_.sceneManager().LoadScene("Looks");
        engine_.Tick(0.0f);
    }
    Engine engine_;
};

// Exact comparison is enough, because the expected colours are assigned to the material and not
// computed.
bool Same(Color a, Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(LooksTest, CampColoursByCampWithRedForAMissingNeutralLook) {
    struct Case {
        WarRoleOwn own;
        bool hasNeutral;
        char expect;  // r, b, n, or '-' for unchanged
    };
    // Value 5 is none of the camps that ChangeMesh handles, so it reaches the default branch and
    // must leave the material alone.
    const Case cases[] = {{WarRoleOwn::RedTeam, true, 'r'},
                          {WarRoleOwn::BlueTeam, true, 'b'},
                          {WarRoleOwn::Neutral, true, 'n'},
                          {WarRoleOwn::Neutral, false, 'r'},
                          {static_cast<WarRoleOwn>(5), true, '-'}};
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("Part");
        auto* r = go->AddComponent<MeshRenderer>();
        // This colour differs from the red, blue and neutral looks, so an untouched material can
        // be told from a recoloured one.
        const Color before{0.1f, 0.2f, 0.3f, 1.0f};
        r->material()->SetColor(before);
        // MeshRenderer_ stays null, so the look has to find the renderer on its own object.
        auto* look = go->AddComponent<CampRenderSetLook>();
        look->HasNeutral = c.hasNeutral;
        look->ChangeMesh(c.own);
        const Color want = c.expect == 'r'   ? look->RedMaterial
                           : c.expect == 'b' ? look->BlueMaterial
                           : c.expect == 'n' ? look->NeutralMaterial
                                             : before;
        EXPECT_TRUE(Same(r->material()->color(), want)) << static_cast<int>(c.own) << " " << c.hasNeutral;
    }
}

TEST_F(LooksTest, TheOlderCampLookAndTheBulletPartsSwitchAsAsked) {
    GameObject* monster = GameObject::Create("Monster");
    auto* r = monster->AddComponent<MeshRenderer>();
    auto* look = monster->AddComponent<NPCChangeCamp>();
    look->ChangeMesh(1);
    EXPECT_TRUE(Same(r->material()->color(), look->BlueMaterial));
    // Camp 2 comes after blue on purpose: the colour must stay blue, neither turning red nor
    // resetting.
    look->ChangeMesh(2);
    EXPECT_TRUE(Same(r->material()->color(), look->BlueMaterial)) << "other camps leave it";
    look->ChangeMesh(0);
    EXPECT_TRUE(Same(r->material()->color(), look->RedMaterial));

    GameObject* bullet = GameObject::Create("Bullet");
    GameObject* core = GameObject::Create("Core", bullet->transform());
    GameObject* trail = GameObject::Create("Trail", bullet->transform());
    auto* parts = bullet->AddComponent<BulletParticleManager>();
    // The null entry checks that an empty slot in the list is skipped.
    parts->BulletObjects = {core, nullptr};
    parts->OtherObjects = {trail};
    // Switches the bullet list alone; the trail is in the other list and stays on until HideAll.
    parts->SetBulletObjects(false);
    EXPECT_FALSE(core->activeSelf());
    EXPECT_TRUE(trail->activeSelf());
    parts->HideAll(false);
    EXPECT_FALSE(trail->activeSelf());
    // HideAll takes the wanted active state, so true brings both lists back.
    parts->HideAll(true);
    EXPECT_TRUE(core->activeSelf() && trail->activeSelf());
}

TEST_F(LooksTest, ShipEffectsShowAndTakeLayersOnlyWhenTheyChange) {
    GameObject* ship = GameObject::Create("Ship");
    GameObject* wake = GameObject::Create("Wake", ship->transform());
    GameObject::Create("Foam", wake->transform());
    auto* eff = ship->AddComponent<ShipEff>();
    eff->VisibleState(false);  // nothing without Obj
    eff->Obj = wake;
    eff->VisibleState(false);
    EXPECT_FALSE(wake->activeSelf());
    eff->VisibleState(true);
    EXPECT_TRUE(wake->activeSelf());
    // The layer must reach Foam, two levels below the ship, which shows that the whole tree is
    // walked and not just the direct children.
    eff->SetLayer(8);
    EXPECT_EQ(ship->layer(), 8);
    EXPECT_EQ(wake->child(0)->layer(), 8);
}

// The unit asks for clips by the action files' names; a dressed model answers them and plays
// them on every clip player below it.
TEST_F(LooksTest, TheAnimatorServesTheActionFilesClipNames) {
    // The clips sit on a child of the object that carries the animator, so GetState and playback
    // must look below it.
    GameObject* model = GameObject::Create("Model");
    GameObject* body = GameObject::Create("Model_P", model->transform());
    auto* clips = body->AddComponent<Animation>();
    // Nothing after this can work without clips, so a failed parse ends the test.
    ASSERT_TRUE(Animation::ParseClips(ModelAnimator::DefaultClips(), clips->clips));
    auto* animator = model->AddComponent<ModelAnimator>();
    for (const char* name :
         {"appear", "idle", "run", "attack", "fire", "hit", "die", "sunk", "skill1", "revive"}) {
        IAnimationState* state = animator->GetState(name);
        ASSERT_NE(state, nullptr) << name;
        EXPECT_GT(state->length(), 0.0f) << name;
    }
    EXPECT_EQ(animator->GetState("nosuchclip"), nullptr);
    // No tick follows, so the clip player must have switched to the new clip by the time CrossFade
    // returns.
    animator->CrossFade(animator->GetState("hit"), 0.1f);
    EXPECT_EQ(clips->clipName(), "hit");
    animator->Play(animator->GetState("die"));
    EXPECT_EQ(clips->clipName(), "die");
    EXPECT_EQ(animator->Playing(), "die");
}

// The stealth fade runs from the visible value to the hidden one over its time and back;
// a fade of no time ends at once instead of dividing by zero.
TEST_F(LooksTest, TheStealthFadeRunsItsCourseAndAZeroTimeFadeEndsAtOnce) {
    GameObject* ship = GameObject::Create("Ship");
    Material* m = ship->AddComponent<MeshRenderer>()->material();
    auto* fade = ship->AddComponent<ModelInvisibleLook>();
    fade->sameTeam = 1.0f;
    // The time is in milliseconds: 200 is 0.2 s of engine time.
    fade->ChangeStatus(true, 200);
    EXPECT_EQ(m->shader(), "Invisible");
    EXPECT_FLOAT_EQ(m->GetFloat("_node_760"), 0.39f);
    // Half of the 0.2 s has passed, so the value is half of 0.39, or 0.195.
    engine_.Tick(0.1f);
    EXPECT_NEAR(m->GetFloat("_node_760"), 0.195f, 1e-3f);
    // Five more steps bring the total to 0.35 s, well past the end, so the value must stop at 0
    // and not run below it.
    for (int i = 0; i < 5; ++i) engine_.Tick(0.05f);
    // show tells that a fade is in progress; it is false after fading out and after fading back.
    EXPECT_FALSE(fade->show);
    EXPECT_FLOAT_EQ(m->GetFloat("_node_760"), 0.0f);
    EXPECT_FLOAT_EQ(m->GetFloat("_di_you"), 1.0f);
    EXPECT_FLOAT_EQ(m->GetColor("_pianse").g, 0.39f) << "an own ship keeps a tint";

    fade->ChangeStatus(false, 0);
    // Even a tick of zero length must finish a fade of zero length, giving the visible value and
    // the normal shader.
    engine_.Tick(0.0f);
    EXPECT_FALSE(fade->show);
    EXPECT_FLOAT_EQ(m->GetFloat("_node_760"), 0.39f);
    EXPECT_EQ(m->shader(), "Standard");
}

// The ghost look waits while the ship is invincible; the end of invincibility shows the
// normal look, not the ghost.
TEST_F(LooksTest, TheGhostLookIsIgnoredWhileInvincible) {
    GameObject* ship = GameObject::Create("Ship");
    Material* m = ship->AddComponent<MeshRenderer>()->material();
    auto* ghost = ship->AddComponent<GhostViewLook>();
    // InvincibleMaterial is still empty here, so the request is refused and the state stays off.
    ghost->InvincibleState(true);
    EXPECT_FALSE(ghost->OnInvincible()) << "without an invincible look nothing happens";
    ghost->InvincibleMaterial = "Invincible";
    ghost->InvincibleState(true);
    EXPECT_EQ(m->shader(), "Invincible");
    // A stealth request made during invincibility is dropped, not stored: when invincibility ends
    // below, the shader is Standard and not Ghost.
    ghost->InvisibleState(true);
    EXPECT_FALSE(ghost->OnInvisible());
    EXPECT_EQ(m->shader(), "Invincible");
    ghost->InvincibleState(false);
    EXPECT_EQ(m->shader(), "Standard");

    ghost->InvisibleState(true);
    EXPECT_EQ(m->shader(), "Ghost");
    // Thirty steps of 0.02 s make 0.6 s, enough for the ghost fade to reach its end value.
    for (int i = 0; i < 30; ++i) engine_.Tick(0.02f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Opacity"), 0.0f);
    EXPECT_FLOAT_EQ(m->GetColor("_RimColor").g, 1.0f);
    EXPECT_EQ(ship->layer(), 16);
    // The way back is a fade too; the normal shader is checked after another 0.6 s, when the
    // opacity is 1 again.
    ghost->InvisibleState(false);
    for (int i = 0; i < 30; ++i) engine_.Tick(0.02f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Opacity"), 1.0f);
    EXPECT_EQ(m->shader(), "Standard");
}

// Every part of a model takes the looks, and each gets its own shader back after them: an unlit
// lantern stays unlit.
TEST_F(LooksTest, EveryPartTakesTheLooksAndKeepsItsOwnShaderAfterThem) {
    GameObject* body = GameObject::Create("Body");
    Material* hull = GameObject::Create("Hull", body->transform())->AddComponent<MeshRenderer>()->material();
    auto* lanternRenderer = GameObject::Create("Lantern", body->transform())->AddComponent<MeshRenderer>();
    Material* lantern = lanternRenderer->material();
    // Set before a look is applied, so that Unlit is the shader to be restored for this part while
    // the hull returns to Standard.
    lantern->SetShader("Unlit");
    auto* fade = body->AddComponent<ModelInvisibleLook>();
    auto* ghost = body->AddComponent<GhostViewLook>();
    ghost->InvincibleMaterial = "Invincible";
    fade->ChangeStatus(true, 100);
    EXPECT_EQ(hull->shader(), "Invisible");
    EXPECT_EQ(lantern->shader(), "Invisible");
    // Stop comes without a tick in between, so it must restore both shaders itself in the middle
    // of the 100 ms fade.
    fade->Stop();
    EXPECT_EQ(hull->shader(), "Standard");
    EXPECT_EQ(lantern->shader(), "Unlit");
    ghost->InvisibleState(true);
    for (int i = 0; i < 30; ++i) engine_.Tick(0.02f);
    EXPECT_EQ(lanternRenderer->gameObject()->layer(), 16) << "the parts go onto the stealth layer";
    ghost->InvisibleState(false);
    // A single step is 0.02 s into the fade back, so the parts must still be on layer 16. They
    // return to layer 0 once the fade is over.
    engine_.Tick(0.02f);
    EXPECT_EQ(lanternRenderer->gameObject()->layer(), 16) << "it fades under the stealth light";
    for (int i = 0; i < 30; ++i) engine_.Tick(0.02f);
    EXPECT_EQ(lantern->shader(), "Unlit");
    EXPECT_EQ(body->layer(), 0) << "whole again, the ship is back on the normal layer";
    EXPECT_EQ(lanternRenderer->gameObject()->layer(), 0);
    // The ghost look has just run on the same parts, so this also checks that a second look still
    // gives back Unlit and not a shader left by the first.
    ghost->InvincibleState(true);
    EXPECT_EQ(lantern->shader(), "Invincible");
    ghost->InvincibleState(false);
    EXPECT_EQ(lantern->shader(), "Unlit");
    EXPECT_EQ(hull->shader(), "Standard");
}

}  // namespace
}  // namespace naval
