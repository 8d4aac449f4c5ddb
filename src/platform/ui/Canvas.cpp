/*
 * Keeps the list of enabled canvases, fits root canvases to the screen and flattens their object
 * trees into one ordered draw list. ForceUpdateCanvases sets size and layout, so it has to run
 * before CollectDrawList for the list to show the current screen size. Collecting walks each root
 * or overriding canvas on its own, then orders these groups by sorting order. RaycastAll reads the
 * same list backwards, so hits follow what is drawn on top.
 */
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

// Passed by value through Walk, so what one object changes reaches its own subtree but not its
// siblings.
struct WalkState {
    float alpha = 1.0f;
    bool clipped = false;
    Rect clip;
    Transform::Pose world{};
    Rect rect{};           // of the object's rectangle, empty without one
    Vector2 parentSize{};  // of the parent's rectangle, zero without one
};

// Depth first in drawing order, carrying the group alpha, mask clip and world pose down. Below
// the start an object is active in the hierarchy exactly when it is active itself.
void Walk(GameObject* go, const GameObject* start, Canvas* root, int order, std::vector<UiDrawItem>& items,
          WalkState st) {
    if (go == start ? !go->activeInHierarchy() : !go->activeSelf()) return;
    if (go != start) {
        // An enabled overriding canvas ends the walk here, because CollectDrawList starts a
        // separate walk from it; going on would list its graphics twice.
        if (const auto* cvs = ComponentIndex<Canvas>::On(go))
            for (const Canvas* cv : *cvs)
                if (cv->overrideSorting()) return;
        // Skipped for the start object, whose world pose Inherited has already filled in.
        st.world = go->transform()->Under(st.world);
    }
    const RectTransform* rt = go->GetComponent<RectTransform>();
    st.rect = rt != nullptr ? rt->RectUnder(st.parentSize) : Rect{};
    float groupAlpha = 1.0f;
    bool ignoreParents = false;
    if (const auto* groups = ComponentIndex<CanvasGroup>::On(go))
        for (const CanvasGroup* cg : *groups) {
            groupAlpha *= cg->alpha();
            ignoreParents = ignoreParents || cg->ignoreParentGroups;
        }
    if (const auto* masks = ComponentIndex<RectMask2D>::On(go)) {
        for (const RectMask2D* m : *masks) {
            const Rect r = m->ScreenRect();
            if (!st.clipped) {
                st.clip = r;
                st.clipped = true;
            } else {
                // Nested masks leave only their overlap. When they do not meet, as with 0 to 100
                // and 150 to 200, the outer max turns 150 to 100 into an empty range at 150
                // instead of a negative width.
                const float x0 = std::max(st.clip.xMin(), r.xMin()), y0 = std::max(st.clip.yMin(), r.yMin());
                const float x1 = std::min(st.clip.xMax(), r.xMax()), y1 = std::min(st.clip.yMax(), r.yMax());
                st.clip = Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
            }
        }
    }
    // A parent alpha of 0.5 and a group of 0.8 give 0.4, or 0.8 if a group here ignores its
    // parents. One such group is enough when the object has several.
    st.alpha = (ignoreParents ? 1.0f : st.alpha) * groupAlpha;
    if (const auto* found = ComponentIndex<Graphic>::On(go))
        for (Graphic* gr : *found) {
            UiDrawItem item;
            item.graphic = gr;
            item.alpha = st.alpha;
            item.clipped = st.clipped;
            item.clip = st.clip;
            item.sortingOrder = order;
            item.rootCanvas = root;
            item.world = st.world;
            item.rect = st.rect;
            items.push_back(item);
        }
    st.parentSize = rt != nullptr ? st.rect.size() : Vector2{};
    // Children come after the object's own graphics, and later siblings after earlier ones, so
    // they are drawn over them.
    for (std::size_t i = 0; i < go->childCount(); ++i) Walk(go->child(i), start, root, order, items, st);
}

// A list kept from one frame's pass to the next, so that a steady frame allocates nothing; a pass
// that runs inside another (a layout that asks for the canvases) takes a list of its own.
template <class T>
class Scratch {
  public:
    // The outermost user gets the kept list and an inner one its own, so clearing here cannot
    // empty a list still in use. Clearing keeps the capacity for the next frame.
    Scratch() : list_(depth_++ == 0 ? kept_ : own_) { list_.clear(); }
    ~Scratch() { --depth_; }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    std::vector<T>& operator*() { return list_; }
    std::vector<T>* operator->() { return &list_; }

  private:
    static inline std::vector<T> kept_;
    // Counted separately for each T, so lists of different types do not push each other off the
    // kept one.
    static inline int depth_ = 0;
    std::vector<T> own_;
    std::vector<T>& list_;
};

// One canvas's stretch of the collected items, end excluded. Indexes are used because the item
// list may move in memory as later canvases add to it.
struct GroupRange {
    int order = 0;
    std::size_t begin = 0, end = 0;
};

// Alpha and clip that reach a nested canvas from above it.
WalkState Inherited(GameObject* go) {
    WalkState st;
    if (go->parent() != nullptr) {
        // Starts at the parent because Walk applies the object's own groups and masks; counting
        // them here too would turn an alpha of 0.5 into 0.25.
        st.alpha = CanvasGroup::AlphaAt(go->parent());
        st.clipped = RectMask2D::ClipAt(go->parent(), st.clip);
    }
    st.world = go->transform()->world();
    if (const RectTransform* rt = go->GetComponent<RectTransform>())
        if (const RectTransform* parent = rt->parentRect()) st.parentSize = parent->rect().size();
    return st;
}

}  // namespace

Canvas::~Canvas() {
    // Repeated from OnDisable so that neither list can keep a pointer to a destroyed canvas;
    // erasing one that is already out does nothing.
    Unregister(this);
    IndexRemove(this);
}

void Canvas::OnEnable() {
    IndexAdd(gameObject(), this);
    // A canvas that is enabled again goes to the end, and so is drawn last among those with an
    // equal sorting order.
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Canvas::OnDisable() {
    Unregister(this);
    IndexRemove(this);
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

// A nested canvas without an override takes the answer of the nearest canvas above it. With a root
// at 1, an overriding canvas at 5 and a plain one at 9 inside that, the plain one gives 5.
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
    // The factor divides the screen size below, so zero or less falls back to 1.
    if (scaleFactor_ <= 0.0f) scaleFactor_ = 1.0f;
    rt->SetPivot({0.5f, 0.5f});
    // A 1920 by 1080 screen with factor 2 gives a 960 by 540 rectangle, which the scale of 2
    // brings back to full size.
    rt->SetSizeDelta({w / scaleFactor_, h / scaleFactor_});
    Transform* t = transform();
    Vector3 parentScale = Vector3::one();
    if (t->parent() != nullptr) parentScale = t->parent()->lossyScale();
    // The parent's scale is taken out so that the canvas ends up at its own factor on screen.
    t->SetLocalScale(Vector3::InverseScale({scaleFactor_, scaleFactor_, scaleFactor_}, parentScale));
    t->SetRotation(Quaternion::identity());
    // With the pivot in the middle, this centre makes the rectangle run from 0, 0 to w, h.
    t->SetPosition({w * 0.5f, h * 0.5f, 0.0f});
}

void Canvas::ForceUpdateCanvases() {
    // Over a copy: placing a canvas or its layout may enable or disable canvases.
    Scratch<Canvas*> canvases;
    canvases->assign(Registry().begin(), Registry().end());
    for (Canvas* c : *canvases) {
        // Asked at each canvas's turn, since an earlier one may have changed the answer.
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // A world space canvas keeps the place it was given but still gets its layout rebuilt.
        if (c->renderMode_ != RenderMode::WorldSpace) c->PlaceOnScreen();
        if (RectTransform* rt = c->gameObject()->GetComponent<RectTransform>())
            LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    }
}

void Canvas::CollectDrawList(std::vector<UiDrawItem>& out) {
    Scratch<UiDrawItem> items;
    Scratch<GroupRange> groups;
    for (Canvas* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        // Other nested canvases are reached by the walk of the canvas above them.
        if (!c->isRootCanvas() && !c->overrideSorting_) continue;
        // The root's mode decides, so an overriding canvas inside a world space root is left out
        // too.
        if (c->rootCanvas()->renderMode_ == RenderMode::WorldSpace) continue;
        GroupRange g;
        g.order = c->EffectiveSortingOrder();
        g.begin = items->size();
        Walk(c->gameObject(), c->gameObject(), c->rootCanvas(), g.order, *items, Inherited(c->gameObject()));
        g.end = items->size();
        groups->push_back(g);
    }
    // Stable, and in place: the library's stable sort takes a buffer from the heap every call.
    for (std::size_t i = 1; i < groups->size(); ++i)
        for (std::size_t j = i; j > 0 && (*groups)[j].order < (*groups)[j - 1].order; --j)
            std::swap((*groups)[j], (*groups)[j - 1]);
    out.clear();
    for (const GroupRange& g : *groups)
        out.insert(out.end(), items->begin() + static_cast<std::ptrdiff_t>(g.begin),
                   items->begin() + static_cast<std::ptrdiff_t>(g.end));
}

void Canvas::RaycastAll(Vector2 p, std::vector<Graphic*>& out) {
    std::vector<UiDrawItem> items;
    CollectDrawList(items);
    out.clear();
    // Back to front of the list, so the first hit in out is the topmost graphic.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget() || !g->isActiveAndEnabled()) continue;
        // The cheap clip test comes before the group lookup and the graphic's own hit test.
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
