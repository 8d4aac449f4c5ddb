#pragma once

#include "app/windows/UIView.h"
#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;
class Image;

// The movement stick of this device's input manager, drawn at the lower left:
// it rests there, moves under the finger that takes it, and its knob shows the
// stick's axis (also when the movement keys push it). Faded while the stick
// is locked. It only reads the stick.
class MoveJoyView final : public UIView {
  public:
    GameObject* Obj = nullptr;
    Image* BgImg = nullptr;
    Image* PointImg = nullptr;

    static constexpr float kLockedAlpha = 0.35f;

    bool Shown() const;
    bool Locked() const;
    static void RegisterType();

  protected:
    void Start() override;
    void LateUpdate() override;

  private:
    Vector3 rest_;
    bool started_ = false;
};

}  // namespace naval
