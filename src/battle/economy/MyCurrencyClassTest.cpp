#include "battle/economy/MyCurrencyClass.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/attributes/AttributeModule.h"
#include "battle/economy/CurrencyManager.h"
#include "battle/economy/ExpManager.h"
#include "battle/economy/testing/EconomyWorld.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Steps the roles until `step` frames have run in all.
void StepTo(testing::EconomyWorld& eco, uint32_t step) {
    while (BattleSession::Current().StepCount < step) eco.world.Step();
}

TEST(SalaryTest, TheFirstBatchArrivesFiveSecondsAfterTheSalaryDelayThenEveryFiveSeconds) {
    testing::LogCapture log;
    testing::EconomyWorld eco;
    WarRole* hero = eco.Hero(16);
    ASSERT_NE(hero, nullptr);
    MyCurrencyClass& purse = *hero->MyCurrency;
    EXPECT_EQ(purse.Coin(), 600);
    EXPECT_EQ(purse.NormalSalary, FInt(3));
    EXPECT_EQ(purse.SalaryStartTime, FInt(30));
    // 900 steps reach the 30 s delay, the 901st starts the salary; then a tick every 30 steps,
    // and the fifth tick (step 1051, 35 s) pays 5 x 3.
    StepTo(eco, 900);
    EXPECT_FALSE(purse.SalaryStart);
    EXPECT_FALSE(CurrencyManager::Instance()->SalaryStart);
    StepTo(eco, 901);
    EXPECT_TRUE(purse.SalaryStart);
    EXPECT_TRUE(CurrencyManager::Instance()->SalaryStart);
    StepTo(eco, 1050);
    EXPECT_EQ(purse.Coin(), 600);
    EXPECT_EQ(purse.SamplingCoin_5s, 12);
    StepTo(eco, 1051);
    EXPECT_EQ(purse.Coin(), 615);
    EXPECT_EQ(purse.TimeCount, 0);
    // Capture-point gold waits for the next payout.
    purse.AddSamplingCoin_5s(7);
    StepTo(eco, 1200);
    EXPECT_EQ(purse.Coin(), 615);
    StepTo(eco, 1201);
    EXPECT_EQ(purse.Coin(), 615 + 15 + 7);
}

TEST(SalaryTest, APurseThatCollectsNothingKeepsCountingUntilSomeGoldArrives) {
    testing::LogCapture log;
    testing::EconomyWorld eco;
    WarRole* hero = eco.Hero(16);
    ASSERT_NE(hero, nullptr);
    MyCurrencyClass& purse = *hero->MyCurrency;
    purse.NormalSalary = FInt::Zero;
    purse.SalaryStartTime = FInt::Zero;
    purse.CurrentTime = FInt::Zero;
    // Step 1 starts it, then 7 ticks of 30 steps with nothing collected.
    for (int i = 0; i < 1 + 7 * 30; ++i) purse.Salary();
    EXPECT_EQ(purse.Coin(), 600);
    EXPECT_EQ(purse.TimeCount, 7);
    purse.AddSamplingCoin_5s(4);
    for (int i = 0; i < 30; ++i) purse.Salary();
    EXPECT_EQ(purse.Coin(), 604);
    EXPECT_EQ(purse.TimeCount, 0);
    // The payout step on its own.
    purse.AddSamplingCoin_5s(2);
    for (int i = 0; i < 4; ++i) purse.SamplingCoinLogic_5s();
    EXPECT_EQ(purse.Coin(), 604);
    purse.SamplingCoinLogic_5s();
    EXPECT_EQ(purse.Coin(), 606);
}

TEST(SalaryTest, TheTutorialHasItsOwnStartGoldAndSalaryAndOnlyHeroesHaveAPurse) {
    testing::LogCapture log;
    testing::EconomyWorld eco({16, 17}, {18, 19}, 2, 2);
    WarRole* hero = eco.Hero(16);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->MyCurrency->Coin(), 1000);
    EXPECT_EQ(hero->MyCurrency->NormalSalary, FInt(5));
    EXPECT_EQ(hero->MyCurrency->SalaryStartTime, FInt(10));
    WarRole* tower = eco.world.Create(100, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->MyCurrency, nullptr);
}

TEST(ExperienceTest, OneCallGainsOneLevelAtMostAndTheTopLevelTakesNoMore) {
    testing::LogCapture log;
    testing::EconomyWorld eco;
    WarRole* hero = eco.Hero(16);
    ASSERT_NE(hero, nullptr);
    MyExpClass& exp = *hero->MyExp;
    int added = 0;
    int levels = 0;
    exp.AddExpEvent.Add([&](int32_t v) { added += v; });
    const auto baseHp = [&] {
        return hero->Attrib()->GetAttribValue(AttribType::Base, AttributeTarget::HP, ValueType::Final);
    };
    // A listener hears each level after the role has taken it into its attributes.
    std::vector<FInt> hpHeard;
    exp.UpLevelEvent.Add([&] {
        ++levels;
        hpHeard.push_back(baseHp());
    });
    const FInt hpBefore = baseHp();
    // Thresholds 300, 600, 1100, ...: 1000 passes two of them but gains one level.
    exp.AddExp(1000);
    ASSERT_EQ(hpHeard.size(), 1u);
    EXPECT_EQ(hpHeard[0], baseHp());
    EXPECT_EQ(exp.Level, 2);
    EXPECT_EQ(exp.CurrentExp, 700);
    exp.AddExp(0);
    EXPECT_EQ(exp.Level, 3);
    EXPECT_EQ(exp.CurrentExp, 100);
    EXPECT_EQ(levels, 2);
    EXPECT_EQ(added, 1000);
    // The role's handler refreshed its level attributes.
    EXPECT_GT(hero->Attrib()->GetAttribValue(AttribType::Base, AttributeTarget::HP, ValueType::Final), hpBefore);
    EXPECT_EQ(hero->Level(), 3);
    ASSERT_EQ(hpHeard.size(), 2u);
    EXPECT_EQ(hpHeard[1], baseHp());
    exp.AddExp(-150);
    EXPECT_EQ(exp.CurrentExp, -50);
    exp.Level = ExpManager::Instance()->MaxLevel;
    exp.AddExp(50);
    EXPECT_EQ(exp.CurrentExp, -50);
    EXPECT_EQ(added, 1000 - 150 + 50);
    exp.UpLevel();
    EXPECT_EQ(exp.Level, 15);
    EXPECT_EQ(levels, 2);
}

TEST(ExperienceTest, ABuildingGainsALevelEachTimeItsTimerPasses) {
    testing::LogCapture log;
    testing::EconomyWorld eco;
    WarRole* tower = eco.world.Create(100, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    ASSERT_NE(tower, nullptr);
    ASSERT_TRUE(tower->AutoUpLevel);
    EXPECT_EQ(tower->Level(), 1);
    // 90000 ms: the first step whose combat time exceeds it.
    Global::CombatTime = 90000;
    tower->UpLevelTimeLogic();
    EXPECT_EQ(tower->Level(), 1);
    Global::CombatTime = 90001;
    tower->UpLevelTimeLogic();
    EXPECT_EQ(tower->Level(), 2);
    tower->UpLevelTimeLogic();
    EXPECT_EQ(tower->Level(), 2);
}

}  // namespace
}  // namespace naval
