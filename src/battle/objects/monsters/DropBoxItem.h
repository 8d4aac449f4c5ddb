#pragma once

// One drop box on the battle plane: shown where a unit's death show ended,
// pickable from 1000 ms of combat time later, gone 10000 ms after that unless
// a living hero touches its trigger first and takes its buff. After a pickup
// it stays 900 ms for its pick-up show, then goes back to the manager's pool.
// All of it runs inside the lockstep step on the combat clock; the model's
// turn, animations and effects are view only.

#include <cstdint>

#include "math/FInt.h"
#include "math/Vector2d.h"
#include "platform/engine/Component.h"

namespace naval {

class BodyBehaviour;
class DropBoxItem;
class GameObject;
class StateHasher;

// The box model's look: its turn (from the engine's own random numbers) and its animation clips
// "Appear", "Idle" and "PickUp". The presentation installs one; none: the model stands still.
class IDropBoxLook {
  public:
    virtual ~IDropBoxLook() = default;
    virtual void Appear(DropBoxItem&) {}
    virtual void Idle(DropBoxItem&) {}
    virtual void PickUp(DropBoxItem&) {}

    static IDropBoxLook& Current();
    static void Install(IDropBoxLook* look);
};

class DropBoxItem final : public Component {
  public:
    static constexpr int32_t _waitAppearTime = 1000;
    static constexpr int32_t _waitHideTime = 10000;
    // The pick-up show before the box goes.
    static constexpr int32_t kPickUpShowTime = 900;
    static constexpr int32_t kAppearEffect = 3002;
    static constexpr int32_t kPickUpEffect = 3003;

    void SetInfo(Vector2d pos, int32_t buffId);
    void ResetParms();
    bool InitComponent() { return HasBodyComp(); }
    bool HasBodyComp();
    void AppearEff();
    void CheckEnableTrigger();
    void EnableTrigger();
    void EnableTriggerEff();
    void CheckHide();
    void DisappearEff();
    void Hide();
    void BodyEnter(GameObject* other);
    void BodyLeave(GameObject*) {}
    void TriggerEff();
    void Disable() { Hide(); }
    void LogicUpdate();
    // The pick-up show's end: the box goes once its time has passed.
    void CheckPickUpEnd();
    void WaitToTrigger();
    void WaitToHide();
    void EndTrigger() { triggerEnabled = false; }

    bool PickUpPending() const { return effTimerRunning_; }
    BodyBehaviour* Body() const { return _body; }
    void Hash(StateHasher& h) const;

    int32_t _buffId = 0;
    Vector2d _pos;
    bool triggerEnabled = false;
    bool _waitTrigger = false;
    int32_t _appearTime = 0;
    FInt _checkRange = FInt(2);
    bool _waitHide = false;
    int32_t _hideTime = 0;
    // The number in the box object's name, "DropBox_" + serial.
    int32_t serial = -1;
    // The model and the effect shown while pickable (children "Box" and "StayEff" of the
    // template; either may be missing).
    GameObject* box = nullptr;
    GameObject* stayEff = nullptr;

  protected:
    void OnDestroy() override;

  private:
    BodyBehaviour* _body = nullptr;
    // The pick-up show's end on the combat clock; cancelled when the box hides, so that a box
    // reused before it runs out is not hidden by the last pickup.
    bool effTimerRunning_ = false;
    int32_t effEndTime_ = 0;
};

}  // namespace naval
