#pragma once

#include <string>
#include <string_view>

#include "foundation/tables/ITableItem.h"
#include "foundation/tables/TableColumn.h"
#include "foundation/tables/TableManager.h"

namespace naval {

// Row of "UnitCurrencyConfig": gold for a kill by the killed unit's main type and quality.
class UnitCurrencyConfig : public TableRow<UnitCurrencyConfig, int> {
  public:
    static constexpr std::string_view kTable = "UnitCurrencyConfig";

    int TB_Type = 0;
    int TB_Quality = 0;
    int TB_CurrencyValue = 0;

    // TB_Type times 65536 plus TB_Quality, in wrapping 32-bit arithmetic.
    int RowKey() const { return CompositeKey(TB_Type, TB_Quality); }
    static int CompositeKey(int high, int low);
    // Parts outside the range that keeps the key unique (TB_Type -32768..32767,
    // TB_Quality 0..65535) make the row unreachable by key.
    bool KeyProblem(std::string& why) const;
    static const TableColumns<UnitCurrencyConfig>& Columns();
};

class UnitCurrencyConfigManager : public TableManager<UnitCurrencyConfig, UnitCurrencyConfigManager> {
  public:
    using TableManager::TableManager;

    // Gold for a kill of a unit of that main type and quality; null for parts
    // outside the key's range.
    const UnitCurrencyConfig* GetItem(int type, int quality) const {
        UnitCurrencyConfig probe;
        probe.TB_Type = type;
        probe.TB_Quality = quality;
        std::string why;
        return probe.KeyProblem(why) ? nullptr : TableManager::GetItem(probe.RowKey());
    }
    using TableManager::GetItem;
};

}  // namespace naval
