/*
 * Turns skill and buff records into compact JSON text, and reads two of those record kinds, plus
 * lists of ids, back from text. The writers build ordered JSON, so keys appear in the order they
 * are listed. The two record parsers share one helper that treats empty text as "no record" and
 * then fill a default-constructed struct key by key. The id list is not JSON: it is split on '|'
 * by hand, and a bad entry is logged and dropped without stopping the rest.
 */
#include "battle/actions/skills/SkillRecordText.h"

#include <charconv>
#include <optional>

#include <nlohmann/json.hpp>

#include "foundation/tables/TableJson.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {
using Json = nlohmann::ordered_json;

// FInt values as decimal numbers: the text is for logs and tools, never read back into a battle.
Json Number(FInt v) {
    return v.ToDouble();
}
Json Point(const Vector2d& v) {
    return Json::array({Number(v.x), Number(v.y)});
}
}  // namespace

std::string ToString(const SkillReleaseInfo& r) {
    // nlohmann makes an object from a brace list only if each element is a two-item list that
    // begins with a string. An element of another shape would silently turn the whole record into
    // an array.
    return Json{{"Type", r.Type},   {"Range", r.Range},   {"OutCore", r.OutCore}, {"Rad", r.Rad},
                {"Width", r.Width}, {"Length", r.Length}, {"Radius", r.Radius}}
        .dump();
}

std::string ToString(const SkillLinkInfo& r) {
    return Json{{"Type", r.Type}, {"StartCheckTimePoint", r.StartCheckTimePoint}, {"CheckTime", r.CheckTime}}
        .dump();
}

std::string ToString(const SkillConsumeInfo& r) {
    return Json{{"Type", r.Type}, {"Num", r.Num}}.dump();
}

std::string ToString(const TargetInfo& r) {
    return Json{{"Camp", r.Camp},
                {"Type", r.Type},
                {"Min", r.Min},
                {"Max", r.Max},
                {"IncludeSelf", r.IncludeSelf},
                {"Order", r.Order},
                {"IsUnit", r.IsUnit}}
        .dump();
}

std::string ToString(const SelfInfo& r) {
    const TransformData& t = r.TransData;
    // Built separately so that it nests as an object under "TransData". Fixed-point members go
    // through Number or Point, while the Euler parts are stored as they are.
    const Json trans{{"Pos", Point(t.Pos)},
                     {"Orientation", Number(t.Orientation)},
                     {"DefSize", Point(t.DefSize)},
                     {"Radiu", Number(t.Radiu)},
                     {"Euler", Json::array({t.Euler[0], t.Euler[1], t.Euler[2]})}};
    return Json{{"Own", static_cast<int>(r.Own)},
                {"Camp", static_cast<int>(r.Camp)},
                {"RoleIndex", r.RoleIndex},
                {"TransData", trans}}
        .dump();
}

std::string ToString(const RangeModeInfo& r) {
    // These keys, including the spelling "Radiu", are the ones ParseRangeModeInfo looks up, so
    // rename a key in both places or written text will no longer match the reader.
    return Json{{"RangeMode", r.RangeMode},   {"OffsetPosX", r.OffsetPosX}, {"OffsetPosZ", r.OffsetPosZ},
                {"Width", r.Width},           {"Length", r.Length},         {"Radiu", r.Radiu},
                {"OutOwner", r.OutOwner},     {"OffsetAngX", r.OffsetAngX}, {"OffsetAngY", r.OffsetAngY},
                {"OffsetAngZ", r.OffsetAngZ}, {"OffsetPosY", r.OffsetPosY}}
        .dump();
}

namespace {
// Empty text gives nullopt before the JSON parser sees it, since an empty string is not valid
// JSON.
std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view where) {
    if (text.empty()) return std::nullopt;
    return TableJson::Parse(text, false, CellPlace("buff record", 0, where));
}
}  // namespace

RangeModeInfo ParseRangeModeInfo(std::string_view text, std::string_view where) {
    RangeModeInfo r;
    const auto j = ParseObject(text, where);
    // Must come before any *j below; with no object the caller gets the default-constructed
    // record.
    if (!j) return r;
    const CellPlace p("buff record", 0, where);
    TableJson::Read(*j, "RangeMode", r.RangeMode, p);
    TableJson::Read(*j, "OffsetPosX", r.OffsetPosX, p);
    TableJson::Read(*j, "OffsetPosZ", r.OffsetPosZ, p);
    TableJson::Read(*j, "Width", r.Width, p);
    TableJson::Read(*j, "Length", r.Length, p);
    TableJson::Read(*j, "Radiu", r.Radiu, p);
    TableJson::Read(*j, "OutOwner", r.OutOwner, p);
    TableJson::Read(*j, "OffsetAngX", r.OffsetAngX, p);
    TableJson::Read(*j, "OffsetAngY", r.OffsetAngY, p);
    TableJson::Read(*j, "OffsetAngZ", r.OffsetAngZ, p);
    TableJson::Read(*j, "OffsetPosY", r.OffsetPosY, p);
    return r;
}

// Follows the same steps as ParseRangeModeInfo, with the keys that ToString(const TargetInfo&)
// writes.
TargetInfo ParseTargetInfo(std::string_view text, std::string_view where) {
    TargetInfo r;
    const auto j = ParseObject(text, where);
    if (!j) return r;
    const CellPlace p("buff record", 0, where);
    TableJson::Read(*j, "Camp", r.Camp, p);
    TableJson::Read(*j, "Type", r.Type, p);
    TableJson::Read(*j, "Min", r.Min, p);
    TableJson::Read(*j, "Max", r.Max, p);
    TableJson::Read(*j, "IncludeSelf", r.IncludeSelf, p);
    TableJson::Read(*j, "Order", r.Order, p);
    TableJson::Read(*j, "IsUnit", r.IsUnit, p);
    return r;
}

// Keeps the order and duplicates of the input. For "12| 7x|" it returns {12}: "7x" is logged and
// the empty piece after the last bar is ignored silently.
std::vector<int32_t> ParseIdList(std::string_view text, std::string_view where) {
    std::vector<int32_t> ids;
    size_t start = 0;
    // start may equal size() after a trailing bar, where substr still yields an empty piece; one
    // past that would throw, and the condition stops there.
    while (start <= text.size()) {
        size_t end = text.find('|', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        if (!part.empty()) {
            int32_t id = 0;
            const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
            // from_chars stops at the first non-digit, so "7x" reads 7 without an error; the
            // pointer check rejects it. Values beyond int32_t fail through ec, while negative
            // numbers pass.
            if (ec == std::errc() && ptr == part.data() + part.size())
                ids.push_back(id);
            else
                Debug::LogError(std::string(where) + ": \"" + std::string(part) +
                                "\" is no buff id, skipped");
        }
        // Steps over the bar; when none was found, end is size(), so this ends the loop.
        start = end + 1;
    }
    return ids;
}

}  // namespace naval
