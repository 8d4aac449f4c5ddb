#pragma once

#include <map>
#include <vector>

#include "platform/engine/Component.h"

namespace naval {

// Shows the 3D model of the ship picked for the next match; the ship objects
// (its children unless set) are named by their unit ids.
class ChangeShipMatch final : public Component {
  public:
    ~ChangeShipMatch() override;
    static ChangeShipMatch* Instance() { return msInstance; }

    std::vector<GameObject*> Ships;

    void ShowShip(int unitId);
    GameObject* currentShip() const { return _currentShip; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void InitDic();
    static inline ChangeShipMatch* msInstance = nullptr;
    std::map<int, GameObject*> _shipList;
    GameObject* _currentShip = nullptr;
};

}  // namespace naval
