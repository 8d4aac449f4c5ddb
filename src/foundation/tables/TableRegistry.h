#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace naval {

class ITableManager;

// Every table manager of the game, for warming and checking all tables at once.
class TableRegistry {
  public:
    // The managers of all 38 tables, in table-name order; the first call
    // creates (parses) each of them.
    static const std::vector<ITableManager*>& All();
    // A new manager of table `name` read through the current TableSource,
    // apart from the shared instance (tools, checks); null for an unknown name.
    static std::unique_ptr<ITableManager> Load(std::string_view name);
};

}  // namespace naval
