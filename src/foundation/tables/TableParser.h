#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/tables/TableColumn.h"

namespace naval {

// Reads tab-separated tables into row records. Line 1 holds captions, line 2
// the field names, every further line one row; empty lines are dropped first
// and lines are numbered among the rest. A UTF-8 byte order mark is ignored.
// Stateless: every operation is a pure function of the text and the row class.
class TableParser {
  public:
    // A field of T mapped to a column (0-based among the non-empty names).
    template <class T>
    using PropertyInfos = std::vector<std::pair<int, const TableColumn<T>*>>;

    // The rows of table `name` ("TxtTable/" + name through TableSource), in
    // file order; nothing when the table is missing, too short or its name
    // line matches no field.
    template <class T>
    static std::optional<std::vector<T>> Parse(std::string_view name) {
        // Parsed where the asset holds it: the grid table alone is megabytes.
        const std::string* text = ReadTable(name);
        if (!text) return std::nullopt;
        return ParseText<T>(name, *text);
    }

    // The same for table text at hand; `name` only names the table in messages.
    template <class T>
    static std::optional<std::vector<T>> ParseText(std::string_view name, std::string_view text) {
        if (!CheckEncoding(name, text)) return std::nullopt;
        const std::vector<std::string_view> lines = SplitLines(text);
        if (lines.size() < 3) {
            ReportLineCount(name);
            return std::nullopt;
        }
        const PropertyInfos<T> infos = GetPropertyInfos<T>(lines[1], name);
        if (infos.empty()) return std::nullopt;
        std::vector<T> rows;
        rows.reserve(lines.size() - 2);
        std::vector<std::string_view> cells;
        // Each row is filled where it stays.
        for (std::size_t i = 2; i < lines.size(); ++i)
            ParseInto(rows.emplace_back(), lines, i, infos, name, cells);
        CheckLastRow(name, lines);
        return rows;
    }

    // Column map of a field-name line. Names that match no field are reported
    // and skipped; when no name matches, the table's layout is unknown and the
    // map is empty (the table is reported and not read).
    template <class T>
    static PropertyInfos<T> GetPropertyInfos(std::string_view memberLine, std::string_view table) {
        const TableColumns<T>& columns = T::Columns();
        std::vector<std::string_view> names;
        for (std::string_view n : SplitCells(memberLine))
            if (!n.empty()) names.push_back(n);
        PropertyInfos<T> infos;
        for (std::size_t k = 0; k < names.size(); ++k) {
            const TableColumn<T>* hit = nullptr;
            for (const TableColumn<T>& c : columns)
                if (names[k] == c.Name()) hit = &c;
            if (!hit) {
                ReportUnknownName(table, k, names[k]);
                continue;
            }
            for (const auto& [col, field] : infos)
                if (field == hit) ReportRepeatedName(table, k, names[k], col);
            infos.emplace_back(static_cast<int>(k), hit);
        }
        if (infos.empty()) ReportNoNameMatches(table);
        return infos;
    }

    // One row from line `idx` (0-based) of `lines`. A cell that does not
    // convert is reported and leaves its field at the default; the row stays.
    template <class T>
    static T ParseObject(const std::vector<std::string_view>& lines, std::size_t idx,
                         const PropertyInfos<T>& propertyInfos, std::string_view table,
                         std::vector<std::string_view>& cellBuffer) {
        T obj{};
        ParseInto(obj, lines, idx, propertyInfos, table, cellBuffer);
        return obj;
    }

    // The same into a row `obj` that holds its defaults.
    template <class T>
    static void ParseInto(T& obj, const std::vector<std::string_view>& lines, std::size_t idx,
                          const PropertyInfos<T>& propertyInfos, std::string_view table,
                          std::vector<std::string_view>& cellBuffer) {
        obj.m_tableLine = static_cast<int>(idx) + 1;
        SplitCells(lines[idx], cellBuffer);
        for (const auto& [col, field] : propertyInfos) {
            if (static_cast<std::size_t>(col) >= cellBuffer.size()) break;
            const std::string_view cell = cellBuffer[static_cast<std::size_t>(col)];
            if (cell.empty()) continue;
            if (!ParsePropertyValue(obj, *field, cell))
                ReportParseError(table, obj.m_tableLine, col + 1, field->Name(), field->TypeName(), cell);
        }
    }

    template <class T>
    static bool ParsePropertyValue(T& obj, const TableColumn<T>& fieldInfo, std::string_view valueStr) {
        return fieldInfo.Set(obj, valueStr);
    }

    // The text of a table through TableSource, owned by its asset; reported and
    // null when the asset is missing or no text asset.
    static const std::string* ReadTable(std::string_view name);
    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitCells(std::string_view line);
    static void SplitCells(std::string_view line, std::vector<std::string_view>& out);

  private:
    // False (and reported) for text that is not UTF-8 at all: a UTF-16 byte order mark.
    static bool CheckEncoding(std::string_view table, std::string_view text);
    // A file cut short shows in its last row: inside a character, or with cells missing.
    static void CheckLastRow(std::string_view table, const std::vector<std::string_view>& lines);
    static void ReportLineCount(std::string_view table);
    static void ReportUnknownName(std::string_view table, std::size_t column, std::string_view name);
    static void ReportRepeatedName(std::string_view table, std::size_t column, std::string_view name,
                                   int earlierColumn);
    static void ReportNoNameMatches(std::string_view table);
    static void ReportParseError(std::string_view table, int row, int column, std::string_view field,
                                 std::string_view type, std::string_view cell);
};

}  // namespace naval
