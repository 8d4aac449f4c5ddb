#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "math/FInt.h"
#include "math/Vector3d.h"
#include "platform/engine/Vector3.h"

namespace naval {

class ITableItem;

// Where a cell lies, for messages about bad parts of list and vector cells.
struct CellPlace {
    std::string_view table;
    int line = 0;
    std::string_view column;

    CellPlace(std::string_view t, int l, std::string_view c) : table(t), line(l), column(c) {}
    CellPlace(std::string_view t, const ITableItem& row, std::string_view c);
    std::string Describe() const;
};

// A cell's value as read, kept with the text it was read from: read again only when the text
// changed. For cells a battle looks up at every role's creation.
template <class T>
class KeptCell {
  public:
    template <class Read>
    const T& Get(const std::string& cell, Read&& read) const {
        if (!value_ || text_ != cell) {
            value_ = read();
            text_ = cell;
        }
        return *value_;
    }

  private:
    mutable std::string text_;
    mutable std::optional<T> value_;
};

// The list and vector syntaxes of text cells. A part that does not convert is
// reported once per read, naming table, row and column, and gets the stated
// stand-in; the read itself never fails.
namespace CellSyntax {

// Splits at every `sep`, keeping empty parts.
std::vector<std::string_view> Split(std::string_view text, char sep);

// "3001|3002": integers separated by "|"; an empty cell is an empty list; a
// part that is no integer reads as -1 (consumers skip negative ids, and
// parallel lists keep their alignment and stop there).
std::vector<int> IdList(std::string_view text, const CellPlace& place);

// Text list (DataUtil::SetArray): empty or "null" gives no parts; a text with
// "|" is split there (empty parts kept); any other text is one part.
std::vector<std::string> TextArray(std::string_view text);
// The same with each part an integer; a bad part of a cell reads as -1 and is
// reported with its place, where DataUtil's integer form rejects the whole text.
std::vector<int> IntArray(std::string_view text, const CellPlace& place);

// "0:1200|3:50": attribute id and integer value per entry. Entries of fewer
// than two parts are skipped; entries whose id or value is no integer are
// reported and skipped.
std::vector<std::pair<int, int>> AttribList(std::string_view text, const CellPlace& place);

// "x,y,z" with exactly three floats; an empty cell or another part count
// gives `fallback`, and so does a bad part (reported).
Vector3 FloatVector(std::string_view text, Vector3 fallback, const CellPlace& place);

// Up to three floats separated by ","; missing components are 0 and parts
// after the third are ignored; a bad part reads as 0 (reported).
Vector3 LooseVector(std::string_view text, const CellPlace& place);

// One number of a position or parameter text for the battle: read as a 32-bit
// float in the C locale whatever the process locale is, then converted by the
// float conversion of FInt (scaled in single precision, fraction cut off), so
// every device gets the same raw bits. Magnitudes of 2^31 and more saturate,
// also beyond the float range; a finite magnitude below the smallest float is
// 0. False, leaving `out` unchanged, for text that is no finite number.
bool ToFixed(std::string_view text, FInt& out);

// At least `minParts` floats separated by ","; the first three are each read
// by ToFixed. Fewer parts, or a bad part among the first three (reported),
// give the zero vector.
Vector3d FixedVector(std::string_view text, std::size_t minParts, const CellPlace& place);

}  // namespace CellSyntax
}  // namespace naval
