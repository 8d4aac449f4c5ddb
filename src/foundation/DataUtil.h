#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace naval {

// One row of the role-name table, as CreateName needs it.
struct RoleNameRow {
    std::string Surname;
    std::string Forename;
};

// Small data helpers of the interface side.
class DataUtil {
  public:
    // Direction from the first point to the second in degrees, 0 up to 360,
    // counter-clockwise from +x. Floating point: presentation and quantised input only.
    static double GetAngle(float px1, float py1, float px2, float py2);

    // "" and "null": nothing; a text with '|': its parts, empty ones kept; else the text.
    static void SetArray(std::string_view text, std::vector<std::string>& out);
    // The same, each part an integer; false (an error line, empty output) when a part is not one.
    static bool SetArray(std::string_view text, std::vector<int>& out);

    // An index in [0, n) from some random source.
    using Draw = std::function<std::size_t(std::size_t n)>;
    // A random role name from the role-name rows, drawn with the platform's
    // random source (never the battle's generator).
    static std::string CreateName(std::mt19937& random);
    // The same with another source; the number of draws depends on the rows,
    // so clients holding the same table draw alike.
    static std::string CreateName(const Draw& draw);
    // Rows are drawn until one has a surname, then one further row gives the
    // forename. Without any surname row the name is a forename alone (a search
    // for a surname would never end); without rows it is empty. Both reported.
    static std::string CreateName(const std::vector<RoleNameRow>& rows, const Draw& draw);
    // The role-name table's rows; installed once the tables are loaded.
    static void SetRoleNameRows(std::function<std::vector<RoleNameRow>()> rows);

    // Each byte as two upper-case hex digits followed by the separator.
    static std::string Data2String(const std::vector<std::uint8_t>& bytes, char separator);
    // Data2String of the MD5 digest of the text's UTF-8 bytes.
    static std::string GetMD5(std::string_view text, char separator);

    // The integer conversion of table cells; installed with the tables
    // (without one: optional sign and decimal digits only).
    static void SetIntParser(std::function<bool(std::string_view, int&)> parser);
};

}  // namespace naval
