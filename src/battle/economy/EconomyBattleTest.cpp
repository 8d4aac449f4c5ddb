// A battle of heroes that shop: robots buy by their advice on their AI steps,
// the human player buys and sells through input records, kills pay out, and
// the whole state is hashed every frame. Two runs in one process must agree
// frame by frame.

#include <gtest/gtest.h>

#include <vector>

#include "battle/actions/units/UnitServices.h"
#include "battle/common/HandleClass.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/RoleShopping.h"
#include "battle/economy/testing/EconomyWorld.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

struct ShopRun {
    std::vector<uint64_t> hashes;
    std::vector<std::vector<int32_t>> bags;
    std::vector<int32_t> coins;
};

ShopRun Battle(uint32_t frames) {
    // Player 16 and two robots against three robots.
    testing::EconomyWorld eco({16}, {}, 3);
    EconomyHooks::Current().NoteChangeShip = [](WarRole& r, const std::string&, int32_t ship, int32_t, bool) {
        r.CurrentShipID = ship;
    };
    std::vector<WarRole*> heroes;
    const int32_t units[] = {1001, 1002, 1003};
    int n = 0;
    for (const auto* team : {&eco.room.TeamMemberInfoList1(), &eco.room.TeamMemberInfoList2()}) {
        for (const TeaMemberInfo& m : *team) {
            WarRole* r = eco.Hero(m.PlayerId, units[n % 3], {FInt(3 * n), FInt(n % 2)});
            EXPECT_NE(r, nullptr);
            heroes.push_back(r);
            ++n;
        }
    }
    EconomySetUp::InitAfterHeroes();
    ShopRun out;
    WarRole* human = heroes.front();
    for (uint32_t f = 0; f < frames; ++f) {
        // The human's records: a purchase, a sale, another purchase.
        SpecialParam p;
        p.optType = 4;
        if (f == 40 || f == 200) {
            p.SpecialEnum = static_cast<uint16_t>(HandleEnum::BuyItem);
            p.param1 = f == 40 ? 5008 : 5002;
            DoEconomyHandle(p, *human);
        } else if (f == 120) {
            p.SpecialEnum = static_cast<uint16_t>(HandleEnum::SellItem);
            p.param1 = 1;
            DoEconomyHandle(p, *human);
        }
        // Robots shop on their AI slot.
        for (WarRole* r : heroes)
            if (r->IsAI && (f + static_cast<uint32_t>(r->GetRoleIndex())) % 10 == 0) TryBuyEquipment(*r);
        // A kill now and then.
        if (f % 150 == 75) {
            WarRole* killer = heroes[(f / 150) % heroes.size()];
            WarRole* dead = heroes[(f / 150 + 3) % heroes.size()];
            UnitServices::Current().KillEvent(killer, {}, dead);
            UnitServices::Current().AddCoinToTeamPlayer(killer, {}, dead);
            UnitServices::Current().AddExpToTeamPlayer(killer, dead);
        }
        eco.world.Step();
        StateHasher h;
        BattleSession::Current().Hash(h);
        WarRoleMgr::GetInstance().Hash(h);
        EconomySetUp::Hash(h);
        out.hashes.push_back(h.Value());
    }
    for (WarRole* r : heroes) {
        out.bags.push_back(r->ItemManager->ItemIds());
        out.coins.push_back(r->MyCurrency->Coin());
    }
    return out;
}

TEST(EconomyBattleTest, RobotsAndAPlayerShopAlikeInTwoRunsFrameByFrame) {
    testing::LogCapture log;
    const ShopRun a = Battle(1500);
    const ShopRun b = Battle(1500);
    ASSERT_EQ(a.hashes.size(), b.hashes.size());
    for (size_t f = 0; f < a.hashes.size(); ++f) ASSERT_EQ(a.hashes[f], b.hashes[f]) << "frame " << f;
    EXPECT_EQ(a.bags, b.bags);
    EXPECT_EQ(a.coins, b.coins);
    // The robots did shop: each bag moved on from the start items 5001 and 5006.
    const std::vector<int32_t> start{5001, 5006, 0, 0, 0, 0};
    for (size_t i = 1; i < a.bags.size(); ++i) EXPECT_NE(a.bags[i], start) << "hero " << i;
}

}  // namespace
}  // namespace naval
