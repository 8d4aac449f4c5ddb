#pragma once

#include <vector>

namespace naval {

class ITableManager;

// Every table manager of the game, for warming and checking all tables at once.
class TableRegistry {
  public:
    // The managers of all 38 tables, in table-name order; the first call
    // creates (parses) each of them.
    static const std::vector<ITableManager*>& All();
};

}  // namespace naval
