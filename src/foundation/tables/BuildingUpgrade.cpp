/*
 * Maps the columns to members and packs ID and Level into one integer key, with a check that the
 * packing is unique.
 */
#include "foundation/tables/BuildingUpgrade.h"

namespace naval {

const TableColumns<BuildingUpgrade>& BuildingUpgrade::Columns() {
    static const TableColumns<BuildingUpgrade> columns = {
        {"ID", &BuildingUpgrade::ID},
        {"Level", &BuildingUpgrade::Level},
        {"Consume", &BuildingUpgrade::Consume},
        {"Desc", &BuildingUpgrade::Desc},
    };
    return columns;
}

// Unsigned arithmetic makes overflow wrap instead of being undefined. ID 2 and Level 3 give 2 *
// 65536 + 3 = 131075.
int BuildingUpgrade::CompositeKey(int high, int low) {
    return static_cast<int>(static_cast<unsigned>(high) * 65536u + static_cast<unsigned>(low));
}

// Outside the ranges keys collide: ID 1 with Level 65536 gives 131072, as does ID 2 with Level 0.
bool BuildingUpgrade::KeyProblem(std::string& why) const {
    if (ID >= -32768 && ID <= 32767 && Level >= 0 && Level <= 65535) return false;
    why = "key parts ID " + std::to_string(ID) + " and Level " + std::to_string(Level) +
          " lie outside -32768..32767 and 0..65535, so the key " + std::to_string(RowKey()) +
          " is not unique";
    return true;
}

}  // namespace naval
