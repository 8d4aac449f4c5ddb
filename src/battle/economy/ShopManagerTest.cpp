/*
 * Checks the store's rules by sending input records through DoEconomyHandle or calling ShopManager
 * directly, then comparing bag, purse, stock and messages with worked figures. The table cases
 * build a new EconomyWorld for each row, so a price or stock set in one row is not carried into
 * the next. The fixture tests keep one world and one hero, and there the steps build on each
 * other. Ship trades also need a NoteChangeShip hook, which the tests install themselves. The
 * expected numbers rest on catalogue prices and on a starting stock of 99.
 */
#include "battle/economy/ShopManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "battle/common/HandleClass.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "battle/economy/RoleShopping.h"
#include "battle/economy/testing/EconomyWorld.h"
#include "foundation/tables/ItemBaseConfig.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Both parameters are cut to 16 bits, so item ids and slots must lie in 0 to 65535. The player
// number only fills the record: the same record handed to DoEconomyHandle with another role trades
// for that role, as the two-battle test relies on.
SpecialParam Op(HandleEnum op, int32_t param1, int32_t player = 16) {
    SpecialParam p;
    p.optType = 4;
    p.SpecialEnum = static_cast<uint16_t>(op);
    p.param1 = static_cast<uint16_t>(param1);
    p.param2 = static_cast<uint16_t>(player);
    return p;
}

// Pads a list to the bag's six slots, an empty slot being 0, so that it compares equal to
// ItemIds(): {5011} becomes {5011, 0, 0, 0, 0, 0}. A list longer than six would be cut.
std::vector<int32_t> Ids(std::vector<int32_t> ids) {
    ids.resize(6, 0);
    return ids;
}

// One world with the hero of player 16, for tests that call the shop directly or trade several
// times in a row.
class ShopTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests may use hero without a
    // null check.
    void SetUp() override {
        hero = eco.Hero(16);
        ASSERT_NE(hero, nullptr);
    }
    // Replaces the bag and the purse instead of adding to them, so a test can call it again for a
    // second scenario. A failed ASSERT leaves only this helper; the calling test goes on.
    void Give(const std::vector<int32_t>& bag, int32_t coin) {
        testing::EconomyWorld::Strip(*hero, coin);
        for (int32_t id : bag) ASSERT_NE(hero->ItemManager->AddItem(id), nullptr) << id;
    }

    // Declared before the world, so it is already capturing while the world is built and still
    // exists while the world is torn down.
    testing::LogCapture log;
    testing::EconomyWorld eco;
    WarRole* hero = nullptr;
};

TEST(ShopRulesTest, PurchasesAndSalesThroughInputRecordsFollowTheStoreRules) {
    testing::LogCapture log;
    // 5011 (950) = 5001 (300) + 5008 (250); 5012 (1000) = 5002 (350) + 5006 (200);
    // 5019 (2750) = 5011 + 5012; 5013 (1000) = 5003 (300) twice. Sails of group 1:
    // 5005 (level 1), 5015 (level 2, = 5005 + 5010), 5021 (level 3).
    struct Case {
        const char* name;
        std::vector<int32_t> bag;
        int32_t coin;
        // Copied to IsAI; the uniqueness rule for sails applies to players only.
        bool robot;
        std::map<int32_t, int32_t> stock;  // catalogue stock set before
        std::vector<SpecialParam> ops;
        std::vector<int32_t> bagAfter;
        int32_t coinAfter;
        // Only the ids listed are checked; an empty map leaves the stock unchecked.
        std::map<int32_t, int32_t> stockAfter;
        // The last message expected; none means that no message at all may have been sent.
        std::optional<std::string> message;
    };
    // Worked through: 5011 with 5001 in the bag costs 950 - 300 = 650, so 1000 coins leave 350 and
    // the stock falls from 99 to 98. For 5019 neither 5011 nor 5012 is owned, so their parts count
    // instead: 2750 - 300 - 250 - 350 = 1850, leaving 150 of 2000. 5013 costs 700 with one 5003
    // and 400 with two, as each copy is deducted once. Selling 5011 pays 60 % of 950, which is
    // 570.
    const Case cases[] = {
        {"an owned part is deducted and used up", {5001}, 1000, false, {}, {Op(HandleEnum::BuyItem, 5011)},
         {5011}, 350, {{5011, 98}}, {}},
        {"an owned part makes room in a full bag", {5001, 5003, 5003, 5003, 5003, 5003}, 1000, false, {},
         {Op(HandleEnum::BuyItem, 5011)}, {5011, 5003, 5003, 5003, 5003, 5003}, 350, {}, {}},
        {"the parts of a missing part are deducted, two levels deep", {5001, 5008, 5002}, 2000, false, {},
         {Op(HandleEnum::BuyItem, 5019)}, {5019}, 2000 - (2750 - 300 - 250 - 350), {}, {}},
        {"a part needed twice and held once", {5003}, 1000, false, {}, {Op(HandleEnum::BuyItem, 5013)}, {5013},
         300, {}, {}},
        {"a part needed twice and held twice", {5003, 5003}, 1000, false, {}, {Op(HandleEnum::BuyItem, 5013)},
         {5013}, 600, {}, {}},
        {"a full bag without parts", {5004, 5004, 5004, 5004, 5004, 5004}, 5000, false, {},
         {Op(HandleEnum::BuyItem, 5011)}, {5004, 5004, 5004, 5004, 5004, 5004}, 5000, {{5011, 99}},
         ShopManager::kBagFull},
        {"sold out", {}, 5000, false, {{5011, 0}}, {Op(HandleEnum::BuyItem, 5011)}, {}, 5000, {{5011, 0}},
         ShopManager::kSoldOut},
        {"the last one, but too little gold", {}, 100, false, {{5011, 1}}, {Op(HandleEnum::BuyItem, 5011)}, {},
         100, {{5011, 1}}, ShopManager::kNoGold},
        {"the stock runs out", {}, 5000, false, {{5001, 1}},
         {Op(HandleEnum::BuyItem, 5001), Op(HandleEnum::BuyItem, 5001)}, {5001}, 4700, {{5001, 0}},
         ShopManager::kSoldOut},
        {"a player holding a higher sail of the group", {5021}, 5000, false, {}, {Op(HandleEnum::BuyItem, 5015)},
         {5021}, 5000, {{5015, 99}}, {}},
        {"a player holding the item itself", {5005}, 5000, false, {}, {Op(HandleEnum::BuyItem, 5005)}, {5005},
         5000, {}, {}},
        {"a lower sail of the group does not block", {5005}, 5000, false, {}, {Op(HandleEnum::BuyItem, 5015)},
         {5015}, 5000 - (900 - 300), {}, {}},
        {"robots are not held to the group", {5021}, 5000, true, {}, {Op(HandleEnum::BuyItem, 5015)},
         {5021, 5015}, 4100, {}, {}},
        {"a sale refunds 60 % and returns the item to the stock", {5011}, 0, false, {},
         {Op(HandleEnum::SellItem, 0)}, {}, 570, {{5011, 100}}, {}},
        {"an unlimited item stays unlimited when sold", {5011}, 0, false, {{5011, -1}},
         {Op(HandleEnum::SellItem, 0)}, {}, 570, {{5011, -1}}, {}},
        {"an empty slot sells nothing", {5011}, 0, false, {}, {Op(HandleEnum::SellItem, 3)}, {5011}, 0,
         {{5011, 99}}, {}},
        {"an unknown item buys nothing", {}, 5000, false, {}, {Op(HandleEnum::BuyItem, 4242)}, {}, 5000, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::EconomyWorld fresh;
        WarRole* buyer = fresh.Hero(16);
        ASSERT_NE(buyer, nullptr);
        testing::EconomyWorld::Strip(*buyer, c.coin);
        // AddItem places the item without charging for it or touching the store's stock. That is
        // why selling a 5011 given here lifts the stock from 99 to 100.
        for (int32_t id : c.bag) ASSERT_NE(buyer->ItemManager->AddItem(id), nullptr);
        buyer->IsAI = c.robot;
        // Find returns the live catalogue entry, so the write takes effect at once. A null would
        // crash here, so the ids must exist in the catalogue.
        for (const auto& [id, n] : c.stock) fresh.Shop().Find(id)->ShopInventory = n;
        // True means that the record was handled, not that the trade went through: refused
        // purchases and empty slots return true as well.
        for (const SpecialParam& op : c.ops) EXPECT_TRUE(DoEconomyHandle(op, *buyer));
        EXPECT_EQ(buyer->ItemManager->ItemIds(), Ids(c.bagAfter));
        EXPECT_EQ(buyer->MyCurrency->Coin(), c.coinAfter);
        for (const auto& [id, n] : c.stockAfter) EXPECT_EQ(fresh.Shop().Find(id)->ShopInventory, n) << id;
        if (c.message) {
            // Fatal, because back() on an empty list is undefined.
            ASSERT_FALSE(fresh.messages.empty());
            EXPECT_EQ(fresh.messages.back().first, *c.message);
            EXPECT_EQ(fresh.messages.back().second, buyer->GetRoleIndex());
        } else {
            // Some refusals are silent too: a blocked sail, an empty slot and an unknown item
            // change nothing and send no message.
            EXPECT_TRUE(fresh.messages.empty());
        }
    }
}

// The quote by player id and the quote by role must agree, and the purchase must charge the same
// amount.
TEST_F(ShopTest, TheQuotedPriceIsThePurchasePriceAndNeverBelowZero) {
    Give({5001, 5008, 5002}, 5000);
    EXPECT_EQ(eco.Shop().GetEquipPrice(5019, 16), FInt(2750 - 300 - 250 - 350));
    EXPECT_EQ(eco.Shop().GetEquipPrice(5019, *hero), FInt(1850));
    // Parts worth more than the item: the buyer pays nothing and gains nothing.
    eco.Shop().Find(5011)->Price = FInt(100);
    // The owned parts are worth 300 + 250 = 550 against a price of 100, so the price stops at 0
    // instead of -450. Both parts are still used up and the 40 coins stay.
    Give({5001, 5008}, 40);
    EXPECT_EQ(eco.Shop().GetEquipPrice(5011, 16), FInt::Zero);
    eco.Shop().BuyItem(5011, 16);
    EXPECT_EQ(hero->ItemManager->ItemIds(), Ids({5011}));
    EXPECT_EQ(hero->MyCurrency->Coin(), 40);
    // The purse never takes a negative amount either.
    EXPECT_FALSE(hero->MyCurrency->SubtractCoin(-5));
    EXPECT_EQ(hero->MyCurrency->Coin(), 40);
    // Spending the exact balance is allowed; one coin more is refused and the purse stays at 0.
    EXPECT_TRUE(hero->MyCurrency->SubtractCoin(40));
    EXPECT_EQ(hero->MyCurrency->Coin(), 0);
    EXPECT_FALSE(hero->MyCurrency->SubtractCoin(1));
}

// True means the item is blocked. With 5015 (level 2) held, the lower 5005 and 5015 itself are
// blocked, while the higher 5021 and the unrelated 5011 stay open. A null item is never blocked.
TEST_F(ShopTest, TheUniquenessRuleForTheHudReadsTheLocalPlayersBag) {
    Give({5015}, 0);
    EXPECT_TRUE(eco.Shop().HasOnlyOneItem(eco.Shop().Find(5005)));
    EXPECT_TRUE(eco.Shop().HasOnlyOneItem(eco.Shop().Find(5015)));
    EXPECT_FALSE(eco.Shop().HasOnlyOneItem(eco.Shop().Find(5021)));
    EXPECT_FALSE(eco.Shop().HasOnlyOneItem(eco.Shop().Find(5011)));
    EXPECT_FALSE(eco.Shop().HasOnlyOneItem(nullptr));
    const std::span<const int> parts = eco.Shop().GetPartID(5019);
    // Only the direct parts are listed, not the parts of 5011 and 5012. The span is copied to a
    // vector because std::span has no equality operator.
    EXPECT_EQ(std::vector<int>(parts.begin(), parts.end()), (std::vector<int>{5011, 5012}));
    EXPECT_TRUE(eco.Shop().GetPartID(4242).empty());
}

// A spawn's ship is the catalogue's first ship entry for its unit, none for a unit no ship names;
// a catalogue set up again answers from its new entries.
TEST_F(ShopTest, AUnitsShipIsItsFirstShipEntryInTheCatalogue) {
    // Works out the expected answer from the catalogue itself rather than from the shop's index.
    // try_emplace keeps the first ship of a unit and ignores later ones.
    const auto firstShips = [this] {
        std::map<int32_t, int32_t> first;
        for (const auto& item : eco.Shop().AllShopItem())
            if (item->ItemType == ItemType_Enum::Ship) first.try_emplace(item->RoleID, item->ItemID);
        return first;
    };
    const std::map<int32_t, int32_t> ships = firstShips();
    ASSERT_FALSE(ships.empty());
    for (const auto& item : eco.Shop().AllShopItem()) {
        const auto it = ships.find(item->RoleID);
        const std::optional<int32_t> expected =
            it != ships.end() ? std::optional<int32_t>(it->second) : std::nullopt;
        EXPECT_EQ(eco.Shop().ShipOf(item->RoleID), expected) << "unit " << item->RoleID;
    }
    EXPECT_EQ(eco.Shop().ShipOf(424242), std::nullopt);

    // The first ship entry moved to another unit, and the catalogue set up again.
    const int32_t moved = ships.begin()->second;
    // The row belongs to the shared table and not to this world, so the change would reach later
    // tests if it were not undone below.
    auto* row = const_cast<ItemBaseConfig*>(ItemBaseConfigManager::Instance().GetItem(moved));
    ASSERT_NE(row, nullptr);
    const int32_t unit = row->TB_RoleID;
    row->TB_RoleID = 424242;
    eco.Shop().Init();
    EXPECT_EQ(eco.Shop().ShipOf(424242), std::optional<int32_t>(moved));
    // Asked again after the new Init, because another ship may name the old unit and then becomes
    // its first; otherwise the answer is none.
    EXPECT_EQ(eco.Shop().ShipOf(unit), firstShips().count(unit) != 0
                                           ? std::optional<int32_t>(firstShips().at(unit))
                                           : std::nullopt);
    // The checks since the change are EXPECTs, which do not leave the test, so this restoring step
    // is reached even when one fails.
    row->TB_RoleID = unit;
    eco.Shop().Init();
    EXPECT_EQ(eco.Shop().ShipOf(unit), std::optional<int32_t>(moved));
}

// The sale share of the current ship is 60 % of 1000, so 5027 at the same level costs 1200 - 600 =
// 600. A higher level takes off the full 1000 and costs 200. A lower level or the ship already
// held is quoted at 0, yet buying it is refused, so a quote of 0 does not mean free.
TEST(ShopRulesTest, AShipIsTradedInForTheCurrentOneAtItsValue) {
    testing::LogCapture log;
    // The arguments of one ship change as the hook received them.
    struct Noted {
        int32_t role = 0;
        std::string model;
        int32_t ship = 0;
        int32_t unit = 0;
        bool immediately = false;
    };
    // Current ship 5026 priced 1000; the ship bought, 5027, priced 1200; the sale share is 60 %.
    struct Case {
        const char* name;
        int32_t ship;
        int32_t level;  // of the ship bought; the current one is level 1
        int32_t price;  // quoted
        bool bought;
    };
    const Case cases[] = {
        {"same level: less the sale share of the current ship", 5027, 1, 600, true},
        {"higher level: less the whole current ship", 5027, 2, 200, true},
        {"lower level: refused, not a free ship change", 5027, 0, 0, false},
        {"the current ship: refused", 5026, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::EconomyWorld fresh;
        std::vector<Noted> notes;
        // Installed after the world is built and before the purchase: without this hook a ship is
        // not sold.
        EconomyHooks::Current().NoteChangeShip = [&](WarRole& r, const std::string& model, int32_t ship,
                                                     int32_t unit, bool now) {
            notes.push_back({r.GetRoleIndex(), model, ship, unit, now});
        };
        WarRole* buyer = fresh.Hero(16);
        ASSERT_NE(buyer, nullptr);
        buyer->MyCurrency->SetCoin(5000);
        ShopManager& shop = fresh.Shop();
        shop.Find(5026)->Price = FInt(1000);
        shop.Find(5027)->Price = FInt(1200);
        // Changes the bought entry only. In the last row that entry is the current ship itself,
        // which keeps level 1.
        shop.Find(c.ship)->ItemLevel = c.level;
        EXPECT_EQ(shop.GetShipPrice(c.ship, 16), FInt(c.price));
        EXPECT_TRUE(DoEconomyHandle(Op(HandleEnum::BuyShip, c.ship), *buyer));
        if (!c.bought) {
            // A refusal must leave no trace: no ship change, no payment and no stock moved on
            // either ship.
            EXPECT_TRUE(notes.empty());
            EXPECT_EQ(buyer->MyCurrency->Coin(), 5000);
            EXPECT_EQ(shop.Find(5026)->ShopInventory, 99);
            EXPECT_EQ(shop.Find(5027)->ShopInventory, 99);
            continue;
        }
        EXPECT_EQ(buyer->MyCurrency->Coin(), 5000 - c.price);
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].role, buyer->GetRoleIndex());
        EXPECT_EQ(notes[0].model, "1002");
        EXPECT_EQ(notes[0].ship, 5027);
        EXPECT_EQ(notes[0].unit, 1002);
        EXPECT_TRUE(notes[0].immediately);
        // The traded-in ship goes back to the store.
        EXPECT_EQ(shop.Find(5026)->ShopInventory, 100);
        EXPECT_EQ(shop.Find(5027)->ShopInventory, 98);
    }
}

// The entries' stock is kept as one run of the hash under a count of its writes: each trade that
// moves a stock moves the count, so the hash after it is the one the stock gives, never the kept one.
TEST_F(ShopTest, EveryTradeThatMovesTheStockReachesTheHash) {
    // Enough for all the trades below, so that none is refused for lack of gold and leaves the
    // stock unmoved.
    hero->MyCurrency->SetCoin(20000);
    // Does nothing, but has to be set for BuyShip to go through.
    EconomyHooks::Current().NoteChangeShip = [](WarRole&, const std::string&, int32_t, int32_t, bool) {};
    ShopManager& shop = eco.Shop();
    // Hashes the shop alone, so a changed purse or bag cannot hide a stock write that was missed.
    const auto hash = [&](StateHasher& h) { shop.Hash(h); };
    // In order, each on what the one before left.
    struct Case {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"an item bought", [&] { EXPECT_TRUE(DoEconomyHandle(Op(HandleEnum::BuyItem, 5008), *hero)); }},
        {"an item sold", [&] { EXPECT_TRUE(DoEconomyHandle(Op(HandleEnum::SellItem, 0), *hero)); }},
        {"a ship bought", [&] { shop.BuyShip(5027, 16); }},
        {"a ship traded in for another", [&] { shop.BuyShip(5028, 16); }},
        {"the catalogue read again", [&] { shop.Init(); }},
    };
    for (const Case& c : cases) {
        // Stops at the first fatal failure, since the later trades depend on the earlier ones.
        ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, hash, c.write));
    }
    // The hooks are shared state, so this one is cleared instead of being left to whatever runs
    // next.
    EconomyHooks::Current().NoteChangeShip = nullptr;
}

TEST_F(ShopTest, AShipPurchaseIsRefusedForAnItemThatIsNoShipAndWithoutAShipChange) {
    hero->MyCurrency->SetCoin(5000);
    int noted = 0;
    EconomyHooks::Current().NoteChangeShip = [&](WarRole&, const std::string&, int32_t, int32_t, bool) { ++noted; };
    // The hero is not stripped in this test, so the bag is compared with its own earlier state and
    // not with an empty one.
    const std::vector<int32_t> before = hero->ItemManager->ItemIds();
    eco.Shop().BuyShip(5011, 16);
    EXPECT_EQ(noted, 0);
    EXPECT_EQ(hero->MyCurrency->Coin(), 5000);
    EXPECT_EQ(eco.Shop().Find(5011)->ShopInventory, 99);
    EXPECT_EQ(hero->ItemManager->ItemIds(), before);
    // Sold out: the warning and the message.
    eco.Shop().Find(5027)->ShopInventory = 0;
    eco.Shop().BuyShip(5027, 16);
    EXPECT_TRUE(log.Has(LogType::Warning, "库存不够，购买失败"));
    EXPECT_EQ(eco.messages.back().first, ShopManager::kSoldOut);
    // Without a ship change to note, nothing is taken.
    EconomyHooks::Current().NoteChangeShip = nullptr;
    // Uses 5028 because 5027 is sold out by now; the refusal can then come only from the missing
    // hook and not from the stock.
    eco.Shop().BuyShip(5028, 16);
    EXPECT_EQ(hero->MyCurrency->Coin(), 5000);
    EXPECT_EQ(eco.Shop().Find(5028)->ShopInventory, 99);
}

// Runs the same records twice in separate worlds and compares the combined hash and both bags.
TEST(ShopRulesTest, TwoBattlesApplyingTheSamePurchasesEndAlike) {
    testing::LogCapture log;
    const auto run = [] {
        testing::EconomyWorld fresh;
        WarRole* a = fresh.Hero(16);
        WarRole* b = fresh.Hero(18);
        a->MyCurrency->SetCoin(3000);
        b->MyCurrency->SetCoin(3000);
        fresh.Shop().Find(5011)->ShopInventory = 1;
        const SpecialParam ops[] = {Op(HandleEnum::BuyItem, 5008), Op(HandleEnum::BuyItem, 5011),
                                    Op(HandleEnum::SellItem, 0), Op(HandleEnum::BuyItem, 5012)};
        // Each record goes to a first and then to b, so with a single 5011 in stock a gets it and
        // b is refused. The order of the two calls decides the result.
        for (const SpecialParam& op : ops) {
            DoEconomyHandle(op, *a);
            DoEconomyHandle(op, *b);
        }
        StateHasher h;
        a->Hash(h);
        b->Hash(h);
        fresh.Shop().Hash(h);
        return std::make_tuple(h.Value(), a->ItemManager->ItemIds(), b->ItemManager->ItemIds());
    };
    const auto first = run();
    const auto second = run();
    EXPECT_EQ(first, second);
    // The first buyer took the last 5011 (and sold it back); the second could not buy it.
    EXPECT_EQ(std::get<1>(first), Ids({5012}));
    // Slots are not closed up after a trade: b's 5008 stays at index 2 behind an empty slot.
    EXPECT_EQ(std::get<2>(first), Ids({5012, 0, 5008}));
}

}  // namespace
}  // namespace naval
