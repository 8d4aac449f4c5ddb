#include "battle/economy/ItemManagerForWarRole.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/attributes/AttributeModule.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "battle/economy/WeaponItem.h"
#include "battle/economy/testing/EconomyWorld.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

class BagTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hero = eco.Hero(16);
        ASSERT_NE(hero, nullptr);
        testing::EconomyWorld::Strip(*hero, 0);
    }
    ItemManagerForWarRole& Bag() { return *hero->ItemManager; }
    void Fill(const std::vector<int32_t>& ids) {
        testing::EconomyWorld::Strip(*hero, 0);
        for (int32_t id : ids) ASSERT_NE(Bag().AddItem(id), nullptr) << id;
    }

    testing::LogCapture log;
    testing::EconomyWorld eco;
    WarRole* hero = nullptr;
};

TEST_F(BagTest, HeroesStartWithTheirUnitsDefaultItems) {
    WarRole* other = eco.Hero(17);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->ItemManager->SlotCount(), 6);
    EXPECT_EQ(other->ItemManager->ItemIds(), (std::vector<int32_t>{5001, 5006, 0, 0, 0, 0}));
    EXPECT_EQ(other->MyCurrency->Coin(), 600);
    // A soldier has a bag and a level but no purse.
    WarRole* soldier = eco.world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
    ASSERT_NE(soldier, nullptr);
    EXPECT_NE(soldier->ItemManager, nullptr);
    EXPECT_NE(soldier->MyExp, nullptr);
    EXPECT_EQ(soldier->MyCurrency, nullptr);
    EXPECT_EQ(soldier->recommendLogic, nullptr);
}

// The mask of filled slots and the fields after it add terms kept with their values and place:
// every write to one of them reaches the bag's hash, which is the one its values give, at every
// place the bag's walk can start at.
TEST_F(BagTest, EveryWriteToTheMaskAndTheFieldsBesideItReachesTheBagsHash) {
    Fill({5001});
    const auto hash = [&](StateHasher& h) { Bag().Hash(h); };
    // In order, each on what the one before left.
    struct Case {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"an item added", [&] { ASSERT_NE(Bag().AddItem(5006), nullptr); }},
        {"the main weapon", [&] { Bag().MainWeaponIndex = Bag().MainWeaponIndex + 1; }},
        {"the attack range", [&] { Bag().MaxAttackRange = Bag().MaxAttackRange + FInt::One; }},
        {"the fire power", [&] { Bag().FirePower = Bag().FirePower + 1; }},
        {"the shop flag", [&] { Bag().bCanShowShop = !Bag().bCanShowShop; }},
        {"the shop flag back", [&] { Bag().bCanShowShop = !Bag().bCanShowShop; }},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, hash, c.write));
        testing::ExpectKeptValuesHashAsWalkedAtEveryPlace(c.what, hash);
    }
}

TEST_F(BagTest, TheMainWeaponHasTheLongestRangeAndOnlyNewLongestRangesAddFirePower) {
    // Ranges: 5001 10, 5011 10, 5002 12, 5012 14 world units; fire power price / 100.
    struct Case {
        std::vector<int32_t> bag;
        int32_t main;
        FInt range;
        int32_t firePower;
    };
    const Case cases[] = {
        {{}, -1, FInt::Zero, 0},
        {{5003, 5006}, -1, FInt::Zero, 0},
        {{5002, 5001, 5012}, 2, FInt(14), 3 + 10},
        {{5001, 5011}, 0, FInt(10), 3},
        {{5003, 5011, 5012}, 2, FInt(14), 9 + 10},
    };
    for (const Case& c : cases) {
        Fill(c.bag);
        SCOPED_TRACE(::testing::PrintToString(c.bag));
        EXPECT_EQ(Bag().MainWeaponIndex, c.main);
        EXPECT_EQ(Bag().MaxAttackRange, c.range);
        EXPECT_EQ(Bag().FirePower, c.firePower);
        EXPECT_EQ(hero->MaxAttackRange(), c.range);
    }
}

TEST_F(BagTest, RemovingTheMainWeaponRecomputesTheWeaponDataAndOtherItemsLeaveIt) {
    Fill({5001, 5003, 5012});
    Bag().RemoveItem(1);
    EXPECT_EQ(Bag().MainWeaponIndex, 2);
    EXPECT_EQ(Bag().MaxAttackRange, FInt(14));
    Bag().RemoveItem(Bag().Slot(2));
    EXPECT_EQ(Bag().MainWeaponIndex, 0);
    EXPECT_EQ(Bag().MaxAttackRange, FInt(10));
    EXPECT_EQ(Bag().CurrentEquipNumber(), 1);
    // An object that no slot holds removes nothing.
    WeaponItem stranger;
    Bag().RemoveItem(&stranger);
    EXPECT_EQ(Bag().CurrentEquipNumber(), 1);
}

TEST_F(BagTest, ASaleRefundsTheDiscountedPriceAndTheSlotIsRefilledLowestFirst) {
    Fill({5001, 5002, 5003});
    EXPECT_EQ(Bag().SellItem(1), 5002);
    // 350 x 60 / 100.
    EXPECT_EQ(hero->MyCurrency->Coin(), 210);
    EXPECT_EQ(Bag().Slot(1), nullptr);
    ASSERT_NE(Bag().AddItem(5004), nullptr);
    EXPECT_EQ(Bag().ItemIds(), (std::vector<int32_t>{5001, 5004, 5003, 0, 0, 0}));
    // Outside the bag, or an empty slot: nothing sold.
    EXPECT_EQ(Bag().SellItem(-1), 0);
    EXPECT_EQ(Bag().SellItem(6), 0);
    EXPECT_EQ(Bag().SellItem(5), 0);
    EXPECT_TRUE(log.Has(LogType::Log, "出售物品时物品为空"));
    EXPECT_EQ(hero->MyCurrency->Coin(), 210);
    // No such row, or a full bag: nothing added.
    EXPECT_EQ(Bag().AddItem(4242), nullptr);
    Fill({5001, 5001, 5001, 5001, 5001, 5001});
    EXPECT_FALSE(Bag().BHaveNullBag());
    EXPECT_EQ(Bag().AddItem(5003), nullptr);
}

TEST_F(BagTest, EachShotCarriesItsShareOfTheWeaponAttackWhateverTheNumberOfCopies) {
    // 5011 fires 2 shots of set 7011 (attack 60), 5019 3 shots of set 7019 (attack 70).
    Fill({5011, 5011, 5019});
    testing::EconomyWorld::Strip(*hero, 0);
    Fill({5011, 5019});
    const auto attack = [](const ItemBase* item) {
        return item->MyAttributeForFire()->GetFinalValue(AttributeTarget::WeaponAttack);
    };
    EXPECT_EQ(attack(Bag().Slot(0)), FInt(30));
    EXPECT_EQ(attack(Bag().Slot(1)), FInt(70) / FInt(3));
    EXPECT_EQ(attack(eco.Shop().Find(5011)), FInt(30));
    // The table's own set is never divided: the next battle reads the whole attack.
    EXPECT_EQ(AttributeInfo::GetFullAttrib(7011, 0)->GetFinalValue(AttributeTarget::WeaponAttack), FInt(60));
}

TEST(BagBattlesTest, ASecondBattleInTheProcessDividesTheAttackAgainFromTheWholeAndNumbersItsItemsAlike) {
    testing::LogCapture log;
    std::vector<std::pair<FInt, int32_t>> seen;
    for (int battle = 0; battle < 2; ++battle) {
        testing::EconomyWorld eco;
        WarRole* hero = eco.Hero(16);
        ASSERT_NE(hero, nullptr);
        const ItemBase* item = hero->ItemManager->AddItem(5011);
        ASSERT_NE(item, nullptr);
        seen.emplace_back(item->MyAttributeForFire()->GetFinalValue(AttributeTarget::WeaponAttack), item->SubID);
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0].first, FInt(30));
}

TEST_F(BagTest, FirePowerIsAHundredthOfThePriceOrComesFromTheFireSet) {
    WeaponItem weapon;
    weapon.Init(hero, *ItemBaseConfigManager::Instance().GetItem(5001));
    weapon.Price = FInt(250);
    EXPECT_EQ(ItemManagerForWarRole::GetFirePower(weapon).ToInt(), 2);
    weapon.Price = FInt::Zero;
    // 50 x 750 / 1000 / 3.
    EXPECT_EQ(ItemManagerForWarRole::GetFirePower(weapon), FInt(50) * FInt(750) / FInt(1000) / FInt(3));
    // Without a rate of fire there is no fire power (not a division by zero).
    AttributeInfo noSpeed(*weapon.MyAttributeForFire());
    noSpeed.Values().Erase(static_cast<int32_t>(AttributeTarget::AttackSpeed));
    weapon.SetMyAttributeForFire(noSpeed);
    EXPECT_EQ(ItemManagerForWarRole::GetFirePower(weapon), FInt::Zero);
}

TEST_F(BagTest, AChainShotSwapsTheModelsOfTheItemsItFoundAndPutsThemBack) {
    Fill({5011});
    Bag().Slot(0)->ModleID = "ball";
    Bag().ChangeModleID("chain", "chain_hit");
    ASSERT_NE(Bag().AddItem(5012), nullptr);
    EXPECT_EQ(Bag().Slot(0)->ModleID, "chain");
    EXPECT_EQ(Bag().Slot(0)->MingZhongID, "chain_hit");
    Bag().ResetModleID();
    EXPECT_EQ(Bag().Slot(0)->ModleID, "ball");
    EXPECT_EQ(Bag().Slot(0)->NoteModleID, "");
    EXPECT_EQ(Bag().Slot(0)->MingZhongID, "Hit_Chain");
    EXPECT_EQ(Bag().Slot(0)->NoteMingZhongID, std::optional<std::string>("Hit_Chain"));
    // Bought after the swap: never changed, so its ids stay.
    EXPECT_EQ(Bag().Slot(1)->MingZhongID, "Hit_Cannon");
    EXPECT_EQ(Bag().Slot(1)->NoteMingZhongID, std::nullopt);
}

TEST_F(BagTest, AddingAndRemovingItemsRefreshesTheItemAttributesAndItemSkills) {
    const auto attack = [&] {
        return hero->Attrib()->GetAttribValue(AttribType::Item, AttributeTarget::WeaponAttack, ValueType::Final);
    };
    EXPECT_EQ(attack(), FInt::Zero);
    Fill({5001, 5011});
    // Unit bonuses 6001 (attack 10) and 6011 (attack 25).
    EXPECT_EQ(attack(), FInt(35));
    ASSERT_NE(Bag().AddItem(5007), nullptr);
    EXPECT_TRUE(hero->HasSkill(8001));
    Bag().SellItem(2);
    EXPECT_FALSE(hero->HasSkill(8001));
    Bag().RemoveItem(0);
    EXPECT_EQ(attack(), FInt(25));
}

// The role's refresh comes before every listener of the bag's events (a store window reads the
// refreshed attributes), on adds and removes alike; a bag whose events had a listener already
// when the role was told keeps the order in which they came.
TEST_F(BagTest, TheRoleHearsOfEachChangeBeforeTheListenersThatCameAfterIt) {
    const auto attack = [&] {
        return hero->Attrib()->GetAttribValue(AttribType::Item, AttributeTarget::WeaponAttack,
                                              ValueType::Final);
    };
    std::vector<FInt> heard;
    Bag().AddItemEvent.Add([&](ItemBase&) { heard.push_back(attack()); });
    Bag().RemoveItemEvent.Add([&](ItemBase&) { heard.push_back(attack()); });
    // Unit bonuses 6001 (attack 10) and 6011 (attack 25).
    ASSERT_NE(Bag().AddItem(5001), nullptr);
    ASSERT_NE(Bag().AddItem(5011), nullptr);
    Bag().RemoveItem(0);
    EXPECT_EQ(heard, (std::vector<FInt>{FInt(10), FInt(35), FInt(25)}));

    static std::vector<int> order;
    order.clear();
    ItemManagerForWarRole bag;
    bag.Init(hero);
    bag.AddItemEvent.Add([](ItemBase&) { order.push_back(1); });
    bag.TellOwner(hero, [](WarRole&) { order.push_back(2); });
    bag.AddItemEvent.Add([](ItemBase&) { order.push_back(3); });
    ASSERT_NE(bag.AddItem(5001), nullptr);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3})) << "told after a listener: heard after it";
    order.clear();
    ItemManagerForWarRole told;
    told.Init(hero);
    told.TellOwner(hero, [](WarRole&) { order.push_back(2); });
    told.TellOwner(hero, [](WarRole&) { order.push_back(4); });
    told.RemoveItemEvent.Add([](ItemBase&) { order.push_back(3); });
    ASSERT_NE(told.AddItem(5001), nullptr);
    told.RemoveItem(0);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 2, 4, 3}));
    order.clear();
    told.Release();
    told.Init(hero);
    ASSERT_NE(told.AddItem(5001), nullptr);
    EXPECT_TRUE(order.empty()) << "a released bag tells nobody";
    told.Release();
    bag.Release();
}

}  // namespace
}  // namespace naval
