/*
 * Finds a table's text, cuts it into lines and cells, and words the messages about what is wrong
 * with it, for the header's templates that fill the rows. Lines and cells are views into the
 * caller's text, so that text must outlive them. No state is kept between calls.
 */
#include "foundation/tables/TableParser.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "foundation/tables/TableSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/LogText.h"
#include "platform/engine/TextAsset.h"

namespace naval {

const std::string* TableParser::ReadTable(std::string_view name) {
    const std::string path = "TxtTable/" + std::string(name);
    Object* asset = TableSource::Find(path);
    if (!asset) {
        // A table every part of the game expects: an error, not a notice.
        Debug::LogError(path + " not found.");
        return nullptr;
    }
    const auto* text = dynamic_cast<const TextAsset*>(asset);
    if (!text) {
        Debug::LogError(path + " is no text asset; table " + std::string(name) + " not read.");
        return nullptr;
    }
    return &text->text();
}

std::vector<std::string_view> TableParser::SplitLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    // A line ends at either break character; empty lines are dropped. Each break is found by a
    // search for it (the grid table alone is megabytes), not by looking at every byte.
    const auto addBroken = [&lines](std::string_view piece) {
        // Works on a piece already free of line feeds. For "ab\r\r" it adds ab, then meets two
        // empty stretches, which the test end > at drops; CRLF text leaves one such stretch per
        // line.
        for (std::size_t at = 0;;) {
            const std::size_t cr = piece.find('\r', at);
            const std::size_t end = cr == std::string_view::npos ? piece.size() : cr;
            if (end > at) lines.push_back(piece.substr(at, end - at));
            if (cr == std::string_view::npos) return;
            at = cr + 1;
        }
    };
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        addBroken(text.substr(start, end - start));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return lines;
}

// A line of n tabs gives n + 1 cells, so an empty line gives one empty cell. clear() keeps the
// vector's capacity, which lets ParseText use one buffer for all rows.
void TableParser::SplitCells(std::string_view line, std::vector<std::string_view>& out) {
    out.clear();
    const char* const base = line.data();
    const std::size_t size = line.size();
    std::size_t start = 0;
    std::size_t at = 0;
    // Cells are short: the tabs are found eight bytes at a time, each word's tab bytes marked
    // exactly (no carry between bytes), rather than by a search per cell.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kTabs = 0x0909090909090909ull;
        constexpr std::uint64_t kLow7 = 0x7f7f7f7f7f7f7f7full;
        // Only whole words inside the line are read, through memcpy because the address need not
        // be aligned. The byte loop below goes on from where at stops.
        for (; at + 8 <= size; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, base + at, 8);
            const std::uint64_t x = word ^ kTabs;  // a tab byte becomes zero
            // A byte's top bit ends up set only where x is zero. Adding 0x7f to the low seven bits
            // sets the top bit if any of them is set and reaches at most 0xfe, so nothing carries
            // over; or-ing in x covers 0x89, which differs from a tab only in the top bit.
            std::uint64_t tabs = ~(((x & kLow7) + kLow7) | x | kLow7);
            while (tabs != 0) {
                // A tab in byte 2 leaves bit 23 set, and 23 >> 3 is 2. In little-endian order the
                // lowest bit belongs to the earliest byte, so cells come out left to right.
                const std::size_t tab = at + static_cast<std::size_t>(std::countr_zero(tabs) >> 3);
                out.emplace_back(base + start, tab - start);
                start = tab + 1;
                tabs &= tabs - 1;
            }
        }
    }
    for (; at < size; ++at) {
        if (base[at] != '\t') continue;
        out.emplace_back(base + start, at - start);
        start = at + 1;
    }
    out.emplace_back(base + start, size - start);
}

std::vector<std::string_view> TableParser::SplitCells(std::string_view line) {
    std::vector<std::string_view> out;
    SplitCells(line, out);
    return out;
}

// ParseText asks this first, so a UTF-16 table is refused as a whole instead of failing name by
// name.
bool TableParser::CheckEncoding(std::string_view table, std::string_view text) {
    const bool le = text.starts_with("\xFF\xFE");
    if (!le && !text.starts_with("\xFE\xFF")) return true;
    Debug::LogError("Table " + LogText::Clip(table) + ": wrong encoding: UTF-16 (byte order mark " +
                    (le ? "FF FE" : "FE FF") + "); tables are UTF-8; the table is not read");
    return false;
}

// Needs at least two lines and a last line that is not empty; ParseText calls it with three or
// more from SplitLines. It only reports: the rows already read stay.
void TableParser::CheckLastRow(std::string_view table, const std::vector<std::string_view>& lines) {
    const std::string_view last = lines.back();
    const std::string row = std::to_string(lines.size());
    // Back over at most three continuation bytes to the last lead byte: a lead byte
    // with fewer continuation bytes after it than it announces is a cut character.
    std::size_t lead = last.size();
    for (int k = 0; k < 4 && lead > 0; ++k) {
        const auto c = static_cast<unsigned char>(last[--lead]);
        if ((c & 0xC0) != 0x80) break;
    }
    if (lead < last.size()) {
        const auto c = static_cast<unsigned char>(last[lead]);
        // The lead byte tells the length: a three-byte character cut after two bytes announces 3
        // with 2 left, which is reported. ASCII gives 0 and so never counts as cut.
        const std::size_t announced = (c & 0xE0) == 0xC0   ? 2
                                      : (c & 0xF0) == 0xE0 ? 3
                                      : (c & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (announced > last.size() - lead)
            Debug::LogError("Table " + LogText::Clip(table) + " row " + row +
                            ": ends inside a multi-byte character; the file is cut short");
    }
    std::size_t names = 0;
    for (std::string_view n : SplitCells(lines[1])) names += !n.empty();
    const std::size_t cells = SplitCells(last).size();
    if (cells < names)
        Debug::LogWarning("Table " + LogText::Clip(table) + " row " + row + ": " + std::to_string(cells) +
                          " of " + std::to_string(names) +
                          " cells; the file may be cut short here (the missing fields keep their defaults)");
}

void TableParser::ReportLineCount(std::string_view table) {
    Debug::LogError("表格文件行数错误，【1】属性名称【2】变量名称【3-...】值：" + std::string(table));
}

// The column is 0-based and counted among the non-empty names, so an empty name before it makes
// the reported number smaller than the place in the file.
void TableParser::ReportUnknownName(std::string_view table, std::size_t column, std::string_view name) {
    Debug::LogWarning("Table " + std::string(table) + " line 2 column " + std::to_string(column + 1) +
                      ": name \"" + LogText::Clip(name) + "\" matches no field; its cells are not read");
}

// Both columns stay in the map and are read left to right, so the later cell overwrites the
// earlier one; an empty later cell is skipped and leaves the earlier value.
void TableParser::ReportRepeatedName(std::string_view table, std::size_t column, std::string_view name,
                                     int earlierColumn) {
    Debug::LogWarning("Table " + std::string(table) + " line 2 column " + std::to_string(column + 1) +
                      ": name \"" + std::string(name) + "\" repeats column " +
                      std::to_string(earlierColumn + 1) + "; the later cell wins");
}

void TableParser::ReportNoNameMatches(std::string_view table) {
    Debug::LogError("Table " + std::string(table) +
                    " line 2: no name matches a field of the row class; the table is not read");
}

// Row and column arrive 1-based here, unlike the columns above. One bad cell gives two errors, and
// only the second names the table.
void TableParser::ReportParseError(std::string_view table, int row, int column, std::string_view field,
                                   std::string_view type, std::string_view cell) {
    const std::string r = std::to_string(row);
    const std::string c = std::to_string(column);
    // A cell may be megabytes of anything; the start of it is enough to find it.
    const std::string shown = LogText::Clip(cell);
    Debug::LogError("ParseError: Row=" + r + " Column=" + c + " Name=" + std::string(field) +
                    " Want=" + std::string(type) + " Get=" + shown);
    Debug::LogError("Table " + std::string(table) + " row " + r + " column " + c + " (" + std::string(field) +
                    "): \"" + shown + "\" does not convert to " + std::string(type) +
                    "; the field keeps its default");
}

}  // namespace naval
