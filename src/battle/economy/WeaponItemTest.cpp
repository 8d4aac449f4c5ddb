#include "battle/economy/WeaponItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "battle/economy/IBulletLauncher.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/testing/EconomyWorld.h"
#include "battle/roles/WarRole.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Records every shot instead of making a projectile.
class ShotLog final : public IBulletLauncher {
  public:
    struct Shot {
        int time;
        const Unit* target;
        const ItemBase* weapon;
    };
    void CreateBullet(const ItemBase& item, Unit* target, const AttributeInfo*, SkillItem*, bool) override {
        shots.push_back({CommonFunc::GetNowTime(), target, &item});
        if (onShot) onShot();
    }
    std::vector<Shot> shots;
    std::function<void()> onShot;
};

class WeaponTest : public ::testing::Test {
  protected:
    void SetUp() override {
        IBulletLauncher::Install(&launcher);
        CommonFunc::SetCombatTimeFunc([this] { return now; });
    }
    void TearDown() override {
        IBulletLauncher::Install(nullptr);
        CommonFunc::SetCombatTimeFunc(nullptr);
    }
    // The first weapon of the role's bag (5001: 1000 ms between shots, 10 world units of reach).
    WeaponItem* Gun(WarRole& role) {
        for (int32_t i = 0; i < role.ItemManager->SlotCount(); ++i)
            if (auto* w = dynamic_cast<WeaponItem*>(role.ItemManager->Slot(i))) return w;
        return nullptr;
    }
    // Steps the weapon every millisecond up to `until`.
    void Run(WeaponItem& gun, int until) {
        for (; now <= until; ++now) gun.FixedUpdateFunction();
    }
    std::vector<int> Times() const {
        std::vector<int> out;
        for (const auto& s : launcher.shots) out.push_back(s.time);
        return out;
    }
    // A hero at the origin whose bag, stripped, holds `ids` in its first slots, firing at a foe 5
    // away; null (with a failure) when the world cannot make them.
    WarRole* ArmedHero(std::initializer_list<int32_t> ids) {
        WarRole* hero = eco.Hero(16, 1001, {FInt(0), FInt(0)});
        WarRole* foe = eco.Hero(18, 1002, {FInt(5), FInt(0)});
        EXPECT_NE(hero, nullptr);
        EXPECT_NE(foe, nullptr);
        if (hero == nullptr || foe == nullptr) return nullptr;
        testing::EconomyWorld::Strip(*hero, 0);
        for (const int32_t id : ids) {
            const bool added = hero->ItemManager->AddItem(id) != nullptr;
            EXPECT_TRUE(added) << id;
            if (!added) return nullptr;
        }
        hero->GetUnit()->FireTargetList = {foe->GetUnit()};
        return hero;
    }

    testing::LogCapture log;
    testing::EconomyWorld eco;
    ShotLog launcher;
    int now = 0;
};

TEST_F(WeaponTest, AHeroGunWaitsARandomPartOfOneIntervalThenFiresEveryInterval) {
    WarRole* hero = eco.Hero(16, 1001, {FInt(0), FInt(0)});
    WarRole* foe = eco.Hero(18, 1002, {FInt(5), FInt(0)});
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(foe, nullptr);
    WeaponItem* gun = Gun(*hero);
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->HeroFireInterval(), 1000);
    now = 5000;
    hero->GetUnit()->FireTargetList = {foe->GetUnit()};
    Run(*gun, 9500);
    const std::vector<int> times = Times();
    ASSERT_GE(times.size(), 4u);
    EXPECT_GE(times[0], 5000);
    EXPECT_LT(times[0], 6000);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], 1000) << i;
    for (const auto& s : launcher.shots) EXPECT_EQ(s.target, foe->GetUnit());
    EXPECT_EQ(hero->GetUnit()->LastFiredTime, times.back());
    EXPECT_EQ(hero->GetUnit()->LastFireTarget, foe->GetUnit());

    // Losing every target goes back to acquisition: no shot until one is seen again.
    hero->GetUnit()->FireTargetList.clear();
    launcher.shots.clear();
    Run(*gun, 12000);
    EXPECT_TRUE(launcher.shots.empty());
    EXPECT_EQ(gun->FireTarget, nullptr);
}

// The bag's step passes by the items that step nothing; a weapon fires wherever it sits,
// including a slot that held such an item before.
TEST_F(WeaponTest, TheBagStepsEveryWeaponWhereverItSits) {
    WarRole* hero = ArmedHero({5003, 5006, 5001});
    ASSERT_NE(hero, nullptr);
    ItemManagerForWarRole& bag = *hero->ItemManager;
    ASSERT_EQ(Gun(*hero), bag.Slot(2));
    now = 5000;
    for (; now <= 7500; ++now) bag.FixedUpdateFunction();
    EXPECT_GE(launcher.shots.size(), 2u);

    bag.RemoveItem(2);
    bag.RemoveItem(0);
    ASSERT_NE(bag.AddItem(5001), nullptr);
    ASSERT_EQ(Gun(*hero), bag.Slot(0));
    launcher.shots.clear();
    for (; now <= 10000; ++now) bag.FixedUpdateFunction();
    EXPECT_GE(launcher.shots.size(), 2u);
}

// A shot that changes the bag in the middle of its step leaves the rest of the pass to the bag as
// it is then: a gun taken out is not stepped any more, one put in is.
TEST_F(WeaponTest, AShotThatChangesTheBagLeavesTheRestOfThePassToTheNewBag) {
    WarRole* hero = ArmedHero({5001, 5006, 5001});
    ASSERT_NE(hero, nullptr);
    ItemManagerForWarRole& bag = *hero->ItemManager;
    const ItemBase* first = bag.Slot(0);
    now = 5000;
    bool armed = true;
    launcher.onShot = [&] {
        if (!armed || launcher.shots.back().weapon != first) return;
        armed = false;
        bag.RemoveItem(2);  // the other gun, not yet stepped in this pass
        bag.RemoveItem(1);
    };
    for (; now <= 9000 && bag.Slot(2) != nullptr; ++now) bag.FixedUpdateFunction();
    ASSERT_EQ(bag.Slot(2), nullptr);
    EXPECT_EQ(launcher.shots.back().weapon, first);
    launcher.shots.clear();
    for (; now <= 12000; ++now) bag.FixedUpdateFunction();
    ASSERT_GE(launcher.shots.size(), 2u);
    for (const auto& shot : launcher.shots) EXPECT_EQ(shot.weapon, first);

    // The first gun's shot puts a gun into slot 1, which steps from then on.
    armed = true;
    launcher.onShot = [&] {
        if (!armed) return;
        armed = false;
        EXPECT_NE(bag.AddItem(5001), nullptr);
    };
    for (; now <= 14000 && bag.Slot(1) == nullptr; ++now) bag.FixedUpdateFunction();
    const ItemBase* second = bag.Slot(1);
    ASSERT_NE(second, nullptr);
    bag.RemoveItem(0);
    launcher.shots.clear();
    for (; now <= 17000; ++now) bag.FixedUpdateFunction();
    ASSERT_GE(launcher.shots.size(), 2u);
    for (const auto& shot : launcher.shots) EXPECT_EQ(shot.weapon, second);
}

TEST_F(WeaponTest, ABurstFiresItsShotsCloseTogetherAndTheNextBurstAfterTheRestOfTheInterval) {
    WarRole* hero = eco.Hero(16, 1001, {FInt(0), FInt(0)});
    WarRole* foe = eco.Hero(18, 1002, {FInt(5), FInt(0)});
    WeaponItem* gun = Gun(*hero);
    ASSERT_NE(gun, nullptr);
    gun->BulletCount = 3;
    gun->firingSpeed2 = 100;
    gun->Fired2Start = true;
    hero->GetUnit()->FireTargetList = {foe->GetUnit()};
    Run(*gun, 4000);
    const std::vector<int> times = Times();
    ASSERT_GE(times.size(), 6u);
    const int t = times[0];
    const std::vector<int> expected = {t, t + 100, t + 200, t + 900, t + 1000, t + 1100};
    EXPECT_EQ(std::vector<int>(times.begin(), times.begin() + 6), expected);
}

TEST_F(WeaponTest, TheRangeReachesTheTargetsEdgeAndIsStrict) {
    WarRole* hero = eco.Hero(16, 1001, {FInt(0), FInt(0)});
    WarRole* foe = eco.Hero(18, 1002, {FInt(0), FInt(0)});
    WeaponItem* gun = Gun(*hero);
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->AttackRange, FInt(10));
    struct Case {
        const char* what;
        FInt x;
        FInt hitRange;
        bool inRange;
    };
    const FInt half = FInt::One / FInt(2);
    const Case cases[] = {
        {"inside", FInt(9), FInt::Zero, true},
        {"on the edge", FInt(10), FInt::Zero, false},
        {"half beyond, its hull reaching in", FInt(10) + half, FInt::One, true},
        {"half beyond, a point", FInt(10) + half, FInt::Zero, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        foe->GetUnit()->Position = Vector2d(c.x, FInt::Zero);
        foe->GetUnit()->HitRange = c.hitRange;
        EXPECT_EQ(gun->IsTargetInAttackRange(*hero->GetUnit(), *foe->GetUnit()), c.inRange);
        hero->GetUnit()->FireTargetList = {foe->GetUnit()};
        EXPECT_EQ(gun->GetTargetList().size(), c.inRange ? 1u : 0u);
    }
}

TEST_F(WeaponTest, ForcedTargetsInRangeComeFirstAndDeathResetsTheRhythm) {
    WarRole* hero = eco.Hero(16, 1001, {FInt(0), FInt(0)});
    WarRole* a = eco.Hero(18, 1002, {FInt(3), FInt(0)});
    WarRole* b = eco.Hero(19, 1003, {FInt(4), FInt(0)});
    WeaponItem* gun = Gun(*hero);
    ASSERT_NE(gun, nullptr);
    Unit& own = *hero->GetUnit();
    own.FireTargetList = {a->GetUnit(), b->GetUnit()};
    EXPECT_EQ(gun->GetTargetList(), (std::vector<Unit*>{a->GetUnit(), b->GetUnit()}));
    own.ForceTargetList = {b->GetUnit()};
    EXPECT_EQ(gun->GetTargetList(), (std::vector<Unit*>{b->GetUnit()}));
    Run(*gun, 3000);
    ASSERT_FALSE(launcher.shots.empty());
    for (const auto& s : launcher.shots) EXPECT_EQ(s.target, b->GetUnit());
    // A forced target out of range forces nothing.
    b->GetUnit()->Position = Vector2d(FInt(50), FInt::Zero);
    EXPECT_EQ(gun->GetTargetList(), (std::vector<Unit*>{a->GetUnit()}));

    gun->Reset();
    EXPECT_EQ(gun->firingSpeed, 0);
    EXPECT_EQ(gun->FireTarget, nullptr);
}

// A weapon's state is compared with what its item saw last, not counted by its writers: every
// field, and the index of the role its target belongs to, must still reach the bag's and the
// item's hash, also when a value goes back to one the item hashed before.
TEST_F(WeaponTest, EveryWriteToAWeaponsStateReachesTheItemsKeptHash) {
    WarRole* hero = ArmedHero({5001});
    ASSERT_NE(hero, nullptr);
    WeaponItem* gun = Gun(*hero);
    ASSERT_NE(gun, nullptr);
    Unit* foe = hero->GetUnit()->FireTargetList.front();
    auto* foeRole = dynamic_cast<WarRole*>(foe->WarRole());
    ASSERT_NE(foeRole, nullptr);
    const int32_t foeIndex = foeRole->GetRoleIndex();
    const struct {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"the target", [&] { gun->FireTarget = foe; }},
        {"the target's role index", [&] { foeRole->SetRoleIndex(foeIndex + 100); }},
        {"the target's role index put back", [&] { foeRole->SetRoleIndex(foeIndex); }},
        {"no target", [&] { gun->FireTarget = nullptr; }},
        {"the range", [&] { gun->AttackRange += FInt(3); }},
        {"the next shot's time", [&] { gun->NextFiredTime += 7; }},
        {"the next shot's time put back", [&] { gun->NextFiredTime -= 7; }},
        {"the interval", [&] { gun->firingSpeed += 11; }},
        {"the burst's start", [&] { gun->Fired2Start = !gun->Fired2Start; }},
        {"the burst's interval", [&] { gun->firingSpeed2 += 13; }},
        {"the shot's index", [&] { ++gun->BulletIndex; }},
        {"the beam's look", [&] { gun->JiGuangShow = !gun->JiGuangShow; }},
    };
    const auto bag = [&](StateHasher& h) { hero->ItemManager->Hash(h); };
    const auto item = [&](StateHasher& h) { gun->Hash(h); };
    // Through the bag (the item's kept value) and then the item's own hash (its kept part); each
    // pass ends where the next one's writes change the state again.
    for (const auto& c : cases) ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, bag, c.write));
    for (const auto& c : cases) ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, item, c.write));
}

}  // namespace
}  // namespace naval
