#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace naval {

class RectTransform;
class Text;
class Transform;

// The text panel the ship picker shows while a ship is held: health, speed,
// view range and the ship's skill names.
class ShipInfoView final : public Component {
  public:
    GameObject* Go = nullptr;
    RectTransform* Bg = nullptr;
    Text* Info = nullptr;

    // The first panel to wake; none once any panel goes.
    static ShipInfoView* Instance() { return instance_; }

    // Moves the panel onto the anchor and shows it with that ship's text.
    void SetInfo(int unitId, Transform* anchor);
    // Empty for a unit without a row or attribute set; sets Bg's height by the skill mode.
    std::string ShipInfo(int unitId);
    void Hide();

    static void RegisterType();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline ShipInfoView* instance_ = nullptr;
};

}  // namespace naval
