/*
 * Computes the attributes of a row at a given level. ValuesAt() and PercentsAt() each parse a base
 * list and an increment list from text on every call, and ReadAtLevel() merges the two into a map
 * ordered by attribute id.
 */
#include "foundation/tables/FullAttribute.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<FullAttribute>& FullAttribute::Columns() {
    static const TableColumns<FullAttribute> columns = {
        {"ID", &FullAttribute::ID},
        {"AttribValue", &FullAttribute::AttribValue},
        {"AttribValueIncrease", &FullAttribute::AttribValueIncrease},
        {"AttribPercent", &FullAttribute::AttribPercent},
        {"AttribPercentIncrease", &FullAttribute::AttribPercentIncrease},
    };
    return columns;
}

std::map<int, FInt> FullAttribute::ReadAtLevel(const std::vector<std::pair<int, int>>& base,
                                               const std::vector<std::pair<int, int>>& increase, int level) {
    std::map<int, FInt> out;
    // Assignment, not addition: an id repeated in the base list keeps its last value.
    for (const auto& [id, value] : base) out[id] = FInt(value);
    if (level >= 1) {
        for (const auto& [id, inc] : increase) {
            // Looks in the running result, so an id repeated in the increment list adds up.
            const auto it = out.find(id);
            const FInt start = it == out.end() ? FInt::Zero : it->second;
            // Base 100 with increment 10 at level 3 gives 100 + 10 * 2 = 120. At level 1 the
            // factor is 0, yet an id present only in the increments still gets an entry, of zero.
            out[id] = start + FInt(inc) * FInt(level - 1);
        }
    }
    return out;
}

std::map<int, FInt> FullAttribute::ValuesAt(int level) const {
    return ReadAtLevel(
        CellSyntax::AttribList(AttribValue, CellPlace(kTable, *this, "AttribValue")),
        CellSyntax::AttribList(AttribValueIncrease, CellPlace(kTable, *this, "AttribValueIncrease")), level);
}

std::map<int, FInt> FullAttribute::PercentsAt(int level) const {
    return ReadAtLevel(
        CellSyntax::AttribList(AttribPercent, CellPlace(kTable, *this, "AttribPercent")),
        CellSyntax::AttribList(AttribPercentIncrease, CellPlace(kTable, *this, "AttribPercentIncrease")),
        level);
}

}  // namespace naval
