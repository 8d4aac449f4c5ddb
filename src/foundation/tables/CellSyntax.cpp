/*
 * Turns the text of list and vector cells into integers, strings, pairs and vectors. Number parts
 * are converted through TableCell; a bad one is logged with its CellPlace and then replaced,
 * dropped with its entry, or made to replace the whole vector, depending on the reader. Vector3
 * readers use plain floats, while the Vector3d reader sends its parts through ToFixed. The
 * functions keep no state between calls, so a cell read twice reports its bad parts twice.
 */
#include "foundation/tables/CellSyntax.h"

#include <algorithm>

#include "foundation/DataUtil.h"
#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableCell.h"
#include "platform/engine/Debug.h"

namespace naval {

// Takes the line number from the row but keeps only views of the two names, so their characters
// must outlive this object.
CellPlace::CellPlace(std::string_view t, const ITableItem& row, std::string_view c)
    : table(t), line(row.m_tableLine), column(c) {}

std::string CellPlace::Describe() const {
    return "Table " + std::string(table) + " row " + std::to_string(line) + " column " + std::string(column);
}

namespace CellSyntax {

namespace {
void ReportPart(const CellPlace& place, std::string_view text, std::string_view part, std::string_view want,
                std::string_view standIn) {
    Debug::LogError(place.Describe() + ": part \"" + std::string(part) + "\" of \"" + std::string(text) +
                    "\" is no " + std::string(want) + "; read as " + std::string(standIn));
}
}  // namespace

// The parts are views into `text` and are valid only as long as its characters are. An empty text
// gives one empty part, not zero parts, because the rest after the last separator is added even
// when it is empty.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t hit = text.find(sep, start);
        if (hit == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, hit - start));
        start = hit + 1;
    }
}

std::vector<int> IdList(std::string_view text, const CellPlace& place) {
    std::vector<int> ids;
    // Without this check a blank cell would go through the loop as one bad part and give {-1} with
    // an error.
    if (TableCell::Trim(text).empty()) return ids;
    // The parts Split gives, walked in place: the battle reads some of these lists while it
    // creates a role, and one array is all the list needs.
    ids.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '|')) + 1);
    std::size_t start = 0;
    while (true) {
        const std::size_t hit = text.find('|', start);
        // When no bar is left, `hit` is npos and substr takes the rest of the text.
        const std::string_view part = text.substr(start, hit == std::string_view::npos ? hit : hit - start);
        int v = 0;
        if (!TableCell::ToInt32(part, v)) {
            ReportPart(place, text, part, "integer", "-1");
            v = -1;
        }
        ids.push_back(v);
        if (hit == std::string_view::npos) return ids;
        start = hit + 1;
    }
}

std::vector<std::string> TextArray(std::string_view text) {
    std::vector<std::string> out;
    DataUtil::SetArray(text, out);
    return out;
}

// Differs from IdList in what counts as empty: only "" and "null" do, so a cell of spaces goes on
// to the conversion. IdList trims first and has no special case for "null".
std::vector<int> IntArray(std::string_view text, const CellPlace& place) {
    std::vector<int> out;
    // TextArray's parts (none for "" and "null", else split at '|'), read in place.
    if (text.empty() || text == "null") return out;
    out.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '|')) + 1);
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        const std::string_view part = text.substr(start, bar == std::string_view::npos ? bar : bar - start);
        int v = 0;
        if (!TableCell::ToInt32(part, v)) {
            ReportPart(place, text, part, "integer", "-1");
            v = -1;
        }
        out.push_back(v);
        if (bar == std::string_view::npos) return out;
        start = bar + 1;
    }
}

std::vector<std::pair<int, int>> AttribList(std::string_view text, const CellPlace& place) {
    std::vector<std::pair<int, int>> out;
    if (text.empty()) return out;
    for (std::string_view entry : Split(text, '|')) {
        const std::vector<std::string_view> parts = Split(entry, ':');
        // Also drops the empty entry after a trailing bar without a message. For "0:1|5|2:9:7" the
        // entry "5" is dropped, and the third part of "2:9:7" is ignored, which leaves {0, 1} and
        // {2, 9}.
        if (parts.size() < 2) continue;
        int id = 0, value = 0;
        if (!TableCell::ToInt32(parts[0], id) || !TableCell::ToInt32(parts[1], value)) {
            Debug::LogError(place.Describe() + ": attribute entry \"" + std::string(entry) +
                            "\" is no id:value pair of integers; skipped");
            continue;
        }
        out.emplace_back(id, value);
    }
    return out;
}

Vector3 FloatVector(std::string_view text, Vector3 fallback, const CellPlace& place) {
    if (text.empty()) return fallback;
    const std::vector<std::string_view> parts = Split(text, ',');
    // A wrong part count is not reported; only a part that fails to convert is.
    if (parts.size() != 3) return fallback;
    float v[3] = {};
    for (int i = 0; i < 3; ++i) {
        if (!TableCell::ToFloat(parts[static_cast<std::size_t>(i)], v[i])) {
            ReportPart(place, text, parts[static_cast<std::size_t>(i)], "float", "the default vector");
            // One bad part discards the components already read, so the result is not a mix of
            // text and fallback.
            return fallback;
        }
    }
    return {v[0], v[1], v[2]};
}

Vector3 LooseVector(std::string_view text, const CellPlace& place) {
    float v[3] = {};
    if (text.empty()) return {};
    const std::vector<std::string_view> parts = Split(text, ',');
    // The bound of 3 keeps the index inside `v` when the text has more parts.
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) {
        if (!TableCell::ToFloat(parts[i], v[i])) {
            ReportPart(place, text, parts[i], "float", "0");
            v[i] = 0.0f;
        }
    }
    return {v[0], v[1], v[2]};
}

bool ToFixed(std::string_view text, FInt& out) {
    float f = 0.0f;
    if (TableCell::ToFloat(text, f)) {
        out = FInt::FromFloat(f);
        return true;
    }
    // Outside the float range (either way): the decimal still tells which end it saturates to.
    double d = 0.0;
    // Reached when the float conversion failed, either because the text is no number or because
    // its magnitude does not fit a float. Text that does not fit a double either, such as "1e999",
    // is refused here.
    if (!TableCell::ToDouble(text, d)) return false;
    // The threshold 1 only has to separate huge from tiny, since ordinary values were handled
    // above: "1e39" gives MaxValue, "-1e39" gives MinValue and "1e-50" gives Zero.
    out = d >= 1.0 ? FInt::MaxValue : d <= -1.0 ? FInt::MinValue : FInt::Zero;
    return true;
}

Vector3d FixedVector(std::string_view text, std::size_t minParts, const CellPlace& place) {
    if (text.empty()) return {};
    const std::vector<std::string_view> parts = Split(text, ',');
    // The second test holds even when `minParts` is below 3, because the loop reads exactly three
    // parts. Too few parts give the zero vector without a message.
    if (parts.size() < minParts || parts.size() < 3) return {};
    FInt v[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (!ToFixed(parts[i], v[i])) {
            ReportPart(place, text, parts[i], "float", "the zero vector");
            return {};
        }
    }
    return {v[0], v[1], v[2]};
}

}  // namespace CellSyntax
}  // namespace naval
