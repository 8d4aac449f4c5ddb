/*
 * Turns raw values into what the interface uses: angles in degrees, lists split at bars, random
 * role names, and hex or MD5 text. The integer split builds on the string split, and the
 * CreateName overloads lead to the one that takes explicit rows. Table rows and the integer parser
 * come from two static hooks, so those results depend on what has been installed.
 */
#include "foundation/DataUtil.h"

#include <openssl/evp.h>

#include <charconv>
#include <cmath>

#include "platform/engine/Debug.h"

namespace naval {

namespace {
struct DataHooks {
    std::function<std::vector<RoleNameRow>()> roleNames;
    std::function<bool(std::string_view, int&)> intParser;
};
DataHooks& D() {
    static DataHooks d;
    return d;
}

// from_chars takes a minus but no plus, so one leading plus is dropped first. The number must fit
// an int and use up the whole text, so "7x" fails.
bool PlainInt(std::string_view s, int& out) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

double DataUtil::GetAngle(float px1, float py1, float px2, float py2) {
    const float dx = px2 - px1;
    const float dy = py2 - py1;
    const float length = std::sqrt(dx * dx + dy * dy);
    const float a = std::acos(dx / length);
    // Converts radians to degrees. For an angle of 0 the inner division gives infinity, and 180
    // divided by that is 0 again.
    const double g = 180.0 / (3.141592653589793 / static_cast<double>(a));
    // The arc cosine ignores the sign of dy, so the lower half is mirrored: (1, -1) gives 45 and
    // becomes 315.
    if (dy < 0) return 360.0 - g;
    // Returned as a constant because the float arc cosine of -1 does not convert to exactly 180.
    if (dy == 0 && dx < 0) return 180.0;
    return g;
}

void DataUtil::SetArray(std::string_view text, std::vector<std::string>& out) {
    out.clear();
    if (text.empty() || text == "null") return;
    if (text.find('|') == std::string_view::npos) {
        out.emplace_back(text);
        return;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        // The part after the last bar is added even when empty, so "a|" gives "a" and "".
        out.emplace_back(
            text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
}

bool DataUtil::SetArray(std::string_view text, std::vector<int>& out) {
    std::vector<std::string> parts;
    SetArray(text, parts);
    out.clear();
    for (const std::string& p : parts) {
        int v = 0;
        const bool ok = D().intParser ? D().intParser(p, v) : PlainInt(p, v);
        if (!ok) {
            Debug::LogError("DataUtil.SetArray: \"" + p + "\" in \"" + std::string(text) +
                            "\" is not an integer");
            // Drops the numbers already converted: "1||3" fails at its second part and leaves
            // nothing, not the 1.
            out.clear();
            return false;
        }
        out.push_back(v);
    }
    return true;
}

void DataUtil::SetRoleNameRows(std::function<std::vector<RoleNameRow>()> rows) {
    D().roleNames = std::move(rows);
}

void DataUtil::SetIntParser(std::function<bool(std::string_view, int&)> parser) {
    D().intParser = std::move(parser);
}

std::string DataUtil::CreateName(std::mt19937& random) {
    // The distribution includes its upper bound, hence n - 1. n is at least 1, since empty rows
    // return before any draw.
    return CreateName(
        [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); });
}

std::string DataUtil::CreateName(const Draw& draw) {
    return CreateName(D().roleNames ? D().roleNames() : std::vector<RoleNameRow>{}, draw);
}

std::string DataUtil::CreateName(const std::vector<RoleNameRow>& rows, const Draw& draw) {
    if (rows.empty()) {
        Debug::LogError("Table RoleNameTable has no rows; the generated role name is empty");
        return {};
    }
    bool anySurname = false;
    for (const RoleNameRow& r : rows) anySurname = anySurname || !r.Surname.empty();
    // The remainder keeps an index from a custom source inside the rows.
    const auto pick = [&] { return draw(rows.size()) % rows.size(); };
    std::string name;
    std::size_t row = pick();
    if (anySurname) {
        // Surnames are drawn until one is not empty; a further draw gives the forename.
        while (name.empty()) {
            name += rows[row].Surname;
            // Drawn after every surname tried, so when the loop ends row already points at the
            // forename's row. Draws 0, 1, 2 with the only surname in row 1 join that surname to
            // the forename of row 2.
            row = pick();
        }
    } else {
        Debug::LogError("Table RoleNameTable has no row with a surname; the generated role name has none");
    }
    name += rows[row].Forename;
    Debug::Log(name);
    return name;
}

std::string DataUtil::Data2String(const std::vector<std::uint8_t>& bytes, char separator) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (std::uint8_t b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
        // Also follows the last byte, so three bytes with '-' give "00-AB-7F-".
        out += separator;
    }
    return out;
}

std::string DataUtil::GetMD5(std::string_view text, char separator) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &len, EVP_md5(), nullptr) != 1) {
        Debug::LogError("DataUtil.GetMD5: digest failed");
        return {};
    }
    // Only the len bytes written are passed on; MD5 fills 16 of the buffer, giving 48 characters.
    return Data2String(std::vector<std::uint8_t>(digest, digest + len), separator);
}

}  // namespace naval
