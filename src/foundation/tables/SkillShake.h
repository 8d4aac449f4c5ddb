#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

namespace naval {

// Row of "ShakeFromSkill": the camera shake played when a skill hits.
class SkillShake : public TableRow<SkillShake, int> {
  public:
    static constexpr std::string_view kTable = "ShakeFromSkill";

    int Id = 0;
    int ShakeId = 0;

    int RowKey() const { return Id; }
    static const TableColumns<SkillShake>& Columns();
};

class SkillShakeManager : public TableManager<SkillShake, SkillShakeManager> {
  public:
    using TableManager::TableManager;
};

}  // namespace naval
