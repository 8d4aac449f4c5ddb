#pragma once

#include "app/windows/UIView.h"
#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;
class Image;

// The aiming joystick shown beside a held skill button; its knob follows the
// pointer within the background. It sends nothing to the simulation.
class JoyView final : public UIView {
  public:
    GameObject* Obj = nullptr;
    Image* BgImg = nullptr;
    Image* PointImg = nullptr;
    float _maxLength = 0.0f;

    void View(bool show);
    void Show(Vector3 world);
    void OnCancel(bool on);
    void RefreshAngle(Vector3 world);
    bool Shown() const;
    bool CancelLook() const { return _cancelLook; }

    static void RegisterType();

  protected:
    void Start() override;

  private:
    bool _cancelLook = false;
};

// Notes whether the pointer is over it; nothing reads the note.
class CastCancel final : public UIView {
  public:
    static inline bool isComing = false;
    static void RegisterType();

  protected:
    void Start() override;
    void OnDestroy() override;
};

}  // namespace naval
