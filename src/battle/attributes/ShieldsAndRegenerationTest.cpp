// Shields, the timed regenerations, the natural regeneration and the
// fountain, on the combat clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "battle/actions/hits/testing/HitTestSupport.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/AdsorbModule.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/ReplyAttribute.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using AT = AttributeTarget;

// ---- Shields -------------------------------------------------------------------------------

TEST(AdsorbModuleTest, ShieldsSoakUpDamageOldestFirstAndLeaveWhenUsedUp) {
    // amountsAfter lists every shield of the row in input order, also those that have left the
    // module, while listedAfter counts only the ones the module still holds.
    struct Row {
        const char* name;
        std::vector<std::pair<int, bool>> shields;  // amount, triggered
        int damage;
        int damageLeft;
        std::vector<int> amountsAfter;
        size_t listedAfter;
    };
    // In the first row 120 damage meets shields of 100 and 50: the first gives its 100 and ends,
    // the remaining 20 come off the second, which keeps 30 and stays listed. In the last row a
    // shield of 0 absorbs nothing, yet it remains listed, because only a shield that a hit uses up
    // is ended by it.
    const Row rows[] = {
        {"the first ends, the second keeps the rest", {{100, true}, {50, true}}, 120, 0, {0, 30}, 1},
        {"an exact match ends the shield", {{80, true}}, 80, 0, {0}, 0},
        {"an untriggered shield is passed over and stays listed",
         {{100, false}, {50, true}},
         70,
         20,
         {100, 0},
         1},
        {"no shield at all", {}, 70, 70, {}, 0},
        {"empty shields change nothing", {{0, true}}, 70, 70, {0}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AdsorbModule module(nullptr);
        // The module is handed plain pointers, so this vector has to keep the shields alive until
        // the checks are done. Holding them by unique_ptr keeps their addresses fixed while the
        // vector grows.
        std::vector<std::unique_ptr<testing::FakeShield>> shields;
        for (const auto& [amount, triggered] : row.shields) {
            shields.push_back(std::make_unique<testing::FakeShield>(amount, triggered));
            module.AddAdsorbAllValue(shields.back().get());
        }
        // ProcessAdsorbAll changes its argument in place: what goes in is the full damage, what
        // comes out is the part no shield absorbed.
        FInt damage = FInt(row.damage);
        module.ProcessAdsorbAll(damage);
        EXPECT_EQ(damage, FInt(row.damageLeft));
        std::vector<int> after;
        for (const auto& s : shields) after.push_back(s->value.ToInt());
        EXPECT_EQ(after, row.amountsAfter);
        EXPECT_EQ(module.ShieldCount(), row.listedAfter);
    }
}

TEST(AdsorbModuleTest, AShieldIsListedOnceAndNeverReadAfterItEnded) {
    AdsorbModule module(nullptr);
    testing::FakeShield a(60), b(40);
    // A shield registered again on every application is listed once.
    for (int i = 0; i < 3; ++i) module.AddAdsorbAllValue(&a);
    module.AddAdsorbAllValue(&b);
    // 60 + 40. Had the three registrations of a each counted, the sum would be 220.
    EXPECT_EQ(module.AdsorbAllDamageValue(), FInt(100));
    // 70 takes all 60 of a and 10 of b, which leaves b with 30.
    FInt damage = FInt(70);
    module.ProcessAdsorbAll(damage);
    EXPECT_EQ(a.stops, 1);
    // The used-up item is taken by another buff (items are reused): this unit's shields do not count it.
    a.trigger = true;
    a.value = FInt(500);
    // The sum would be 530 if the module still held a, since a is now triggered again with 500.
    EXPECT_EQ(module.AdsorbAllDamageValue(), FInt(30));
    // A shield whose buff ended otherwise leaves through RemoveAdsorb, also while the list is walked.
    struct Remover : testing::FakeShield {
        // Holds 10 points and takes another shield off the same module at the moment it is ended,
        // which happens inside the module's own walk.
        Remover(AdsorbModule& m, IAdsorbShield* other) : FakeShield(10), module(m), victim(other) {}
        void ToStopBuff(bool noDestroy) override {
            FakeShield::ToStopBuff(noDestroy);
            module.RemoveAdsorb(victim);
        }
        AdsorbModule& module;
        IAdsorbShield* victim;
    };
    AdsorbModule walked(nullptr);
    testing::FakeShield later(25);
    Remover first(walked, &later);
    walked.AddAdsorbAllValue(&first);
    walked.AddAdsorbAllValue(&later);
    FInt big = FInt(100);
    walked.ProcessAdsorbAll(big);
    // Only the 10 points of the first shield were absorbed. The second was removed before the walk
    // reached it, so its 25 neither reduce the damage nor are used up.
    EXPECT_EQ(big, FInt(90));
    EXPECT_EQ(later.value, FInt(25));
    // Both are gone by different ways: the first because it was used up, the second through
    // RemoveAdsorb.
    EXPECT_EQ(walked.ShieldCount(), 0u);
}

// ---- Regeneration ---------------------------------------------------------------------------

class RegenerationTest : public ::testing::Test {
  protected:
    const AttributeInfo* Cur() { return iron.unit->CurrentAttrib(); }
    FInt Live(AT at) { return Cur()->GetFinalValue(at); }
    FInt Max(AT at) { return iron.attrib->Layer(AttribType::Max)->GetFinalValue(at); }
    // The regenerations read this one global clock, so a test moves time by writing it. Nothing
    // steps until a process call or LogicUpdate follows.
    void At(int ms) { Global::CombatTime = ms; }

    // The members below depend on their order: iron refers to a role made by world, and reply to a
    // part of iron, so each has to be declared after the one it comes from.
    testing::LogCapture log;
    testing::UnitWorld world{7};
    testing::FakeUnitRole& iron = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
    ReplyAttribute& reply = iron.attrib->Reply();
};

TEST_F(RegenerationTest, ATimedRegenerationStepsAtItsIntervalUntilItsDurationEnds) {
    testing::SetLive(*iron.unit, AT::HP, FInt(1000));
    At(0);
    int32_t index = -1;
    // The interval of 100.5 ms is cut to 100 whole milliseconds. Rounded up to 101, the step
    // expected at exactly 100 ms would come late.
    iron.attrib->ReplyAttrib(AT::HP, FInt(100) + FInt::Half, FInt::Zero, FInt(10), 300, index, true);
    EXPECT_EQ(index, 0);
    // Steps fall at 0, 100 and 200 ms, three times 10 health. The pass at 300 ms reaches the
    // duration and ends the entry without a fourth step, so health stays at 1030.
    const std::pair<int, int> timeline[] = {{0, 1010},   {50, 1010},  {100, 1020},
                                            {199, 1020}, {200, 1030}, {300, 1030}};
    for (const auto& [ms, hp] : timeline) {
        At(ms);
        reply.ProcessReply();
        EXPECT_EQ(Live(AT::HP), FInt(hp)) << ms << " ms";
    }
    // A finished entry stays in the list with Use false, which is why index 0 can still be read
    // here and is handed out again by the next start.
    EXPECT_FALSE(reply.Items()[0].Use);
    // Percents of the maximum: 1% of 1500 each step, no end.
    testing::SetLive(*iron.unit, AT::HP, FInt(1000));
    iron.attrib->ReplyAttrib(AT::HP, FInt(100), FInt(1), FInt::Zero, 0, index, true);
    EXPECT_EQ(index, 0);  // the free slot is taken again
    reply.ProcessReply();
    EXPECT_NEAR(Live(AT::HP).ToDouble(), 1015.0, 1e-6);
}

TEST_F(RegenerationTest, ARecoveryFillsToTheMaximumNeverPastIt) {
    // Only 3 points are lacking and a step brings 10, so the first step has to be cut to 3.
    testing::SetLive(*iron.unit, AT::HP, Max(AT::HP) - FInt(3));
    int32_t index = -1;
    At(0);
    iron.attrib->ReplyAttrib(AT::HP, FInt(100), FInt::Zero, FInt(10), 0, index, true);
    reply.ProcessReply();
    EXPECT_EQ(Live(AT::HP), Max(AT::HP));
    At(100);
    reply.ProcessReply();
    // The entry was started without a duration, so it is the full health that ended it, not the
    // clock.
    EXPECT_FALSE(reply.Items()[0].Use);
    EXPECT_EQ(Live(AT::HP), Max(AT::HP));
}

TEST_F(RegenerationTest, ANegativeRegenerationKillsWithoutAKiller) {
    testing::DeathListener deaths;
    testing::SetLive(*iron.unit, AT::HP, FInt(500));
    int32_t index = -1;
    At(0);
    // A value of -600 against 500 health takes the unit past zero in a single step.
    iron.attrib->ReplyAttrib(AT::HP, FInt(100), FInt::Zero, FInt(-600), 0, index, true);
    reply.ProcessReply();
    EXPECT_TRUE(iron.unit->Dead());
    // The listener's text names the dead role before the arrow and has nothing after it: no killer
    // is reported.
    EXPECT_EQ(deaths.deaths, std::vector<std::string>{"1<-"});
    for (const std::string& call : world.services.calls) {
        // rfind with position 0 returns 0 only when the call starts with that word, so this
        // demands that no coins were given. The next line demands the same for kill events.
        EXPECT_NE(call.rfind("AddCoin", 0), 0u) << call;
        EXPECT_NE(call.rfind("KillEvent", 0), 0u) << call;
    }
    // The death stopped every regeneration.
    EXPECT_FALSE(reply.Items()[0].Use);
}

TEST_F(RegenerationTest, UnknownIndicesChangeAndStopNothing) {
    int32_t a = -1, b = -1;
    // The two starts take indices 0 and 1, so 2 is the first index past the end of the list.
    iron.attrib->ReplyAttrib(AT::Energy, FInt(100), FInt::Zero, FInt(3), 0, a, false);
    iron.attrib->ReplyAttrib(AT::Energy, FInt(100), FInt::Zero, FInt(4), 0, b, false);
    std::vector<int32_t> stopped;
    reply.StopEvent = [&](int32_t i) { stopped.push_back(i); };
    // Here -1 is just another unknown index. It is left out of the loop over StopReply further
    // down, because there it means every entry.
    for (const int32_t bad : {-2, -1, 2, 100}) iron.attrib->ChangeReplyValue(bad, FInt(9), FInt(9));
    EXPECT_EQ(reply.Items()[0].Value, FInt(3));
    EXPECT_EQ(reply.Items()[1].Value, FInt(4));
    // Zero or negative values keep the old ones.
    iron.attrib->ChangeReplyValue(b, FInt(-1), FInt(7));
    // The two arguments are judged separately: the value 7 is taken over while the percent of -1
    // is ignored and the old zero stays.
    EXPECT_EQ(reply.Items()[1].Value, FInt(7));
    EXPECT_EQ(reply.Items()[1].Percent, FInt::Zero);
    for (const int32_t bad : {-2, 2, 100}) iron.attrib->StopReply(bad);
    EXPECT_TRUE(stopped.empty());
    iron.attrib->StopReply(a);
    EXPECT_EQ(stopped, std::vector<int32_t>{0});
    iron.attrib->StopAllReply();
    // StopAllReply reports index 0 a second time although that entry had already been stopped, so
    // a subscriber has to cope with repeated reports of one index.
    EXPECT_EQ(stopped, (std::vector<int32_t>{0, 0, 1}));
}

// The entries are kept as one run of the module's hash, and the module keeps its whole walk (the
// entries' run and the natural regeneration's fold among it) as one run of the role's: each writer
// of either regeneration moves both marks, so the hash after a write is the one the values give
// and never a kept one.
TEST_F(RegenerationTest, EveryWriterOfTheEntriesReachesTheHash) {
    testing::SetLive(*iron.unit, AT::HP, FInt(1000));
    testing::SetLive(*iron.unit, AT::Energy, FInt::Zero);
    At(0);
    // Two views of the same state: this one hashes the timed entries alone, the next one the whole
    // attribute module that contains them.
    const auto entries = [&](StateHasher& h) { reply.Hash(h); };
    const auto module = [&](StateHasher& h) { iron.attrib->Hash(h); };
    int32_t timed = -1, other = -1;
    ReplyHandle energy;
    // In order, each on what the one before left.
    struct Case {
        // The name is passed to both hash checks, so a failure says which writer was missed.
        const char* what;
        std::function<void()> write;
        bool entriesMove = true;  // false: a write to the natural regeneration's fields alone
    } cases[] = {
        {"a timed start",
         [&] { iron.attrib->ReplyAttrib(AT::HP, FInt(100), FInt::Zero, FInt(10), 300, timed, true); }},
        {"a step", [&] { reply.ProcessReply(); }},
        {"a step at the interval",
         [&] {
             // 100 ms after the start is exactly one interval, so this pass makes the second step.
             At(100);
             reply.ProcessReply();
         }},
        {"a new value", [&] { iron.attrib->ChangeReplyValue(timed, FInt::Zero, FInt(20)); }},
        {"a new percent", [&] { iron.attrib->ChangeReplyValue(timed, FInt(2), FInt::Zero); }},
        {"a start by handle",
         [&] { energy = reply.AddRePlay(AT::Energy, 100, 0, other, FInt::Zero, FInt(3), false); }},
        {"a stop by handle", [&] { reply.StopReply(energy); }},
        {"the end of its time",
         [&] {
             // The entry was started at 0 with a duration of 300, so at 400 this pass finds its
             // time over.
             At(400);
             reply.ProcessReply();
         }},
        {"a start without an end",
         [&] { iron.attrib->ReplyAttrib(AT::HP, FInt(100), FInt::Zero, FInt(10), 0, other, true); }},
        {"a stop by index", [&] { reply.StopReply(other); }},
        {"a start at full health",
         [&] {
             // ReplyAttrib does not look at whether the value is already full: the entry is made
             // anyway, and it takes the pass of the next case to stop it.
             testing::SetLive(*iron.unit, AT::HP, Max(AT::HP));
             iron.attrib->ReplyAttrib(AT::HP, FInt(100), FInt::Zero, FInt(10), 0, other, true);
         }},
        {"filled: the step stops it", [&] { reply.ProcessReply(); }},
        {"two more starts",
         [&] {
             testing::SetLive(*iron.unit, AT::HP, FInt(1000));
             iron.attrib->ReplyAttrib(AT::HP, FInt(100), FInt::Zero, FInt(10), 0, other, true);
             iron.attrib->ReplyAttrib(AT::Energy, FInt(100), FInt::Zero, FInt(3), 0, other, false);
         }},
        {"every entry stopped", [&] { reply.StopReply(-1); }},
        // The natural regeneration's own fields.
        {"every value full",
         [&] {
             // This writes the live attributes and no regeneration entry, so the module's hash
             // moves and the entries' hash is not asked to.
             for (const AT at : {AT::HP, AT::ArmorHP, AT::Energy}) testing::SetLive(*iron.unit, at, Max(at));
         },
         false},
        {"a natural tick with every value full",
         [&] {
             // The tick is due, but with nothing to recover it starts no entry. What changes is
             // the natural regeneration's own timing, which belongs to the module's hash only.
             At(1000);
             iron.attrib->SelfReply().ProcessReply();
         },
         false},
        {"a natural tick that starts recoveries",
         [&] {
             // With health lowered first, the tick at 2000 has something to recover and adds an
             // entry, so this time the entries' hash has to move too.
             testing::SetLive(*iron.unit, AT::HP, FInt(1000));
             At(2000);
             iron.attrib->SelfReply().ProcessReply();
         }},
        {"the fountain entered", [&] { iron.attrib->FountainReply(false); }},
        {"the fountain left", [&] { iron.attrib->FountainReply(true); }},
        {"the fountain entered again", [&] { iron.attrib->FountainReply(false); }},
        {"filled: the fountain's entry ends",
         [&] {
             // Health is filled from outside, so the pass that follows ends the fountain's entry
             // and leaves a handle to an entry that no longer runs. The last case then leaves the
             // fountain with that handle.
             testing::SetLive(*iron.unit, AT::HP, Max(AT::HP));
             reply.ProcessReply();
         }},
        {"the fountain left after its entry ended", [&] { iron.attrib->FountainReply(true); }, false},
    };
    // Each case builds on the state left by the one before, so the loop stops at the first fatal
    // failure instead of going on from a wrong state.
    for (const Case& c : cases) {
        // The module's check around the entries' own: each sees the hash before the write.
        ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, module, [&] {
            // When the entries move, the write runs inside the entries' check, which itself runs
            // inside the module's check, so one write is held against both hashes.
            if (c.entriesMove)
                ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, entries, c.write));
            else
                c.write();
        }));
    }
}

TEST_F(RegenerationTest, NaturalRegenerationAddsEachRecoveryOncePerSecondWhileAlive) {
    // 1003 recovers 5 health and 5 energy a second, no armour health.
    testing::SetLive(*iron.unit, AT::HP, Max(AT::HP) - FInt(12));
    testing::SetLive(*iron.unit, AT::ArmorHP, Max(AT::ArmorHP) - FInt(12));
    // Health starts 12 below the maximum. The pass at 0 brings it to 7 below, the one at 1000 to 2
    // below, and at 2000 the 5 points are cut to the missing 2. The passes at 500 and 999 come
    // before the next second and add nothing.
    const std::pair<int, int> timeline[] = {{0, -7}, {500, -7}, {999, -7}, {1000, -2}, {2000, 0}, {3000, 0}};
    for (const auto& [ms, below] : timeline) {
        At(ms);
        // One update runs the natural regeneration first and the timed entries after it, so a
        // recovery started by the tick already shows in the same pass.
        iron.attrib->LogicUpdate();
        EXPECT_EQ(Live(AT::HP), Max(AT::HP) + FInt(below)) << ms << " ms";
        EXPECT_EQ(Live(AT::ArmorHP), Max(AT::ArmorHP) - FInt(12)) << ms << " ms";
    }
    // At full health no entry is started.
    const size_t entries = reply.Items().size();
    At(4000);
    iron.attrib->LogicUpdate();
    EXPECT_EQ(reply.Items().size(), entries);
    // Paused while dead, resumed on the first pass after revival.
    testing::SetLive(*iron.unit, AT::HP, FInt(700));
    // At 5000 another tick is due, but the dead unit must not gain from it.
    iron.unit->dead = true;
    At(5000);
    iron.attrib->LogicUpdate();
    EXPECT_EQ(Live(AT::HP), FInt(700));
    iron.unit->dead = false;
    // The tick held back at 5000 is made up for on this pass, 33 ms later, and only once: 700 + 5,
    // not 710.
    At(5033);
    iron.attrib->LogicUpdate();
    EXPECT_EQ(Live(AT::HP), FInt(705));
}

TEST_F(RegenerationTest, TheFountainHealsATenthEvery500msUntilFull) {
    // A tenth of the maximum of 1500 is 150. From 100, nine steps reach 1450, and the tenth, at
    // 4500 ms, is cut at 1500.
    testing::SetLive(*iron.unit, AT::HP, FInt(100));
    At(0);
    iron.attrib->FountainReply(false);
    // 150 at once and every 500 ms after, up to the maximum.
    for (int k = 0; k <= 9; ++k) {
        At(k * 500);
        reply.ProcessReply();
        EXPECT_NEAR(Live(AT::HP).ToDouble(), std::min(100.0 + 150.0 * (k + 1), 1500.0), 1e-5)
            << k * 500 << " ms";
        // One millisecond before the next step is due, health must still be the same.
        At(k * 500 + 499);
        reply.ProcessReply();
        EXPECT_NEAR(Live(AT::HP).ToDouble(), std::min(100.0 + 150.0 * (k + 1), 1500.0), 1e-5)
            << k * 500 + 499;
    }
    // The step after the filling one was due at 5000, so this pass is past it and finds the health
    // full.
    At(5500);
    reply.ProcessReply();
    EXPECT_FALSE(reply.IsRunning(iron.attrib->SelfReply().FountainEntry()));
    // At full health entering starts nothing.
    iron.attrib->FountainReply(true);
    iron.attrib->FountainReply(false);
    EXPECT_FALSE(reply.IsRunning(iron.attrib->SelfReply().FountainEntry()));
}

TEST_F(RegenerationTest, LeavingTheFountainStopsItsOwnEntryNotOneThatTookItsSlot) {
    // Lacking only 10, the unit is filled by the fountain's first step, so its entry is over by
    // the next one.
    testing::SetLive(*iron.unit, AT::HP, Max(AT::HP) - FInt(10));
    At(0);
    iron.attrib->FountainReply(false);
    reply.ProcessReply();  // full
    At(500);
    reply.ProcessReply();  // the fountain's entry ends, its slot is free
    testing::SetLive(*iron.unit, AT::Energy, FInt(0));
    int32_t buffEntry = -1;
    iron.attrib->ReplyAttrib(AT::Energy, FInt(100), FInt::Zero, FInt(1), 0, buffEntry, false);
    // The fountain still keeps its old handle, and the new entry has the same index. Only the
    // serial tells the two apart, so a stop by index alone would end the wrong regeneration.
    EXPECT_EQ(buffEntry, iron.attrib->SelfReply().FountainEntry().index);
    iron.attrib->FountainReply(true);
    EXPECT_TRUE(reply.Items()[static_cast<size_t>(buffEntry)].Use);
    // While it runs, leaving stops the fountain's entry.
    testing::SetLive(*iron.unit, AT::HP, FInt(100));
    // The other entry still holds the old slot, so the fountain's new entry needs another one, and
    // both run side by side.
    iron.attrib->FountainReply(false);
    const ReplyHandle fountain = iron.attrib->SelfReply().FountainEntry();
    EXPECT_TRUE(reply.IsRunning(fountain));
    iron.attrib->FountainReply(true);
    EXPECT_FALSE(reply.IsRunning(fountain));
    EXPECT_TRUE(reply.Items()[static_cast<size_t>(buffEntry)].Use);
}

}  // namespace
}  // namespace naval
