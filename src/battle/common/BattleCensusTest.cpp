/*
 * Checks the census by playing notes into a battle session without running a battle. Each test
 * begins a session, makes its notes through the static functions, reads them back from
 * BattleCensus::Current() and ends the session. They cover the life of the counters and their
 * absence from the state hash, the order and flags of the report lines, and the lines per buff
 * kind, skill and hero ship.
 */
#include "battle/common/BattleCensus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/common/BattleSession.h"
#include "battle/common/StateHasher.h"

namespace naval {
namespace {

// Uses a fresh hasher for each call, so two results differ only if the session's hashed state
// does. Call it only after Begin.
uint64_t SessionHash() {
    StateHasher h;
    BattleSession::Current().Hash(h);
    return h.Value();
}

// Takes the hash before and after a set of notes within one battle, then begins a second battle to
// see the counters at zero.
TEST(BattleCensusTest, CountsBelongToOneBattleAndNeverEnterItsState) {
    // Clears a session that an earlier test may have left, since the next checks need no battle to
    // be active.
    BattleSession::End();
    // Outside a battle a note goes nowhere and begins no session.
    BattleCensus::Note(CensusCount::SkillCasts);
    EXPECT_FALSE(BattleSession::Active());
    EXPECT_EQ(BattleCensus::Current(), nullptr);

    BattleSession::Begin(103);
    const uint64_t before = SessionHash();
    BattleCensus::Note(CensusCount::SkillCasts);
    BattleCensus::Note(CensusCount::SkillCasts, 2);
    // The halves show that fractions survive between hits: 10.5 and 0.5 make 11, where cutting
    // each hit to whole units would give 10.
    BattleCensus::NoteDamage(CensusCount::WeaponDamage, FInt(10) + FInt(0.5f));
    BattleCensus::NoteDamage(CensusCount::WeaponDamage, FInt(0.5f));
    // Kinds 1 and 22 get one each from a single buff, and the empty list below goes under kind 0,
    // so two buffs give three kind entries.
    BattleCensus::NoteBuff({1, 22});
    BattleCensus::NoteBuff({});
    BattleCensus::NoteAboveMaximum(7, "tower", 0, FInt(900), FInt(600));
    // The same serial with another value: it must not count as a second unit.
    BattleCensus::NoteAboveMaximum(7, "tower", 0, FInt(950), FInt(600));
    EXPECT_EQ(SessionHash(), before);

    const BattleCensus& c = *BattleCensus::Current();
    EXPECT_EQ(c.Count(CensusCount::SkillCasts), 3);
    EXPECT_EQ(c.Count(CensusCount::WeaponDamage), 2);
    EXPECT_EQ(c.DamageTotal(CensusCount::WeaponDamage), 11);
    EXPECT_EQ(c.Count(CensusCount::BuffsAdded), 2);
    EXPECT_EQ(c.BuffsByKind(), (std::map<int32_t, int64_t>{{0, 1}, {1, 1}, {22, 1}}));
    // A unit counts once, however often a scan finds it.
    EXPECT_EQ(c.UnitsAboveMaximum(), 1u);

    // The next battle starts from nothing.
    BattleSession::Begin(104);
    // The first battle was not ended before Begin(104), so this shows that Begin alone resets the
    // census. It is fetched again because the earlier reference belongs to the previous battle.
    EXPECT_EQ(BattleCensus::Current()->Count(CensusCount::SkillCasts), 0);
    EXPECT_EQ(BattleCensus::Current()->UnitsAboveMaximum(), 0u);
    BattleSession::End();
}

// Nothing is offered and no kind acts here, so the lines are the 27 counts, the 11 mechanics and
// the closing line, 39 in all.
TEST(BattleCensusTest, LinesNameEverySystemInOrderWithTheZeroCountLast) {
    BattleSession::Begin(103);
    BattleCensus::NoteDamage(CensusCount::SkillDamage, FInt(40));
    BattleCensus::NoteBuff({2});
    BattleCensus::NoteAboveMaximum(3, "outer tower", 0, FInt(800), FInt(600));
    const BattleCensus& c = *BattleCensus::Current();
    const auto lines =
        c.Lines([](int32_t kind) { return kind == 2 ? std::string("WeaponDamage") : std::string(); });
    const size_t systems = static_cast<size_t>(CensusCount::Count);
    // Stops the test before the loops index into a list that is too short.
    ASSERT_GT(lines.size(), systems + 1);
    for (size_t i = 0; i < systems; ++i) {
        // Holds Lines() to enum order, which the lookup of BuffsAdded by index further down relies
        // on.
        EXPECT_EQ(lines[i].system, BattleCensus::Name(static_cast<CensusCount>(i)));
        EXPECT_FALSE(lines[i].wantZero);
    }
    // The bound i + 1 leaves out the last line, the one that has wantZero set.
    for (size_t i = systems; i + 1 < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].overALevel) << lines[i].system;
        EXPECT_FALSE(lines[i].wantZero);
    }
    EXPECT_TRUE(lines.back().wantZero);
    EXPECT_EQ(lines.back().count, 1);

    // Text() gets no naming function here, so kind 2 prints as a number, while the lines above
    // were built with one and say "WeaponDamage 1".
    const std::string text = c.Text();
    EXPECT_NE(text.find("census: damage hits by skills 1 (40 damage)\n"), std::string::npos);
    EXPECT_NE(text.find("census: buffs added 1 (kind 2 1)\n"), std::string::npos);
    // The searched text ends at 800 so that the decimals printed after it don't matter.
    EXPECT_NE(text.find("census: units above an attribute maximum 1 (first: outer tower attribute 0 at 800"),
              std::string::npos);
    EXPECT_EQ(lines[static_cast<size_t>(CensusCount::BuffsAdded)].detail, "WeaponDamage 1");
    BattleSession::End();
}

// The per-kind lines: every kind, skill and ship the game offers shows, with 0 when it never played,
// and one that played without being offered shows too; each counts only its own notes. A buff kind that
// was only added, neither offered nor acted (an entry without a record to act with), has no acted line.
TEST(BattleCensusTest, PerKindLinesShowWhatTheGameOffersAndWhatPlayed) {
    BattleSession::Begin(103);
    BattleCensus& c = *BattleCensus::Current();
    // Kind 8, skill 2001 and ship 1000 are offered but get no note below, so their lines must show
    // 0.
    c.SetOffered({{8, 16}, {2001, 8000}, {1000, 1003}});
    // Kind 16 is offered and acts later; kind 24 is only added and must get no acted line.
    BattleCensus::NoteBuff({16, 24});
    BattleCensus::NoteBuffActed(16);
    BattleCensus::NoteBuffActed(16);
    // Kind 52 is neither offered nor added, yet its acting alone must bring up a line.
    BattleCensus::NoteBuffActed(52);
    BattleCensus::NoteSkillCast(8000);
    BattleCensus::NoteSkillCast(2019);
    BattleCensus::NoteMechanicFrame(CensusMechanic::Stealth);
    BattleCensus::NoteMechanicFrame(CensusMechanic::Stealth);
    BattleCensus::NoteMechanicFrame(CensusMechanic::Duel);
    BattleCensus::NoteHeroShipFrame(1003);
    BattleCensus::Note(CensusCount::RouteSearches);
    // Two NoteSkillCast calls raised the total as well as the counts of skills 8000 and 2019.
    EXPECT_EQ(c.Count(CensusCount::SkillCasts), 2);
    EXPECT_EQ(c.MechanicFrames(CensusMechanic::Stealth), 2);
    EXPECT_EQ(c.MechanicFrames(CensusMechanic::Ghost), 0);

    // Looked up by name because the position of a per-kind line depends on which ids were offered
    // or seen.
    std::map<std::string, BattleCensus::Line> byName;
    for (const BattleCensus::Line& line : c.Lines()) byName[line.system] = line;
    const struct {
        const char* system;
        int64_t count;
        const char* detail;
    } cases[] = {
        {"buff effect 8 acted", 0, "added 0"},
        {"buff effect 16 acted", 2, "added 1"},
        {"buff effect 52 acted", 1, "added 0"},
        {"casts of skill 2001", 0, ""},
        {"casts of skill 2019", 1, ""},
        {"casts of skill 8000", 1, ""},
        {"frames sailed by hero ship 1000", 0, ""},
        {"frames sailed by hero ship 1003", 1, ""},
        {"frames of stealth", 2, ""},
        {"frames of duel", 1, ""},
        {"frames of ghost", 0, ""},
        {"route searches", 1, ""},
        {"routes found in the path cache", 0, ""},
    };
    for (const auto& want : cases) {
        const auto it = byName.find(want.system);
        // Must stop the test on a missing name, since the next checks read through the iterator.
        ASSERT_NE(it, byName.end()) << want.system;
        EXPECT_EQ(it->second.count, want.count) << want.system;
        EXPECT_EQ(it->second.detail, want.detail) << want.system;
        EXPECT_TRUE(it->second.overALevel) << want.system;
    }
    EXPECT_EQ(byName.count("buff effect 24 acted"), 0u) << "a line that could never count";
    // A missing line would come back from operator[] with an empty detail, so this check would
    // fail then too.
    EXPECT_NE(byName["buffs added"].detail.find("kind 24 1"), std::string::npos) << "it still counts as added";
    EXPECT_FALSE(byName["skill casts"].overALevel);
    BattleSession::End();
}

}  // namespace
}  // namespace naval
