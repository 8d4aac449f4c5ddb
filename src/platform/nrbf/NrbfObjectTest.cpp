/*
 * Checks name lookup, list, enumeration, fixed-point and array access on graphs that NrbfReader
 * decodes. Most tests share a fixture that loads one sample stream; the last two load a second
 * sample and build small streams by hand. The expected numbers are those stored in the sample
 * data, so a changed sample needs changed tests.
 */
#include "platform/nrbf/NrbfObject.h"

#include <gtest/gtest.h>

#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfTestData.h"
#include "platform/nrbf/NrbfTestStream.h"

namespace naval::nrbf {
namespace {

using test::LoadTestData;
using test::MemberDef;
using test::TestStream;

// Decodes the sample afresh for each test.
class HolderGraph : public ::testing::Test {
  protected:
    void SetUp() override {
        result = NrbfReader::Read(LoadTestData("holder.bin"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use root
        // without checking it.
        ASSERT_TRUE(result.ok()) << result.error;
        root = result.root();
    }
    // Gives null both when the member is missing and when its value does not refer to an object,
    // such as a null or a plain number.
    const Object* Obj(const Object* o, std::string_view member) {
        const Value* v = o->Member(member);
        return v ? v->object() : nullptr;
    }
    // Owns the graph that root points into, so it has to live as long as the test.
    ReadResult result;
    const Object* root = nullptr;
};

// Guards the sample itself: if it were regenerated without one of these records, the other tests
// could pass while no longer exercising that path of the reader.
TEST_F(HolderGraph, StreamUsesTheRecordKindsUnderTest) {
    for (RecordType r :
         {RecordType::ClassWithId, RecordType::SystemClassWithMembersAndTypes,
          RecordType::ClassWithMembersAndTypes, RecordType::BinaryObjectString, RecordType::BinaryArray,
          RecordType::MemberPrimitiveTyped, RecordType::MemberReference, RecordType::ObjectNull,
          RecordType::ObjectNullMultiple256, RecordType::ObjectNullMultiple, RecordType::ArraySinglePrimitive,
          RecordType::ArraySingleObject, RecordType::ArraySingleString}) {
        EXPECT_GT(result.graph->RecordCount(r), 0u) << ToString(r);
    }
}

TEST_F(HolderGraph, AutoPropertiesAreFoundByPlainName) {
    ASSERT_NE(root->Member("Version"), nullptr);
    EXPECT_EQ(*root->Member("Version")->AsString(), "1.2");
    EXPECT_EQ(root->Member("ID")->AsInt32(), 101);
    EXPECT_EQ(root->FindMember("ID"), nullptr);  // the exact name is the backing field's
    EXPECT_EQ(root->Member("NoSuchMember"), nullptr);
}

TEST_F(HolderGraph, SharedObjectsAreOneObject) {
    const Object* a = Obj(root, "sharedA");
    ASSERT_TRUE(a && a->IsString());
    EXPECT_EQ(a, Obj(root, "sharedB"));
    // Pointer equality is the point here: a string reached through two members and an array
    // element must resolve to one object, not to equal copies.
    EXPECT_EQ(a, Obj(root, "names")->Elements()[2].object());
    auto outers = Obj(root, "Outers")->ListItems();
    ASSERT_TRUE(outers && outers->size() == 2);
    const Object* outer1 = (*outers)[1].object();
    auto inners = Obj(outer1, "inners")->ListItems();
    ASSERT_TRUE(inners && inners->size() == 3);
    // The same identity must hold for a class instance reached through a member of the root and
    // through a list nested two levels down.
    EXPECT_EQ(Obj(root, "again"), (*inners)[2].object());
    // Repeated classes share one description (ClassWithId).
    EXPECT_EQ((*inners)[0].object()->classInfo(), (*inners)[1].object()->classInfo());
    EXPECT_EQ((*inners)[0].object()->ClassName(), "Sample.Outer+Inner");
}

TEST_F(HolderGraph, ListsCountOnlyTheirSize) {
    const Object* sparse = Obj(root, "sparse");
    ASSERT_TRUE(sparse && sparse->IsGenericList());
    // The backing array has 300 slots but the list holds 3 items, so ListItems must cut the span
    // at `_size`.
    EXPECT_EQ(Obj(sparse, "_items")->Elements().size(), 300u);
    auto items = sparse->ListItems();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 3u);
    EXPECT_TRUE((*items)[1].IsNull());
    // The third item is a real object whose own label is null, unlike the second item, which is
    // null itself.
    EXPECT_EQ(Obj((*items)[2].object(), "label"), nullptr);
    EXPECT_TRUE(Obj(root, "emptyList")->ListItems()->empty());
    EXPECT_TRUE(root->Member("nullList")->IsNull());
    auto ints = Obj(root, "intList")->ListItems();
    ASSERT_TRUE(ints && ints->size() == 2);
    EXPECT_EQ((*ints)[1].AsInt32(), -4);
    EXPECT_FALSE(root->ListItems());  // not a list
}

TEST_F(HolderGraph, EnumsAndFixedPointReadThroughTheirRecords) {
    EXPECT_EQ(EnumValue(*root->Member("kind")), -3);
    EXPECT_EQ(EnumValue(*root->Member("small")), 200);
    EXPECT_EQ(EnumValue(*root->Member("boxedEnum")), 7);
    const Object* scale = Obj(root, "Scale");
    EXPECT_EQ(FixedRaw(*scale->Member("x")), int64_t{1} << 32);
    // The expected raw value is -6442450944, minus one and a half times that of x, so the sign and
    // the bits above the low 32 both have to survive.
    EXPECT_EQ(FixedRaw(*scale->Member("y")), -(int64_t{3} << 31));
    // The two helpers must refuse each other's records, since both look for a class with a single
    // member and differ only in its name.
    EXPECT_FALSE(FixedRaw(*root->Member("kind")));
    EXPECT_FALSE(EnumValue(*root->Member("Scale")));
}

TEST_F(HolderGraph, MultiDimensionalAndJaggedArrays) {
    const Object* grid = Obj(root, "grid");
    EXPECT_EQ(grid->Lengths(), (std::vector<int32_t>{2, 3}));
    // Row-major order puts cell [1][2] of the 2 by 3 grid at 1 * 3 + 2 = 5, the last element.
    EXPECT_EQ(grid->Elements()[5].AsInt32(), 6);
    const Object* jagged = Obj(root, "jagged");
    ASSERT_EQ(jagged->Elements().size(), 3u);
    EXPECT_TRUE(jagged->Elements()[1].IsNull());
    // Rows of a jagged array are separate array objects, so reaching a number takes one more
    // dereference than in the grid.
    EXPECT_EQ(jagged->Elements()[2].object()->Elements()[1].AsInt32(), 9);
}

TEST(NrbfObjectTest, InheritedStorageIsFoundByPlainName) {
    ReadResult result = NrbfReader::Read(LoadTestData("polymorphic.bin"));
    ASSERT_TRUE(result.ok()) << result.error;
    const Object* change = result.root()->Member("single")->object();
    ASSERT_EQ(change->ClassName(), "Sample.ChangeAttrib");
    EXPECT_EQ(change->Member("secret")->AsInt32(), 22);  // the class's own field wins over the base's
    // The full stored name still works through the exact match, which is how a hidden base field
    // stays reachable.
    EXPECT_EQ(change->Member("BaseData+secret")->AsInt32(), 33);
    EXPECT_EQ(change->Member("Level")->AsInt32(), 2);  // "BaseData+<Level>k__BackingField"
}

// Lists whose _size does not fit their _items are not lists.
TEST(NrbfObjectTest, MalformedListsHaveNoItems) {
    // The length is the capacity of `_items`; it is not used when nullItems is set.
    struct Case {
        const char* name;
        int32_t size;
        int32_t length;
        bool nullItems;
        bool valid;
    } cases[] = {
        {"size within capacity", 2, 4, false, true},  {"size equals capacity", 4, 4, false, true},
        {"size beyond capacity", 5, 4, false, false}, {"negative size", -1, 4, false, false},
        {"null items, size 0", 0, 0, true, true},     {"null items, size 1", 1, 0, true, false},
    };
    for (const Case& c : cases) {
        TestStream s;
        s.Header().Class(
            1, "System.Collections.Generic.List`1[[System.Int32]]",
            {{"_items", BinaryType::PrimitiveArray, PrimitiveType::Int32}, {"_size"}, {"_version"}}, 0);
        if (c.nullItems) {
            s.Null();
        } else {
            // The array record stands inline where the `_items` value belongs, with object id 2
            // because the list has taken id 1.
            s.Record(RecordType::ArraySinglePrimitive).I32(2).I32(c.length).U8(uint8_t(PrimitiveType::Int32));
            for (int i = 0; i < c.length; ++i) s.I32(i);
        }
        // The two remaining members follow as bare integers in declaration order, `_size` and then
        // `_version`.
        s.I32(c.size).I32(0).End();
        ReadResult result = NrbfReader::Read(s.bytes);
        // The reader must accept even the malformed cases: it knows nothing of list rules, and the
        // size check belongs to ListItems.
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.error;
        auto items = result.root()->ListItems();
        EXPECT_EQ(items.has_value(), c.valid) << c.name;
        if (items) {
            EXPECT_EQ(items->size(), static_cast<size_t>(c.size)) << c.name;
        }
    }
}

}  // namespace
}  // namespace naval::nrbf
