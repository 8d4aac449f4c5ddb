/*
 * Raises a number along its own up axis and projects it to the screen again after each move, until
 * the delayed Free destroys the object FreeTime after Start.
 */
#include "battle/view/demo/ShowHurt.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"

namespace naval {

void ShowHurt::Project() {
    mTarget = transform()->position();
    if (const Camera* camera = Camera::main())
        mScreen = camera->WorldToScreenPoint(mTarget, Screen::width(), Screen::height());
    // Turns y over to count from the top: on a screen 600 high, 450 becomes 150.
    mPoint = Vector3(mScreen.x, static_cast<float>(Screen::height()) - mScreen.y, 0.0f);
}

void ShowHurt::Start() {
    Project();
    Invoke([this] { Free(); }, FreeTime, "Free");
}

void ShowHurt::Update() {
    Transform* t = transform();
    t->SetPosition(t->position() + t->up() * (flootSpeed * Time::deltaTime()));
    Project();
}

void ShowHurt::Free() {
    Object::Destroy(gameObject());
}

void Sign::TimeEndFunc() {
    MiniMapElementBase::TimeEndFunc();
    Object::Destroy(gameObject());
}

}  // namespace naval
