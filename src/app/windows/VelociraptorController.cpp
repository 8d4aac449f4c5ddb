/*
 * Measures how far the object moved between two updates, turns that into a speed for the animator
 * and the log, and keeps the position for the next update.
 */
#include "app/windows/VelociraptorController.h"

#include <string>

#include "platform/engine/Animator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace naval {

void VelociraptorController::Start() {
    thisTransform = transform();
    anim = gameObject()->GetComponent<Animator>();
    // Makes the first update measure from the starting place instead of the origin.
    lastPos = thisTransform->position();
}

void VelociraptorController::Update() {
    if (thisTransform == nullptr) return;
    const Vector3 now = thisTransform->position();
    const float dt = Time::deltaTime();
    // A frame of no time has no speed to tell.
    const float speed = dt > 0.0f ? Vector3::Distance(lastPos, now) * (1.0f / dt) : 0.0f;
    // Moving 2 units in 0.5 seconds gives 2 * (1 / 0.5) = 4.
    if (anim != nullptr) anim->SetFloat("Velocity", speed);
    Debug::Log(std::to_string(speed));
    lastPos = now;
}

void VelociraptorController::RegisterType() {
    ComponentRegistry::Instance().Register<VelociraptorController>("VelociraptorController");
}

}  // namespace naval
