#pragma once

#include <optional>

#include "foundation/tables/UnitBase.h"
#include "platform/engine/Component.h"
#include "platform/ui/UiEvent.h"

namespace naval {

class Image;
class Text;
class Toggle;

// One ship of the ship picker: its portrait and name; switching it on picks it.
class ShipItemView final : public Component {
  public:
    Toggle* Toggle_ = nullptr;
    Image* Icon = nullptr;
    Text* Name = nullptr;
    GameObject* InfoPoint = nullptr;

    void SetInfo(int unitId);
    void OnDown();
    void OnUp();
    void OnChange();
    void SetSelect();
    int Id() const { return _info ? _info->ID : 0; }

    static void RegisterType();

  protected:
    void OnDestroy() override;

  private:
    std::optional<UnitBase> _info;
    UiEvent<bool>::Id changed_ = 0;
};

}  // namespace naval
