/*
 * Turns the header record of a replay into Protocol Buffers bytes and back. Writing appends to a
 * byte vector through small Put helpers; a team member is serialized to its own buffer first,
 * because a nested message is preceded by its length. Reading moves a bounds-checked cursor over a
 * borrowed span: Parse loops over tags, hands a member's bytes to ParseMember, and gives nested
 * readers a base so that errors still count bytes from the start of the file. The first failure
 * fills the error text and ends the parse, and the object's fields are replaced only after
 * everything has decoded.
 */
#include "battle/loop/replay/LockStepReplayInfo.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace naval {

namespace {

// The fixed underlying type lets any three-bit value be cast to this enum, so the types without a
// name here (3, 4, 6 and 7) can still reach Expect and Skip and be reported.
enum WireType : uint32_t { kVarint = 0, kFixed64 = 1, kDelimited = 2, kFixed32 = 5 };

// ---- Writing --------------------------------------------------------------------------

void PutVarint(std::vector<uint8_t>& out, uint64_t v) {
    // Seven bits go out per byte, lowest group first, and the high bit says that more follow: 300
    // becomes 0xac 0x02. Zero skips the loop and still writes one byte.
    while (v >= 0x80) {
        out.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<uint8_t>(v));
}

void PutTag(std::vector<uint8_t>& out, uint32_t field, WireType type) {
    // The low three bits hold the wire type and the rest the field number, so field 5 as a varint
    // gives 0x28. From field 16 on the tag takes more than one byte.
    PutVarint(out, (static_cast<uint64_t>(field) << 3) | type);
}

// int32 fields carry negative numbers sign-extended to 64 bits, as Protocol Buffers does.
void PutInt32(std::vector<uint8_t>& out, uint32_t field, int32_t v) {
    PutTag(out, field, kVarint);
    // -5 becomes 0xfffffffffffffffb and takes ten bytes; a number from 0 to 127 takes one.
    PutVarint(out, static_cast<uint64_t>(static_cast<int64_t>(v)));
}

// The span must not point into out, because the insert can move out's storage.
void PutBytes(std::vector<uint8_t>& out, uint32_t field, std::span<const uint8_t> bytes) {
    PutTag(out, field, kDelimited);
    PutVarint(out, bytes.size());
    out.insert(out.end(), bytes.begin(), bytes.end());
}

void PutText(std::vector<uint8_t>& out, uint32_t field, const std::string& text) {
    PutBytes(out, field, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Numbers are written even when they are zero or false, while an empty Attribute list leaves no
// bytes. ParseMember reads the same field numbers, so a change here needs one there.
std::vector<uint8_t> SerializeMember(const TeaMemberInfo& m) {
    std::vector<uint8_t> out;
    PutInt32(out, 1, m.PlayerId);
    PutInt32(out, 2, m.Index);
    PutText(out, 3, m.PlayerName);
    PutInt32(out, 4, m.IsReady ? 1 : 0);
    PutInt32(out, 5, m.Level);
    PutInt32(out, 6, m.FightPower);
    PutInt32(out, 7, m.TeamId);
    PutInt32(out, 8, m.ShipId);
    for (const std::string& a : m.Attribute) PutText(out, 9, a);
    PutInt32(out, 10, m.Robot ? 1 : 0);
    return out;
}

// ---- Reading --------------------------------------------------------------------------

class Reader {
  public:
    // base is the file offset of the first byte in the span, and where names the record in error
    // texts. The span is only borrowed, so its buffer has to outlive the reader.
    Reader(std::span<const uint8_t> bytes, size_t base, std::string where)
        : bytes_(bytes), base_(base), where_(std::move(where)) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    size_t Offset() const { return base_ + pos_; }

    // Reads up to ten bytes, at shifts 0, 7 and so on to 63. After a failure the cursor stays
    // where reading stopped, so callers give up instead of trying again. Errors name the first
    // byte of the number.
    std::optional<uint64_t> Varint(std::string& error) {
        const size_t start = pos_;
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (pos_ >= bytes_.size()) {
                Fail(error, base_ + start, "a number runs past the end");
                return std::nullopt;
            }
            const uint8_t b = bytes_[pos_++];
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if ((b & 0x80) == 0) return v;
        }
        Fail(error, base_ + start, "a number is longer than ten bytes");
        return std::nullopt;
    }

    std::optional<std::span<const uint8_t>> Delimited(std::string& error, size_t& offset) {
        const size_t start = pos_;
        const auto n = Varint(error);
        if (!n) return std::nullopt;
        // pos_ never passes the end, so the subtraction cannot wrap. Comparing the length with
        // what is left, instead of adding it to pos_, keeps a huge length from overflowing the
        // sum. A length of 5 with one byte left is refused.
        if (*n > bytes_.size() - pos_) {
            Fail(error, base_ + start, "a length of " + std::to_string(*n) + " bytes runs past the end");
            return std::nullopt;
        }
        // Taken after the length has been read, so it is the file offset of the first payload
        // byte, which a nested Reader takes as its base.
        offset = base_ + pos_;
        const auto out = bytes_.subspan(pos_, static_cast<size_t>(*n));
        pos_ += static_cast<size_t>(*n);
        return out;
    }

    // Skips a field of a type this reader does not use.
    bool Skip(WireType type, std::string& error) {
        const size_t start = pos_;
        size_t width = 0;
        switch (type) {
            case kVarint:
                return Varint(error).has_value();
            case kDelimited: {
                size_t unused = 0;
                return Delimited(error, unused).has_value();
            }
            case kFixed64:
                width = 8;
                break;
            case kFixed32:
                width = 4;
                break;
            // The remaining types, among them the old group markers 3 and 4, give no width to skip
            // by, so the parse ends here.
            default:
                Fail(error, base_ + start, "wire type " + std::to_string(type) + " is not allowed here");
                return false;
        }
        if (width > bytes_.size() - pos_) {
            Fail(error, base_ + start, "a fixed-width field runs past the end");
            return false;
        }
        pos_ += width;
        return true;
    }

    // `at` is the byte offset in the file.
    void Fail(std::string& error, size_t at, const std::string& what) const {
        error = where_ + " at byte " + std::to_string(at) + ": " + what;
    }

  private:
    std::span<const uint8_t> bytes_;
    size_t base_;
    std::string where_;
    size_t pos_ = 0;
};

// Call this after the tag and before the value: the offset it reports is that of the byte behind
// the tag.
bool Expect(Reader& r, WireType got, WireType want, const char* field, std::string& error) {
    if (got == want) return true;
    r.Fail(error, r.Offset(), std::string(field) + " has wire type " + std::to_string(got));
    return false;
}

std::optional<std::string> Text(std::span<const uint8_t> bytes, Reader& r, const char* field,
                                std::string& error) {
    // The length is checked before the string is built, so an oversized text is never copied.
    if (bytes.size() > LockStepReplayInfo::kMaxText) {
        r.Fail(error, r.Offset(),
               std::string(field) + " is longer than " + std::to_string(LockStepReplayInfo::kMaxText) +
                   " bytes");
        return std::nullopt;
    }
    return std::string(bytes.begin(), bytes.end());
}

// Fills m field by field; on false it may be half filled, and the caller has to drop it. A number
// that occurs twice keeps its last value, while Attribute texts add up.
bool ParseMember(std::span<const uint8_t> bytes, size_t base, const std::string& where, TeaMemberInfo& m,
                 std::string& error) {
    Reader r(bytes, base, where);
    while (!r.AtEnd()) {
        const auto tag = r.Varint(error);
        if (!tag) return false;
        // Kept at 64 bits, so a huge field number cannot be cut down to a known one.
        const uint64_t field = *tag >> 3;
        const auto type = static_cast<WireType>(*tag & 7);
        if (field >= 1 && field <= 10 && field != 3 && field != 9) {
            if (!Expect(r, type, kVarint, "a member number", error)) return false;
            const auto v = r.Varint(error);
            if (!v) return false;
            // Keeps the low 32 bits, which undoes the sign extension of PutInt32:
            // 0xfffffffffffffffb becomes -5 again.
            const auto i = static_cast<int32_t>(static_cast<uint32_t>(*v));
            switch (field) {
                case 1:
                    m.PlayerId = i;
                    break;
                case 2:
                    m.Index = i;
                    break;
                case 4:
                    // Flags test the whole 64-bit value and not the shortened i, so a number with
                    // only high bits set still counts as true.
                    m.IsReady = *v != 0;
                    break;
                case 5:
                    m.Level = i;
                    break;
                case 6:
                    m.FightPower = i;
                    break;
                case 7:
                    m.TeamId = i;
                    break;
                case 8:
                    m.ShipId = i;
                    break;
                // Only field 10 is left here, because the condition above admits 1, 2, 4 to 8 and
                // 10.
                default:
                    m.Robot = *v != 0;
                    break;
            }
        } else if (field == 3 || field == 9) {
            const char* name = field == 3 ? "PlayerName" : "Attribute";
            if (!Expect(r, type, kDelimited, name, error)) return false;
            size_t at = 0;
            const auto bytesOf = r.Delimited(error, at);
            if (!bytesOf) return false;
            auto text = Text(*bytesOf, r, name, error);
            if (!text) return false;
            if (field == 3) {
                m.PlayerName = std::move(*text);
            } else {
                // Checked before the push, so the 65th text fails and the list never grows past
                // the cap.
                if (m.Attribute.size() >= LockStepReplayInfo::kMaxAttributes) {
                    r.Fail(error, at,
                           "more than " + std::to_string(LockStepReplayInfo::kMaxAttributes) +
                               " attribute texts");
                    return false;
                }
                m.Attribute.push_back(std::move(*text));
            }
        } else if (!r.Skip(type, error)) {
            return false;
        }
    }
    return true;
}

}  // namespace

// WarLevel and Local are not taken from the room; they stay 0 and false until the caller sets
// them.
LockStepReplayInfo LockStepReplayInfo::FromRoom(const IRoomInformation& room) {
    LockStepReplayInfo info;
    info.RoomId = room.RoomId();
    info.AllPlayerId = room.AllPlayerId();
    info.TeamMemberInfoList1 = room.TeamMemberInfoList1();
    info.TeamMemberInfoList2 = room.TeamMemberInfoList2();
    return info;
}

std::vector<uint8_t> LockStepReplayInfo::ProtoSerialize() const {
    std::vector<uint8_t> out;
    // RoomId is written even when it is 0, unlike WarLevel and Local below, which are left out at
    // their defaults.
    PutTag(out, 1, kVarint);
    PutVarint(out, RoomId);
    for (const uint32_t id : AllPlayerId) {
        PutTag(out, 2, kVarint);
        PutVarint(out, id);
    }
    for (const TeaMemberInfo& m : TeamMemberInfoList1) PutBytes(out, 3, SerializeMember(m));
    for (const TeaMemberInfo& m : TeamMemberInfoList2) PutBytes(out, 4, SerializeMember(m));
    // Unknown to older readers, which skip it; absent when not known.
    if (WarLevel > 0) PutInt32(out, 5, WarLevel);
    if (Local) PutInt32(out, 9, 1);
    return out;
}

bool LockStepReplayInfo::Parse(std::span<const uint8_t> bytes, std::string& error) {
    // Starts from default values, so a field missing from the bytes ends up as its default and not
    // as what this object held before.
    LockStepReplayInfo out;
    // The header starts after its two-byte length field.
    constexpr size_t kBase = 2;
    Reader r(bytes, kBase, "the replay header");
    // Shared by the single and the packed form, so both count against the same cap. The width is
    // checked on all 64 bits before the cast, which would turn 4294967297 into 1.
    const auto addId = [&](uint64_t v, size_t at) {
        if (out.AllPlayerId.size() >= kMaxPlayers) {
            r.Fail(error, at, "more than " + std::to_string(kMaxPlayers) + " player ids");
            return false;
        }
        if (v > UINT32_MAX) {
            r.Fail(error, at, "player id " + std::to_string(v) + " is wider than 32 bits");
            return false;
        }
        out.AllPlayerId.push_back(static_cast<uint32_t>(v));
        return true;
    };
    while (!r.AtEnd()) {
        const size_t at = r.Offset();
        const auto tag = r.Varint(error);
        if (!tag) return false;
        const uint64_t field = *tag >> 3;
        const auto type = static_cast<WireType>(*tag & 7);
        if (field == 1) {
            if (!Expect(r, type, kVarint, "RoomId", error)) return false;
            const auto v = r.Varint(error);
            if (!v) return false;
            if (*v > UINT32_MAX) {
                r.Fail(error, at, "RoomId " + std::to_string(*v) + " is wider than 32 bits");
                return false;
            }
            out.RoomId = static_cast<uint32_t>(*v);
        } else if (field == 2 && type == kVarint) {
            const size_t idAt = r.Offset();
            const auto v = r.Varint(error);
            if (!v || !addId(*v, idAt)) return false;
        } else if (field == 2 && type == kDelimited) {
            size_t packedAt = 0;
            const auto packed = r.Delimited(error, packedAt);
            if (!packed) return false;
            // packedAt becomes the base of the inner reader, so a bad id is reported at its own
            // place in the file. An empty packed list adds no ids.
            Reader ids(*packed, packedAt, "the replay header's packed AllPlayerId");
            while (!ids.AtEnd()) {
                const size_t idAt = ids.Offset();
                const auto v = ids.Varint(error);
                if (!v || !addId(*v, idAt)) return false;
            }
        } else if (field == 3 || field == 4) {
            const char* name = field == 3 ? "TeamMemberInfoList1" : "TeamMemberInfoList2";
            if (!Expect(r, type, kDelimited, name, error)) return false;
            std::vector<TeaMemberInfo>& list = field == 3 ? out.TeamMemberInfoList1 : out.TeamMemberInfoList2;
            // The cap is tested before the member is decoded, so the 256th member of a list is
            // refused without being parsed.
            if (list.size() >= kMaxMembers) {
                r.Fail(error, at,
                       std::string(name) + " has more than " + std::to_string(kMaxMembers) + " members");
                return false;
            }
            size_t memberAt = 0;
            const auto member = r.Delimited(error, memberAt);
            if (!member) return false;
            TeaMemberInfo m;
            // list.size() is the index this member is about to get, so the first one is called
            // member 0 in errors.
            if (!ParseMember(
                    *member, memberAt,
                    "member " + std::to_string(list.size()) + " of " + name + " of the replay header", m,
                    error))
                return false;
            list.push_back(std::move(m));
        } else if (field == 5) {
            if (!Expect(r, type, kVarint, "WarLevel", error)) return false;
            const auto v = r.Varint(error);
            if (!v) return false;
            // Compared as unsigned, so one test refuses both oversized and negative numbers: a
            // sign-extended -1 arrives as the largest 64-bit value. The message casts back to
            // signed and shows -1.
            if (*v > static_cast<uint64_t>(INT32_MAX)) {
                r.Fail(error, at, "WarLevel " + std::to_string(static_cast<int64_t>(*v)) + " is no war level");
                return false;
            }
            out.WarLevel = static_cast<int32_t>(*v);
        } else if (field == 9) {
            if (!Expect(r, type, kVarint, "Local", error)) return false;
            const auto v = r.Varint(error);
            if (!v) return false;
            out.Local = *v != 0;
        } else if (field == 0) {
            // Protocol Buffers has no field 0, so zero bytes where a tag belongs are refused
            // instead of being skipped as unknown.
            r.Fail(error, at, "field number 0");
            return false;
        } else if (!r.Skip(type, error)) {
            return false;
        }
    }
    *this = std::move(out);
    return true;
}

// Empties the three lists only; RoomId, WarLevel and Local keep their values.
void LockStepReplayInfo::Clear() {
    AllPlayerId.clear();
    TeamMemberInfoList1.clear();
    TeamMemberInfoList2.clear();
}

void LockStepReplayInfo::AddAllPlayerId(const std::function<int32_t()>& drawId) {
    AllPlayerId.clear();
    const auto add = [&](TeaMemberInfo& m) {
        // Searches the ids added so far, across both teams, so the first holder of an id keeps it
        // and a later one is redrawn.
        if (std::find(AllPlayerId.begin(), AllPlayerId.end(), static_cast<uint32_t>(m.PlayerId)) !=
            AllPlayerId.end())
            m.PlayerId = drawId();
        // Runs after a redraw, so the list entry and the member's PlayerId agree. Ids 5 and 6 in
        // team 1 and 5 in team 2, with a draw of 123456, give 5, 6, 123456.
        AllPlayerId.push_back(static_cast<uint32_t>(m.PlayerId));
    };
    for (TeaMemberInfo& m : TeamMemberInfoList1) add(m);
    for (TeaMemberInfo& m : TeamMemberInfoList2) add(m);
}

}  // namespace naval
