/*
 * Maps the columns of the table to Building members and turns the two vector texts into vectors on
 * request.
 */
#include "foundation/tables/Building.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<Building>& Building::Columns() {
    static const TableColumns<Building> columns = {
        {"ID", &Building::ID},
        {"Name", &Building::Name},
        {"Type", &Building::Type},
        {"ModelName", &Building::ModelName},
        {"PosStr", &Building::PosStr},
        {"EulerStr", &Building::EulerStr},
        {"UnlockLevel", &Building::UnlockLevel},
        {"ClickEvent", &Building::ClickEvent},
        {"UpgradeIcon", &Building::UpgradeIcon},
        {"NameIcon", &Building::NameIcon},
    };
    return columns;
}

// `column` only labels the error messages; it does not choose which text is read.
Vector3 Building::ToVector3(std::string_view info, std::string_view column) const {
    return CellSyntax::LooseVector(info, CellPlace(kTable, *this, column));
}

// The zero vector marks "not read yet". Once `_pos` is non-zero, a later change to PosStr no
// longer shows here.
Vector3 Building::Pos() const {
    if (_pos == Vector3::zero()) _pos = ToVector3(PosStr, "PosStr");
    return _pos;
}

Vector3 Building::Euler() const {
    if (_euler == Vector3::zero()) _euler = ToVector3(EulerStr, "EulerStr");
    return _euler;
}

}  // namespace naval
