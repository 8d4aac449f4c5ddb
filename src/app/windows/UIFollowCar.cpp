/*
 * Records an object's starting world and screen position once, then logs its name on every update.
 */
#include "app/windows/UIFollowCar.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"

namespace naval {

void UIFollowCar::Start() {
    carPosition = transform()->position();
    // Without a main camera mScreen keeps its initial value; carPosition is stored either way.
    if (Camera* cam = Camera::main())
        mScreen = cam->WorldToScreenPoint(carPosition, Screen::width(), Screen::height());
}

void UIFollowCar::Update() {
    Debug::Log(gameObject()->name());
}

void UIFollowCar::RegisterType() {
    ComponentRegistry::Instance().Register<UIFollowCar>("UIFollowCar");
}

}  // namespace naval
