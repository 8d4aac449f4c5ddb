#include "battle/attributes/AttributeInfo.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "battle/attributes/AttributePool.h"
#include "battle/attributes/testing/AttributeTables.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/CollectingTap.h"
#include "foundation/tables/FullAttribute.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using AT = AttributeTarget;

AttributeInfo Set(std::initializer_list<std::pair<int, int>> base,
                  std::initializer_list<std::pair<int, int>> pct) {
    AttribMap b, p;
    for (auto [k, v] : base) b.Set(k, FInt(v));
    for (auto [k, v] : pct) p.Set(k, FInt(v));
    return AttributeInfo(&b, &p);
}

// An assignment leaves the target holding exactly the source's entries, inside the slots and
// outside them (negative and large ids), whichever side holds the outside ones.
TEST(AttributeInfoTest, AMapAssignedHoldsExactlyTheSourcesEntries) {
    using Entries = std::vector<std::pair<int32_t, int>>;
    const auto make = [](const Entries& entries) {
        AttribMap m;
        for (auto [k, v] : entries) m.Set(k, FInt(v));
        return m;
    };
    const Entries none, slots{{3, 7}}, outside{{-2, 5}, {3, 1}, {AttribMap::kSlots + 4, 9}};
    const struct {
        Entries to, from;
    } cases[] = {{none, none},    {slots, none},    {outside, none},
                 {none, outside}, {outside, slots}, {slots, outside}};
    for (const auto& c : cases) {
        AttribMap to = make(c.to);
        const AttribMap from = make(c.from);
        to = from;
        EXPECT_TRUE(to == from);
        EXPECT_EQ(to.size(), c.from.size());
        EXPECT_EQ(to.HasOutsideSlots(), from.HasOutsideSlots());
        for (auto [k, v] : c.from) EXPECT_EQ(to.Get(k), FInt(v)) << k;
    }
}

// Final values by the index row's rule: 6 and 11 are scaled, 7 additive.
TEST(AttributeInfoTest, FinalValuesFollowTheIndexRule) {
    struct Case {
        int id;
        int base;
        int percent;
        FInt expected;
    } cases[] = {
        {6, 0, 30, FInt(30) / FInt(100)},  // scaled, no base: the percent as a fraction
        {7, 0, 30, FInt(30)},              // additive, no base: the percent itself
        {6, 200, 50, FInt(300)},
        {7, 200, 50, FInt(250)},
        {11, 0, 150, FInt(99) / FInt(100)},   // a reduction's percent is capped at 99
        {14, 0, 150, FInt(150) / FInt(100)},  // other ids are not
    };
    for (const Case& c : cases) {
        AttributeInfo s = Set(c.base ? std::initializer_list<std::pair<int, int>>{{c.id, c.base}}
                                     : std::initializer_list<std::pair<int, int>>{},
                              {{c.id, c.percent}});
        EXPECT_EQ(s.GetFinalValue(c.id), c.expected) << c.id << " " << c.base << " " << c.percent;
    }
}

TEST(AttributeInfoTest, TheFinalCacheHoldsUntilCleared) {
    AttributeInfo s = Set({{6, 100}}, {});
    EXPECT_EQ(s.GetFinalValue(AT::WeaponAttack), FInt(100));
    s.Values().Set(6, FInt(500));
    EXPECT_EQ(s.GetFinalValue(AT::WeaponAttack), FInt(100));  // the old cached final
    s.SetValue(&s.Values(), nullptr);
    EXPECT_EQ(s.GetFinalValue(AT::WeaponAttack), FInt(500));
    // A live value written into the cache is what the set answers.
    s.FinalValue().Set(0, FInt(42));
    EXPECT_EQ(s.GetFinalValue(AT::HP), FInt(42));
}

TEST(AttributeInfoTest, AnIdWithoutIndexRowGivesZeroAndOneLine) {
    testing::LogCapture log;
    AttributeInfo s = Set({{45, 10}}, {});
    EXPECT_EQ(s.GetFinalValue(45), FInt::Zero);
    EXPECT_EQ(s.GetFinalValue(45), FInt::Zero);
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

TEST(AttributeInfoTest, AdditionSumsBasesAndPercentsAndDropsFinals) {
    AttributeInfo one = Set({{6, 100}}, {{6, 10}});
    AttributeInfo other = Set({{6, 20}, {17, 8}}, {{6, 5}});
    (void)one.GetFinalValue(AT::WeaponAttack);
    const AttributeInfo sum = one + other;
    EXPECT_EQ(sum.GetBaseValue(AT::WeaponAttack), FInt(120));
    EXPECT_EQ(sum.GetPercent(AT::WeaponAttack), FInt(15));
    EXPECT_EQ(sum.GetBaseValue(AT::MoveSpeed), FInt(8));
    EXPECT_TRUE(sum.FinalValue().empty());
    EXPECT_EQ(one.GetBaseValue(AT::WeaponAttack), FInt(100));  // operands unchanged

    AttributeInfo a, b;
    a.FinalValue().Set(0, FInt(5));
    b.FinalValue().Set(0, FInt(7));
    b.FinalValue().Set(2, FInt(1));
    a.AddInfo(b);
    EXPECT_EQ(a.FinalValue().Get(0), FInt(12));
    EXPECT_EQ(a.FinalValue().Get(2), FInt(1));
}

// The refresh and the buff layer sum sets in place: the same maps and cap as the operator's sum,
// for ids in the slots, outside them and negative, and for a set added to itself.
TEST(AttributeInfoTest, AddingInPlaceGivesTheSum) {
    AttributeInfo one = Set({{6, 100}, {0, 5}, {70, 3}, {-2, 9}}, {{6, 10}, {11, 40}});
    const AttributeInfo other = Set({{6, 20}, {17, 8}, {70, 4}, {-2, 1}, {-5, 2}}, {{6, 5}, {90, 6}});
    (void)one.GetFinalValue(AT::WeaponAttack);
    const AttributeInfo* const adds[] = {&other, &one};
    for (const AttributeInfo* add : adds) {
        const AttributeInfo sum = one + *add;
        AttributeInfo inPlace(&one);
        // A cap of its own goes back to the default, as a sum's does.
        inPlace.SetReductionMax(FInt(40));
        inPlace.AddValues(add == &one ? inPlace : *add);
        EXPECT_EQ(inPlace.Values(), sum.Values());
        EXPECT_EQ(inPlace.Percents(), sum.Percents());
        EXPECT_EQ(inPlace.ReductionMax(), sum.ReductionMax());
        EXPECT_TRUE(inPlace.FinalValue().empty());
    }
}

// The exact shortcuts of a final and of a live value's rescaling, against the full formulas:
// a scaled id without a percent is its base, and an unchanged maximum keeps the live value.
TEST(AttributeInfoTest, ShortcutsGiveWhatTheFormulasGive) {
    const FInt values[] = {FInt::FromRaw(1),           FInt::FromRaw(-1), FInt::One,      -FInt::One,
                           FInt(7) / FInt(3),          FInt(-250),        FInt(46341),    FInt(1) / FInt(100),
                           FInt::FromRaw(1) * FInt(3), FInt::MaxValue,    FInt::MinValue, FInt(123456789)};
    for (const FInt v : values) {
        AttributeInfo s;
        s.Values().Set(6, v);
        EXPECT_EQ(s.GetFinalValue(AT::WeaponAttack), v * (FInt::One + FInt::Zero / FInt(100)))
            << v.RawValue();
        for (const FInt cur : values) EXPECT_EQ((v / v) * cur, cur) << v.RawValue() << " " << cur.RawValue();
    }
}

TEST(AttributeInfoTest, ValueTextsParseWithGrowth) {
    testing::LogCapture log;
    AttribMap m = AttributeInfo::AnalysisValue("6:120|7:abc|6", "", 1);
    EXPECT_EQ(m.size(), 1u);
    EXPECT_EQ(m.Get(6), FInt(120));
    EXPECT_EQ(log.Count(LogType::Error), 1);  // "7:abc" only; "6" alone is skipped silently
    EXPECT_TRUE(AttributeInfo::AnalysisValue("", "", 3).empty());

    const struct {
        int level;
        int v6;
        bool has8;
        int v8;
    } growth[] = {{3, 120, true, 10}, {1, 100, true, 0}, {0, 100, false, 0}};
    for (const auto& g : growth) {
        const AttribMap r = AttributeInfo::AnalysisValue("6:100", "6:10|8:5", g.level);
        EXPECT_EQ(r.Get(6), FInt(g.v6)) << g.level;
        EXPECT_EQ(r.Has(8), g.has8) << g.level;
        EXPECT_EQ(r.Get(8), FInt(g.v8)) << g.level;
    }
}

TEST(AttributeInfoTest, TableSetsAreParsedOncePerIdAndLevel) {
    const AttributeInfo* a = AttributeInfo::GetFullAttrib(10, 3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, AttributeInfo::GetFullAttrib(10, 3));
    const AttributeInfo* b = AttributeInfo::GetFullAttrib(10, 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetBaseValue(AT::WeaponAttack), FInt(120));
    EXPECT_EQ(AttributeInfo::GetFullAttrib(999, 1), nullptr);
    AttributeInfo target = Set({{0, 1}}, {});
    AttributeInfo::GetFullAttrib(999, target, 1);
    EXPECT_EQ(target.GetBaseValue(AT::HP), FInt(1));  // unchanged
    AttributeInfo::GetFullAttrib(11, target, 1);
    EXPECT_EQ(target.GetBaseValue(AT::HP), FInt(600));
    EXPECT_EQ(target.GetFinalValue(AT::Mass), FInt(2) * (FInt::One + FInt(35) / FInt(100)));
    EXPECT_EQ(target.GetFinalValue(AT::Mass).ToInt(), 2);
}

// The battle start parses every row ahead: a set looked up before stays the cached one (skill
// stages point at them; it still holds the final it cached, which a set parsed anew would not),
// and each set parsed ahead holds its row's values at its level.
TEST(AttributeInfoTest, ParsingEveryRowAheadKeepsTheSetsFoundBefore) {
    AttributeInfo::ClearFullData();
    const int32_t attack = static_cast<int32_t>(AT::WeaponAttack);
    {
        const AttributeInfo* before = AttributeInfo::GetFullAttrib(10, 1);
        ASSERT_NE(before, nullptr);
        (void)before->GetFinalValue(attack);
    }
    AttributeInfo::ParseFullAttribs(1);
    EXPECT_TRUE(AttributeInfo::GetFullAttrib(10, 1)->FinalValue().Has(attack));
    for (const FullAttribute& row : FullAttributeManager::Instance().GetAllItem())
        for (int32_t level = 0; level <= 2; ++level) {
            const AttributeInfo* set = AttributeInfo::GetFullAttrib(row.ID, level);
            ASSERT_NE(set, nullptr) << row.ID;
            EXPECT_EQ(set->Values(), AttributeInfo::AnalysisValue(row.AttribValue, row.AttribValueIncrease, level))
                << row.ID << " level " << level;
            EXPECT_EQ(set->Percents(),
                      AttributeInfo::AnalysisValue(row.AttribPercent, row.AttribPercentIncrease, level))
                << row.ID << " level " << level;
        }
    AttributeInfo::ClearFullData();
}

// Forgotten table sets are parsed again from the table as it is then, whichever thread looked
// them up before: a thread that found a set keeps no answer past the forgetting.
TEST(AttributeInfoTest, ForgottenTableSetsAreReadAgainOnEveryThread) {
    auto* row = const_cast<FullAttribute*>(FullAttributeManager::Instance().GetItem(10));
    ASSERT_NE(row, nullptr);
    const std::string text = row->AttribValue;
    const auto attack = [] {
        const AttributeInfo* set = AttributeInfo::GetFullAttrib(10, 3);
        return set != nullptr ? set->GetBaseValue(AT::WeaponAttack).ToInt() : -1;
    };
    // The row's text at each step and the attack of level 3 it gives (100 + 2 x 10).
    const struct Step {
        const char* text;
        int attack;
    } steps[] = {{"6:100", 120}, {"6:300", 320}, {"6:40", 60}, {"6:100", 120}};
    for (const bool otherThread : {false, true}) {
        std::vector<std::promise<void>> go(std::size(steps));
        std::vector<std::promise<int>> seen(std::size(steps));
        std::thread looker;
        if (otherThread)
            looker = std::thread([&] {
                for (size_t i = 0; i < std::size(steps); ++i) {
                    go[i].get_future().wait();
                    seen[i].set_value(attack());
                }
            });
        for (size_t i = 0; i < std::size(steps); ++i) {
            row->AttribValue = steps[i].text;
            AttributeInfo::ClearFullData();
            if (otherThread) {
                go[i].set_value();
                EXPECT_EQ(seen[i].get_future().get(), steps[i].attack) << "another thread, step " << i;
            } else {
                EXPECT_EQ(attack(), steps[i].attack) << "this thread, step " << i;
                EXPECT_EQ(attack(), steps[i].attack) << "this thread again, step " << i;
            }
        }
        if (looker.joinable()) looker.join();
    }
    row->AttribValue = text;
    AttributeInfo::ClearFullData();
}

// A level-up reads its level's values straight into the role's set, past the process cache:
// whether the level was cached before or not, the set ends up as the cached table says, and a
// missing row leaves it alone.
TEST(AttributeInfoTest, AReadPastTheCacheGivesTheTablesValues) {
    const auto hash = [](const AttributeInfo& set) {
        StateHasher h;
        set.Hash(h);
        return h.Value();
    };
    for (const int32_t id : {10, 11}) {
        for (int32_t level = 0; level <= 4; ++level) {
            AttributeInfo::ClearFullData();
            AttributeInfo fresh = Set({{0, 1}, {30, 5}}, {{6, 7}});
            (void)fresh.GetFinalValue(AT::HP);  // a final cached before the read must not stay
            ASSERT_TRUE(AttributeInfo::ReadFullAttrib(id, level, fresh));
            const AttributeInfo* table = AttributeInfo::GetFullAttrib(id, level);
            ASSERT_NE(table, nullptr);
            AttributeInfo cached = Set({{2, 9}}, {});
            ASSERT_TRUE(AttributeInfo::ReadFullAttrib(id, level, cached));
            EXPECT_EQ(hash(fresh), hash(*table)) << id << " level " << level;
            EXPECT_EQ(hash(cached), hash(*table)) << id << " level " << level;
            EXPECT_EQ(fresh.GetFinalValue(AT::HP), table->GetFinalValue(AT::HP));
        }
    }
    AttributeInfo kept = Set({{0, 1}}, {});
    EXPECT_FALSE(AttributeInfo::ReadFullAttrib(999, 1, kept));
    EXPECT_EQ(kept.GetBaseValue(AT::HP), FInt(1));
}

TEST(AttributeInfoTest, HashSeesValuesButNotWhatWasRead) {
    AttributeInfo a = Set({{6, 100}, {17, 8}}, {{6, 10}});
    AttributeInfo b = a;
    (void)b.GetFinalValue(AT::WeaponAttack);
    (void)b.GetFinalValue(AT::ViewRadius);  // an id it does not hold
    StateHasher ha, hb;
    a.Hash(ha);
    b.Hash(hb);
    EXPECT_EQ(ha.Value(), hb.Value());
    b.FinalValue().Set(0, FInt(3));
    StateHasher hc;
    b.Hash(hc);
    EXPECT_NE(hc.Value(), ha.Value());
}

// The dump walks the sets apart from the hash: the values it reports are the hash's, in the
// hash's order, for sets of slot ids only, with ids outside the slots, with cached finals
// (also for ids without base or percent) and empty.
TEST(AttributeInfoTest, TheDumpWalkAddsWhatTheHashAdds) {
    AttributeInfo slots = Set({{6, 100}, {17, 8}, {0, 0}}, {{6, 10}, {11, 5}});
    (void)slots.GetFinalValue(AT::WeaponAttack);
    slots.FinalValue().Set(1, FInt(4));
    AttributeInfo outside = Set({{6, 100}, {-3, 2}, {80, 7}}, {{80, 1}});
    outside.FinalValue().Set(90, FInt(5));
    AttributeInfo onlyFinals;
    onlyFinals.FinalValue().Set(2, FInt(9));
    AttributeInfo empty;
    for (const AttributeInfo* info : {&slots, &outside, &onlyFinals, &empty}) {
        StateHasher plain;
        info->Hash(plain);
        testing::CollectingTap tap;
        StateHasher tapped(&tap);
        info->Hash(tapped);
        EXPECT_EQ(tapped.Value(), plain.Value());
        StateHasher again;
        for (const uint64_t v : tap.values) again.Add(v);
        EXPECT_EQ(again.Value(), plain.Value());
        // The set adds its kept hash, which its listed values give.
        StateHasher folded;
        for (const uint64_t v : tap.folded) folded.Add(v);
        EXPECT_EQ(tap.values, std::vector<uint64_t>{info->FoldedHash()});
        EXPECT_EQ(folded.Value(), info->FoldedHash());
        EXPECT_EQ(tap.staleFolds, 0);
    }
}

// The kept hash after each step of long random runs over every way a set is written (its maps
// through each accessor, the whole set, a pool's lending, a final read into the cache, the
// reduction cap), against a walk of a fresh copy: a write that does not reach the kept hash
// shows at the step that made it.
// The bulk walks of a refresh against the id-by-id reads and writes they stand for: slots taken
// from another map, and finals cached in id order, alone or from a set with some ids alike (a
// different ReductionMax there must not leak into the reduction ids).
TEST(AttributeInfoTest, BulkSlotAndFinalWalksGiveWhatEachIdGives) {
    testing::LogCapture log;  // ids without an index row are reported
    uint32_t rng = 777;
    const auto next = [&rng](uint32_t n) {
        rng = rng * 1664525u + 1013904223u;
        return (rng >> 8) % n;
    };
    const auto randomSet = [&next](AttributeInfo& set) {
        for (int i = 0; i < 30; ++i) {
            const int32_t id = static_cast<int32_t>(next(46));
            const FInt v =
                FInt(static_cast<int32_t>(next(400)) - 100) / FInt(static_cast<int32_t>(next(3)) + 1);
            (next(2) == 0 ? set.Values() : set.Percents()).Set(id, v);
        }
        // Some held once and erased since.
        for (int i = 0; i < 5; ++i) set.Values().Erase(static_cast<int32_t>(next(46)));
        set.Values().Set(70, FInt(3));  // outside the slots: never walked
    };
    const int32_t end = static_cast<int32_t>(AT::AttribMax);
    for (int run = 0; run < 40; ++run) {
        AttributeInfo from, into;
        randomSet(from);
        randomSet(into);
        AttribMap bulk = into.Values(), each = into.Values();
        bulk.AssignSlots(from.Values(), end);
        for (int32_t id = 0; id < end; ++id) each.Set(id, from.Values().Get(id));
        EXPECT_EQ(bulk, each) << run;
        std::vector<FInt> values;
        for (int32_t id = 0; id < end; ++id) values.push_back(from.Values().Get(id));
        AttribMap fromValues = into.Values();
        fromValues.AssignSlots(values.data(), end);
        EXPECT_EQ(fromValues, each) << run;

        // Alike but for a few ids, and a few finals cached already: one with a cap of its own,
        // one with the same cap (whose reduction finals may be taken).
        AttributeInfo like(&into), sameCap(&into);
        like.SetReductionMax(FInt(40));
        for (int i = 0; i < 4; ++i) {
            const auto id = static_cast<int32_t>(next(end));
            like.Values().Set(id, FInt(5));
            sameCap.Values().Set(id, FInt(5));
        }
        like.CacheFinals(end);
        sameCap.CacheFinals(end);
        for (int pass = 0; pass < 3; ++pass) {
            AttributeInfo fresh(&into);
            (void)fresh.GetFinalValue(static_cast<int32_t>(next(end)));
            AttributeInfo walked(&fresh);
            if (pass == 0)
                walked.CacheFinals(end);
            else
                walked.CacheFinals(end, pass == 1 ? like : sameCap);
            for (int32_t id = 0; id < end; ++id) {
                ASSERT_TRUE(walked.FinalValue().Has(id)) << run << " " << id;
                EXPECT_EQ(walked.FinalValue().Get(id), fresh.GetFinalValue(id))
                    << run << " " << id << " " << pass;
            }
            EXPECT_FALSE(walked.FinalValue().Has(70));
        }
    }
    // An id the set holds no base or percent of takes like's final where like caches one for
    // none either, whatever wrote it there; else its final is 0.
    AttributeInfo into = Set({{3, 2}}, {});
    AttributeInfo like = Set({{3, 2}, {21, 4}}, {});
    like.CacheFinals(end);
    like.FinalValue().Set(20, FInt(9));
    into.CacheFinals(end, like);
    EXPECT_EQ(into.FinalValue().Get(3), FInt(2));
    EXPECT_EQ(into.FinalValue().Get(20), FInt(9));
    EXPECT_EQ(into.FinalValue().Get(21), FInt::Zero);
    EXPECT_TRUE(into.FinalValue().Has(22));
    EXPECT_EQ(into.FinalValue().Get(22), FInt::Zero);
}

// A fresh set's finals taken from the memory of an earlier set's come out as computing them
// gives: the same inputs, and sets that differ from the remembered one in a single input.
TEST(AttributeInfoTest, RememberedFreshFinalsAreWhatComputingGives) {
    const int32_t end = static_cast<int32_t>(AT::AttribMax);
    const AttributeInfo first = Set({{0, 600}, {1, 300}, {6, 50}, {11, 2}}, {{6, 20}, {7, 30}, {11, 150}});
    const struct {
        const char* name;
        void (*change)(AttributeInfo&);
    } cases[] = {
        {"the same inputs", [](AttributeInfo&) {}},
        {"a base", [](AttributeInfo& s) { s.Values().Set(6, FInt(51)); }},
        {"a percent", [](AttributeInfo& s) { s.Percents().Set(7, FInt(31)); }},
        {"a percent gone", [](AttributeInfo& s) { s.Percents().Erase(7); }},
        {"a base held at 0", [](AttributeInfo& s) { s.Values().Set(20, FInt::Zero); }},
        {"the cap", [](AttributeInfo& s) { s.SetReductionMax(FInt(40)); }},
        {"a final cached already", [](AttributeInfo& s) { s.FinalValue().Set(6, FInt(9)); }},
        {"a base past the end", [](AttributeInfo& s) { s.Values().Set(end, FInt(5)); }},
    };
    for (const auto& c : cases) {
        AttributeInfo remembered(first);
        remembered.CacheFreshFinals(end);
        AttributeInfo set(first);
        c.change(set);
        AttributeInfo computed(set);
        computed.CacheFinals(end);
        set.CacheFreshFinals(end);
        for (int32_t id = 0; id < end; ++id) {
            ASSERT_TRUE(set.FinalValue().Has(id)) << c.name << " " << id;
            EXPECT_EQ(set.FinalValue().Get(id), computed.FinalValue().Get(id)) << c.name << " " << id;
        }
        EXPECT_EQ(set.FinalValue().Has(end), computed.FinalValue().Has(end)) << c.name;
    }
}

TEST(AttributeInfoTest, TheKeptHashFollowsEveryWrite) {
    testing::LogCapture log;  // the ids without an index row are reported
    const auto walked = [](const AttributeInfo& set) {
        const AttributeInfo copy = set;  // a copy keeps no hash of its own yet
        return copy.FoldedHash();
    };
    const auto staleInTap = [](const AttributeInfo& set) {
        testing::CollectingTap tap;
        StateHasher h(&tap);
        set.Hash(h);
        return tap.staleFolds;
    };
    // Slot ids, ids outside the slots, reduction ids and ids without an index row.
    const int32_t ids[] = {0, 1, 6, 7, 11, 12, 17, 30, 45, 56, -3, 80};
    AttributePool pool;
    pool.Init();
    uint32_t rng = 12345;
    const auto next = [&rng](uint32_t n) {
        rng = rng * 1664525u + 1013904223u;
        return (rng >> 8) % n;
    };
    for (int run = 0; run < 20; ++run) {
        AttributeInfo other = Set({{6, 3}, {17, 2}}, {{6, 5}, {80, 1}});
        AttributeInfo* set = pool.GetAttrib(nullptr);
        for (int step = 0; step < 300; ++step) {
            const int32_t id = ids[next(std::size(ids))];
            const FInt v = FInt(static_cast<int32_t>(next(400)) - 100);
            AttribMap replacement;
            replacement.Set(id, v);
            const uint32_t op = next(22);
            switch (op) {
                case 0:
                    set->Values().Set(id, v);
                    break;
                case 1:
                    set->Values().Erase(id);
                    break;
                case 2:
                    set->Values().Clear();
                    break;
                case 3:
                    set->Percents().Set(id, v);
                    break;
                case 4:
                    set->Percents().Erase(id);
                    break;
                case 5:
                    set->Percents().Clear();
                    break;
                case 6:
                    set->FinalValue().Set(id, v);
                    break;
                case 7:
                    set->FinalValue().Erase(id);
                    break;
                case 8:
                    set->FinalValue().Clear();
                    break;
                case 9:
                    set->Values() = replacement;
                    break;
                case 10:
                    set->Percents() = std::move(replacement);
                    break;
                case 11:
                    set->SetValue(&other);
                    break;
                case 12:
                    set->ReSet(&replacement, nullptr);
                    break;
                case 13:
                    set->Clear();
                    break;
                case 14:
                    set->AddValues(other);
                    break;
                case 15:
                    set->AddValues(*set);
                    break;
                case 16:
                    set->AddInfo(other);
                    break;
                case 17:
                    *set = other + *set;
                    break;
                case 18:
                    (void)set->GetFinalValue(id);
                    break;
                case 19:
                    set->SetReductionMax(FInt(static_cast<int32_t>(next(3)) * 40 + 20));
                    break;
                case 20:
                    // Given back; another set is lent with the values of `other`.
                    pool.RemoveAttrib(set);
                    set = pool.GetAttrib(&other);
                    break;
                default:
                    other.Values().Set(id, v);
                    break;  // the set it copies from changes
            }
            ASSERT_EQ(set->FoldedHash(), walked(*set)) << "run " << run << " step " << step << " op " << op;
            ASSERT_EQ(staleInTap(*set), 0) << "run " << run << " step " << step << " op " << op;
        }
    }
    pool.Clear();
}

// Every write path of a set, after its hash was kept: the set's count moves (its owners' kept
// values are made at it), and so does the count of its holder that watches it, and the kept
// hash is what a fresh walk gives. The set is reached as it
// is held in play: made fresh, copied, moved, assigned, lent by the pool, in an optional and in
// a vector that grew, so that a map still counting into the set it was copied or moved from
// shows; and the set written from (or moved from) keeps a current hash of its own.
TEST(AttributeInfoTest, EveryWritePathMovesItsSetsCount) {
    testing::LogCapture log;  // the ids without an index row are reported
    const auto walked = [](const AttributeInfo& set) {
        const AttributeInfo copy = set;
        return copy.FoldedHash();
    };
    const AttributeInfo filled = Set({{6, 100}, {17, 8}, {80, 3}}, {{6, 10}, {11, 5}});
    AttributeInfo like = filled;
    like.CacheFinals(AttribMap::kSlots);
    AttribMap source;
    source.Set(6, FInt(7));
    source.Set(30, FInt(2));
    const FInt values[3] = {FInt(1), FInt(2), FInt(3)};
    using Write = void (*)(AttributeInfo&, AttributeInfo&, AttribMap&, const AttributeInfo&, const FInt*);
    struct Path {
        const char* name;
        Write write;
    };
    const Path paths[] = {
        {"Values().Set", [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&,
                            const FInt*) { s.Values().Set(6, FInt(55)); }},
        {"Values().Set outside the slots",
         [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&, const FInt*) {
             s.Values().Set(90, FInt(1));
         }},
        {"Percents().Erase", [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&,
                                const FInt*) { s.Percents().Erase(6); }},
        {"Values().Erase outside the slots", [](AttributeInfo& s, AttributeInfo&, AttribMap&,
                                                const AttributeInfo&, const FInt*) { s.Values().Erase(80); }},
        {"Percents().Clear", [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&,
                                const FInt*) { s.Percents().Clear(); }},
        {"FinalValue().Set", [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&,
                                const FInt*) { s.FinalValue().Set(3, FInt(4)); }},
        {"Values().AssignSlots from a map",
         [](AttributeInfo& s, AttributeInfo&, AttribMap& m, const AttributeInfo&, const FInt*) {
             s.Values().AssignSlots(m, 40);
         }},
        {"Percents().AssignSlots from values",
         [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&, const FInt* v) {
             s.Percents().AssignSlots(v, 3);
         }},
        {"FinalValue().CopySlots", [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo& l,
                                      const FInt*) { s.FinalValue().CopySlots(l.FinalValue(), 0b1000001); }},
        {"FinalValue().HoldZeros", [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&,
                                      const FInt*) { s.FinalValue().HoldZeros(0b110); }},
        {"Values() = map", [](AttributeInfo& s, AttributeInfo&, AttribMap& m, const AttributeInfo&,
                              const FInt*) { s.Values() = m; }},
        {"Percents() = moved map", [](AttributeInfo& s, AttributeInfo&, AttribMap& m, const AttributeInfo&,
                                      const FInt*) { s.Percents() = std::move(m); }},
        {"a map moved out of Values()", [](AttributeInfo& s, AttributeInfo&, AttribMap& m,
                                           const AttributeInfo&, const FInt*) { m = std::move(s.Values()); }},
        {"a map made by moving Values()",
         [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&, const FInt*) {
             const AttribMap taken(std::move(s.Values()));
         }},
        {"GetFinalValue caches", [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&,
                                    const FInt*) { (void)s.GetFinalValue(AT::ViewRadius); }},
        {"CacheFinals", [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&,
                           const FInt*) { s.CacheFinals(AttribMap::kSlots); }},
        {"CacheFinals like another", [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo& l,
                                        const FInt*) { s.CacheFinals(AttribMap::kSlots, l); }},
        {"SetReductionMax", [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&,
                               const FInt*) { s.SetReductionMax(FInt(20)); }},
        {"SetValue of a set", [](AttributeInfo& s, AttributeInfo& o, AttribMap&, const AttributeInfo&,
                                 const FInt*) { s.SetValue(&o); }},
        {"SetValue of maps", [](AttributeInfo& s, AttributeInfo&, AttribMap& m, const AttributeInfo&,
                                const FInt*) { s.SetValue(&m, &m); }},
        {"Clear",
         [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&, const FInt*) { s.Clear(); }},
        {"AddValues", [](AttributeInfo& s, AttributeInfo& o, AttribMap&, const AttributeInfo&,
                         const FInt*) { s.AddValues(o); }},
        {"AddValues of itself", [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&,
                                   const FInt*) { s.AddValues(s); }},
        {"AddInfo", [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo& l,
                       const FInt*) { s.AddInfo(l); }},
        {"= set",
         [](AttributeInfo& s, AttributeInfo& o, AttribMap&, const AttributeInfo&, const FInt*) { s = o; }},
        {"= moved set", [](AttributeInfo& s, AttributeInfo& o, AttribMap&, const AttributeInfo&,
                           const FInt*) { s = std::move(o); }},
        {"= a sum", [](AttributeInfo& s, AttributeInfo& o, AttribMap&, const AttributeInfo&,
                       const FInt*) { s = o + s; }},
        {"moved into another set", [](AttributeInfo& s, AttributeInfo&, AttribMap&, const AttributeInfo&,
                                      const FInt*) { const AttributeInfo taken(std::move(s)); }},
    };
    // How the written set was come by; each gives a set holding `filled`'s values whose hash is
    // kept, and the set it came from (whose count must not move with the written set's).
    enum class Origin { Fresh, Copied, Moved, Assigned, MoveAssigned, Lent, Optional, GrownVector };
    const std::pair<Origin, const char*> origins[] = {
        {Origin::Fresh, "made from maps"},
        {Origin::Copied, "copied"},
        {Origin::Moved, "moved"},
        {Origin::Assigned, "assigned"},
        {Origin::MoveAssigned, "move-assigned"},
        {Origin::Lent, "lent by the pool"},
        {Origin::Optional, "in an optional"},
        {Origin::GrownVector, "in a vector that grew"},
    };
    for (const auto& [origin, how] : origins) {
        for (const Path& path : paths) {
            AttributePool pool;
            pool.Init();
            AttributeInfo from = filled;
            // A copy of a watched set is watched by none.
            uint64_t fromWatch = 0;
            from.WatchBy(&fromWatch);
            AttributeInfo built;
            std::optional<AttributeInfo> held;
            std::vector<AttributeInfo> list;
            AttributeInfo* set = &built;
            switch (origin) {
                case Origin::Fresh:
                    built = Set({{6, 100}, {17, 8}, {80, 3}}, {{6, 10}, {11, 5}});
                    break;
                case Origin::Copied:
                    held.emplace(from);
                    set = &*held;
                    break;
                case Origin::Moved: {
                    AttributeInfo moving = from;
                    held.emplace(std::move(moving));
                    set = &*held;
                    break;
                }
                case Origin::Assigned:
                    built = from;
                    break;
                case Origin::MoveAssigned: {
                    AttributeInfo moving = from;
                    built = std::move(moving);
                    break;
                }
                case Origin::Lent:
                    set = pool.GetAttrib(&from);
                    break;
                case Origin::Optional:
                    held.emplace(&from);
                    set = &*held;
                    break;
                case Origin::GrownVector:
                    list.push_back(from);
                    for (int i = 0; i < 40; ++i) list.emplace_back();
                    set = &list.front();
                    break;
            }
            AttributeInfo other = Set({{6, 3}, {11, 2}}, {{6, 5}, {-3, 1}});
            AttribMap map = source;
            const uint64_t kept = set->FoldedHash();
            ASSERT_EQ(kept, walked(*set)) << how << ", " << path.name;
            const uint64_t before = set->Changes();
            uint64_t watch = 0;
            set->WatchBy(&watch);
            const uint64_t fromBefore = from.Changes();
            const uint64_t otherBefore = other.Changes();
            const uint64_t otherKept = other.FoldedHash();
            path.write(*set, other, map, like, values);
            EXPECT_GT(set->Changes(), before) << how << ", " << path.name;
            EXPECT_GT(watch, 0u) << how << ", " << path.name;
            EXPECT_EQ(fromWatch, 0u) << how << ", " << path.name;
            set->WatchBy(nullptr);
            EXPECT_EQ(set->FoldedHash(), walked(*set)) << how << ", " << path.name;
            EXPECT_EQ(from.Changes(), fromBefore) << how << ", " << path.name;
            // A set read from keeps its count; one moved from has moved its own.
            if (other.Changes() == otherBefore) {
                EXPECT_EQ(other.FoldedHash(), otherKept) << how << ", " << path.name;
            }
            EXPECT_EQ(other.FoldedHash(), walked(other)) << how << ", " << path.name;
            pool.Clear();
        }
    }
}

// Two sets with equal values give one hash whatever writes led there; a copy of a set whose kept
// hash went stale is not taken for current.
TEST(AttributeInfoTest, EqualValuesGiveOneKeptHash) {
    AttributeInfo a = Set({{6, 100}}, {{6, 10}});
    AttributeInfo b;
    b.Values().Set(6, FInt(5));
    (void)b.FoldedHash();
    b.Values().Set(6, FInt(100));
    b.Percents().Set(7, FInt(1));
    b.Percents().Erase(7);
    b.Percents().Set(6, FInt(10));
    EXPECT_EQ(a.FoldedHash(), b.FoldedHash());
    AttributeInfo c;
    c = b;
    EXPECT_EQ(c.FoldedHash(), a.FoldedHash());
    b.FinalValue().Set(3, FInt(1));
    c = b;
    EXPECT_NE(c.FoldedHash(), a.FoldedHash());
    EXPECT_EQ(c.FoldedHash(), b.FoldedHash());
}

TEST(AttributePoolTest, LendsOldestFirstAndTakesOnlyItsOwnSets) {
    AttributePool pool;
    pool.Init();
    EXPECT_EQ(pool.FreeCount(), 2000u);
    AttributeInfo source = Set({{0, 9}}, {});
    AttributeInfo* first = pool.GetAttrib(&source);
    EXPECT_EQ(first->GetBaseValue(AT::HP), FInt(9));
    AttributeInfo* second = pool.GetAttrib(nullptr);
    EXPECT_TRUE(second->Values().empty());
    pool.RemoveAttrib(first);
    pool.RemoveAttrib(first);  // twice: once in the free list
    EXPECT_EQ(pool.FreeCount(), 1999u);
    EXPECT_EQ(pool.UsingCount(), 1u);
    // A freed set keeps its values until it is lent again, after every older free set.
    EXPECT_EQ(first->GetBaseValue(AT::HP), FInt(9));
    for (int i = 0; i < 1998; ++i) pool.GetAttrib(nullptr);
    EXPECT_EQ(pool.GetAttrib(nullptr), first);
    // The 2001st set is a new one.
    AttributeInfo* extra = pool.GetAttrib(nullptr);
    EXPECT_NE(extra, nullptr);
    EXPECT_EQ(pool.FreeCount(), 0u);

    testing::LogCapture log;
    AttributeInfo foreign;
    pool.RemoveAttrib(&foreign);
    pool.RemoveAttrib(nullptr);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_EQ(pool.FreeCount(), 0u);
    // Copying a lent set into another does not carry the pool's tag.
    AttributeInfo copy = *extra;
    pool.RemoveAttrib(&copy);
    EXPECT_EQ(pool.FreeCount(), 0u);
    // A set given back is watched by none.
    uint64_t watch = 0;
    AttributeInfo* watched = pool.GetAttrib(nullptr);
    watched->WatchBy(&watch);
    watched->Values().Set(6, FInt(1));
    EXPECT_EQ(watch, 1u);
    pool.RemoveAttrib(watched);
    watched->Values().Set(6, FInt(2));
    watched->SetReductionMax(FInt(5));
    EXPECT_EQ(watch, 1u);
    pool.Clear();
    EXPECT_EQ(pool.UsingCount(), 0u);
}

class AttributeTablesEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        source_ = std::make_unique<testing::FakeTableSource>();
        testing::AddAttributeTables(*source_);
    }
    void TearDown() override { source_.reset(); }

  private:
    std::unique_ptr<testing::FakeTableSource> source_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new AttributeTablesEnvironment);

}  // namespace
}  // namespace naval
