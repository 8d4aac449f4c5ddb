/*
 * Turns a JSON cell into a checked document and copies its members into typed fields. Parse comes
 * first and settles that the text is an object or array as wanted; the Read overloads then look up
 * one member each. An absent member is passed over silently, while one of the wrong kind is
 * reported with its place, and in both cases the target keeps what it held.
 */
#include "foundation/tables/TableJson.h"

#include <cmath>
#include <limits>

#include "platform/engine/Debug.h"

namespace naval {

using nlohmann::json;

void TableJson::Report(const CellPlace& place, const std::string& what) {
    Debug::LogError(place.Describe() + ": " + what);
}

std::optional<json> TableJson::Parse(std::string_view text, bool wantArray, const CellPlace& place) {
    // The false turns exceptions off, so bad text comes back as a discarded value to test for.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        std::string what = "\"";
        what.append(text).append("\" is no JSON text; the defaults stand");
        Report(place, what);
        return std::nullopt;
    }
    if (wantArray ? !j.is_array() : !j.is_object()) {
        Report(place, std::string("the JSON text is no ") + (wantArray ? "array" : "object") +
                          "; the defaults stand");
        return std::nullopt;
    }
    return j;
}

namespace {
bool ToInt(const json& v, int& out) {
    if (v.is_number_integer()) {
        // Unsigned values are tested first: read as signed, 18446744073709551615 would turn into
        // -1 and pass the range check below.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Whole floats count as integers, so 3.0 gives 3 while 3.5 is refused. The range must be
        // checked before the cast, which is undefined for a double that no int can hold.
        if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}
void Mismatch(const CellPlace& place, const char* name, const char* want) {
    TableJson::Report(place, std::string("member \"") + name + "\" is no " + want + "; it keeps its default");
}
}  // namespace

void TableJson::Read(const json& obj, const char* name, int& out, const CellPlace& place) {
    const auto it = obj.find(name);
    if (it == obj.end()) return;
    int v = 0;
    if (ToInt(*it, v))
        out = v;
    else
        Mismatch(place, name, "32-bit integer");
}

void TableJson::Read(const json& obj, const char* name, float& out, const CellPlace& place) {
    const auto it = obj.find(name);
    if (it == obj.end()) return;
    if (it->is_number() && std::isfinite(it->get<double>()))
        out = it->get<float>();
    else
        Mismatch(place, name, "number");
}

void TableJson::Read(const json& obj, const char* name, bool& out, const CellPlace& place) {
    const auto it = obj.find(name);
    if (it == obj.end()) return;
    if (it->is_boolean())
        out = it->get<bool>();
    else if (it->is_number_integer())
        out = it->get<std::int64_t>() != 0;
    else
        Mismatch(place, name, "flag");
}

void TableJson::Read(const json& obj, const char* name, std::string& out, const CellPlace& place) {
    const auto it = obj.find(name);
    if (it == obj.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        Mismatch(place, name, "text");
}

void TableJson::Read(const json& obj, const char* name, std::vector<int>& out, const CellPlace& place) {
    const auto it = obj.find(name);
    if (it == obj.end()) return;
    // Gathered apart from the target so that the array is taken whole or not at all: [1, 2.5, 3]
    // stops at 2.5 and leaves the old contents, while [] empties the target.
    std::vector<int> v;
    bool ok = it->is_array();
    if (ok) {
        for (const json& e : *it) {
            int x = 0;
            if (!ToInt(e, x)) {
                ok = false;
                break;
            }
            v.push_back(x);
        }
    }
    if (ok)
        out = std::move(v);
    else
        Mismatch(place, name, "array of integers");
}

}  // namespace naval
