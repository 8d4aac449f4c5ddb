/*
 * Moves a control with the pointer and steers palyer while a drag lasts. OnBeginDrag sets the
 * origin that OnDrag measures from and OnEndDrag returns to.
 */
#include "app/windows/move.h"

#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/EventData.h"

namespace naval {

void move::Start() {
    const Vector3 p = transform()->position();
    beginVector = {p.x, p.y};
}

void move::OnBeginDrag(PointerEventData& e) {
    beginVector = e.position;
}

void move::OnDrag(PointerEventData& e) {
    delatVector = e.position - beginVector;
    const float length = delatVector.magnitude();
    // Beyond R the offset is scaled back to length R: with R 10, a drag of (30, 40) has length 50
    // and becomes (6, 8).
    endVector = length < R ? beginVector + delatVector : beginVector + delatVector * (R / length);
    transform()->SetPosition({endVector.x, endVector.y, 0.0f});
    if (palyer == nullptr) return;
    Transform* t = palyer->transform();
    Vector3 euler = t->localEulerAngles();
    // atan2 gives radians, and the factor turns them into degrees before d is added.
    euler.y = std::atan2(delatVector.y, delatVector.x) * 57.29578f + d;
    t->SetLocalEulerAngles(euler);
    t->Translate(t->forward() * (5.0f * Time::deltaTime()));
}

void move::OnEndDrag(PointerEventData&) {
    transform()->SetPosition({beginVector.x, beginVector.y, 0.0f});
}

void move::RegisterType() {
    ComponentRegistry::Instance()
        .Register<move>("move")
        .Field("R", &move::R)
        .Field("palyer", &move::palyer)
        .Field("d", &move::d);
}

}  // namespace naval
