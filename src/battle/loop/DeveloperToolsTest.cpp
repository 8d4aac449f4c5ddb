// The developer aids on a running local battle: each key does its one thing
// to the local role or the protagonist, and nothing without them.

#include "battle/loop/DeveloperTools.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/attributes/buffs/BuffModule.h"
#include "battle/common/Global.h"
#include "battle/economy/MyExpClass.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/WarAPI.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/TestSupport.h"
#include "platform/input/Input.h"

namespace naval {
namespace {

// One rendered frame with `key` going down.
void Press(testing::LoopWorld& world, KeyCode key) {
    // The key is released and another input frame begun before returning, so pressing the same key
    // again counts as a new press. The tick passes zero time.
    Input::BeginFrame();
    Input::SetKey(key, true);
    world.engine->Tick(0.0f);
    Input::SetKey(key, false);
    Input::BeginFrame();
}

// The first case is a 3-4-5 triangle: cos = 3/5, along = 5 * 0.6 = 3, across = 4. The second has
// the target behind the role, hence the negative cosine and distance. In the third the target lies
// on the heading itself, so across is 0, the foot is the target and along is the square root of 8.
// Lengths get a wider tolerance than the cosine because multiplying by the distance also scales
// the cosine's rounding error.
TEST(LocalDisTest, MeasuresAlongAndAcrossTheHeadingInFixedPoint) {
    struct Case {
        Vector2d role, end, target;
        double cos, along, across, footX, footY;
    };
    const auto v = [](int x, int y) { return Vector2d(FInt(x), FInt(y)); };
    for (const Case& c : {Case{v(0, 0), v(10, 0), v(3, 4), 0.6, 3, 4, 3, 0},
                          Case{v(1, 1), v(1, 11), v(-2, -3), -0.8, -4, 3, 1, -3},
                          Case{v(0, 0), v(5, 5), v(2, 2), 1, 2.828427, 0, 2, 2}}) {
        const LocalDis_T::Probe p = LocalDis_T::Measure(c.role, c.end, c.target);
        EXPECT_NEAR(p.cos.ToFloat(), c.cos, 1e-4);
        EXPECT_NEAR(p.along.ToFloat(), c.along, 1e-3);
        EXPECT_NEAR(p.across.ToFloat(), c.across, 1e-3);
        EXPECT_NEAR(p.foot.x.ToFloat(), c.footX, 1e-3);
        EXPECT_NEAR(p.foot.y.ToFloat(), c.footY, 1e-3);
    }
}

// The callbacks, the defeated side and the input state are static and would carry over into the
// next test. The first test's callbacks also capture its local vectors by reference, so they must
// be removed once its body has returned.
class TestSpTest : public ::testing::Test {
  protected:
    void TearDown() override {
        TestSp::SetCameraFly(nullptr);
        CommonFunc::SetCameraShake(nullptr);
        Global::DefeatOwn = WarRoleOwn::Neutral;
        Input::Reset();
    }
    testing::LogCapture log;
};

TEST_F(TestSpTest, KeysActOnTheLocalRoleAndTheProtagonist) {
    testing::LoopWorld world({.noServer = true});
    world.Start();
    world.Step(3);
    WarRole* hero = WarAPI::GetProtagonist();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->MyExp, nullptr);
    auto* tools = GameObject::Create("DeveloperTools")->AddComponent<TestSp>();
    std::vector<Vector3> flights;
    std::vector<int> shakes;
    TestSp::SetCameraFly([&](Vector3 p) { flights.push_back(p); });
    CommonFunc::SetCameraShake([&](int kind) { shakes.push_back(kind); });

    // Both values are kept because a level-up may leave CurrentExp no higher than before; a raised
    // Level then shows that the experience arrived.
    const int32_t exp = hero->MyExp->CurrentExp;
    const int32_t level = hero->MyExp->Level;
    Press(world, KeyCode::Keypad4);
    EXPECT_TRUE(hero->MyExp->CurrentExp > exp || hero->MyExp->Level > level);
    // Either the unit holds the buff or a log line names its id; both show that the key asked for
    // this buff.
    Press(world, KeyCode::Keypad7);
    EXPECT_TRUE(hero->GetUnit()->Buff->HasBuff(201802) || log.Has(LogType::Warning, "201802") ||
                log.Has(LogType::Error, "201802"));
    for (const KeyCode k :
         {KeyCode::Keypad1, KeyCode::Keypad2, KeyCode::Keypad3, KeyCode::Keypad8, KeyCode::Keypad9})
        Press(world, k);
    // The kinds follow the order of the presses: keys 1, 2 and 3 give 0 to 2, keys 8 and 9 give 3
    // and 4.
    EXPECT_EQ(shakes, (std::vector<int>{0, 1, 2, 3, 4}));
    // Key A flies between the two points and twice comes back to where it started.
    Press(world, KeyCode::A);
    Press(world, KeyCode::A);
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[0].x, -90.0f);
    EXPECT_EQ(flights[1].x, 90.0f);
    EXPECT_EQ(tools->nowCamp, 1);
    tools->Log = true;
    world.engine->Tick(0.0f);
    EXPECT_TRUE(TestSp::AttribLog);
    tools->Log = false;
    world.engine->Tick(0.0f);
    EXPECT_FALSE(TestSp::AttribLog);

    // Pressed last because it finishes the battle the earlier keys need.
    Press(world, KeyCode::Keypad5);
    EXPECT_EQ(Global::DefeatOwn, WarRoleOwn::BlueTeam);
    EXPECT_EQ(world.Driver()->status, eStatus::Finished);
}

// No roles exist here, so the role lookups must come back null and be tolerated. With addBuff set,
// the buff path runs in every tick, not just on a key. The probe's transforms are left null, so
// placing them must be skipped.
TEST_F(TestSpTest, WithoutABattleTheKeysDoNothing) {
    Engine engine(EngineConfig{testing::LoopSourceDir() / "data"});
    engine.sceneManager().RegisterScene("Empty", [](Scene&) {
        auto* tools = GameObject::Create("DeveloperTools")->AddComponent<TestSp>();
        tools->addBuff = true;
        GameObject::Create("Probe")->AddComponent<LocalDis_T>();
    });
    engine.sceneManager().LoadScene("Empty");
    engine.Tick(0.0f);
    for (const KeyCode k : {KeyCode::E, KeyCode::Keypad4, KeyCode::Keypad6, KeyCode::Keypad7, KeyCode::A}) {
        Input::BeginFrame();
        Input::SetKey(k, true);
        engine.Tick(0.0f);
        Input::SetKey(k, false);
    }
    // Key A reaches both components; this line shows that the probe still measured and logged
    // without any transform.
    EXPECT_TRUE(log.Has(LogType::Error, "向量夹角cos值="));
    EXPECT_EQ(Global::DefeatOwn, WarRoleOwn::Neutral);
}

}  // namespace
}  // namespace naval
