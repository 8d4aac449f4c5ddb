/*
 * Binds the columns of an effect row to its fields and turns its scale text into a vector on
 * request.
 */
#include "foundation/tables/EffectTableItem.h"

#include "foundation/tables/CellSyntax.h"

namespace naval {

const TableColumns<EffectTableItem>& EffectTableItem::Columns() {
    static const TableColumns<EffectTableItem> columns = {
        {"Effect_Index", &EffectTableItem::Effect_Index}, {"Effect_Dis", &EffectTableItem::Effect_Dis},
        {"Effect_Path", &EffectTableItem::Effect_Path},   {"Effect_Type", &EffectTableItem::Effect_Type},
        {"Effect_Time", &EffectTableItem::Effect_Time},   {"Effect_Scale", &EffectTableItem::Effect_Scale},
    };
    return columns;
}

// Parses the text anew on each call and stores nothing, so a caller that needs the scale often
// does better to keep the result.
Vector3 EffectTableItem::Scale() const {
    return CellSyntax::FloatVector(Effect_Scale, Vector3::one(), CellPlace(kTable, *this, "Effect_Scale"));
}

}  // namespace naval
