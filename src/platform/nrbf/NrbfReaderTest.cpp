/*
 * Checks NrbfReader against two sources: sample streams compared with JSON dumps, and small
 * streams built record by record that the reader must refuse. Compare and CompareObject call each
 * other to walk the decoded graph and the dump side by side, and the first difference comes back
 * as text with its path. BadStreams is a table of streams with the error text each should give,
 * and one test runs the whole table. The remaining tests cover the exact error wording, the class
 * filter, forward references and thousands of randomly damaged copies of the samples. The tests
 * share no state, and an empty string from the comparison functions means equal.
 */
#include "platform/nrbf/NrbfReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/nrbf/NrbfTestData.h"
#include "platform/nrbf/NrbfTestStream.h"

namespace naval::nrbf {
namespace {

using test::MemberDef;
using test::TestStream;
using json = nlohmann::ordered_json;

using test::LoadTestData;
using test::TestDataPath;

// Compares a decoded value with the generator's dump of the same program value; empty when equal.
std::string Compare(const Value& v, const json& e, const std::string& path);

// Cuts the dump text to 200 characters, because a mismatch near the root would otherwise print the
// whole subtree.
std::string Mismatch(const std::string& path, const Value& v, const json& e) {
    return path + ": decoded " + v.Describe() + ", dump has " + e.dump().substr(0, 200);
}

// The dump decides what is expected: a "$array" key asks for an array, anything else is read as a
// class. The pointer is tested before use, so a value that holds no object ends as a mismatch. The
// recursion follows the dump, a finite tree, so it ends at the dump's leaves.
std::string CompareObject(const Value& v, const json& e, const std::string& path) {
    const Object* o = v.object();
    if (e.contains("$array")) {
        if (!o || !o->IsArray()) return Mismatch(path, v, e);
        std::vector<int32_t> lengths = e["lengths"].get<std::vector<int32_t>>();
        // Lengths are compared per dimension, since the element count alone would not tell a 2x3
        // array from a 3x2 one: both have 6 elements.
        if (o->Lengths() != lengths) return path + ": array lengths differ";
        const json& items = e["items"];
        // This check must stay ahead of the loop, which indexes the decoded elements by the dump's
        // count.
        if (items.size() != o->Elements().size()) return path + ": element count differs";
        for (size_t i = 0; i < items.size(); ++i) {
            std::string err = Compare(o->Elements()[i], items[i], path + "[" + std::to_string(i) + "]");
            if (!err.empty()) return err;
        }
        return {};
    }
    if (!o || !o->IsClass() || o->ClassName() != e["$class"].get<std::string>()) return Mismatch(path, v, e);
    // The dump writes null where the decoded object gives an empty library name, so null is turned
    // into an empty string before comparing.
    std::string library = e["library"].is_null() ? "" : e["library"].get<std::string>();
    if (o->LibraryName() != library)
        return path + ": library '" + o->LibraryName() + "' != '" + library + "'";
    // Members are stored as [name, value] pairs in a list, so the loop checks their order as well
    // as their names. A reader that returned the right members in another order would fail here.
    const json& members = e["members"];
    if (members.size() != o->MemberCount()) return path + ": member count differs";
    for (size_t i = 0; i < members.size(); ++i) {
        std::string name = members[i][0].get<std::string>();
        if (o->MemberName(i) != name)
            return path + ": member " + std::to_string(i) + " is '" + o->MemberName(i) + "'";
        std::string err = Compare(o->MemberValue(i), members[i][1], path + "." + name);
        if (!err.empty()) return err;
    }
    return {};
}

// Picks the comparison by the shape of the dump node. Null, booleans and strings are plain JSON,
// while other values are objects whose "$" key names the kind. The generic branch for a single "$"
// key comes last, because "$char", "$single" and others would match it too. An object that fits no
// branch leaves same false and is reported as a mismatch.
std::string Compare(const Value& v, const json& e, const std::string& path) {
    bool same = false;
    if (e.is_null()) {
        same = v.IsNull();
    } else if (e.is_boolean()) {
        same = v.AsBool() == e.get<bool>();
    } else if (e.is_string()) {
        // AsString gives a pointer, so it is tested before it is dereferenced; a value of another
        // kind then counts as different.
        same = v.AsString() && *v.AsString() == e.get<std::string>();
    } else if (e.contains("$class") || e.contains("$array")) {
        return CompareObject(v, e, path);
    } else if (e.contains("$enum")) {
        same = EnumValue(v) == e["value"].get<int64_t>();
    } else if (e.contains("$char")) {
        same = v.AsChar() == e["$char"].get<char32_t>();
    } else if (e.contains("$single")) {
        // Widening a float to double is exact, so the comparison needs no tolerance.
        same = v.AsSingle() && static_cast<double>(*v.AsSingle()) == e["$single"].get<double>();
    } else if (e.contains("$double")) {
        same = v.AsDouble() == e["$double"].get<double>();
    } else if (e.contains("$decimal")) {
        same = v.AsDecimal() == e["$decimal"].get<std::string>();
    } else if (e.contains("$datetime")) {
        // The raw 64 bits hold two fields: the low 62 bits are the ticks and the top 2 bits the
        // kind. For example, 0x4000000000000005 splits into 5 ticks and kind 1. Both must match,
        // so a lost kind is noticed even when the ticks are right.
        auto raw = v.AsDateTimeRaw();
        same = raw && static_cast<int64_t>(*raw & 0x3FFFFFFFFFFFFFFFull) == e["$datetime"].get<int64_t>() &&
               static_cast<int>(*raw >> 62) == e["kind"].get<int>();
    } else if (e.contains("$timespan")) {
        same = v.AsTimeSpanTicks() == e["$timespan"].get<int64_t>();
    } else if (e.size() == 1 && e.begin().key().starts_with("$")) {
        // "$Int32", "$UInt64", ...: the primitive kind must match, not only the number.
        std::string kind = e.begin().key().substr(1);
        const json& n = e.begin().value();
        // UInt64 has its own accessor because values above 2^63-1 do not fit the int64_t used for
        // the other integers. The IsPrimitive test comes first, so the primitive kind is only
        // asked of a primitive value.
        same = v.IsPrimitive() && ToString(v.primitive()) == kind &&
               (kind == "UInt64" ? v.AsUInt64() == n.get<uint64_t>() : v.AsInteger() == n.get<int64_t>());
    }
    return same ? std::string() : Mismatch(path, v, e);
}

class NrbfSampleTest : public ::testing::TestWithParam<const char*> {};

// One base name selects both the stream (.bin) and its dump (.json), so a new sample needs both
// files. The root is wrapped in a Value so that the comparison treats it like any nested
// reference.
TEST_P(NrbfSampleTest, DecodesToTheGeneratorsDump) {
    std::string name = GetParam();
    std::vector<uint8_t> bytes = LoadTestData(name + ".bin");
    // Stops here with the sample's name; otherwise missing data would show up only as the reader's
    // "empty stream" error.
    ASSERT_FALSE(bytes.empty()) << name;
    std::ifstream dumpFile(TestDataPath(name + ".json"));
    json dump = json::parse(dumpFile);

    ReadResult result = NrbfReader::Read(bytes);
    ASSERT_TRUE(result.ok()) << result.error;
    // Comparing with an empty string makes a failure print the path and both values of the first
    // difference.
    EXPECT_EQ(Compare(Value::Reference(result.root()), dump, "root"), "");
}

INSTANTIATE_TEST_SUITE_P(Samples, NrbfSampleTest, ::testing::Values("primitives", "holder", "polymorphic"));

// Has no dump to compare with. It checks that a big stream passes the default limits and that the
// list keeps all 5000 items.
TEST(NrbfReaderTest, LargeSampleDecodes) {
    ReadResult result = NrbfReader::Read(LoadTestData("large.bin"));
    ASSERT_TRUE(result.ok()) << result.error;
    auto items = result.root()->Member("inners")->object()->ListItems();
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 5000u);
}

// ---- hand-made streams that must be rejected ----

struct BadStream {
    // Printed with a failure, since all cases run inside one test and nothing else tells them
    // apart.
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;  // part of the expected message
    // Default limits unless a case sets its own. The last two cases lower one limit so that a tiny
    // stream can reach it.
    Limits limits = {};
};

// Wraps a fragment as the value of the only member, "text", of object 1, which is declared as a
// string. The fragment's bytes are spliced in as they are, so it must carry no header or message
// end of its own. Object id 1 is taken; fragments that define an object use 2.
std::vector<uint8_t> OneStringMember(const TestStream& value) {
    TestStream s;
    s.Header().Library().Class(1, "Game.Holder", {{"text", BinaryType::String}});
    s.bytes.insert(s.bytes.end(), value.bytes.begin(), value.bytes.end());
    return s.End().bytes;
}

// Each expected text names the check that should fire, so the bytes before the fault have to be
// acceptable. An earlier slip in a stream would produce another message and fail the case.
std::vector<BadStream> BadStreams() {
    std::vector<BadStream> cases;
    cases.push_back({"empty", {}, "empty stream"});
    cases.push_back({"no header", TestStream().End().bytes, "does not start with a serialization header"});
    cases.push_back(
        {"version",
         TestStream().Record(RecordType::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0).End().bytes,
         "unsupported format version 2.0"});
    cases.push_back({"method call", TestStream().Header().Record(RecordType::MethodCall).I32(0).End().bytes,
                     "remote method record MethodCall is not accepted"});
    cases.push_back({"unknown record", TestStream().Header().U8(99).bytes, "unknown record type 99"});
    // The string record is complete, so the reader goes on to the next record's type byte and
    // finds nothing left.
    cases.push_back(
        {"truncated before end", TestStream().Header().String(1, "x").bytes, "needs 1 bytes, 0 remain"});
    cases.push_back({"trailing bytes", TestStream().Header().String(1, "x").End().U8(0).bytes,
                     "1 bytes after the message end"});
    cases.push_back({"missing root", TestStream().Header(5).String(1, "x").End().bytes, "root object id 5"});
    cases.push_back({"duplicate id", TestStream().Header().String(1, "x").String(1, "y").End().bytes,
                     "duplicate object id 1"});
    cases.push_back({"object id 0", TestStream().Header().String(0, "x").End().bytes, "object id 0"});
    // A reference to an unread id is legal while reading, as the object may still follow. Only at
    // the end of the stream is it certain that 9 does not exist.
    cases.push_back({"unresolved reference", OneStringMember(TestStream().Ref(9)),
                     "unresolved reference to object id 9"});
    // When the member is read, object 3 is still unknown, so its type cannot be checked yet. The
    // mismatch can be found only once the later class record has been read.
    cases.push_back({"string member holds a class",
                     [] {
                         TestStream s;
                         s.Header().Library().Class(1, "Game.Holder", {{"text", BinaryType::String}}).Ref(3);
                         s.Class(3, "Game.Other", {});
                         return s.End().bytes;
                     }(),
                     "type mismatch: a string is declared, the stream holds class 'Game.Other'"});
    cases.push_back({"primitive array of another kind",
                     [] {
                         TestStream s;
                         s.Header().Library().Class(
                             1, "Game.Holder", {{"ints", BinaryType::PrimitiveArray, PrimitiveType::Int32}});
                         s.Record(RecordType::ArraySinglePrimitive)
                             .I32(3)
                             .I32(1)
                             .U8(uint8_t(PrimitiveType::Int64))
                             .I64(7);
                         return s.End().bytes;
                     }(),
                     "type mismatch: an array of Int32 is declared, the stream holds array of Int64"});
    // Only the record's type byte is spliced in. The single byte of the message end is too little
    // for the fields that should follow, so a short read is expected.
    cases.push_back({"class member holds a string",
                     OneStringMember(TestStream().Record(RecordType::ClassWithMembersAndTypes)), "needs"});
    cases.push_back({"boxed primitive in a string member",
                     OneStringMember(TestStream().Record(RecordType::MemberPrimitiveTyped).U8(8).I32(1)),
                     "a boxed primitive where a string is declared"});
    // A null run stands for several array elements, while a member takes exactly one value, so the
    // record is refused here even with a count of 1.
    cases.push_back({"null run as a member",
                     OneStringMember(TestStream().Record(RecordType::ObjectNullMultiple256).U8(1)),
                     "record ObjectNullMultiple256 is not allowed as a value"});
    // The prefix promises 50 bytes, but only 'a' and the message end byte follow, which gives the
    // 2 in the expected text.
    cases.push_back(
        {"string beyond the end",
         OneStringMember(TestStream().Record(RecordType::BinaryObjectString).I32(2).U8(50).U8('a')),
         "string length 50 beyond the 2 remaining bytes"});
    // Each prefix byte carries 7 bits, and a set top bit means that another byte follows. Four
    // times 0xFF and then 0x7F make 35 one bits, or 34359738367. The prefix itself ends properly,
    // so it is the range check that must refuse it.
    cases.push_back({"string length prefix too long",
                     OneStringMember(TestStream()
                                         .Record(RecordType::BinaryObjectString)
                                         .I32(2)
                                         .U8(0xFF)
                                         .U8(0xFF)
                                         .U8(0xFF)
                                         .U8(0xFF)
                                         .U8(0x7F)),
                     "string length beyond 2^31-1"});
    // 0xC3 opens a two-byte sequence, but 0x28 is not a continuation byte.
    cases.push_back(
        {"invalid UTF-8", OneStringMember(TestStream().String(2, "\xC3\x28")), "not valid UTF-8"});
    cases.push_back({"boolean byte",
                     TestStream()
                         .Header()
                         .Library()
                         .Class(1, "Game.B", {{"b", BinaryType::Primitive, PrimitiveType::Boolean}})
                         .U8(2)
                         .End()
                         .bytes,
                     "Boolean byte 2 is neither 0 nor 1"});
    // No member value follows the class, because the type code is refused while the member types
    // are being read.
    cases.push_back({"invalid primitive code",
                     TestStream()
                         .Header()
                         .Library()
                         .Class(1, "Game.B", {{"b", BinaryType::Primitive, PrimitiveType::String}})
                         .End()
                         .bytes,
                     "invalid primitive type 18"});
    cases.push_back({"unknown library", TestStream().Header().Class(1, "Game.B", {}, 7).End().bytes,
                     "unknown library id 7"});
    // The class's own library is known; only the library named in the member's type, 8, is not.
    // This reaches a different check from the case above.
    cases.push_back({"unknown member type library",
                     TestStream()
                         .Header()
                         .Library()
                         .Class(1, "Game.B", {{"o", BinaryType::Class, PrimitiveType::Null, "Game.C", 8}})
                         .Null()
                         .End()
                         .bytes,
                     "member type refers to unknown library id 8"});
    cases.push_back({"class with unknown metadata", TestStream().Header().ClassWithId(1, 4).End().bytes,
                     "unknown class metadata of object 4"});
    // The record declares 0 members, so nothing would be left to guess, and still the record kind
    // itself is refused.
    cases.push_back({"class without member types",
                     TestStream()
                         .Header()
                         .Library()
                         .Record(RecordType::ClassWithMembers)
                         .I32(1)
                         .Text("Game.B")
                         .I32(0)
                         .I32(2)
                         .End()
                         .bytes,
                     "without member types"});
    // The count is weighed against the bytes left before any names are read, so a false count
    // cannot cause a large allocation.
    cases.push_back({"member count beyond the bytes",
                     TestStream()
                         .Header()
                         .Library()
                         .Record(RecordType::ClassWithMembersAndTypes)
                         .I32(1)
                         .Text("Game.B")
                         .I32(1000)
                         .End()
                         .bytes,
                     "1000 members cannot fit into the"});
    // The expected text is that of the length limit, not of missing bytes, so the limit has to be
    // tested first.
    cases.push_back({"huge array length",
                     TestStream()
                         .Header()
                         .Record(RecordType::ArraySinglePrimitive)
                         .I32(1)
                         .I32(0x7FFFFFFF)
                         .U8(8)
                         .End()
                         .bytes,
                     "array length 2147483647 exceeds the limit"});
    cases.push_back({"negative array length",
                     TestStream().Header().Record(RecordType::ArraySingleObject).I32(1).I32(-1).End().bytes,
                     "array length is negative"});
    // A length of 1000 is within the limit, but the values need 4000 bytes and only 5 remain: one
    // Int32 and the message end.
    cases.push_back({"array beyond the bytes",
                     TestStream()
                         .Header()
                         .Record(RecordType::ArraySinglePrimitive)
                         .I32(1)
                         .I32(1000)
                         .U8(8)
                         .I32(1)
                         .End()
                         .bytes,
                     "array of 1000 Int32 values beyond the"});
    cases.push_back({"null run overruns the array",
                     TestStream()
                         .Header()
                         .Record(RecordType::ArraySingleObject)
                         .I32(1)
                         .I32(10)
                         .Record(RecordType::ObjectNullMultiple)
                         .I32(20)
                         .End()
                         .bytes,
                     "null run of 20 with 10 elements left"});
    // A run of zero would fill no element, so the reader refuses it rather than passing over it.
    cases.push_back({"empty null run",
                     TestStream()
                         .Header()
                         .Record(RecordType::ArraySingleObject)
                         .I32(1)
                         .I32(10)
                         .Record(RecordType::ObjectNullMultiple256)
                         .U8(0)
                         .End()
                         .bytes,
                     "null run of 0"});
    // Each dimension of 65536 is within the limit of 1048576, but their product is 2^32. In 32
    // bits that product would wrap to 0 and pass, so the case also guards the width of the
    // multiplication.
    cases.push_back({"rectangular product beyond the limit",
                     TestStream()
                         .Header()
                         .Record(RecordType::BinaryArray)
                         .I32(1)
                         .U8(2)
                         .I32(2)
                         .I32(1 << 16)
                         .I32(1 << 16)
                         .U8(2)
                         .End()
                         .bytes,
                     "array of more than 1048576 elements"});
    cases.push_back({"single array with rank 2",
                     TestStream()
                         .Header()
                         .Record(RecordType::BinaryArray)
                         .I32(1)
                         .U8(0)
                         .I32(2)
                         .I32(1)
                         .I32(1)
                         .U8(2)
                         .End()
                         .bytes,
                     "rank 2 for a single array"});
    cases.push_back({"nested too deep",
                     [] {
                         // A class whose member is the same class, inline, 100 times over.
                         TestStream s;
                         s.Header().Library().Class(
                             1, "Game.Node",
                             {{"next", BinaryType::Class, PrimitiveType::Null, "Game.Node", 2}});
                         // Each record reuses the layout of object 1 and stands as the "next"
                         // value of the one before it, so every step goes one level deeper. The
                         // ids run from 2 to 101 to avoid the duplicate id error.
                         for (int i = 0; i < 100; ++i) s.ClassWithId(2 + i, 1);
                         return s.Null().End().bytes;
                     }(),
                     "records nested deeper than 64"});
    cases.push_back({"too many objects",
                     [] {
                         TestStream s;
                         s.Header().Record(RecordType::ArraySingleString).I32(1).I32(5);
                         for (int i = 0; i < 5; ++i) s.String(2 + i, "s");
                         return s.End().bytes;
                     }(),
                     "more than 3 objects", Limits{.maxObjects = 3}});
    // The run record takes five bytes yet stands for 1000 elements, so the size of the stream does
    // not bound the memory needed. The value limit does.
    cases.push_back({"too many values",
                     TestStream()
                         .Header()
                         .Record(RecordType::ArraySingleObject)
                         .I32(1)
                         .I32(1000)
                         .Record(RecordType::ObjectNullMultiple)
                         .I32(1000)
                         .End()
                         .bytes,
                     "more than 100 member and element values", Limits{.maxValues = 100}});
    return cases;
}

// Uses EXPECT throughout, so one failing case does not hide the others. The text is searched for a
// part, as the full message also carries an offset.
TEST(NrbfReaderTest, RejectsMalformedStreamsWithAClearMessage) {
    for (const BadStream& c : BadStreams()) {
        ReadOptions options;
        options.limits = c.limits;
        ReadResult result = NrbfReader::Read(c.bytes, options);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": " << result.error;
    }
}

// Compares the whole message, unlike the table above, to fix the offset and the member and class
// names in it. The first member is valid, so the error must name the second one.
TEST(NrbfReaderTest, ErrorNamesWhereItHappened) {
    TestStream s;
    s.Header().Library().Class(
        1, "Game.Holder",
        {{"count", BinaryType::Primitive}, {"flag", BinaryType::Primitive, PrimitiveType::Boolean}});
    // The last two bytes are the flag, 7, and the message end, so the flag's offset is the stream
    // size minus 2.
    s.I32(4).U8(7).End();
    ReadResult result = NrbfReader::Read(s.bytes);
    EXPECT_EQ(result.error,
              "MS-NRBF stream rejected: offset " + std::to_string(s.bytes.size() - 2) +
                  ": Boolean byte 7 is neither 0 nor 1 (in member 'flag' of class 'Game.Holder')");
}

TEST(NrbfReaderTest, RefusesClassesOutsideTheAllowedList) {
    std::vector<uint8_t> bytes = LoadTestData("polymorphic.bin");
    ReadOptions options;
    // The filter accepts every other class, so the load can fail only on this one. The library
    // name is ignored.
    options.allowClass = [](std::string_view name, std::string_view) { return name != "Sample.Invincible"; };
    ReadResult result = NrbfReader::Read(bytes, options);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("class 'Sample.Invincible' is not accepted"), std::string::npos)
        << result.error;
}

// Both members refer to object 3 before it appears, one declared as a string and one as a plain
// object. Comparing the pointers at the end shows that both lead to the same object and not to two
// copies.
TEST(NrbfReaderTest, ResolvesForwardReferencesAfterTheEnd) {
    TestStream s;
    s.Header().Library().Class(1, "Game.Holder", {{"a", BinaryType::String}, {"b", BinaryType::Object}});
    s.Ref(3).Ref(3).String(3, "later").End();
    ReadResult result = NrbfReader::Read(s.bytes);
    ASSERT_TRUE(result.ok()) << result.error;
    const Value* a = result.root()->Member("a");
    const Value* b = result.root()->Member("b");
    ASSERT_TRUE(a && a->AsString());
    EXPECT_EQ(*a->AsString(), "later");
    EXPECT_EQ(a->object(), b->object());
}

// ---- corrupted copies of real streams ----

TEST(NrbfReaderTest, CorruptedStreamsFailCleanly) {
    // The fixed seed makes a failure repeatable with the same standard library. The distributions
    // may draw other numbers in another one.
    std::mt19937 random(20240611);
    const std::vector<std::vector<uint8_t>> samples = {
        LoadTestData("holder.bin"), LoadTestData("polymorphic.bin"), LoadTestData("primitives.bin")};
    // The final check needs more than 5000 rejections. The truncations supply 2500, so over 2500
    // of the other 7500 variants must be refused as well.
    int rejected = 0;
    const int kVariants = 10000;
    for (int n = 0; n < kVariants; ++n) {
        // Three samples and four kinds of damage have no common factor, so every pairing occurs
        // once in 12 rounds. Adding a fourth sample would tie each sample to one kind.
        const std::vector<uint8_t>& sample = samples[n % samples.size()];
        std::vector<uint8_t> bytes = sample;
        // Picks a start at which span bytes still fit: with 100 bytes and a span of 4, from 0 to
        // 96. The buffer must hold at least span bytes, or the unsigned subtraction wraps.
        auto at = [&](size_t span) {
            return std::uniform_int_distribution<size_t>(0, bytes.size() - span)(random);
        };
        bool mustFail = false;
        switch (n % 4) {
            case 0:  // truncation: every proper prefix lacks at least the message end
                // The upper bound is one less than the full size, so an intact stream is never
                // drawn. Length 0 is possible.
                bytes.resize(std::uniform_int_distribution<size_t>(0, sample.size() - 1)(random));
                mustFail = true;
                break;
            case 1:  // one flipped byte
                // The XOR value lies between 1 and 255, never 0, so the byte really changes.
                bytes[at(1)] ^= static_cast<uint8_t>(1 + random() % 255);
                break;
            case 2: {  // a huge or negative 32-bit number where a length or id may stand
                // As signed numbers these include the largest value, -1 and the smallest value.
                // 0x00100001 is 1048577, one more than the default limit on array elements.
                static const uint32_t kHuge[] = {0x7FFFFFFF, 0xFFFFFFFF, 0x80000000, 0x00100001, 0x0FFFFFFF};
                uint32_t v = kHuge[random() % 5];
                size_t p = at(4);
                // Writes the low byte first, as the stream stores its integers: 0x00100001 becomes
                // 01 00 10 00.
                for (int i = 0; i < 4; ++i) bytes[p + i] = static_cast<uint8_t>(v >> (8 * i));
                break;
            }
            case 3:  // several flips and a cut
                // A random byte may equal the old one and the cut may be 0 bytes long, so this
                // case cannot demand a failure.
                for (int k = 0; k < 4; ++k) bytes[at(1)] = static_cast<uint8_t>(random());
                bytes.resize(bytes.size() - random() % 8);
                break;
        }
        // Damaged input may still decode, so either outcome is allowed here. What is checked is
        // that the call returns, with an error text on failure and a root on success.
        ReadResult result = NrbfReader::Read(bytes);
        if (!result.ok()) {
            ++rejected;
            EXPECT_FALSE(result.error.empty());
        }
        if (mustFail) {
            EXPECT_FALSE(result.ok()) << "truncated to " << bytes.size();
        }
        if (result.ok()) {
            EXPECT_NE(result.root(), nullptr);
        }
    }
    // Most single changes break the stream; those inside text or numbers decode to other values.
    EXPECT_GT(rejected, kVariants / 2);
    std::printf("corrupted variants rejected: %d of %d\n", rejected, kVariants);
}

}  // namespace
}  // namespace naval::nrbf
