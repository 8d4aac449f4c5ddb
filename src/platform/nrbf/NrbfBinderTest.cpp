/*
 * Reads sample streams from test data, binds their objects to small structs and checks the values
 * and the error texts. The Bind overloads and DataTable stand between the decoded objects and the
 * structs: lists of one known type go through Bind, while lists of mixed classes go through a
 * ClassTable that picks the record by class name. All of them report through the Binder they are
 * handed, so a test reads first and looks at Ok() or Error() afterwards.
 */
#include "platform/nrbf/NrbfBinder.h"

#include <gtest/gtest.h>

#include "platform/nrbf/NrbfClassTable.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfTestData.h"
#include "platform/nrbf/NrbfTestStream.h"

namespace naval::nrbf {
namespace {

using test::LoadTestData;
using test::TestStream;

// A small typed binding over the sample classes, written the way generated bindings will be.
enum class Kind : int32_t { None = 0, Melee = 1, Ranged = 7, Negative = -3 };

struct Inner {
    // Optional, so that a null label stays distinct from an empty one; Outer's name is a plain
    // string, where both read as empty.
    std::optional<std::string> label;
    int32_t weight = 0;
    int64_t scaleRaw = 0;
    Kind kind = Kind::None;
};

struct Outer {
    std::string name;
    std::vector<Inner> inners;
};

// The virtual destructor lets a unique_ptr to this base delete derived records, and makes the type
// polymorphic, as the dynamic_casts in the tests require.
struct BaseData {
    virtual ~BaseData() = default;
    int32_t level = 0;
};
struct ChangeAttrib : BaseData {
    int32_t attrib = 0;
};
struct Invincible : BaseData {
    bool all = false;
};

// `owner` is the object that holds the list. A bad element may be no object at all, with no class
// or id to name, so the failure is reported against the owner instead.
void Bind(const Value& v, Binder& b, Inner& out, const Object& owner) {
    const Object* o = v.object();
    if (!o || !o->IsClass()) return b.Fail(owner, "", "list element is not a record");
    b.Read(*o, "label", out.label);
    b.Read(*o, "weight", out.weight);
    b.ReadFixedRaw(*o, "scale", out.scaleRaw);
    b.Read(*o, "kind", out.kind);
}

void Bind(const Object& o, Binder& b, Outer& out) {
    b.Read(o, "name", out.name);
    b.ReadList(o, "inners", out.inners, [&](const Value& v, Inner& inner) { Bind(v, b, inner, o); });
}

// Each function registered here binds its whole record, so the derived ones read "Level"
// themselves and do not count on the base entry's function.
ClassTable<BaseData> DataTable() {
    ClassTable<BaseData> table;
    table.Add<BaseData>("Sample.BaseData",
                        [](const Object& o, Binder& b, BaseData& r) { b.Read(o, "Level", r.level); });
    table.Add<ChangeAttrib>("Sample.ChangeAttrib", [](const Object& o, Binder& b, ChangeAttrib& r) {
        b.Read(o, "Level", r.level);
        b.Read(o, "attrib", r.attrib);
    });
    table.Add<Invincible>("Sample.Invincible", [](const Object& o, Binder& b, Invincible& r) {
        b.Read(o, "Level", r.level);
        b.Read(o, "all", r.all);
    });
    return table;
}

TEST(NrbfBinderTest, BindsTypedRecords) {
    ReadResult result = NrbfReader::Read(LoadTestData("holder.bin"));
    ASSERT_TRUE(result.ok()) << result.error;
    Binder b;
    std::vector<Outer> outers;
    // An element that is not an object is passed over without a failure and stays a default Outer,
    // unlike in the inner lists, where Bind fails on it.
    b.ReadList(*result.root(), "Outers", outers, [&](const Value& v, Outer& out) {
        if (const Object* o = v.object()) Bind(*o, b, out);
    });
    std::vector<int32_t> ints;
    b.ReadList(*result.root(), "intList", ints);
    std::vector<std::string> strings;
    b.ReadList(*result.root(), "stringList", strings);
    // One check covers the three lists above, because the first failure stops the later reads.
    ASSERT_TRUE(b.Ok()) << b.Error();

    ASSERT_EQ(outers.size(), 2u);
    EXPECT_EQ(outers[0].name, "shared text");
    EXPECT_EQ(outers[1].name, "");  // null string
    ASSERT_EQ(outers[1].inners.size(), 3u);
    // The comparison is false for an empty optional, so it also shows that the label was not null.
    EXPECT_EQ(outers[1].inners[0].label, "inner10");
    EXPECT_EQ(outers[1].inners[2].weight, 19);
    // This is 4294967296, one past what 32 bits hold, so it also shows that the raw value is
    // carried in full width. The braces make the shift a 64-bit one.
    EXPECT_EQ(outers[1].inners[2].scaleRaw, int64_t{2} << 31);
    EXPECT_EQ(outers[1].inners[2].kind, Kind::Ranged);
    EXPECT_EQ(ints, (std::vector<int32_t>{3, -4}));
    EXPECT_EQ(strings, (std::vector<std::string>{"x", "", "shared text"}));
}

TEST(NrbfBinderTest, BuildsPolymorphicRecordsFromTheClosedList) {
    ReadResult result = NrbfReader::Read(LoadTestData("polymorphic.bin"));
    ASSERT_TRUE(result.ok()) << result.error;
    const Object& root = *result.root();
    ClassTable<BaseData> table = DataTable();
    Binder b;
    std::vector<std::unique_ptr<BaseData>> entries;
    b.ReadList(root, "entries", entries,
               [&](const Value& v, std::unique_ptr<BaseData>& out) { out = table.Build(v, root, b); });
    ASSERT_TRUE(b.Ok()) << b.Error();
    ASSERT_EQ(entries.size(), 4u);
    auto* change = dynamic_cast<ChangeAttrib*>(entries[0].get());
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->attrib, 5);
    EXPECT_EQ(change->level, 2);
    auto* invincible = dynamic_cast<Invincible*>(entries[1].get());
    ASSERT_NE(invincible, nullptr);
    EXPECT_TRUE(invincible->all);
    // A null entry gives a null pointer and is no failure, as the Ok() check above has shown.
    EXPECT_EQ(entries[2], nullptr);
    EXPECT_NE(dynamic_cast<BaseData*>(entries[3].get()), nullptr);

    // This table lacks ChangeAttrib, the class of the first entry, so the read stops there.
    // `entries` can be used again because ReadList clears it before adding elements.
    ClassTable<BaseData> partial;
    partial.Add<BaseData>("Sample.BaseData", [](const Object&, Binder&, BaseData&) {});
    Binder strict;
    strict.ReadList(root, "entries", entries, [&](const Value& v, std::unique_ptr<BaseData>& out) {
        out = partial.Build(v, root, strict);
    });
    EXPECT_NE(strict.Error().find("class 'Sample.ChangeAttrib'"), std::string::npos) << strict.Error();
    EXPECT_NE(strict.Error().find("not on the list of accepted records"), std::string::npos);
}

// Each wrong shape fails with the member named, and the first failure is the one kept.
TEST(NrbfBinderTest, TypeMismatchesAndMissingMembersFail) {
    ReadResult result = NrbfReader::Read(LoadTestData("holder.bin"));
    ASSERT_TRUE(result.ok()) << result.error;
    const Object& root = *result.root();
    struct Case {
        const char* name;
        // The read is expected to fail, and `error` need only occur somewhere in the message.
        std::function<void(Binder&)> read;
        const char* error;
    } cases[] = {
        {"int64 from Int32",
         [&](Binder& b) {
             // Left unset on purpose: the read fails, so the variable is neither written nor
             // looked at.
             int64_t v;
             b.Read(root, "ID", v);
         },
         "member 'ID': expected Int64, found Int32"},
        {"string from a list",
         [&](Binder& b) {
             std::string s;
             b.Read(root, "Outers", s);
         },
         "member 'Outers': expected a string"},
        {"record from a string", [&](Binder& b) { b.Record(root, "sharedA"); },
         "expected a record, found string"},
        {"list from an array", [&](Binder& b) { b.List(root, "ints"); },
         "expected a generic list, found array of Int32"},
        {"fixed point from an enum",
         [&](Binder& b) {
             int64_t r;
             b.ReadFixedRaw(root, "kind", r);
         },
         "expected a fixed-point struct"},
        {"enum beyond its type",
         [&](Binder& b) {
             // With int8_t underneath, the binder takes only -128 to 127 and refuses other values
             // before the cast could cut them down.
             enum class Tiny : int8_t {} t;
             b.Read(root, "small", t);
         },
         "expected an enumeration value"},
        {"missing member",
         [&](Binder& b) {
             int32_t v;
             b.Read(root, "absent", v);
         },
         "member 'absent': member is missing"},
        {"int list of strings",
         [&](Binder& b) {
             std::vector<int32_t> v;
             b.ReadList(root, "stringList", v);
         },
         "element 0: expected Int32, found string"},
    };
    for (const Case& c : cases) {
        // A fresh binder for each case, since one that has failed would keep its first message and
        // skip the next read.
        Binder b;
        c.read(b);
        EXPECT_FALSE(b.Ok()) << c.name;
        EXPECT_NE(b.Error().find(c.error), std::string::npos) << c.name << ": " << b.Error();
        // Position 0 means that the message starts with the object; it holds for every case
        // because all of them read from the root.
        EXPECT_EQ(b.Error().find("class 'Sample.Holder' (object 1)"), 0u) << b.Error();
        int32_t id = 0;
        // "ID" is present and an Int32, as the first case shows, so only the held error stops this
        // read.
        b.Read(root, "ID", id);  // after a failure nothing is read
        EXPECT_EQ(id, 0);
    }
    // Find gives null here without recording a failure, and the scalar read returns before it
    // writes, so the 5 stays.
    Binder lenient(Binder::MissingMembers::KeepDefault);
    int32_t kept = 5;
    lenient.Read(root, "absent", kept);
    EXPECT_TRUE(lenient.Ok());
    EXPECT_EQ(kept, 5);
}

}  // namespace
}  // namespace naval::nrbf
