#include "ui/battle/skills/MoveJoyView.h"

#include "battle/loop/InputManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/ui/Image.h"

namespace naval {

void MoveJoyView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<MoveJoyView>("MoveJoyView")
        .Field("Obj", &MoveJoyView::Obj)
        .Field("BgImg", &MoveJoyView::BgImg)
        .Field("PointImg", &MoveJoyView::PointImg);
}

bool MoveJoyView::Shown() const {
    return Obj != nullptr && Obj->activeInHierarchy();
}

bool MoveJoyView::Locked() const {
    return BgImg != nullptr && BgImg->color().a < 1.0f;
}

void MoveJoyView::Start() {
    if (BgImg != nullptr) rest_ = BgImg->transform()->localPosition();
    started_ = true;
    LateUpdate();
}

void MoveJoyView::LateUpdate() {
    // Only the drawn stick changes; unseen frames leave it for the next seen one.
    if (Engine::FramesUnseen()) {
        QuietLateWhileUnseen();
        return;
    }
    if (!started_) return;
    const InputManager* input = InputManager::Instance();
    const VirtualJoystick* stick = input != nullptr ? input->joystick : nullptr;
    const bool show = stick != nullptr;
    if (Obj != nullptr && Obj->activeSelf() != show) Obj->SetActive(show);
    if (!show || BgImg == nullptr) return;
    // A locked stick stays in sight, faded, so the tutorial's words about it point at something.
    const bool locked = !input->joystickEnabled;
    for (Image* image : {BgImg, PointImg}) {
        if (image == nullptr) continue;
        Color c = image->color();
        const float alpha = locked ? kLockedAlpha : 1.0f;
        if (c.a != alpha) {
            c.a = alpha;
            image->SetColor(c);
        }
    }
    Transform* base = BgImg->transform();
    // The interface is drawn in screen space: a screen point is a world position.
    if (stick->touching() && !locked) {
        const Vector2 origin = stick->origin();
        base->SetPosition({origin.x, origin.y, base->position().z});
    } else {
        base->SetLocalPosition(rest_);
    }
    if (PointImg == nullptr) return;
    const Vector3 centre = base->position();
    const Vector2 knob = locked ? Vector2{} : stick->knob();
    Vector3 local = base->InverseTransformPoint({centre.x + knob.x, centre.y + knob.y, centre.z});
    local.z = 0.0f;
    PointImg->transform()->SetLocalPosition(local);
}

}  // namespace naval
