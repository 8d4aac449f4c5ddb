#pragma once

#include <string>
#include <variant>

namespace naval {

// A row key: an integer for most tables, a text for "Global" and
// "GameSceneLoadConfig".
using TableKey = std::variant<int, std::string>;

// The row interface of every data table.
class ITableItem {
  public:
    virtual ~ITableItem() = default;
    virtual TableKey Key() const = 0;

    // Line of the row in its file (1-based among non-empty lines); set by the
    // parser so that later reads of list cells can name where a bad part is.
    int m_tableLine = 0;
};

// Base of the row classes: `Derived::RowKey()` gives the typed key.
template <class Derived, class K>
class TableRow : public ITableItem {
  public:
    using KeyType = K;
    TableKey Key() const final { return static_cast<const Derived*>(this)->RowKey(); }
};

}  // namespace naval
