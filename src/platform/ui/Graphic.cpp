/*
 * Keeps a cached mesh for an interface element and tests pointer hits against its rectangle.
 * Colour changes and enabling only mark the mesh dirty; mesh() rebuilds it on demand, filling it
 * through OnPopulateMesh, running the enabled mesh effects over it and raising the version.
 * Raycast works from the rectangle and the filters, so it needs no built mesh.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/BaseMeshEffect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFields.h"

namespace naval {

Graphic::~Graphic() {
    // Covers destruction without a prior OnDisable; after one, this is a second removal, which the
    // index must tolerate.
    IndexRemove(this);
}

void Graphic::OnEnable() {
    dirty_ = true;
    IndexAdd(gameObject(), this);
}

void Graphic::OnDisable() {
    dirty_ = true;
    IndexRemove(this);
}

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    dirty_ = true;
}

RectTransform* Graphic::rectTransform() const {
    if (gameObject() == nullptr) return nullptr;
    // The lookup is repeated only when the global generation differs, so that number must change
    // whenever a cached pointer could go stale. A null result is cached too.
    if (rectGeneration_ != RectTransform::generation()) {
        rect_ = gameObject()->GetComponent<RectTransform>();
        rectGeneration_ = RectTransform::generation();
    }
    return rect_;
}

Canvas* Graphic::canvas() const {
    for (GameObject* go = gameObject(); go != nullptr; go = go->parent())
        if (Canvas* c = go->GetComponent<Canvas>()) return c;
    return nullptr;
}

const VertexHelper& Graphic::mesh() {
    RectTransform* rt = rectTransform();
    return mesh(rt ? rt->rect() : Rect{});
}

const VertexHelper& Graphic::mesh(const Rect& r) {
    if (dirty_ || !(r == lastRect_) || MeshStale()) {
        // Cleared before populating, so a SetVerticesDirty made during the rebuild still causes
        // another one on the next call.
        dirty_ = false;
        lastRect_ = r;
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        if (gameObject() != nullptr)
            for (BaseMeshEffect* e : gameObject()->GetComponents<BaseMeshEffect>())
                if (e->enabled()) e->ModifyMesh(mesh_);
        ++version_;
    }
    return mesh_;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return;
    const Rect r = rt->rect();
    // Only color_ goes into the vertices; the tint stays outside them, so animating it costs no
    // rebuild.
    vh.AddUIVertexQuad({UIVertex{{r.xMin(), r.yMin(), 0}, color_, {0, 0}},
                        UIVertex{{r.xMin(), r.yMax(), 0}, color_, {0, 1}},
                        UIVertex{{r.xMax(), r.yMax(), 0}, color_, {1, 1}},
                        UIVertex{{r.xMax(), r.yMin(), 0}, color_, {1, 0}}});
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (rt == nullptr) return false;
    const Vector3 local = transform()->InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
    if (!rt->rect().Contains({local.x, local.y})) return false;
    // Filters on this object and its parents, up to a canvas that sorts on its own.
    for (GameObject* go = gameObject(); go != nullptr; go = go->parent()) {
        for (ICanvasRaycastFilter* f : go->GetComponents<ICanvasRaycastFilter>()) {
            auto* c = dynamic_cast<Component*>(f);
            // A disabled filter is passed over; one that is not a Component has no enabled state
            // and is asked regardless.
            if (c != nullptr && !c->isActiveAndEnabled()) continue;
            if (!f->IsRaycastLocationValid(screenPoint, nullptr)) return false;
        }
        // Tested after the filters, so those on the canvas's own object still count.
        if (Canvas* cv = go->GetComponent<Canvas>(); cv && cv->overrideSorting()) break;
    }
    return true;
}

void Graphic::RegisterFields(std::string_view type) {
    UiFields::ColorField<Graphic>(type, "color", &Graphic::color_);
    UiFields::Custom<Graphic, bool>(
        type, "raycastTarget", &Graphic::raycastTarget_,
        [](std::string_view t, bool& v) { return ComponentRegistry::ParseValue(t, v); });
}

}  // namespace naval
