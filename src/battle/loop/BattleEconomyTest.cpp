// The economy inside a local battle: the room set-up starts it, input records
// reach the store for the seat that sent them, a ship purchase changes the
// buyer's ship, the battle hash takes the economy, and the scene's teardown
// takes it out again.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/common/HandleClass.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/economy/EconomyHooks.h"
#include "battle/economy/ItemBase.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/economy/ShopManager.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/IBattleEconomy.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/tables/UnitBase.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Builds one input record for a seat. What p1 means depends on the operation: an item id for
// BuyItem and BuyShip, a bag slot for SellItem, an amount for AddCoin. Both parameters are 16 bits
// wide, so larger ids are cast down by the callers and must fit in 65535.
HandleClass Special(uint8_t seat, HandleEnum op, uint16_t p1, uint16_t p2 = 0) {
    HandleClass h;
    h.dirParam.playerIndex = seat;
    h.specialParam.optType = static_cast<uint8_t>(LockStepTools::OtherOptNum);
    h.specialParam.SpecialEnum = static_cast<uint16_t>(op);
    h.specialParam.param1 = p1;
    h.specialParam.param2 = p2;
    return h;
}

bool Holds(const WarRole& role, int32_t itemId) {
    const std::vector<int32_t>& ids = role.ItemManager->ItemIds();
    return std::find(ids.begin(), ids.end(), itemId) != ids.end();
}

// Counts copies rather than presence, so a purchase is still visible when the bag already held the
// same item.
int32_t Count(const WarRole& role, int32_t itemId) {
    const std::vector<int32_t>& ids = role.ItemManager->ItemIds();
    return static_cast<int32_t>(std::count(ids.begin(), ids.end(), itemId));
}

// Sends records straight to the scene without stepping the battle, so the changes in gold, bag and
// stock come from the records alone and not from income over time.
TEST(BattleEconomyTest, ABuyRecordBuysForTheSendingSeatWhateverPlayerItNames) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->AllShopItem().empty()) << "the room set-up did not start the store";
    WarRoleMgr& registry = WarRoleMgr::GetInstance();
    WarRole* hero = registry.GetSelf();
    // The second id of the room is the bystander: its seat sends nothing, and its gold and bag
    // must stay as they are.
    const uint32_t robotId = LockStepTools::roomInformation()->AllPlayerId()[1];
    WarRole* robot = registry.GetRole(static_cast<int32_t>(robotId));
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(robot, nullptr);
    ASSERT_TRUE(hero->MyCurrency && hero->ItemManager && robot->MyCurrency && robot->ItemManager);
    // The hero sails its ship's store item.
    EXPECT_EQ(IBattleEconomy::Current().ShipItemOf(hero->GetRoleId()), hero->CurrentShipID);
    EXPECT_NE(shop->Find(hero->CurrentShipID), nullptr);

    // The gold is added before the baselines below are read, so later differences hold only the
    // purchases.
    world.scene->SetAllPlayersHandle({Special(0, HandleEnum::AddCoin, 4999)});
    const int32_t gold = hero->MyCurrency->Coin();
    const int32_t robotGold = robot->MyCurrency->Coin();
    // Taken by value: a reference would follow the live bag and make the later comparison
    // meaningless.
    const std::vector<int32_t> robotBag = robot->ItemManager->ItemIds();

    struct Case {
        const char* name;
        int32_t item;
        uint16_t namedPlayer;  // parameter 2 of the record
    };
    const Case cases[] = {
        {"the hero's own id", 5002, 16},
        {"another player's id", 5008, static_cast<uint16_t>(robotId)},
    };
    // Running total over the cases. With prices of 300 and 500 the purse must read gold - 300
    // after the first case and gold - 800 after the second.
    int32_t spent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Asked before the record is applied, because the purchase changes the hero the price is
        // worked out for. The two assertions make sure the purchase costs something and can be
        // paid.
        const int32_t price = shop->GetEquipPrice(c.item, *hero).ToInt();
        ASSERT_GT(price, 0);
        ASSERT_LE(spent + price, gold);
        const int32_t stock = shop->Find(c.item)->ShopInventory;
        const int32_t held = Count(*hero, c.item);
        world.scene->SetAllPlayersHandle({Special(0, HandleEnum::BuyItem, static_cast<uint16_t>(c.item),
                                                  c.namedPlayer)});
        spent += price;
        EXPECT_EQ(hero->MyCurrency->Coin(), gold - spent);
        EXPECT_EQ(Count(*hero, c.item), held + 1);
        // A stock of -1 is exempt from the count; any other value must fall by exactly one, for
        // example from 3 to 2.
        if (stock != -1) {
            EXPECT_EQ(shop->Find(c.item)->ShopInventory, stock - 1);
        }
    }
    // The named player's role is untouched.
    EXPECT_EQ(robot->MyCurrency->Coin(), robotGold);
    EXPECT_EQ(robot->ItemManager->ItemIds(), robotBag);

    // A sale pays back into the seller's purse and empties its slot.
    const int32_t before = hero->MyCurrency->Coin();
    // The position in ItemIds serves as the slot number, so a bag of 5002, 5008 would give slot 1.
    // The item looked for is the one bought in the second case.
    const std::vector<int32_t>& bag = hero->ItemManager->ItemIds();
    const auto slot = static_cast<uint16_t>(std::find(bag.begin(), bag.end(), 5008) - bag.begin());
    // The sale names the other player too, to show that selling also goes by the sending seat.
    world.scene->SetAllPlayersHandle({Special(0, HandleEnum::SellItem, slot, static_cast<uint16_t>(robotId))});
    EXPECT_FALSE(Holds(*hero, 5008));
    // Only a gain is required here, as the sale price itself is not looked up.
    EXPECT_GT(hero->MyCurrency->Coin(), before);
    EXPECT_EQ(robot->ItemManager->ItemIds(), robotBag);
}

TEST(BattleEconomyTest, AShipPurchaseChangesTheBuyersShip) {
    testing::LogCapture log;
    testing::LoopWorld world({.noServer = true});
    world.Start();
    ShopManager* shop = ShopManager::Instance();
    ASSERT_NE(shop, nullptr);
    WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
    ASSERT_NE(hero, nullptr);
    // Raises the purse first, since the search below accepts only ships the hero can pay for.
    world.scene->SetAllPlayersHandle({Special(0, HandleEnum::AddCoin, 4999)});
    const ItemBase* current = shop->Find(hero->CurrentShipID);
    ASSERT_NE(current, nullptr);
    // Another ship of at least the sailed one's level that the battle can build and the hero pay.
    const ItemBase* next = nullptr;
    // Takes the first match in store order. A different RoleID is required, or the later unit
    // check would pass without any change. Stock 0 is refused, while -1 passes.
    for (const auto& item : shop->AllShopItem()) {
        if (item->ItemType != ItemType_Enum::Ship || item->RoleID == hero->GetRoleId()) continue;
        if (item->ItemLevel < current->ItemLevel || item->ShopInventory == 0) continue;
        if (UnitBaseManager::Instance().GetItem(item->RoleID) == nullptr) continue;
        if (shop->GetShipPrice(item.get(), *hero).ToInt() > hero->MyCurrency->Coin()) continue;
        next = item.get();
        break;
    }
    ASSERT_NE(next, nullptr) << "the sample store has no second ship for unit " << hero->GetRoleId();
    // Gold and price are read before the record, because the purchase changes both the purse and
    // the ship the price is asked for.
    const int32_t gold = hero->MyCurrency->Coin();
    const int32_t price = shop->GetShipPrice(next, *hero).ToInt();
    world.scene->SetAllPlayersHandle({Special(0, HandleEnum::BuyShip, static_cast<uint16_t>(next->ItemID))});
    EXPECT_EQ(hero->CurrentShipID, next->ItemID);
    EXPECT_EQ(hero->GetRoleId(), next->RoleID);
    EXPECT_EQ(hero->MyCurrency->Coin(), gold - price);
    // A few more frames show that the change lasts and is not undone by the battle's own steps.
    world.Step(5);
    EXPECT_EQ(hero->GetRoleId(), next->RoleID);
}

// Checks the hooks and the store first in a running battle and then after End, so the empty state
// at the end is known to come from the teardown.
TEST(BattleEconomyTest, TheSceneTeardownTakesTheEconomyOut) {
    {
        testing::LoopWorld world({.noServer = true});
        world.Start();
        EXPECT_TRUE(EconomyHooks::Current().NoteChangeShip);
        WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
        ASSERT_NE(hero, nullptr);
        EXPECT_TRUE(IBattleEconomy::Current().AddCoin(*hero, 1));
        // Ended by hand rather than by leaving the block, so the checks that follow see the
        // teardown's result while the world object still exists.
        world.End();
        EXPECT_EQ(ShopManager::Instance(), nullptr);
        EXPECT_FALSE(EconomyHooks::Current().NoteChangeShip);
        EXPECT_EQ(IBattleEconomy::Current().ShipItemOf(1001), std::nullopt);
    }
}

// Two runs of one local battle with the same store records at the same frames: every frame's
// whole state hash agrees, and the purchases made it into the state.
TEST(BattleEconomyTest, TwoRunsWithTheSameStoreRecordsHashAlikeFrameByFrame) {
    testing::LogCapture log;
    struct Run {
        std::vector<uint64_t> hashes;
        std::vector<int32_t> bag;
        int32_t gold = 0;
    };
    // Plays 120 frames in a fresh world. With shop false it sends no records and serves as the
    // control run.
    const auto run = [](bool shop) {
        testing::LoopWorld world({.noServer = true});
        world.Start();
        // Records go in before the step of their frame, so the one at f == 10 first shows in the
        // eleventh hash, at index 10.
        for (int f = 0; f < 120; ++f) {
            if (shop && f == 10) world.scene->SetAllPlayersHandle({Special(0, HandleEnum::AddCoin, 4999)});
            if (shop && f == 20) world.scene->SetAllPlayersHandle({Special(0, HandleEnum::BuyItem, 5002)});
            if (shop && f == 40) world.scene->SetAllPlayersHandle({Special(0, HandleEnum::BuyItem, 5008, 17)});
            // The parameter is slot 1, not an item id, so what is sold depends on the bag's order
            // at that frame.
            if (shop && f == 60) world.scene->SetAllPlayersHandle({Special(0, HandleEnum::SellItem, 1)});
            world.Step();
        }
        // Results are copied out because the world, and the hero with it, is gone once the lambda
        // returns.
        Run r;
        r.hashes = world.hashes;
        const WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
        if (hero != nullptr && hero->ItemManager) r.bag = hero->ItemManager->ItemIds();
        if (hero != nullptr && hero->MyCurrency) r.gold = hero->MyCurrency->Coin();
        return r;
    };
    const Run a = run(true);
    const Run b = run(true);
    const Run quiet = run(false);
    ASSERT_EQ(a.hashes.size(), 120u);
    ASSERT_EQ(a.hashes.size(), b.hashes.size());
    // Stops at the first difference, which names the frame where the runs part; later hashes would
    // add nothing. Frames are reported from 1, so index 10 reads as frame 11.
    for (size_t i = 0; i < a.hashes.size(); ++i) ASSERT_EQ(a.hashes[i], b.hashes[i]) << "frame " << i + 1;
    EXPECT_EQ(a.bag, b.bag);
    EXPECT_EQ(a.gold, b.gold);
    ASSERT_EQ(quiet.hashes.size(), a.hashes.size());
    // Guards against a hash that ignores the store: equal runs alone would pass even if purchases
    // never reached the state. The bag check below shows that items differ too, not just gold.
    EXPECT_NE(quiet.hashes.back(), a.hashes.back());
    EXPECT_NE(quiet.bag, a.bag);
}

}  // namespace
}  // namespace naval
