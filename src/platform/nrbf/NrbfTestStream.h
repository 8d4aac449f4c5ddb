/*
 * Builds a byte stream in memory one record at a time, so that a test can spell out exactly what a
 * reader will get. The record methods write a type byte and then their fields through the
 * little-endian integer and length-prefixed text writers, all appending to the one public buffer.
 * Each returns the stream itself, so calls chain and their order is the order of the bytes.
 * Nothing checks ids, counts or sequence, which lets a test write malformed streams as easily as
 * valid ones.
 */
#pragma once

// Writes small MS-NRBF streams by hand for the reader's tests.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/nrbf/NrbfTypes.h"

namespace naval::nrbf::test {

struct MemberDef {
    // With only a name given, the member is an Int32 primitive; the fields its type does not use
    // are ignored when the class head is written.
    MemberDef(std::string n, BinaryType t = BinaryType::Primitive, PrimitiveType p = PrimitiveType::Int32,
              std::string c = {}, int32_t lib = 2)
        : name(std::move(n)), type(t), primitive(p), className(std::move(c)), libraryId(lib) {}

    std::string name;
    BinaryType type;
    PrimitiveType primitive;
    std::string className;  // SystemClass, Class
    int32_t libraryId;      // Class
};

class TestStream {
  public:
    std::vector<uint8_t> bytes;

    TestStream& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    // Low byte first; the cast to unsigned keeps the shifts well defined for negative values, so
    // -1 becomes FF FF FF FF.
    TestStream& I32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    TestStream& I64(int64_t v) {
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
        return *this;
    }
    // The byte length goes first, seven bits at a time from the low end, with the high bit set
    // while more follow: 300 bytes give AC 02. The loop body runs before its test, so empty text
    // still writes one zero byte.
    TestStream& Text(std::string_view s) {
        size_t n = s.size();
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            bytes.push_back(n ? b | 0x80 : b);
        } while (n);
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    TestStream& Record(RecordType r) { return U8(static_cast<uint8_t>(r)); }

    TestStream& Header(int32_t root = 1) {
        return Record(RecordType::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0);
    }
    TestStream& Library(int32_t id = 2, std::string_view name = "Game, Version=1.0.0.0") {
        return Record(RecordType::BinaryLibrary).I32(id).Text(name);
    }
    // A class record's head: the caller writes the member values after it.
    TestStream& Class(int32_t id, std::string_view name, const std::vector<MemberDef>& members,
                      int32_t library = 2) {
        // A library of 0 selects the system form, which also drops the library id at the end of
        // the head.
        Record(library ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
        I32(id).Text(name).I32(static_cast<int32_t>(members.size()));
        // Names, type codes and extra type data are three separate runs, not one group per member,
        // hence three loops over the same list.
        for (const auto& m : members) Text(m.name);
        for (const auto& m : members) U8(static_cast<uint8_t>(m.type));
        for (const auto& m : members) {
            switch (m.type) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray:
                    U8(static_cast<uint8_t>(m.primitive));
                    break;
                case BinaryType::SystemClass:
                    Text(m.className);
                    break;
                case BinaryType::Class:
                    Text(m.className).I32(m.libraryId);
                    break;
                // The remaining types are complete with their code alone and add nothing here.
                default:
                    break;
            }
        }
        if (library) I32(library);
        return *this;
    }
    // Reuses the layout of the class record whose id is metadataId, so only the member values
    // follow.
    TestStream& ClassWithId(int32_t id, int32_t metadataId) {
        return Record(RecordType::ClassWithId).I32(id).I32(metadataId);
    }
    TestStream& String(int32_t id, std::string_view s) {
        return Record(RecordType::BinaryObjectString).I32(id).Text(s);
    }
    TestStream& Ref(int32_t id) { return Record(RecordType::MemberReference).I32(id); }
    TestStream& Null() { return Record(RecordType::ObjectNull); }
    TestStream& End() { return Record(RecordType::MessageEnd); }
};

}  // namespace naval::nrbf::test
