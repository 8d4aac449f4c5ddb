#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}

void Unregister(Canvas* c) {
    std::erase(Registry(), c);
}

struct Group {
    int order = 0;
    std::vector<UiDrawItem> items;
};

void Walk(GameObject* go, const GameObject* start, Group& g) {
    if (!go->activeInHierarchy()) return;
    if (go != start) {
        if (Canvas* c = go->GetComponent<Canvas>(); c && c->enabled() && c->overrideSorting()) return;
    }
    for (Graphic* gr : go->GetComponents<Graphic>()) {
        if (!gr->enabled()) continue;
        UiDrawItem item;
        item.graphic = gr;
        item.alpha = CanvasGroup::AlphaAt(go);
        item.clipped = RectMask2D::ClipAt(go, item.clip);
        item.sortingOrder = g.order;
        g.items.push_back(item);
    }
    for (std::size_t i = 0; i < go->childCount(); ++i) Walk(go->child(i), start, g);
}

}  // namespace

Canvas::~Canvas() {
    Unregister(this);
}

void Canvas::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Canvas::OnDisable() {
    Unregister(this);
}

const std::vector<Canvas*>& Canvas::allCanvases() {
    return Registry();
}

bool Canvas::isRootCanvas() const {
    for (GameObject* go = gameObject()->parent(); go != nullptr; go = go->parent())
        if (go->GetComponent<Canvas>() != nullptr) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (GameObject* go = gameObject()->parent(); go != nullptr; go = go->parent())
        if (Canvas* c = go->GetComponent<Canvas>()) root = c;
    return root;
}

int Canvas::EffectiveSortingOrder() const {
    if (isRootCanvas() || overrideSorting_) return sortingOrder_;
    for (GameObject* go = gameObject()->parent(); go != nullptr; go = go->parent())
        if (Canvas* c = go->GetComponent<Canvas>()) return c->EffectiveSortingOrder();
    return sortingOrder_;
}

void Canvas::PlaceOnScreen() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (rt == nullptr) rt = gameObject()->AddComponent<RectTransform>();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>();
    scaleFactor_ = scaler ? scaler->ScaleFor(w, h) : scaleFactor_;
    if (scaleFactor_ <= 0.0f) scaleFactor_ = 1.0f;
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
    Transform* t = transform();
    Vector3 parentScale = Vector3::one();
    if (t->parent() != nullptr) parentScale = t->parent()->lossyScale();
    t->SetLocalScale(Vector3::InverseScale({scaleFactor_, scaleFactor_, scaleFactor_}, parentScale));
    t->SetRotation(Quaternion::identity());
    t->SetPosition({w * 0.5f, h * 0.5f, 0.0f});
}

void Canvas::ForceUpdateCanvases() {
    const std::vector<Canvas*> canvases = Registry();
    for (Canvas* c : canvases) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        if (c->renderMode_ != RenderMode::WorldSpace) c->PlaceOnScreen();
        if (RectTransform* rt = c->gameObject()->GetComponent<RectTransform>())
            LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    }
}

void Canvas::CollectDrawList(std::vector<UiDrawItem>& out) {
    std::vector<Group> groups;
    for (Canvas* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (!c->isRootCanvas() && !c->overrideSorting_) continue;
        if (c->rootCanvas()->renderMode_ == RenderMode::WorldSpace) continue;
        Group g;
        g.order = c->EffectiveSortingOrder();
        Walk(c->gameObject(), c->gameObject(), g);
        groups.push_back(std::move(g));
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.order < b.order; });
    out.clear();
    for (Group& g : groups) out.insert(out.end(), g.items.begin(), g.items.end());
}

void Canvas::RaycastAll(Vector2 p, std::vector<Graphic*>& out) {
    std::vector<UiDrawItem> items;
    CollectDrawList(items);
    out.clear();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
        if (it->clipped && !it->clip.Contains(p)) continue;
        if (!CanvasGroup::BlocksRaycastsAt(g->gameObject())) continue;
        if (g->Raycast(p)) out.push_back(g);
    }
}

void Canvas::RegisterType() {
    ComponentRegistry::Instance()
        .Register<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder_)
        .Field("overrideSorting", &Canvas::overrideSorting_)
        .Field("scaleFactor", &Canvas::scaleFactor_);
    UiFields::Enum("Canvas", "renderMode", &Canvas::renderMode_);
}

}  // namespace naval
