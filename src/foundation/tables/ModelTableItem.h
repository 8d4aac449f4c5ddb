#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/CellSyntax.h"
#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

#include "platform/engine/Vector3.h"

namespace naval {

// Row of "Model": a unit model template.
class ModelTableItem : public TableRow<ModelTableItem, int> {
  public:
    static constexpr std::string_view kTable = "Model";

    int Model_Index = 0;
    std::string Model_Des;
    std::string Model_Path;
    std::string Model_IconName;
    std::string Model_Scale;

    int RowKey() const { return Model_Index; }
    static const TableColumns<ModelTableItem>& Columns();

    // Exactly three floats, otherwise (1, 1, 1).
    Vector3 Scale() const;
    // Reads the scale as the table loads: every role's model asks for it at its creation.
    void Derive() { (void)Scale(); }

  private:
    KeptCell<Vector3> scale_;
};

class ModelTableMgr : public TableManager<ModelTableItem, ModelTableMgr> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
