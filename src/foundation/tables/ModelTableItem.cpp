/*
 * Binds the columns of a model row and supplies its scale as a vector.
 */
#include "foundation/tables/ModelTableItem.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<ModelTableItem>& ModelTableItem::Columns() {
    static const TableColumns<ModelTableItem> columns = {
        {"Model_Index", &ModelTableItem::Model_Index}, {"Model_Des", &ModelTableItem::Model_Des},
        {"Model_Path", &ModelTableItem::Model_Path},   {"Model_IconName", &ModelTableItem::Model_IconName},
        {"Model_Scale", &ModelTableItem::Model_Scale},
    };
    return columns;
}

Vector3 ModelTableItem::Scale() const {
    // The parsing sits in a lambda handed to scale_ along with the cell text. Derive() makes the
    // first request through this same path, so both share one parsing rule and one fallback.
    return scale_.Get(Model_Scale, [this] {
        return CellSyntax::FloatVector(Model_Scale, Vector3::one(), CellPlace(kTable, *this, "Model_Scale"));
    });
}

}  // namespace naval
