#pragma once

#include <map>
#include <memory>
#include <string>

#include "battle/actions/units/UnitEnums.h"
#include "platform/di/Pool.h"

namespace naval {

class Transform;
class UnitInfo;

// The bar widgets of the battle, one pool per unit kind; lives from first use to Clear.
class UnitInfoUIManager {
  public:
    UnitInfoUIManager();

    static UnitInfoUIManager& Instance();
    // The battle's manager when it exists; never makes one.
    static UnitInfoUIManager* CurrentInstance() { return _instance.get(); }
    static void Clear();

    // A bar for the kind under `parent`, active; null when the kind has no template.
    UnitInfo* GetItem(UnitMainType type, Transform* parent);
    void Remove(UnitInfo* item);
    void CreatPool(UnitMainType type);
    // A bar destroyed with its holder leaves its pool.
    void Forget(UnitInfo* item);

    std::map<UnitMainType, std::string> _prefabName;
    std::map<UnitMainType, std::unique_ptr<Pool<UnitInfo>>> _list;

  private:
    static std::unique_ptr<UnitInfoUIManager> _instance;
};

}  // namespace naval
