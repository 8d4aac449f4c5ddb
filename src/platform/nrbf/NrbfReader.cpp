/*
 * Decodes an MS-NRBF byte stream into a Graph in one forward pass and then links it. Build reads
 * the header and loops over the top-level records; objects nested in members or elements are read
 * by recursion through ReadRecordValue and ReadObjectRecord. References are queued during the pass
 * and filled in after the message end, so a reference may come before its target. The raw readers
 * share one cursor, pos_, which never passes size_. A failed check throws, and Read turns that
 * into error text, so a caller gets a fully linked graph or none.
 */
#include "platform/nrbf/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace naval::nrbf {

namespace {

// Unwinds a failed load inside the reader only; Read turns it into the result's error text.
struct Failure {
    std::string message;
};

// Decodes each sequence to its code point and rejects stray or missing continuation bytes,
// overlong forms, surrogates and values above U+10FFFF. An empty string is valid. Utf8Char relies
// on this check, as it assembles its code point without testing the bytes again.
bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<uint8_t>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t n;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            n = 2, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 3, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 4, cp = c & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the string must fail here, before s[i + k] is read.
        // Subtracting cannot wrap, because i is below the size inside the loop.
        if (s.size() - i < n) return false;
        for (size_t k = 1; k < n; ++k) {
            auto cc = static_cast<uint8_t>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point that needs n bytes, indexed by n; entries 0 and 1 are only
        // padding, since one-byte characters were handled above. C0 80 decodes to 0, which is
        // below 0x80, so this overlong form of NUL is refused.
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

// Object and string array records carry no element type in the stream, so ReadSingleArray takes it
// from these two constants.
const TypeSpec kObjectSpec{BinaryType::Object, PrimitiveType::Null, {}, 0};
const TypeSpec kStringSpec{BinaryType::String, PrimitiveType::Null, {}, 0};

}  // namespace

// Builds a Graph from the stream; every check failure throws Failure, caught in NrbfReader::Read.
class GraphBuilder {
  public:
    // Keeps a bare pointer to the bytes and references to the options and their limits, so all of
    // them must outlive the builder. Read creates and finishes the builder in one expression,
    // which meets that.
    GraphBuilder(std::span<const uint8_t> bytes, const ReadOptions& options)
        : data_(bytes.data()),
          size_(bytes.size()),
          options_(options),
          limits_(options.limits),
          graph_(std::make_unique<Graph>()) {
        // Objects take some bytes each; sizing the index up front avoids most rehashing.
        graph_->byId_.reserve(std::min(size_ / 8, limits_.maxObjects));
    }

    // The steps after the loop depend on the whole stream having been read: references may point
    // forward, and a library may be defined after a member type that names it. Call this once per
    // builder, because the graph is moved out at the end.
    std::unique_ptr<Graph> Build() {
        ReadHeader();
        for (;;) {
            size_t at = pos_;
            auto record = static_cast<RecordType>(U8());
            Tally(record);
            if (record == RecordType::MessageEnd) break;
            switch (record) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::BinaryObjectString:
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    ReadObjectRecord(record, at, 0);
                    break;
                // Nulls, references and boxed primitives mean something only inside a member or an
                // element, so they end up here at top level, as does a second stream header.
                default:
                    FailRecord(record, at, "at top level");
            }
        }
        // The message end must be the last byte; trailing data fails the load rather than being
        // ignored.
        if (pos_ != size_) Fail(pos_, std::to_string(size_ - pos_) + " bytes after the message end");
        ResolveReferences();
        CheckTypeLibraries();
        graph_->root_ = graph_->FindObject(rootId_);
        if (!graph_->root_) Fail(0, "root object id " + std::to_string(rootId_) + " is not in the stream");
        return std::move(graph_);
    }

  private:
    // A reference that waits for its target. The slot and typeSpec pointers hold because an
    // object's values_ is sized once, before its values are read, objects stay put in their deque,
    // and each class description has its own allocation. Resizing values_ at a later point would
    // leave slot dangling. The owner and index are kept for the error text.
    struct Pending {
        Value* slot;
        const TypeSpec* typeSpec;
        const Object* owner;
        size_t index;
        int32_t id;
        size_t offset;
    };
    // Where the reader is, for error messages: an object and the member or element being read.
    struct Frame {
        const Object* object;
        size_t index;
    };

    // ---- errors ----

    [[noreturn]] void Fail(size_t offset, const std::string& what) {
        std::string message = "offset " + std::to_string(offset) + ": " + what;
        std::string path = Path();
        if (!path.empty()) message += " (in " + path + ")";
        throw Failure{std::move(message)};
    }

    // Tells apart method records, codes without a known name, which are reported by number, and
    // known records in the wrong place, which are reported by name. The offset passed in is that
    // of the record's type byte, not the cursor.
    [[noreturn]] void FailRecord(RecordType record, size_t at, std::string_view where) {
        auto code = static_cast<unsigned>(record);
        if (record == RecordType::MethodCall || record == RecordType::MethodReturn) {
            Fail(at, "remote method record " + std::string(ToString(record)) + " is not accepted");
        }
        std::string name = ToString(record) == "unknown record"
                               ? "unknown record type " + std::to_string(code)
                               : "record " + std::string(ToString(record));
        Fail(at, name + " is not allowed " + std::string(where));
    }

    static std::string Where(const Object* object, size_t index) {
        if (object->IsArray()) return object->Describe() + " [" + std::to_string(index) + "]";
        return "member '" + object->MemberName(index) + "' of class '" + object->ClassName() + "'";
    }

    // Joins the frames from the outermost inwards, for example "member 'items' of class 'Bag' /
    // array of Int32 [3]". Outside any object the path is empty and Fail leaves the suffix out.
    std::string Path() const {
        std::string path;
        for (const Frame& f : frames_) {
            if (!path.empty()) path += " / ";
            path += Where(f.object, f.index);
        }
        return path;
    }

    // ---- raw reads ----

    void Need(size_t n, const char* what) {
        // Comparing with what remains, instead of adding n to the cursor, cannot overflow however
        // large n is.
        if (size_ - pos_ < n) {
            Fail(pos_, std::string(what) + " needs " + std::to_string(n) + " bytes, " +
                           std::to_string(size_ - pos_) + " remain");
        }
    }

    size_t Remaining() const { return size_ - pos_; }

    uint8_t U8() {
        Need(1, "a record");
        return data_[pos_++];
    }

    // Builds the number by shifts, so the host's byte order and alignment do not matter: 01 02 00
    // 00 gives 0x0201, or 513. The size must be at most 8. Short values are not sign-extended: an
    // Int32 of -4 comes back as 0xFFFFFFFC, and I32 narrows it to -4 again.
    uint64_t LittleEndian(size_t n, const char* what) {
        Need(n, what);
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }

    int32_t I32(const char* what) {
        return static_cast<int32_t>(static_cast<uint32_t>(LittleEndian(4, what)));
    }

    int32_t Count(const char* what, size_t limit) {
        size_t at = pos_;
        int32_t n = I32(what);
        // The sign has to be tested before the cast to size_t below, which would turn -1 into a
        // huge count. A count equal to the limit is accepted.
        if (n < 0) Fail(at, std::string(what) + " is negative (" + std::to_string(n) + ")");
        if (static_cast<size_t>(n) > limit) {
            Fail(at,
                 std::string(what) + " " + std::to_string(n) + " exceeds the limit " + std::to_string(limit));
        }
        return n;
    }

    // Reads a length prefix of 7-bit groups, lowest group first, and then that many bytes. The
    // prefix AC 02 means 0x2C + (2 << 7) = 300. The length counts bytes, not characters, and 0
    // gives an empty string.
    std::string Text(const char* what) {
        size_t at = pos_;
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            if (shift == 35) Fail(at, std::string(what) + ": string length prefix is longer than 5 bytes");
            uint8_t b = U8();
            // The fifth byte lands at bit 28, so only its low three bits fit into a 31-bit length.
            if (shift == 28 && b > 0x07) Fail(at, std::string(what) + ": string length beyond 2^31-1");
            length |= static_cast<uint32_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        // Tested before the string is constructed, so a huge prefix on a short stream neither
        // allocates that much nor reads past the data.
        if (length > Remaining()) {
            Fail(at, std::string(what) + ": string length " + std::to_string(length) + " beyond the " +
                         std::to_string(Remaining()) + " remaining bytes");
        }
        std::string s(reinterpret_cast<const char*>(data_ + pos_), length);
        if (!ValidUtf8(s)) Fail(pos_, std::string(what) + ": string is not valid UTF-8");
        pos_ += length;
        return s;
    }

    // A Char is stored as a bare UTF-8 sequence without a length, so the lead byte alone tells how
    // many bytes belong to it.
    char32_t Utf8Char() {
        size_t at = pos_;
        uint8_t lead = U8();
        size_t n = lead < 0x80             ? 1
                   : (lead & 0xE0) == 0xC0 ? 2
                   : (lead & 0xF0) == 0xE0 ? 3
                   : (lead & 0xF8) == 0xF0 ? 4
                                           : 0;
        if (n == 0) Fail(at, "invalid UTF-8 lead byte of a Char");
        // The view below spans all n bytes from the lead byte on, so the rest of the sequence must
        // be known to exist first.
        Need(n - 1, "a Char");
        std::string_view s(reinterpret_cast<const char*>(data_ + at), n);
        if (!ValidUtf8(s)) Fail(at, "invalid UTF-8 Char");
        pos_ = at + n;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. E2 82 AC starts as 0x2, becomes 0x82 and ends as 0x20AC.
        uint32_t cp = n == 1 ? lead : lead & (0x7F >> n);
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (data_[at + k] & 0x3F);
        return cp;
    }

    // Type codes for members, array elements and boxed values all pass through here, so
    // ReadPrimitive only sees codes that IsStorablePrimitive accepts.
    PrimitiveType PrimitiveCode(const char* what) {
        size_t at = pos_;
        auto type = static_cast<PrimitiveType>(U8());
        if (!IsStorablePrimitive(type)) {
            Fail(at, std::string(what) + ": invalid primitive type " +
                         std::to_string(static_cast<unsigned>(type)));
        }
        return type;
    }

    Value ReadPrimitive(PrimitiveType type) {
        switch (type) {
            case PrimitiveType::Boolean: {
                size_t at = pos_;
                uint8_t b = U8();
                if (b > 1) Fail(at, "Boolean byte " + std::to_string(b) + " is neither 0 nor 1");
                return Value::Primitive(type, b);
            }
            case PrimitiveType::Char:
                return Value::Primitive(type, Utf8Char());
            case PrimitiveType::Decimal: {
                // Each text gets its own allocation, so the pointer handed to the Value stays
                // valid while texts_ grows. The graph owns the text, not the value.
                graph_->texts_.push_back(std::make_unique<std::string>(Text("Decimal")));
                return Value::DecimalText(graph_->texts_.back().get());
            }
            default:
                return Value::Primitive(type, LittleEndian(PrimitiveSize(type), "a primitive value"));
        }
    }

    void Tally(RecordType record) {
        auto code = static_cast<uint8_t>(record);
        // Records are counted before they are validated, so a code beyond the counter array has to
        // be skipped here.
        if (code < Graph::kRecordKinds) ++graph_->recordCounts_[code];
    }

    // ---- header, libraries ----

    void ReadHeader() {
        if (size_ == 0) Fail(0, "empty stream");
        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader)) {
            Fail(0, "the stream does not start with a serialization header");
        }
        rootId_ = I32("root id");
        // Read only to move the cursor past it; any value is accepted.
        I32("header id");
        int32_t major = I32("major version");
        int32_t minor = I32("minor version");
        if (major != 1 || minor != 0) {
            // The major version starts at offset 9, after one record byte and two 4-byte ids.
            Fail(9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }
    }

    void ReadLibrary() {
        size_t at = pos_;
        int32_t id = I32("library id");
        std::string name = Text("library name");
        // emplace leaves an existing entry alone and reports it, so a reused id is an error and
        // never changes the name behind an id already in use.
        if (!libraries_.emplace(id, std::move(name)).second) {
            Fail(at, "duplicate library id " + std::to_string(id));
        }
    }

    // Consumes the library records that may precede any record and returns the next record type.
    RecordType NextRecord(size_t& at) {
        for (;;) {
            // Taken anew on each pass, so the caller gets the offset of the record returned and
            // not that of a library before it.
            at = pos_;
            auto record = static_cast<RecordType>(U8());
            Tally(record);
            if (record != RecordType::BinaryLibrary) return record;
            ReadLibrary();
        }
    }

    // ---- objects ----

    Object* NewObject(Object::Kind kind, int32_t id, size_t at) {
        if (id == 0) Fail(at, "object id 0");
        if (graph_->objects_.size() >= limits_.maxObjects) {
            Fail(at, "more than " + std::to_string(limits_.maxObjects) + " objects");
        }
        // The id is claimed before any member is read, so an object nested inside this one cannot
        // take it too. The null placeholder is replaced below, as soon as the object exists.
        auto [it, added] = graph_->byId_.try_emplace(id, nullptr);
        if (!added) Fail(at, "duplicate object id " + std::to_string(id));
        Object& object = graph_->objects_.emplace_back();
        object.kind_ = kind;
        object.id_ = id;
        it->second = &object;
        return &object;
    }

    // Charges the count to one budget for the whole stream, then sizes the value array for good.
    // values_ never exceeds maxValues, so the subtraction cannot wrap: with a limit of 1000 and
    // 990 used, 10 more pass and 11 fail. The budget matters most for arrays of records, where a
    // null run of a few bytes can stand for very many elements.
    void ReserveValues(Object* object, size_t count, size_t at) {
        if (count > limits_.maxValues - values_) {
            Fail(at, "more than " + std::to_string(limits_.maxValues) + " member and element values");
        }
        values_ += count;
        object->values_.resize(count);
    }

    // Top-level records enter with depth 0, and an object stored inside another one with its
    // owner's depth plus one. Nesting uses the call stack, so the depth is bounded before anything
    // else is read. The returned object belongs to the graph.
    const Object* ReadObjectRecord(RecordType record, size_t at, size_t depth) {
        if (depth > limits_.maxDepth)
            Fail(at, "records nested deeper than " + std::to_string(limits_.maxDepth));
        switch (record) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return ReadClass(record, at, depth);
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
                // Such records name their members but not the member types, so the stream alone
                // does not tell how long each value is.
                Fail(at, "class record without member types (" + std::string(ToString(record)) +
                             ") is not supported");
            case RecordType::BinaryObjectString: {
                int32_t id = I32("string id");
                std::string text = Text("string value");
                Object* object = NewObject(Object::Kind::String, id, at);
                object->text_ = std::move(text);
                return object;
            }
            case RecordType::BinaryArray:
                return ReadBinaryArray(at, depth);
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return ReadSingleArray(record, at, depth);
            default:
                FailRecord(record, at, "here");
        }
    }

    // Reads the details that follow a type code: a primitive code, a class name, or a class name
    // with a library id. The other types have none, and nothing is consumed for them.
    TypeSpec ReadTypeInfo(BinaryType type) {
        TypeSpec typeSpec;
        typeSpec.type = type;
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                typeSpec.primitive = PrimitiveCode("member type");
                break;
            case BinaryType::SystemClass:
                typeSpec.className = Text("system class name");
                break;
            case BinaryType::Class:
                typeSpec.className = Text("class name");
                typeSpec.libraryId = I32("class library id");
                // The library record may still lie ahead, so the id is only noted, with the offset
                // of its four bytes, and CheckTypeLibraries looks it up after the message end.
                typeLibraries_.emplace_back(typeSpec.libraryId, pos_ - 4);
                break;
            default:
                break;
        }
        return typeSpec;
    }

    BinaryType BinaryTypeCode() {
        size_t at = pos_;
        uint8_t code = U8();
        if (code > static_cast<uint8_t>(BinaryType::PrimitiveArray)) {
            Fail(at, "invalid member type code " + std::to_string(code));
        }
        return static_cast<BinaryType>(code);
    }

    // A record with its own metadata stores a class description under its object id; a ClassWithId
    // record names that id and reuses the description. The values follow in member order without
    // names or separators, so the member types alone decide how the bytes are split.
    const Object* ReadClass(RecordType record, size_t at, size_t depth) {
        int32_t id = I32("object id");
        const ClassInfo* info = nullptr;
        if (record == RecordType::ClassWithId) {
            int32_t metadataId = I32("metadata id");
            auto it = classById_.find(metadataId);
            if (it == classById_.end()) {
                Fail(at, "class with id refers to unknown class metadata of object " +
                             std::to_string(metadataId));
            }
            info = it->second;
        } else {
            auto owned = std::make_unique<ClassInfo>();
            owned->systemClass = record == RecordType::SystemClassWithMembersAndTypes;
            owned->name = Text("class name");
            // Each member needs at least a name byte and a type byte.
            size_t countAt = pos_;
            int32_t count = Count("member count", limits_.maxMembers);
            if (static_cast<size_t>(count) > Remaining() / 2) {
                Fail(countAt, std::to_string(count) + " members cannot fit into the " +
                                  std::to_string(Remaining()) + " remaining bytes");
            }
            owned->members.resize(static_cast<size_t>(count));
            // The stream holds all the names, then all the type codes, then the details of those
            // types that have any, so these loops cannot be merged into one.
            for (auto& m : owned->members) m.name = Text("member name");
            for (auto& m : owned->members) m.type.type = BinaryTypeCode();
            for (auto& m : owned->members) m.type = ReadTypeInfo(m.type.type);
            if (!owned->systemClass) {
                size_t libAt = pos_;
                int32_t library = I32("library id");
                // Unlike a library named by a member type, the class's own library must have been
                // read already, because the description and the allowClass check below need its
                // name.
                auto lib = libraries_.find(library);
                if (lib == libraries_.end())
                    Fail(libAt, "class refers to unknown library id " + std::to_string(library));
                owned->library = lib->second;
            }
            // Asked before the description is stored or an object is created. It runs once per
            // metadata record; a ClassWithId record can only reuse a description that passed.
            if (options_.allowClass && !options_.allowClass(owned->name, owned->library)) {
                Fail(at, "class '" + owned->name + "' is not accepted");
            }
            info = owned.get();
            graph_->classes_.push_back(std::move(owned));
            // Entered before the members are read, so a nested object can already refer to this
            // class, as when a list node holds the next node. The pointer outlasts the move into
            // classes_, since only ownership changes hands.
            if (!classById_.emplace(id, info).second) Fail(at, "duplicate object id " + std::to_string(id));
        }
        Object* object = NewObject(Object::Kind::Class, id, at);
        object->class_ = info;
        ReserveValues(object, info->members.size(), at);
        for (size_t i = 0; i < info->members.size(); ++i) {
            // The frame serves error text only. A throw skips the matching pop, which has no
            // effect because the path is already built and the builder is discarded.
            frames_.push_back({object, i});
            ReadValue(info->members[i].type, object->values_[i], object, i, depth);
            frames_.pop_back();
        }
        return object;
    }

    int32_t ArrayLength(const char* what) { return Count(what, limits_.maxArrayLength); }

    const Object* ReadSingleArray(RecordType record, size_t at, size_t depth) {
        int32_t id = I32("array id");
        int32_t length = ArrayLength("array length");
        TypeSpec typeSpec = record == RecordType::ArraySingleObject   ? kObjectSpec
                        : record == RecordType::ArraySingleString ? kStringSpec
                                                                  : TypeSpec{};
        if (record == RecordType::ArraySinglePrimitive) {
            typeSpec.type = BinaryType::Primitive;
            typeSpec.primitive = PrimitiveCode("array element type");
        }
        Object* object = NewObject(Object::Kind::Array, id, at);
        object->elementType_ = std::move(typeSpec);
        object->lengths_ = {length};
        ReadElements(object, static_cast<size_t>(length), at, depth);
        return object;
    }

    const Object* ReadBinaryArray(size_t at, size_t depth) {
        int32_t id = I32("array id");
        size_t typeAt = pos_;
        uint8_t arrayType = U8();
        if (arrayType > static_cast<uint8_t>(BinaryArrayType::RectangularOffset)) {
            Fail(typeAt, "invalid array kind " + std::to_string(arrayType));
        }
        auto kind = static_cast<BinaryArrayType>(arrayType);
        size_t rankAt = pos_;
        int32_t rank = Count("array rank", limits_.maxArrayRank);
        // Only the rectangular kinds may have several dimensions. A jagged array has rank 1 too,
        // as its rows are array objects of their own.
        bool rectangular = kind == BinaryArrayType::Rectangular || kind == BinaryArrayType::RectangularOffset;
        if (rank == 0 || (!rectangular && rank != 1)) {
            Fail(rankAt, "rank " + std::to_string(rank) + " for a " +
                             (rectangular ? "rectangular" : "single") + " array");
        }
        std::vector<int32_t> lengths(static_cast<size_t>(rank));
        // Ends up as the number of element values that follow: lengths 2 and 3 give 6. One
        // dimension of 0 makes the array empty whatever the others are.
        size_t total = 1;
        for (auto& length : lengths) {
            size_t lengthAt = pos_;
            length = ArrayLength("array length");
            total *=
                static_cast<size_t>(length);  // each factor <= maxArrayLength and total checked each step
            if (total > limits_.maxArrayLength) {
                Fail(lengthAt, "array of more than " + std::to_string(limits_.maxArrayLength) + " elements");
            }
        }
        std::vector<int32_t> lowerBounds;
        // Bounds are present only for the offset kinds; reading them for another kind would
        // swallow the element type that comes next. A bound may be negative, so it goes through
        // I32 and not Count.
        if (kind == BinaryArrayType::SingleOffset || kind == BinaryArrayType::JaggedOffset ||
            kind == BinaryArrayType::RectangularOffset) {
            lowerBounds.resize(lengths.size());
            for (auto& bound : lowerBounds) bound = I32("array lower bound");
        }
        TypeSpec typeSpec = ReadTypeInfo(BinaryTypeCode());
        Object* object = NewObject(Object::Kind::Array, id, at);
        object->arrayType_ = kind;
        object->elementType_ = std::move(typeSpec);
        object->lengths_ = std::move(lengths);
        object->lowerBounds_ = std::move(lowerBounds);
        ReadElements(object, total, at, depth);
        return object;
    }

    void ReadElements(Object* array, size_t count, size_t at, size_t depth) {
        // This must be the description inside the array object and not a local copy, because
        // queued references keep its address. Callers therefore set elementType_ before they call.
        const TypeSpec& typeSpec = array->elementType_;
        if (typeSpec.type == BinaryType::Primitive) {
            // Fixed-size elements must all fit into what is left, before anything is allocated.
            size_t size = PrimitiveSize(typeSpec.primitive);
            // A size of 0 stands for a type without a fixed size. It counts as one byte, the least
            // an element can take, which also avoids a division by zero. With 4-byte elements, 40
            // remaining bytes allow at most 10.
            size_t minimum = size ? size : 1;
            if (count > Remaining() / minimum) {
                Fail(at, "array of " + std::to_string(count) + " " + std::string(ToString(typeSpec.primitive)) +
                             " values beyond the " + std::to_string(Remaining()) + " remaining bytes");
            }
        }
        ReserveValues(array, count, at);
        for (size_t i = 0; i < count; ++i) {
            frames_.push_back({array, i});
            if (typeSpec.type == BinaryType::Primitive) {
                array->values_[i] = ReadPrimitive(typeSpec.primitive);
                frames_.pop_back();
                continue;
            }
            size_t recordAt;
            RecordType record = NextRecord(recordAt);
            // Only an array lets one record fill several slots. For a class member a null run
            // reaches the default branch of ReadRecordValue and is refused.
            if (record == RecordType::ObjectNullMultiple256 || record == RecordType::ObjectNullMultiple) {
                size_t runAt = pos_;
                size_t run = record == RecordType::ObjectNullMultiple256
                                 ? U8()
                                 : static_cast<uint32_t>(I32("null count"));
                // The run includes the current slot, so it must lie between 1 and count - i. A run
                // of 0 would leave the loop on the same element.
                if (run == 0 || run > count - i ||
                    (record == RecordType::ObjectNullMultiple && run > INT32_MAX)) {
                    // The casts print a count with its top bit set as the negative number that was
                    // read: FF FF FF FF shows as -1.
                    Fail(runAt, "null run of " +
                                    std::to_string(static_cast<int64_t>(static_cast<int32_t>(run))) +
                                    " with " + std::to_string(count - i) + " elements left");
                }
                // The loop adds the last step itself: at i = 4 a run of 3 moves i to 6, and the
                // next record belongs to slot 7.
                i += run - 1;  // the slots are already null
            } else {
                ReadRecordValue(record, recordAt, typeSpec, array->values_[i], array, i, depth);
            }
            frames_.pop_back();
        }
    }

    void ReadValue(const TypeSpec& typeSpec, Value& slot, const Object* owner, size_t index, size_t depth) {
        // A declared primitive is stored as bare bytes with no record type in front, so looking
        // for a record here would eat part of the value.
        if (typeSpec.type == BinaryType::Primitive) {
            slot = ReadPrimitive(typeSpec.primitive);
            return;
        }
        size_t at;
        RecordType record = NextRecord(at);
        ReadRecordValue(record, at, typeSpec, slot, owner, index, depth);
    }

    void ReadRecordValue(RecordType record, size_t at, const TypeSpec& typeSpec, Value& slot, const Object* owner,
                         size_t index, size_t depth) {
        switch (record) {
            case RecordType::ObjectNull:
                slot = Value::Null();
                return;
            case RecordType::MemberReference: {
                int32_t id = I32("reference id");
                // The target may come later or be an object still being read, so cycles work. The
                // slot stays null until ResolveReferences fills it, and the type check waits until
                // then as well.
                pending_.push_back({&slot, &typeSpec, owner, index, id, at});
                return;
            }
            case RecordType::MemberPrimitiveTyped: {
                // Only a slot declared as Object can hold a boxed primitive. Slots declared as
                // primitives do not get here, since both callers read them inline.
                if (typeSpec.type != BinaryType::Object)
                    Fail(at, "a boxed primitive where " + Expected(typeSpec) + " is declared");
                slot = ReadPrimitive(PrimitiveCode("boxed primitive"));
                return;
            }
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                // The object is read in full before its type is tested, because the element type
                // of an array is known only once its record has been parsed. The error still
                // points at the start of the record.
                const Object* object = ReadObjectRecord(record, at, depth + 1);
                if (!Fits(typeSpec, *object)) Fail(at, MismatchText(typeSpec, *object));
                slot = Value::Reference(object);
                return;
            }
            default:
                FailRecord(record, at, "as a value");
        }
    }

    // ---- types ----

    static std::string Expected(const TypeSpec& typeSpec) {
        switch (typeSpec.type) {
            case BinaryType::Primitive:
                return std::string(ToString(typeSpec.primitive));
            case BinaryType::String:
                return "a string";
            case BinaryType::Object:
                return "an object";
            case BinaryType::SystemClass:
            case BinaryType::Class:
                return "'" + typeSpec.className + "'";
            case BinaryType::ObjectArray:
                return "an object array";
            case BinaryType::StringArray:
                return "a string array";
            case BinaryType::PrimitiveArray:
                return "an array of " + std::string(ToString(typeSpec.primitive));
        }
        return "a value";
    }

    static std::string MismatchText(const TypeSpec& typeSpec, const Object& object) {
        return "type mismatch: " + Expected(typeSpec) + " is declared, the stream holds " + object.Describe();
    }

    // True when the object may stand where `typeSpec` is declared.
    static bool Fits(const TypeSpec& typeSpec, const Object& object) {
        bool ok = false;
        const TypeSpec& element = object.ElementType();
        switch (typeSpec.type) {
            case BinaryType::Primitive:
                ok = false;
                break;
            case BinaryType::Object:
                ok = true;
                break;
            case BinaryType::String:
                ok = object.IsString();
                break;
            case BinaryType::SystemClass:
            case BinaryType::Class:
                // The whole condition selects the branch: an array type name or "System.Array"
                // asks for an array, any other name for a class instance. The class name itself is
                // not compared, so a slot declared as 'Shape' takes an instance of any class, but
                // not a string.
                ok = IsArrayTypeName(typeSpec.className) || typeSpec.className == "System.Array" ? object.IsArray()
                                                                                         : object.IsClass();
                break;
            case BinaryType::ObjectArray:
                // The array test has to come along, because a class or string object also has an
                // element type, left at its default.
                ok = object.IsArray() && element.type == BinaryType::Object;
                break;
            case BinaryType::StringArray:
                ok = object.IsArray() && element.type == BinaryType::String;
                break;
            case BinaryType::PrimitiveArray:
                ok = object.IsArray() && element.type == BinaryType::Primitive &&
                     element.primitive == typeSpec.primitive;
                break;
        }
        return ok;
    }

    // Runs when every object is registered, so an id not found now is nowhere in the stream. One
    // pass is enough, as an entry leads to an object and never to another reference.
    void ResolveReferences() {
        for (const Pending& p : pending_) {
            const Object* target = graph_->FindObject(p.id);
            if (!target) {
                // No frames are left at this point, so Fail could not add a path; the owner and
                // index saved with the reference supply it.
                throw Failure{"offset " + std::to_string(p.offset) + ": unresolved reference to object id " +
                              std::to_string(p.id) + " (in " + Where(p.owner, p.index) + ")"};
            }
            if (!Fits(*p.typeSpec, *target)) {
                throw Failure{"offset " + std::to_string(p.offset) + ": reference to object id " +
                              std::to_string(p.id) + ": " + MismatchText(*p.typeSpec, *target) + " (in " +
                              Where(p.owner, p.index) + ")"};
            }
            *p.slot = Value::Reference(target);
        }
    }

    void CheckTypeLibraries() {
        for (const auto& [id, offset] : typeLibraries_) {
            if (!libraries_.count(id)) {
                throw Failure{"offset " + std::to_string(offset) +
                              ": member type refers to unknown library id " + std::to_string(id)};
            }
        }
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    const ReadOptions& options_;
    const Limits& limits_;
    std::unique_ptr<Graph> graph_;
    int32_t rootId_ = 0;
    // Members and elements reserved so far, summed over all objects of the stream.
    size_t values_ = 0;
    std::unordered_map<int32_t, std::string> libraries_;
    // Keyed by the id of the object whose record carried the metadata. Objects read from
    // ClassWithId records add no entry, so their ids cannot be used as a metadata id.
    std::unordered_map<int32_t, const ClassInfo*> classById_;
    // Library ids named by member and element types, each with its stream offset for the error
    // text.
    std::vector<std::pair<int32_t, size_t>> typeLibraries_;
    std::vector<Pending> pending_;
    std::vector<Frame> frames_;
};

// The graph is assigned only when Build returns, so on failure it stays unset and the error text
// says why. Failure has no base class and needs its own handler. The handler for bad_alloc must
// stand before the one for std::exception, its base, which would otherwise catch it.
ReadResult NrbfReader::Read(std::span<const uint8_t> bytes, const ReadOptions& options) {
    ReadResult result;
    try {
        result.graph = GraphBuilder(bytes, options).Build();
    } catch (Failure& failure) {
        result.error = "MS-NRBF stream rejected: " + std::move(failure.message);
    } catch (const std::bad_alloc&) {
        result.error = "MS-NRBF stream rejected: out of memory";
    } catch (const std::exception& e) {  // e.g. from an allowClass callback
        result.error = std::string("MS-NRBF stream rejected: ") + e.what();
    }
    return result;
}

}  // namespace naval::nrbf
