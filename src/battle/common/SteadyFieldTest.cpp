#include "battle/common/SteadyField.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>

#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval {
namespace {

enum class Phase : int32_t { Calm, Storm };

struct TestTag;
template <class T>
using Field = SteadyField<T, TestTag>;
using Writes = SteadyWrites<TestTag>;

struct Fields {
    Field<int32_t> count{4};
    Field<bool> flag{false};
    Field<Phase> phase{Phase::Calm};
    Field<FInt> amount{FInt(2)};
    Field<Vector2d> at{Vector2d(FInt(1), FInt(2))};
};

// Every way to write a steady field: a write that changes the value moves the shared count, and
// one that leaves it as it was does not (a unit that writes the same flag every frame keeps its
// kept hash).
TEST(SteadyFieldTest, EveryChangeMovesTheCountAndAnEqualWriteDoesNot) {
    struct Case {
        std::string name;
        std::function<void(Fields&)> write;
        bool changes;
    };
    const Case cases[] = {
        {"= other int", [](Fields& f) { f.count = 5; }, true},
        {"= same int", [](Fields& f) { f.count = 4; }, false},
        {"+=", [](Fields& f) { f.count += 3; }, true},
        {"+= 0", [](Fields& f) { f.count += 0; }, false},
        {"-=", [](Fields& f) { f.count -= 1; }, true},
        {"*=", [](Fields& f) { f.count *= 2; }, true},
        {"/=", [](Fields& f) { f.count /= 2; }, true},
        {"prefix ++", [](Fields& f) { ++f.count; }, true},
        {"prefix --", [](Fields& f) { --f.count; }, true},
        {"postfix ++", [](Fields& f) { f.count++; }, true},
        {"postfix --", [](Fields& f) { f.count--; }, true},
        {"flag on", [](Fields& f) { f.flag = true; }, true},
        {"flag off again", [](Fields& f) { f.flag = false; }, false},
        {"enum", [](Fields& f) { f.phase = Phase::Storm; }, true},
        {"fixed point", [](Fields& f) { f.amount += FInt::One; }, true},
        {"same fixed point", [](Fields& f) { f.amount = FInt(2); }, false},
        {"vector", [](Fields& f) { f.at = Vector2d(FInt(1), FInt(3)); }, true},
        {"vector +=", [](Fields& f) { f.at += Vector2d(FInt::One, FInt::Zero); }, true},
        {"same vector", [](Fields& f) { f.at = Vector2d(FInt(1), FInt(2)); }, false},
        {"from another field", [](Fields& f) {
             const Field<int32_t> other{9};
             f.count = other;
         },
         true},
    };
    for (const Case& c : cases) {
        Fields f;
        const uint64_t before = Writes::Count();
        c.write(f);
        EXPECT_EQ(Writes::Count() != before, c.changes) << c.name;
    }
}

// A part asks whether a change since its last check lies in its run: the log names the changed
// field, so a change in one part leaves another's kept hash standing, and a log that no longer
// reaches back to the check answers yes.
TEST(SteadyFieldTest, TheLogFindsTheChangesInsideAPartsRunAlone) {
    struct Part {
        int32_t before = 0;  // outside the run
        Fields run;
        int32_t after = 0;  // outside the run
    };
    struct Case {
        std::string name;
        std::function<void(Part& mine, Part& other)> write;
        bool changed;
    };
    const Case cases[] = {
        {"nothing written", [](Part&, Part&) {}, false},
        {"another part's field", [](Part&, Part& o) { o.run.count = 7; }, false},
        {"an equal value", [](Part& m, Part&) { m.run.flag = false; }, false},
        {"the first field", [](Part& m, Part&) { m.run.count = 7; }, true},
        {"the last field", [](Part& m, Part&) { m.run.at += Vector2d(FInt::One, FInt::One); }, true},
        {"after other parts' changes", [](Part& m, Part& o) {
             m.run.phase = Phase::Storm;
             for (int i = 0; i < 10; ++i) ++o.run.count;
         },
         true},
        {"the log passed the check", [](Part&, Part& o) {
             for (uint64_t i = 0; i < Writes::kLog; ++i) ++o.run.count;
         },
         true},
    };
    for (const Case& c : cases) {
        Part mine, other;
        const uint64_t since = Writes::Count();
        c.write(mine, other);
        const uint64_t now = Writes::Count();
        EXPECT_EQ(Writes::ChangedSince(since, now, &mine.run, sizeof(mine.run)), c.changed) << c.name;
        EXPECT_FALSE(Writes::ChangedSince(now, now, &mine.run, sizeof(mine.run))) << c.name;
    }
}

// Many parts in a row, some of them written, each asking about its own run in the same span of
// the log: every part finds its own changes, those before and after it in memory aside.
TEST(SteadyFieldTest, EachOfManyPartsFindsItsOwnChangesAmongTheOthers) {
    struct Row {
        Field<int32_t> head{0};
        Field<int32_t> tail{0};
    };
    Row rows[9];
    const struct {
        size_t row;
        bool tail;
    } writes[] = {{6, false}, {1, true}, {3, false}, {8, true}, {3, true}, {0, false}, {4, true}};
    const uint64_t since = Writes::Count();
    for (const auto& w : writes) {
        Field<int32_t>& f = w.tail ? rows[w.row].tail : rows[w.row].head;
        f = f + 1;
    }
    const uint64_t now = Writes::Count();
    for (size_t r = 0; r < std::size(rows); ++r) {
        bool written = false;
        for (const auto& w : writes) written |= w.row == r;
        EXPECT_EQ(Writes::ChangedSince(since, now, &rows[r], sizeof(Row)), written) << "row " << r;
        // The head alone: a change of the tail is outside it.
        bool head = false;
        for (const auto& w : writes) head |= w.row == r && !w.tail;
        EXPECT_EQ(Writes::ChangedSince(since, now, &rows[r].head, sizeof(rows[r].head)), head) << "row " << r;
    }
}

// Runs of every length up to the longest a part has, starting at every field of a long row: a
// change is found by each run that holds the changed field and by no other, wherever in memory
// the runs and the change lie (most parts' runs hold no change and are told so without a search).
TEST(SteadyFieldTest, EveryRunHoldingAChangedFieldFindsItAndNoOtherRunDoes) {
    // Aligned to a 256-byte line, so that the written fields include the first and last of lines.
    alignas(256) Field<int32_t> row[256];
    const size_t lengths[] = {1, 2, 31, 63, 64};  // fields of four bytes: up to 256 bytes a run
    for (const size_t written : {0, 1, 63, 64, 65, 127, 128, 200, 255}) {
        const uint64_t since = Writes::Count();
        row[written] = row[written] + 1;
        const uint64_t now = Writes::Count();
        int wrong = 0;
        std::string first;
        for (const size_t length : lengths)
            for (size_t start = 0; start + length <= std::size(row); ++start) {
                const bool holds = start <= written && written < start + length;
                if (Writes::ChangedSince(since, now, &row[start], length * sizeof(row[0])) == holds) continue;
                if (wrong++ == 0)
                    first = "fields " + std::to_string(start) + " to " + std::to_string(start + length - 1);
            }
        EXPECT_EQ(wrong, 0) << "field " << written << " written, first wrong run: " << first;
    }
}

// Reads see the value; postfix writes give the old one.
TEST(SteadyFieldTest, ReadsGiveTheValue) {
    Fields f;
    EXPECT_EQ(f.count + 1, 5);
    EXPECT_EQ(f.count++, 4);
    EXPECT_EQ(f.count.get(), 5);
    EXPECT_EQ(f.at->y, FInt(2));
    EXPECT_FALSE(f.flag);
    EXPECT_EQ(f.phase, Phase::Calm);
    EXPECT_EQ(f.amount * FInt(3), FInt(6));
}

}  // namespace
}  // namespace naval
