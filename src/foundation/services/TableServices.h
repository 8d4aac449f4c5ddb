#pragma once

#include <cstddef>

namespace naval {

// Joins the services that read tables or assets (the sound managers, DataUtil,
// CommonFunc) to the data tables and the asset lookup, which are built apart.
class TableServices {
  public:
    // Installs the table hooks of the sound managers and DataUtil and arranges
    // that, when the start-up asset update finishes, the tables and CommonFunc
    // read through GetAsset and every table is parsed before "Main Scene"
    // loads. Called once by the program, before the update scene starts.
    static void Connect();

    // Tables and CommonFunc read assets through AssetBundleUpdate::GetAsset
    // (archives included) from now on.
    static void UseAssetLookup();

    // Parses every table now, so that no later frame (a battle step above all)
    // pays for a first Instance access; logs the count and the time taken.
    // Returns the number of tables that loaded.
    static std::size_t WarmTables();

    // Takes every hook out again (tests).
    static void Disconnect();
};

}  // namespace naval
