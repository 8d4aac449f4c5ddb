#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/tables/CellSyntax.h"

namespace naval {

// Reading JSON cells into records by member name. A text that is no JSON, or
// a member of the wrong kind, is reported with its place; the member (or the
// whole record) keeps its default.
class TableJson {
  public:
    // The parsed text, or nothing (reported) when it is no JSON of the wanted
    // shape (object or array).
    static std::optional<nlohmann::json> Parse(std::string_view text, bool wantArray, const CellPlace& place);

    static void Read(const nlohmann::json& obj, const char* name, int& out, const CellPlace& place);
    static void Read(const nlohmann::json& obj, const char* name, float& out, const CellPlace& place);
    static void Read(const nlohmann::json& obj, const char* name, bool& out, const CellPlace& place);
    static void Read(const nlohmann::json& obj, const char* name, std::string& out, const CellPlace& place);
    static void Read(const nlohmann::json& obj, const char* name, std::vector<int>& out,
                     const CellPlace& place);

    static void Report(const CellPlace& place, const std::string& what);
};

}  // namespace naval
