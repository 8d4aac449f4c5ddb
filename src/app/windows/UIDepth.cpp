/*
 * Pushes one order number into the drawing components of an object. The canvas and its camera are
 * set up first in both modes; isUI then decides whether the number goes to the canvas or to the
 * mesh renderers.
 */
#include "app/windows/UIDepth.h"

#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"

namespace naval {

void UIDepth::Apply() {
    Canvas* canvas = gameObject()->GetComponent<Canvas>();
    if (canvas == nullptr) canvas = gameObject()->AddComponent<Canvas>();
    GameObject* uiCamera = GameObject::Find("UICamera");
    // A missing camera is logged but does not stop the method, so the order is still applied.
    if (uiCamera == nullptr) {
        Debug::LogError("UIDepth on \"" + gameObject()->name() + "\": no object \"UICamera\"");
    } else {
        canvas->SetWorldCamera(uiCamera->GetComponent<Camera>());
    }
    if (isUI) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
        return;
    }
    // With order 5, each renderer found gets 5 itself, not an offset from its old value, so
    // repeated calls give the same result.
    std::vector<MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren<MeshRenderer>(renderers);
    for (MeshRenderer* r : renderers) r->sortingOrder = order;
}

void UIDepth::RegisterType() {
    ComponentRegistry::Instance()
        .Register<UIDepth>("UIDepth")
        .Field("order", &UIDepth::order)
        .Field("isUI", &UIDepth::isUI);
}

}  // namespace naval
