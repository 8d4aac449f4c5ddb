#include "ui/battle/bars/BloodLookAtCamera.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

namespace naval {

void BloodLookAtCamera::Start() {
    Camera* main = Camera::main();
    cam = main != nullptr ? main->gameObject() : nullptr;
}

void BloodLookAtCamera::Update() {
    // The camera may go before this part (a scene change): look it up again then.
    Camera* main = Camera::main();
    cam = main != nullptr ? main->gameObject() : nullptr;
    if (cam != nullptr) transform()->SetRotation(cam->transform()->rotation());
}

void BloodLookAtCamera::RegisterType() {
    ComponentRegistry::Instance()
        .Register<BloodLookAtCamera>("BloodLookAtCamera")
        .Field("IsFocus", &BloodLookAtCamera::IsFocus);
}

}  // namespace naval
