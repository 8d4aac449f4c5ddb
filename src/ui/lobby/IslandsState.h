#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tweener.h"

namespace naval {

// The islands' view state: the darkening mask of the upgrade mode and the
// camera's flight to the close-up point and back.
class IslandsState final : public Component {
  public:
    ~IslandsState() override;
    static IslandsState* Instance() { return msInstance; }

    GameObject* Camera = nullptr;
    GameObject* Mask = nullptr;
    GameObject* Point_0 = nullptr;
    GameObject* Point_1 = nullptr;

    void ChangeViewState(bool normal) { ChangeLight(normal); }
    void ChangeLight(bool normal);
    // To the close-up (true) or back (false); the return flight gives the menu back.
    void ToMoveCamera(bool toShow);
    void EndMove();
    bool flying() const { return tween_.IsActive(); }
    bool extraBlur() const { return extraBlur_; }

    static constexpr float kFlightSeconds = 0.2f;
    static void RegisterType();

  protected:
    void Awake() override;
    // Takes the main camera when none is set and puts it at the overview point.
    void Start() override;
    void OnDestroy() override;

  private:
    static inline IslandsState* msInstance = nullptr;
    Vector3 startPos;
    Vector3 endPos;
    bool _showCamAni = false;
    bool extraBlur_ = false;
    Tweener tween_;
};

}  // namespace naval
