#include "battle/economy/RecommendLogic.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/common/HandleClass.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "battle/economy/RecommendInfoManager.h"
#include "battle/economy/RoleShopping.h"
#include "battle/economy/testing/EconomyWorld.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using Candidates = std::vector<CurrentPrice>;

class RecommendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Player 17 is not the local player: its runs never touch the HUD.
        hero = eco.Hero(17);
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(hero->recommendLogic, nullptr);
    }
    RecommendLogic& Advice() { return *hero->recommendLogic; }
    void Give(const std::vector<int32_t>& bag, int32_t coin) {
        testing::EconomyWorld::Strip(*hero, coin);
        for (int32_t id : bag) ASSERT_NE(hero->ItemManager->AddItem(id), nullptr) << id;
    }

    testing::LogCapture log;
    testing::EconomyWorld eco;
    WarRole* hero = nullptr;
};

TEST_F(RecommendTest, AHeroStartsWithTheFirstBuildOfItsUnitAndWarLevel) {
    // The robots' build of the gunboat trades up to the sea man's ship (5027) after the second gun.
    EXPECT_EQ(Advice().m_nList, (std::vector<int>{5001, 5016, 5007, 5022, 5027, 5005, 5015, 5024}));
    EXPECT_EQ(Advice().m_SelfRoleId, 1001);
    EXPECT_EQ(Advice().m_SchemeID, 1);
    ASSERT_EQ(Advice().m_TJTreeList.size(), 8u);
    // 5022 = 5016 (= 5001 + 5002) + 5008: the whole tree is built at once.
    const ForkTreeNode& root = *Advice().m_TJTreeList[3];
    ASSERT_EQ(root.m_ChildList.size(), 2u);
    EXPECT_EQ(root.m_ChildList[0]->content, 5016);
    EXPECT_EQ(root.m_ChildList[0]->m_ChildList.size(), 2u);
    EXPECT_EQ(root.m_ChildList[0]->m_father, &root);
}

TEST_F(RecommendTest, TheWalkProposesWhatIsStillNeededAndAffordableInPreOrder) {
    struct Case {
        const char* name;
        std::vector<int> build;
        std::vector<int32_t> bag;
        int32_t coin;
        Candidates candidates;  // in the order found
    };
    const Case cases[] = {
        // 5011 (950) = 5001 (300) + 5008 (250).
        {"an owned part lowers the item and is not proposed",
         {5011},
         {5001},
         5000,
         {{5011, 650}, {5008, 250}}},
        {"only what the purse covers", {5011}, {5001}, 300, {{5008, 250}}},
        // 5019 (2750) = 5011 + 5012 (1000) = 5002 (350) + 5006 (200).
        {"three levels",
         {5019},
         {5001, 5006},
         5000,
         {{5019, 2250}, {5011, 650}, {5008, 250}, {5012, 800}, {5002, 350}}},
        {"only the first two open targets feed", {5001, 5002, 5003}, {}, 5000, {{5001, 300}, {5002, 350}}},
        {"an owned target counts as bought and the next ones feed",
         {5001, 5002, 5003},
         {5001},
         5000,
         {{5002, 350}, {5003, 300}}},
        {"an id without a row is an open target proposing nothing",
         {4242, 5002, 5003},
         {},
         5000,
         {{5002, 350}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Give(c.bag, c.coin);
        ASSERT_TRUE(Advice().SetRecommend(c.build));
        Advice().Logic();
        EXPECT_EQ(Advice().m_nRlist, c.candidates);
    }
}

TEST_F(RecommendTest, ABoughtBuildIsDoneAndProposesNothingMore) {
    Give({5011}, 5000);
    ASSERT_TRUE(Advice().SetRecommend({5011}));
    Advice().Logic();
    EXPECT_TRUE(Advice().m_nRlist.empty());
    EXPECT_TRUE(Advice().m_TJTreeList.empty());
    EXPECT_TRUE(log.Has(LogType::Error, "推荐表推荐完毕！"));
    Advice().Logic();
    EXPECT_TRUE(Advice().m_nRlist.empty());
}

TEST_F(RecommendTest, ABoughtTargetStaysBoughtAfterItIsSoldAndOnlyItselfComesBack) {
    Give({5011, 5003}, 5000);
    ASSERT_TRUE(Advice().SetRecommend({5011, 5013}));
    Advice().Logic();
    EXPECT_TRUE(Advice().m_TJTreeList[0]->bBuyed);
    EXPECT_TRUE(Advice().m_TJTreeList[0]->m_ChildList.empty());
    hero->ItemManager->SellItem(0);
    Advice().Logic();
    EXPECT_EQ(Advice().m_nRlist, (Candidates{{5011, 950}, {5013, 700}, {5003, 300}}));
}

TEST_F(RecommendTest, AFullBagSkipsAllButShipTargets) {
    Give({5004, 5004, 5004, 5004, 5004, 5004}, 5000);
    ASSERT_TRUE(Advice().SetRecommend({5011, 5027}));
    Advice().Logic();
    // The current ship 5026 (900) traded in at 60 % for 5027 (1000).
    EXPECT_EQ(Advice().m_nRlist, (Candidates{{5027, 1000 - 540}}));
    EXPECT_EQ(Advice().Olditems, (std::array<CurrentPrice, 2>{CurrentPrice{-1, 0}, CurrentPrice{-1, 0}}));
}

TEST_F(RecommendTest, AShipTargetOfTheHerosOwnUnitIsBought) {
    Give({}, 5000);
    // Ship 5026 turns its owner into unit 1001, this hero's unit.
    ASSERT_TRUE(Advice().SetRecommend({5026, 5001}));
    Advice().Logic();
    EXPECT_TRUE(Advice().m_TJTreeList[0]->bBuyed);
    EXPECT_EQ(Advice().m_nRlist, (Candidates{{5001, 300}}));
}

TEST_F(RecommendTest, AReservedItemOwnedOnceCountsAsBoughtOnlyWithASecondCopy) {
    Give({5001}, 5000);
    Advice().SetYYItme(5001, true);
    EXPECT_EQ(Advice().NowHYYCout, 1);
    EXPECT_TRUE(Advice().bYY);
    EXPECT_EQ(Advice().m_nRlist, (Candidates{{5001, 300}}));
    ASSERT_NE(hero->ItemManager->AddItem(5001), nullptr);
    Advice().Logic();
    // Done: the reservation is over and the next run walks the build again.
    EXPECT_TRUE(Advice().m_YYTreeList.empty());
    EXPECT_EQ(Advice().NowHYYCout, 0);
    Advice().Logic();
    EXPECT_FALSE(Advice().bYY);
    // Released: the build again.
    Advice().SetYYItme(5002, true);
    Advice().SetYYItme(5002, false);
    EXPECT_FALSE(Advice().bYY);
}

TEST_F(RecommendTest, TheRobotsChoiceDropsTheCurrentShipAndLowerShipsAndTakesTheDearest) {
    hero->CurrentShipID = 5028;
    struct Case {
        bool includeShip;
        Candidates found;
        Candidates chosen;
    };
    const Case cases[] = {
        {true, {{5026, 800}, {5003, 300}}, {{5003, 300}}},
        {true, {{5003, 300}, {5028, 0}, {5029, 700}, {5012, 700}}, {{5029, 700}, {5012, 700}, {5003, 300}}},
        {false, {{5003, 300}, {5029, 700}, {5012, 700}}, {{5012, 700}, {5003, 300}}},
    };
    for (const Case& c : cases) {
        Advice().m_nRlist = c.found;
        EXPECT_EQ(Advice().GetFirstRecommendId(c.includeShip), c.chosen);
    }
}

TEST_F(RecommendTest, TheDisplaySlotsTakeTheTwoDearestDistinctItems) {
    std::array<CurrentPrice, 2> slots{};
    Advice().m_nRlist = {{5001, 300}, {5001, 300}};
    Advice().GetTwoRecommendId(slots, false);
    EXPECT_EQ(slots, (std::array<CurrentPrice, 2>{CurrentPrice{5001, 300}, CurrentPrice{-1, 0}}));
    Advice().m_nRlist = {{5001, 300}, {5012, 800}, {5002, 350}};
    Advice().GetTwoRecommendId(slots, false);
    EXPECT_EQ(slots, (std::array<CurrentPrice, 2>{CurrentPrice{5012, 800}, CurrentPrice{5002, 350}}));
    Advice().GetTwoRecommendId(slots, true);
    EXPECT_EQ(slots[1], (CurrentPrice{-1, 0}));
    Advice().m_nRlist.clear();
    Advice().GetTwoRecommendId(slots, false);
    EXPECT_EQ(slots, (std::array<CurrentPrice, 2>{CurrentPrice{-1, 0}, CurrentPrice{-1, 0}}));
    // A price change alone is no change for the HUD.
    std::array<CurrentPrice, 2> shown{CurrentPrice{5012, 800}, CurrentPrice{5002, 350}};
    EXPECT_FALSE(RecommendLogic::BChangeUI({CurrentPrice{5012, 500}, CurrentPrice{5002, 350}}, shown));
    EXPECT_TRUE(RecommendLogic::BChangeUI({CurrentPrice{5002, 350}, CurrentPrice{-1, 0}}, shown));
    EXPECT_EQ(shown[0], (CurrentPrice{5002, 350}));
}

TEST_F(RecommendTest, TheLocalHeroFightingAwayFromItsRegionSeesNoRecommendation) {
    WarRole* local = eco.Hero(16);
    ASSERT_NE(local, nullptr);
    bool inOwnRegion = false;
    std::vector<std::array<CurrentPrice, 2>> shown;
    EconomyHooks::Current().InOwnRegion = [&](const WarRole&) { return inOwnRegion; };
    EconomyHooks::Current().SetRecommendlistSignal = [&](const std::array<CurrentPrice, 2>& s) {
        shown.push_back(s);
    };
    RecommendMgr& mgr = RecommendMgr::GetInstance();
    mgr.SetSchemeID(local, 1001, 1);
    testing::EconomyWorld::Strip(*local, 5000);
    local->GetUnit()->SetBattleState();
    mgr.Logic();
    EXPECT_EQ(mgr.recommendLogic.Olditems[0].nItemId, -1);
    inOwnRegion = true;
    mgr.Logic();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back()[0], (CurrentPrice{5016, 1150}));
    EXPECT_EQ(shown.back()[1], (CurrentPrice{5002, 350}));
}

TEST_F(RecommendTest, APartThatIsAlsoAnAncestorIsLeftOutOfTheTree) {
    // A table where 5001 would be made of 5011, itself made of 5001.
    static constexpr int kParts[] = {5011};
    eco.Shop().Find(5001)->PartEquip = kParts;
    const ForkTreeNode root(5011);
    ASSERT_EQ(root.m_ChildList.size(), 2u);
    EXPECT_TRUE(root.m_ChildList[0]->m_ChildList.empty());
    EXPECT_TRUE(log.Has(LogType::Error, "left out"));
}

TEST(RobotShoppingTest, ARobotBuysTheDearestProposalUntilNothingIsLeftThatItCanPay) {
    testing::LogCapture log;
    struct Case {
        const char* name;
        int32_t coin;
        std::vector<int32_t> bagAfter;
        int32_t coinAfter;
    };
    // Build [5019] from the start bag 5001 + 5006.
    const Case cases[] = {
        {"rich: the whole item at once", 5000, {5019}, 5000 - 2250},
        {"poorer: the dearest part, then nothing affordable", 1000, {5001, 5012}, 200},
        {"poor: the dearer part first, then the next that it can pay", 620, {5001, 5006, 5002, 5008}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::EconomyWorld fresh;
        WarRole* robot = fresh.Hero(17);
        ASSERT_NE(robot, nullptr);
        robot->IsAI = true;
        robot->MyCurrency->SetCoin(c.coin);
        ASSERT_TRUE(robot->recommendLogic->SetRecommend({5019}));
        TryBuyEquipment(*robot);
        std::vector<int32_t> ids = c.bagAfter;
        ids.resize(6, 0);
        EXPECT_EQ(robot->ItemManager->ItemIds(), ids);
        EXPECT_EQ(robot->MyCurrency->Coin(), c.coinAfter);
    }
}

TEST_F(RecommendTest, ARobotInBattleBuysNothingAndAFullBagStillBuysAShip) {
    int changes = 0;
    EconomyHooks::Current().NoteChangeShip = [&](WarRole& r, const std::string&, int32_t ship, int32_t,
                                                 bool) {
        r.CurrentShipID = ship;
        ++changes;
    };
    WarRole* other = eco.Hero(19);
    ASSERT_NE(other, nullptr);
    for (WarRole* robot : {hero, other}) {
        robot->IsAI = true;
        testing::EconomyWorld::Strip(*robot, 5000);
        for (int i = 0; i < 6; ++i) ASSERT_NE(robot->ItemManager->AddItem(5004), nullptr);
        ASSERT_TRUE(robot->recommendLogic->SetRecommend({5028, 5011}));
    }
    hero->GetUnit()->SetBattleState();
    EXPECT_EQ(TryBuyEquipment(*hero), 0);
    EXPECT_EQ(hero->MyCurrency->Coin(), 5000);
    // Out of battle: the ship (560 with the trade-in), then the bag is full for 5011.
    EXPECT_EQ(TryBuyEquipment(*other), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(other->MyCurrency->Coin(), 5000 - (1100 - 540));
    EXPECT_EQ(other->ItemManager->Count(5004), 6);
}

TEST_F(RecommendTest, TheLocalPlayersBuildsComeFromItsUnitAndWarLevelAndOneIsPickedInTheHud) {
    WarRole* local = eco.Hero(16);
    ASSERT_NE(local, nullptr);
    EconomySetUp::InitAfterHeroes();
    RecommendInfoManager& builds = *RecommendInfoManager::Instance();
    EXPECT_EQ(builds.CurrentRoleid, 1001);
    // Three builds on war level 1; the third is numbered 5, not 3.
    ASSERT_EQ(builds.RecommentItemDic.size(), 3u);
    EXPECT_EQ(builds.RecommentItemDic[1], (std::vector<int>{5003, 5013, 5020, 5004, 5017, 5023}));
    EXPECT_EQ(builds.RecommentContent.size(), 3u);
    RecommendMgr::GetInstance().SetSchemeID(local, 1001, 1);
    builds.SetRecommendInScene(5);
    EXPECT_EQ(RecommendMgr::GetInstance().recommendLogic.m_nList, builds.RecommentItemDic[2]);
    EXPECT_FALSE(log.Has(LogType::Error, RecommendInfoManager::kMissingRow));
    RecommendMgr::GetInstance().SetSchemeID(local, 1001, 1);
    builds.CurrentIndex = 1;
    builds.SetRecommendInScene();
    EXPECT_EQ(RecommendMgr::GetInstance().recommendLogic.m_nList, builds.RecommentItemDic[1]);
    // No such build: reported, the list stays.
    builds.CurrentIndex = 5;
    builds.SetRecommendInScene();
    EXPECT_TRUE(log.Has(LogType::Error, RecommendInfoManager::kMissingRow));
    EXPECT_EQ(RecommendMgr::GetInstance().recommendLogic.m_nList, builds.RecommentItemDic[1]);
    // A higher ship raises the ship level; a ship of the same level does not.
    builds.CurrentIndex = 0;
    builds.ChangeShip(5027);
    EXPECT_EQ(builds.CurrentShipLevel, 0);
    eco.Shop().Find(5027)->ItemLevel = 2;
    builds.ChangeShip(5027);
    EXPECT_EQ(builds.CurrentShipLevel, 2);
    EXPECT_EQ(RecommendMgr::GetInstance().recommendLogic.m_nList,
              (std::vector<int>{5001, 5016, 5007, 5022, 5005, 5015, 5024}));
}

TEST_F(RecommendTest, GoldFromAnInputRecordReachesThePurseExceptTheDeveloperMarker) {
    SpecialParam p;
    p.optType = 4;
    p.SpecialEnum = static_cast<uint16_t>(HandleEnum::AddCoin);
    const int32_t before = hero->MyCurrency->Coin();
    p.param1 = 250;
    EXPECT_TRUE(DoEconomyHandle(p, *hero));
    p.param1 = 5000;
    EXPECT_TRUE(DoEconomyHandle(p, *hero));
    EXPECT_EQ(hero->MyCurrency->Coin(), before + 250);
    p.SpecialEnum = static_cast<uint16_t>(HandleEnum::LearnSkill);
    EXPECT_FALSE(DoEconomyHandle(p, *hero));
}

// The advice is kept as a run of its role's hash: each of its writers moves the run's mark, so
// the hash after a write is the one its values give and never the kept one.
TEST_F(RecommendTest, EveryWriterOfTheAdviceReachesTheHash) {
    // The first root owned and nothing affordable: the first run finds no candidate.
    Give({5001}, 0);
    const auto hash = [&](StateHasher& h) { Advice().Hash(h); };
    std::array<CurrentPrice, 2> slots{};
    // In order, each on what the one before left.
    struct Case {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"a run that finds the first root bought", [&] { Advice().Logic(); }},
        {"the trees made again", [&] { Advice().CreatTree(); }},
        {"a ship found after a cheaper item",
         [&] {
             Advice().RecommendFunC(5003, 300);
             Advice().RecommendFunC(5026, 800);
         }},
        {"the display's order", [&] { Advice().GetTwoRecommendId(slots, false); }},
        {"the robot's choice", [&] { Advice().GetFirstRecommendId(false); }},
        {"a reservation", [&] { Advice().SetYYItme(5001, true); }},
        {"a reservation dropped", [&] { Advice().SetYYItme(5001, false); }},
        {"a new build", [&] { Advice().SetRecommend({5019}); }},
        {"a scheme without a build", [&] { Advice().SetSchemeID(hero, 1001, 99); }},
        {"released", [&] { Advice().Release(); }},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, hash, c.write));
    }
}

}  // namespace
}  // namespace naval
