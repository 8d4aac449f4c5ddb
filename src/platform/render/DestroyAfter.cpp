/*
 * Counts the time since the object was enabled and ends the object once `seconds` is reached.
 */
#include "platform/render/DestroyAfter.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplatePool.h"
#include "platform/engine/Time.h"

namespace naval {

void DestroyAfter::RegisterType() {
    ComponentRegistry::Instance()
        .Register<DestroyAfter>("DestroyAfter")
        .Field("seconds", &DestroyAfter::seconds);
}

void DestroyAfter::OnEnable() {
    elapsed_ = 0.0f;
    enabledAtFixed_ = Time::fixedTime();
    ending_ = false;
}

void DestroyAfter::Update() {
    if (ending_) return;
    // With 0.1 s drawn and four fixed steps of 0.05 s since enabling, this gives 0.2.
    elapsed_ = std::max(elapsed_ + Time::deltaTime(), Time::fixedTime() - enabledAtFixed_);
    if (elapsed_ < seconds) return;
    // Set before the call so that later updates do not end the object twice; OnEnable clears it.
    ending_ = true;
    // A pooled copy goes back to its pool; anything else is destroyed.
    TemplatePool::EndObject(gameObject());
}

}  // namespace naval
