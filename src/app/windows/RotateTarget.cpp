/*
 * Turns Target each update by Speed times the frame time, in local or world angles: 90 degrees per
 * second over a 0.02 s frame adds 1.8 degrees.
 */
#include "app/windows/RotateTarget.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace naval {

void RotateTarget::Update() {
    // Without a target or a speed the angles are not rewritten.
    if (Target == nullptr || Speed == Vector3::zero()) return;
    const Vector3 step = Speed * Time::deltaTime();
    if (Local) {
        Target->SetLocalEulerAngles(Target->localEulerAngles() + step);
    } else {
        Target->SetEulerAngles(Target->eulerAngles() + step);
    }
}

void RotateTarget::RegisterType() {
    ComponentRegistry::Instance()
        .Register<RotateTarget>("RotateTarget")
        .Field("Local", &RotateTarget::Local)
        .Field("Speed", &RotateTarget::Speed);
}

}  // namespace naval
