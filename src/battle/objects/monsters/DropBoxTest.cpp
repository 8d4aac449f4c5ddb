/*
 * Tests the drop roll, the buff draw, a box's life from appearing through pick-up or vanishing to
 * reuse, and the state hash. The fixture supplies a role world, captured logs and recorded
 * effects, and Step sets the combat time by hand before it runs the triggers and the boxes. Random
 * results are checked by copying the battle's sequence before a call and drawing the same numbers
 * from the copy.
 */
#include "battle/objects/monsters/DropBoxManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/objects/monsters/BattleEffects.h"
#include "battle/objects/monsters/DropBoxItem.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/TriggerManager.h"
#include "foundation/Constant.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// The effects the boxes raise, recorded.
struct RecordingEffects final : IBattleEffects {
    // Both overloads note the id and return no object; the tests look at the ids alone.
    GameObject* CreatEffect(Transform*, int32_t id, float, float, float) override {
        ids.push_back(id);
        return nullptr;
    }
    GameObject* CreatEffect(Vector3, Quaternion, int32_t id, float, float, float) override {
        ids.push_back(id);
        return nullptr;
    }
    std::vector<int32_t> ids;
};

// The sample "DropBoxBuff" rows: weights 10, 0, 30, 20 and 15.
int32_t SampleBuffOf(int32_t draw) {
    // Upper ends of the cumulative intervals: 10, then 10 + 30 = 40, 40 + 20 = 60, and the rest up
    // to 75. The row of weight 0 has no branch because [10,10) is empty, so a draw of 10 already
    // gives 200501.
    if (draw < 10) return 200401;
    if (draw < 40) return 200501;
    if (draw < 60) return 200303;
    return 201305;
}

class DropBoxTest : public ::testing::Test {
  protected:
    // The members, the role world among them, are built before this body runs. Time, level and
    // effects are process-wide, so they are set anew for each test.
    DropBoxTest() {
        Global::InstallCombatClock();
        Global::CombatTime = 0;
        Constant::WarlevelId = 1;
        IBattleEffects::Install(&effects);
    }
    ~DropBoxTest() override {
        // This body runs before the members are destroyed: the manager goes while the world still
        // stands, and the effects are withdrawn before the recorder they point to is gone.
        DropBoxManager::Clear();
        IBattleEffects::Install(nullptr);
        Global::CombatTime = 0;
        Constant::WarlevelId = 1;
    }

    // One logic step at that combat time: the trigger pass (a tenth step's), then the boxes.
    void Step(int32_t ms) {
        Global::CombatTime = ms;
        // Triggers come before boxes, so a box that turns pickable in LogicUpdate meets a hero
        // already standing on it only in the following step's pass.
        TriggerManager::GetInstance()->Logic();
        boxes().LogicUpdate();
    }
    static DropBoxManager& boxes() { return DropBoxManager::Instance(); }
    // Returned by value: drawing from the copy leaves the battle's own sequence where it is.
    static BattleRandom Sequence() { return BattleSession::Current().random; }
    WarRole* Hero(Vector2d at, int32_t player) {
        return world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, at, player);
    }

    // Declared first, so it is built before the world and destroyed after it.
    testing::LogCapture log;
    testing::RoleWorld world;
    RecordingEffects effects;
};

TEST_F(DropBoxTest, TheDropRollDependsOnTheDeadUnitsKindAndTheLevel) {
    struct Case {
        int level;
        UnitMainType dead;
        // Random numbers one Drop call uses up. With 1 the result is compared with the predicted
        // roll and `always` is ignored; with 0 `always` is the expected result.
        uint64_t draws;
        bool always;
    };
    const Case cases[] = {
        {1, UnitMainType::Hero, 0, true},     {1, UnitMainType::Soldier, 1, false},
        {1, UnitMainType::Wild, 1, false},    {1, UnitMainType::Architecture, 0, false},
        {1, UnitMainType::None, 0, false},    {2, UnitMainType::Hero, 0, false},
        {2, UnitMainType::Soldier, 0, false}, {3, UnitMainType::Wild, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dead) * 10 + c.level);
        Constant::WarlevelId = c.level;
        // Repeated so that the rolled cases, at 10 in 100, are likely to show both outcomes.
        for (int i = 0; i < 40; ++i) {
            BattleRandom next = Sequence();
            const uint64_t before = Sequence().DrawCount();
            const bool dropped = boxes().Drop(c.dead, UnitMainType::None);
            // The count matters as much as the result: one draw too many shifts every later number
            // of the battle.
            EXPECT_EQ(Sequence().DrawCount() - before, c.draws);
            if (c.draws == 1)
                EXPECT_EQ(dropped, next.Next(0, 100) < 10);
            else
                EXPECT_EQ(dropped, c.always);
        }
    }
}

TEST_F(DropBoxTest, TheBuffIsDrawnByCumulativeWeightAndAWeightOfZeroNeverWins) {
    // 300 draws over 75 values make it nearly certain that each non-empty interval is hit.
    for (int i = 0; i < 300; ++i) {
        BattleRandom next = Sequence();
        const int32_t id = boxes().DropBuffId();
        EXPECT_EQ(id, SampleBuffOf(next.Next(0, 75)));
        EXPECT_NE(id, 201311);
    }
    // Still 75 after 300 calls: the weights were summed once and not added again on each draw.
    EXPECT_EQ(boxes().RanMax(), 75);
}

TEST_F(DropBoxTest, AHeroDeathDropsABoxThatBecomesPickableAfterOneSecondAndVanishesTenLater) {
    // A hero's death drops without a roll, so the tests below get their box whatever the sequence
    // holds.
    boxes().ShowBox({FInt(40), FInt(40)}, UnitMainType::Hero, UnitMainType::None);
    ASSERT_EQ(boxes().LiveBoxes().size(), 1u);
    DropBoxItem* box = boxes().LiveBoxes()[0];
    EXPECT_EQ(box->gameObject()->name(), "DropBox_0");
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(effects.ids, (std::vector<int32_t>{DropBoxItem::kAppearEffect}));
    EXPECT_NE(box->_buffId, 0);
    // Exactly 1'000 ms is not enough; the wait has to be exceeded, which the step at 1'033 does.
    Step(1'000);
    EXPECT_FALSE(box->triggerEnabled);
    Step(1'033);
    EXPECT_TRUE(box->triggerEnabled);
    // Counted from the step that opened the box, not from the drop: 1'033 + 10'000.
    EXPECT_EQ(box->_hideTime, 11'033);
    ASSERT_NE(box->stayEff, nullptr);
    EXPECT_TRUE(box->stayEff->activeSelf());
    // Equal to _hideTime, so the box stays; 11'066 is the first step past it.
    Step(11'033);
    EXPECT_EQ(boxes().LiveBoxes().size(), 1u);
    Step(11'066);
    EXPECT_TRUE(boxes().LiveBoxes().empty());
    EXPECT_EQ(boxes().PooledBoxes(), (std::vector<DropBoxItem*>{box}));
    EXPECT_FALSE(box->gameObject()->activeSelf());
    // The next drop takes the pooled box.
    boxes().ShowBox({FInt(5), FInt(5)}, UnitMainType::Hero, UnitMainType::None);
    // The same pointer: no second object was made, and only its position and buff are new.
    EXPECT_EQ(boxes().LiveBoxes(), (std::vector<DropBoxItem*>{box}));
    EXPECT_TRUE(boxes().PooledBoxes().empty());
    EXPECT_EQ(box->Body()->Position(), Vector2d(FInt(5), FInt(5)));
}

TEST_F(DropBoxTest, OnlyALivingHeroPicksTheBoxUpAndAHeroOnTheSpotGetsItOnceItIsPickable) {
    // All three stand on the same spot, so only kind and life can decide who gets the buff.
    WarRole* hero = Hero({FInt(40), FInt(40)}, 16);
    WarRole* dead = Hero({FInt(40), FInt(40)}, 17);
    WarRole* soldier = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(40), FInt(40)});
    ASSERT_TRUE(hero && dead && soldier);
    dead->GetUnit()->OnDead();
    boxes().ShowBox({FInt(40), FInt(40)}, UnitMainType::Hero, UnitMainType::None);
    DropBoxItem* box = boxes().LiveBoxes().at(0);
    const int32_t buff = box->_buffId;
    // A buff id of 0 means none was drawn, and the HasBuff checks below would then prove nothing.
    ASSERT_GT(buff, 0);
    // Standing on it before it can be picked up gives nothing.
    Step(1'000);
    EXPECT_FALSE(hero->GetUnit()->Buff->HasBuff(buff));
    Step(1'033);  // pickable; the trigger reset announces the hero at the next pass
    Step(1'066);
    EXPECT_TRUE(hero->GetUnit()->Buff->HasBuff(buff));
    EXPECT_FALSE(dead->GetUnit()->Buff->HasBuff(buff));
    EXPECT_FALSE(soldier->GetUnit()->Buff->HasBuff(buff));
    EXPECT_FALSE(box->triggerEnabled);
    EXPECT_EQ(effects.ids.back(), DropBoxItem::kPickUpEffect);
    // The pick-up show: gone at the first step more than 900 ms later.
    Step(1'966);
    // Picked up at 1'066, and 1'066 + 900 = 1'966 is exactly the limit, so the box is still
    // listed; 1'999 is past it.
    EXPECT_EQ(boxes().LiveBoxes().size(), 1u);
    Step(1'999);
    EXPECT_TRUE(boxes().LiveBoxes().empty());
}

TEST_F(DropBoxTest, DeadHeroesAndOtherUnitsLeaveTheBoxPickable) {
    WarRole* dead = Hero({FInt(40), FInt(40)}, 17);
    WarRole* soldier = world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(40), FInt(40)});
    dead->GetUnit()->OnDead();
    boxes().ShowBox({FInt(40), FInt(40)}, UnitMainType::Hero, UnitMainType::None);
    DropBoxItem* box = boxes().LiveBoxes().at(0);
    // Opened and entered by direct calls, without waiting or a trigger pass, so that only
    // BodyEnter's own choice is tested.
    box->EnableTrigger();
    box->BodyEnter(dead->gameObject());
    box->BodyEnter(soldier->gameObject());
    box->BodyEnter(nullptr);
    EXPECT_TRUE(box->triggerEnabled);
    EXPECT_FALSE(box->PickUpPending());
}

TEST_F(DropBoxTest, AHiddenBoxCancelsItsPickUpShowSoThatItsNextDropStaysItsFullTime) {
    WarRole* hero = Hero({FInt(40), FInt(40)}, 16);
    ASSERT_NE(hero, nullptr);
    boxes().ShowBox({FInt(40), FInt(40)}, UnitMainType::Hero, UnitMainType::None);
    DropBoxItem* box = boxes().LiveBoxes().at(0);
    // Picked up just before its vanish time: the vanish check hides it first.
    Step(1'033);
    EXPECT_EQ(box->_hideTime, 11'033);
    box->BodyEnter(hero->gameObject());
    ASSERT_TRUE(box->PickUpPending());
    Step(11'066);
    EXPECT_TRUE(boxes().LiveBoxes().empty());
    EXPECT_FALSE(box->PickUpPending());
    // Reused at once: the old pickup's 900 ms pass, the new box stays.
    boxes().ShowBox({FInt(60), FInt(60)}, UnitMainType::Hero, UnitMainType::None);
    ASSERT_EQ(boxes().LiveBoxes(), (std::vector<DropBoxItem*>{box}));
    // Dropped again at 11'066, the box opens only after 12'066, so its own times give no reason to
    // hide it in either step.
    Step(12'000);
    Step(12'033);
    EXPECT_EQ(boxes().LiveBoxes(), (std::vector<DropBoxItem*>{box}));
    EXPECT_TRUE(box->gameObject()->activeSelf());
}

TEST_F(DropBoxTest, TheBoxBehindOneThatVanishesWaitsForTheNextStep) {
    boxes().ShowBox({FInt(10), FInt(10)}, UnitMainType::Hero, UnitMainType::None);
    boxes().ShowBox({FInt(20), FInt(20)}, UnitMainType::Hero, UnitMainType::None);
    ASSERT_EQ(boxes().LiveBoxes().size(), 2u);
    DropBoxItem* first = boxes().LiveBoxes()[0];
    DropBoxItem* second = boxes().LiveBoxes()[1];
    Step(1'033);
    // Both boxes share the vanish time 11'033. The first leaves index 0, the second slides into
    // it, and the loop goes on to index 1, which no longer exists; the second box therefore goes
    // at 11'100.
    Step(11'066);
    EXPECT_EQ(boxes().LiveBoxes(), (std::vector<DropBoxItem*>{second}));
    EXPECT_TRUE(second->_waitHide);
    Step(11'100);
    EXPECT_TRUE(boxes().LiveBoxes().empty());
    EXPECT_EQ(boxes().PooledBoxes(), (std::vector<DropBoxItem*>{first, second}));
}

TEST_F(DropBoxTest, TheHashFollowsTheLiveBoxesAndTheirTimes) {
    boxes().ShowBox({FInt(10), FInt(10)}, UnitMainType::Hero, UnitMainType::None);
    StateHasher a;
    boxes().Hash(a);
    Step(1'033);
    StateHasher b;
    boxes().Hash(b);
    // No box came or went between the two hashes, so the difference comes from the live box's own
    // state.
    EXPECT_NE(a.Value(), b.Value());
    // A destroyed box object leaves the lists.
    DropBoxItem* box = boxes().LiveBoxes().at(0);
    // The manager holds plain pointers: a destroyed box left in a list would be used at the next
    // update.
    Object::DestroyImmediate(box->gameObject());
    EXPECT_TRUE(boxes().LiveBoxes().empty());
}

}  // namespace
}  // namespace naval
