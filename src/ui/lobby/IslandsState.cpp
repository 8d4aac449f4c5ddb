/*
 * Flies the camera between two scene points with a tween and switches a darkening mask.
 * ToMoveCamera fixes both ends of the flight and starts the tween, whose completion runs EndMove;
 * that lands the camera and, after a return flight, hands back the menu and the name plates. One
 * live instance is reachable through msInstance.
 */
#include "ui/lobby/IslandsState.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "ui/lobby/ModelButtonControl.h"
#include "ui/lobby/ModelButtonUIControl.h"

namespace naval {

IslandsState::~IslandsState() {
    // The completion callback captures this, so the tween has to end before the object does.
    tween_.Kill();
    if (msInstance == this) msInstance = nullptr;
}

void IslandsState::Awake() {
    // The first instance to wake holds the slot; a later one leaves it alone and on its end clears
    // nothing.
    if (msInstance == nullptr) msInstance = this;
}

void IslandsState::Start() {
    // The member Camera hides the class of the same name, hence the naval:: prefix.
    if (Camera == nullptr)
        if (naval::Camera* main = naval::Camera::main()) Camera = main->gameObject();
    if (Camera == nullptr || Point_0 == nullptr) return;
    Camera->transform()->SetPosition(Point_0->transform()->position());
    Camera->transform()->SetRotation(Point_0->transform()->rotation());
}

void IslandsState::OnDestroy() {
    tween_.Kill();
    if (msInstance == this) msInstance = nullptr;
    Component::OnDestroy();
}

void IslandsState::ChangeLight(bool normal) {
    if (Mask != nullptr) Mask->SetActive(!normal);
}

void IslandsState::ToMoveCamera(bool toShow) {
    _showCamAni = toShow;
    if (Camera == nullptr || Point_0 == nullptr || Point_1 == nullptr) {
        // Nothing to fly: the flight is over at once, so the menu is still given back.
        if (!toShow) ModelButtonControl::ToggleCheckIfPresent(true, 0);
        return;
    }
    // The start is the fixed point opposite the target, wherever the camera stands: for the way
    // back, from Point_1 to Point_0.
    startPos = (toShow ? Point_0 : Point_1)->transform()->position();
    endPos = (toShow ? Point_1 : Point_0)->transform()->position();
    Transform* cam = Camera->transform();
    cam->SetPosition(startPos);
    extraBlur_ = true;
    // A running flight ends here without its end step: the new flight decides.
    tween_.Kill();
    tween_ = Tweens::Move(cam, endPos, kFlightSeconds).OnComplete([this] { EndMove(); });
}

void IslandsState::EndMove() {
    extraBlur_ = false;
    // Lands exactly on the target, whatever value the last tween step left.
    if (Camera != nullptr) Camera->transform()->SetPosition(endPos);
    if (!_showCamAni) {
        ModelButtonControl::ToggleCheckIfPresent(true, 0);
        // The name plates, hidden while the camera was away, stand over their buildings again.
        if (ModelButtonUIControl* overlays = ModelButtonUIControl::Instance()) overlays->ChangeUIState(true);
    }
}

void IslandsState::RegisterType() {
    ComponentRegistry::Instance()
        .Register<IslandsState>("IslandsState")
        .Field("Camera", &IslandsState::Camera)
        .Field("Mask", &IslandsState::Mask)
        .Field("Point_0", &IslandsState::Point_0)
        .Field("Point_1", &IslandsState::Point_1);
}

}  // namespace naval
