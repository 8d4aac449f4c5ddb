#pragma once

#include <cstdint>
#include <map>

#include "battle/space/CallbackList.h"
#include "math/FInt.h"
#include "platform/engine/Component.h"

namespace naval {

class BodyBehaviour;

// A simpler trigger that keeps a radius and two events but reports nothing:
// the physics layer's enter and exit messages are received and ignored.
class TriggerBody : public Component {
  public:
    using TriggerEnterEvent = CallbackList<BodyBehaviour*>;
    using TriggerLeaveEvent = CallbackList<BodyBehaviour*>;

    TriggerBody();

    TriggerEnterEvent enterEvent;
    TriggerLeaveEvent leaveEvent;
    double TriggerRadius = 0.0;
    FInt sqrRiggerRadius;
    std::map<uint16_t, bool> dict;

    BodyBehaviour* body() const;
    // The radius argument is not used.
    void Init(FInt radius, TriggerEnterEvent::Callback enter, TriggerLeaveEvent::Callback leave);
    void Reset() { dict.clear(); }
    void OnSyncedTriggerEnter(BodyBehaviour*) {}
    void OnSyncedTriggerExit(BodyBehaviour*) {}

  protected:
    void Awake() override { TakeFromObject(); }

  private:
    void TakeFromObject();

    const Component* body_ = nullptr;
};

}  // namespace naval
