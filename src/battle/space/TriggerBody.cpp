/*
 * Keeps a body reference, a squared radius and two callback lists, while the messages it
 * subscribes to end in empty handlers.
 */
#include "battle/space/TriggerBody.h"

#include "battle/space/BodyBehaviour.h"
#include "battle/space/LiveComponent.h"

namespace naval {

TriggerBody::TriggerBody() {
    static constexpr MessageEntry kMessages[] = {
        {"OnSyncedTriggerEnter", [](Component&, const std::any&) {}},
        {"OnSyncedTriggerExit", [](Component&, const std::any&) {}},
    };
    UseMessageTable(kMessages);
}

BodyBehaviour* TriggerBody::body() const {
    return LiveComponent<BodyBehaviour>(gameObject(), body_);
}

void TriggerBody::TakeFromObject() {
    body_ = gameObject() ? gameObject()->GetComponent<BodyBehaviour>() : nullptr;
    // Squared once here, so 3 becomes 9; a later change of TriggerRadius has no effect until Awake
    // or Init runs this again.
    sqrRiggerRadius = FInt::FromDouble(TriggerRadius * TriggerRadius);
}

void TriggerBody::Init(FInt, TriggerEnterEvent::Callback enter, TriggerLeaveEvent::Callback leave) {
    TakeFromObject();
    if (enter) enterEvent.Add(std::move(enter));
    if (leave) leaveEvent.Add(std::move(leave));
}

}  // namespace naval
