/*
 * Binds the reward columns and packs type and quality into one integer key.
 */
#include "foundation/tables/UnitCurrencyConfig.h"

namespace naval {

const TableColumns<UnitCurrencyConfig>& UnitCurrencyConfig::Columns() {
    static const TableColumns<UnitCurrencyConfig> columns = {
        {"TB_Type", &UnitCurrencyConfig::TB_Type},
        {"TB_Quality", &UnitCurrencyConfig::TB_Quality},
        {"TB_CurrencyValue", &UnitCurrencyConfig::TB_CurrencyValue},
    };
    return columns;
}

int UnitCurrencyConfig::CompositeKey(int high, int low) {
    // Unsigned arithmetic wraps where signed overflow would be undefined. Parts 1 and 2 give
    // 65538; -1 and 5 give -65531.
    return static_cast<int>(static_cast<unsigned>(high) * 65536u + static_cast<unsigned>(low));
}

bool UnitCurrencyConfig::KeyProblem(std::string& why) const {
    // Outside these ranges keys collide: (0, 65536) and (1, 0) both give 65536.
    if (TB_Type >= -32768 && TB_Type <= 32767 && TB_Quality >= 0 && TB_Quality <= 65535) return false;
    why = "key parts TB_Type " + std::to_string(TB_Type) + " and TB_Quality " + std::to_string(TB_Quality) +
          " lie outside -32768..32767 and 0..65535, so the key " + std::to_string(RowKey()) +
          " is not unique";
    return true;
}

}  // namespace naval
