/*
 * Computes rectangles on demand by recursing up the parent rectangles, while the position lives in
 * the transform's local position and the anchored position is derived from it. Setters that alter
 * the shape go through Change, which records the anchored positions of the whole subtree, applies
 * the change and writes them back. A loaded or cloned position stays pending until Awake or the
 * first read places it. Two file-wide counters let pointer caches and layout passes notice
 * changes.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {

// Descends through objects that have no RectTransform too, as rectangles may sit below them.
void CollectDescendants(GameObject* go, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    for (std::size_t i = 0; i < go->childCount(); ++i) {
        GameObject* ch = go->child(i);
        if (auto* rt = ch->GetComponent<RectTransform>()) out.emplace_back(rt, rt->anchoredPosition());
        CollectDescendants(ch, out);
    }
}

}  // namespace

namespace {
// Starts above the zero in cachedGeneration_, so a new object's first parent lookup fills its
// cache.
std::uint64_t gGeneration = 1;
std::uint64_t gWrites = 0;
}  // namespace

RectTransform::RectTransform() {
    ++gGeneration;
}
RectTransform::~RectTransform() {
    ++gGeneration;
}
std::uint64_t RectTransform::generation() {
    return gGeneration;
}
std::uint64_t RectTransform::writes() {
    return gWrites;
}

RectTransform* RectTransform::parentRect() const {
    GameObject* go = gameObject();
    if (go == nullptr || go->parent() == nullptr) return nullptr;
    // The parent pointer catches reparenting; the generation catches a rectangle created or
    // destroyed anywhere, without which cachedParent_ could dangle. A null result is cached as
    // well.
    if (cachedGeneration_ != gGeneration || cachedParentGo_ != go->parent()) {
        cachedParentGo_ = go->parent();
        cachedParent_ = go->parent()->GetComponent<RectTransform>();
        cachedGeneration_ = gGeneration;
    }
    return cachedParent_;
}

// Without a parent rectangle the parent size is zero, so the anchors add nothing and the size is
// just sizeDelta_.
Rect RectTransform::rect() const {
    Vector2 parentSize{0.0f, 0.0f};
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    return RectUnder(parentSize);
}

// The point in the parent's local space from which the anchored position is measured: the pivot's
// fraction of the way between the anchors. For a 400 wide parent with its pivot at 0.5, pr.x is
// -200, so anchors at 1 give -200 + 400 = 200. It depends on the parent's size and pivot, not on
// its position.
Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (p == nullptr) return {};
    const Rect pr = p->rect();
    const float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
    const float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::PlacePending() const {
    if (!pending_) return;
    pending_ = false;
    // Reading a position is const but may have to place it first, hence the cast.
    const_cast<RectTransform*>(this)->WriteAnchored(anchoredPosition_);
}

// Measured from the transform, so a direct move of the transform shows up here. With no object,
// the stored field is all there is.
Vector2 RectTransform::anchoredPosition() const {
    if (gameObject() == nullptr) return anchoredPosition_;
    PlacePending();
    const Vector3 lp = transform()->localPosition();
    return Vector2{lp.x, lp.y} - AnchorReference();
}

void RectTransform::WriteAnchored(Vector2 anchored) {
    // Counts even when the same position is written, so callers that want writes() to stay still
    // must compare first.
    ++gWrites;
    pending_ = false;
    anchoredPosition_ = anchored;
    if (gameObject() == nullptr) return;
    Transform* t = transform();
    const Vector2 ref = AnchorReference();
    const Vector3 lp = t->localPosition();
    // Only x and y belong to the anchors; z is carried over.
    t->SetLocalPosition({ref.x + anchored.x, ref.y + anchored.y, lp.z});
}

template <class Fn>
void RectTransform::Change(Fn&& change) {
    ++gWrites;
    std::vector<std::pair<RectTransform*, Vector2>> kept;
    // Positions must be read before `change` runs. Afterwards the anchor references have moved,
    // and the old local positions would read back as different anchored positions.
    const Vector2 own = anchoredPosition();
    if (gameObject() != nullptr) CollectDescendants(gameObject(), kept);
    change();
    WriteAnchored(own);
    for (auto& [rt, pos] : kept) rt->WriteAnchored(pos);
}

// An equal value returns early, which saves the walk over the subtree and leaves writes() as it
// was.
void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == anchorMin_) return;
    Change([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    Change([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    Change([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}
void RectTransform::SetPivot(Vector2 v) {
    if (v == pivot_) return;
    Change([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
    Change([&] { sizeDelta_ = v; });
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    WriteAnchored(v);
}

// The lower-left corner relative to the lower-left anchor. Anchored at 10 with size delta 100 and
// pivot 0.5, offsetMin is -40 and offsetMax is 60.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Vector2{sizeDelta_.x * pivot_.x, sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2{sizeDelta_.x * (1.0f - pivot_.x), sizeDelta_.y * (1.0f - pivot_.y)};
}

// Moves the lower-left corner and keeps offsetMax. From offsets -40 and 60 with pivot 0.5, setting
// -20 gives off = 20, a size delta of 80 and a position of 10 + 10 = 20, so the upper offset is
// still 20 + 40 = 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 off = v - offsetMin();
    const Vector2 pos = anchoredPosition();
    Change([&] { sizeDelta_ = sizeDelta_ - off; });
    WriteAnchored(pos + Vector2{off.x * (1.0f - pivot_.x), off.y * (1.0f - pivot_.y)});
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 off = v - offsetMax();
    const Vector2 pos = anchoredPosition();
    Change([&] { sizeDelta_ = sizeDelta_ + off; });
    // The lower-left corner stays put, so the position moves by the pivot's share of the growth.
    WriteAnchored(pos + Vector2{off.x * pivot_.x, off.y * pivot_.y});
}

// Solves RectUnder for the size delta: a width of 1900 under a 1920 wide parent with anchors 0 and
// 1 needs 1900 - 1920 = -20.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize{0.0f, 0.0f};
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    Vector2 sd = sizeDelta_;
    if (axis == Axis::Horizontal)
        sd.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    else
        sd.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(sd);
}

// Collapses both anchors of one axis onto the given edge, so the size delta is the size itself.
// With inset 5, size 40 and pivot 0.5 the position is 5 + 20 = 25 from the left edge, or -25 from
// the right one. The other axis is kept.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool end = edge == Edge::Right || edge == Edge::Top;
    Vector2 parentSize{0.0f, 0.0f};
    if (RectTransform* p = parentRect()) parentSize = p->rect().size();
    Vector2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_;
    Vector2 pos = anchoredPosition();
    const float a = end ? 1.0f : 0.0f;
    if (horizontal) {
        amin.x = amax.x = a;
        sd.x = size;
        pos.x = end ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
    } else {
        amin.y = amax.y = a;
        sd.y = size;
        pos.y = end ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
    }
    (void)parentSize;
    // Layout sets every child each pass; most passes change nothing.
    if (amin == anchorMin_ && amax == anchorMax_ && sd == sizeDelta_) {
        // The position is compared too, so a repeated call leaves writes() unchanged.
        if (!(anchoredPosition() == pos)) WriteAnchored(pos);
        return;
    }
    Change([&] {
        anchorMin_ = amin;
        anchorMax_ = amax;
        sizeDelta_ = sd;
    });
    // Change has just restored the old anchored position, so the new one has to be written after
    // it.
    WriteAnchored(pos);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const std::array<Vector3, 4> local = GetLocalCorners();
    std::array<Vector3, 4> c;
    transform()->TransformPoints(local.data(), c.data(), c.size());
    return c;
}

void RectTransform::Awake() {
    PlacePending();
}

void RectTransform::RegisterType() {
    ComponentRegistry::Instance()
        .Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin_)
        .Field("anchorMax", &RectTransform::anchorMax_)
        .Field("pivot", &RectTransform::pivot_)
        .Field("sizeDelta", &RectTransform::sizeDelta_);
    // This field is built by hand because storing the value must also mark it pending.
    ComponentRegistry::Field f;
    f.name = "anchoredPosition";
    f.parse = [](Component& c, std::string_view text, const RefResolver&) {
        auto& rt = static_cast<RectTransform&>(c);
        if (!ComponentRegistry::ParseValue(text, rt.anchoredPosition_)) return false;
        // Parsing only stores the value: the local position depends on the parent rectangle, which
        // may not be in place yet.
        rt.pending_ = true;
        return true;
    };
    f.copy = [](Component& dst, const Component& src, const CloneMap&) {
        auto& d = static_cast<RectTransform&>(dst);
        // A template's transforms were never placed: its field holds the position.
        const auto& sr = static_cast<const RectTransform&>(src);
        const bool live = sr.gameObject() != nullptr && sr.gameObject()->scene() != nullptr;
        // A live source is read through its transform, which may have moved since the field was
        // last written.
        d.anchoredPosition_ = live ? sr.anchoredPosition() : sr.anchoredPosition_;
        d.pending_ = true;
    };
    UiFields::Add("RectTransform", std::move(f));
}

}  // namespace naval
