#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace naval {

class ShipItemView;

// The ship picker: one item per first-grade hero ship; the stored choice, or
// the first ship, is picked.
class SelectShipView final : public Component {
  public:
    GameObject* ShipGroup = nullptr;
    GameObject* ShipItemPre = nullptr;

    void InitShipList();
    void CreatShipItem(int unitId);
    const std::vector<ShipItemView*>& ships() const { return _ships; }

    static void RegisterType();

  protected:
    void Awake() override { InitShipList(); }

  private:
    std::vector<ShipItemView*> _ships;
};

}  // namespace naval
