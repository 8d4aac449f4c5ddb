/*
 * Defines the effect row and its manager. Columns() ties the table's headers to fields, RowKey()
 * supplies the integer that TableRow wraps as a TableKey, and the manager adds nothing to
 * TableManager but its inherited constructors.
 */
#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include "platform/engine/Vector3.h"

namespace naval {

// Row of "Effect": a visual effect template.
class EffectTableItem : public TableRow<EffectTableItem, int> {
  public:
    static constexpr std::string_view kTable = "Effect";

    int Effect_Index = 0;
    std::string Effect_Dis;
    std::string Effect_Path;
    int Effect_Type = 0;
    int Effect_Time = 0;
    // Held as the raw cell text; Scale() parses it, so a malformed value shows up there and not in
    // this field.
    std::string Effect_Scale;

    int RowKey() const { return Effect_Index; }
    static const TableColumns<EffectTableItem>& Columns();

    // Exactly three floats, otherwise (1, 1, 1).
    Vector3 Scale() const;
};

class EffectTableMgr : public TableManager<EffectTableItem, EffectTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
