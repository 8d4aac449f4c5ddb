#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace naval {

class ITableItem;

// What every table manager answers without knowing its row class.
class ITableManager {
  public:
    virtual ~ITableManager() = default;
    virtual std::string_view TableName() const = 0;
    // The rows in file order, as row interfaces.
    virtual std::size_t ItemCount() const = 0;
    virtual const ITableItem& ItemAt(std::size_t index) const = 0;
    // False when the table was missing, too short or unreadable.
    virtual bool Loaded() const = 0;
    // Row `index` as its column values joined by tabs (see TableColumn::Get).
    virtual std::string RowText(std::size_t index) const = 0;
};

}  // namespace naval
