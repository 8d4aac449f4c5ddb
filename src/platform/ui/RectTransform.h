#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Rect.h"

namespace naval {

// The rectangle of an interface object, placed against its parent's
// rectangle by anchors (fractions of the parent), a pivot (fraction of its
// own size), a size delta and an anchored position. The object's transform
// keeps the resulting local position, so moving the transform moves the
// anchored position too; resizing a rectangle keeps its children's anchored
// positions.
class RectTransform final : public Component {
  public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    // The same under a parent rectangle of that size (zero without a parent rectangle): a walk down
    // the hierarchy forms each rectangle from its parent's instead of walking up.
    Rect RectUnder(Vector2 parentSize) const {
        const float w = (anchorMax_.x - anchorMin_.x) * parentSize.x + sizeDelta_.x;
        const float h = (anchorMax_.y - anchorMin_.y) * parentSize.y + sizeDelta_.y;
        return {-pivot_.x * w, -pivot_.y * h, w, h};
    }
    // Corners in world space: lower left, upper left, upper right, lower right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    RectTransform* parentRect() const;
    ~RectTransform() override;
    RectTransform();
    // Grows whenever a rectangle is made or goes; caches of rectangle pointers check it.
    static std::uint64_t generation();
    // Grows with every write of a rectangle's placement or size: a layout pass that leaves it as
    // it was changed nothing.
    static std::uint64_t writes();
    // Rewrites the transform's local position from the anchored position (after a parent change).
    void Reapply() { SetAnchoredPosition(anchoredPosition()); }

    static void RegisterType();

  private:
    Vector2 AnchorReference() const;
    void WriteAnchored(Vector2 anchored);
    // Runs `change` keeping this object's and its descendants' anchored positions.
    template <class Fn>
    void Change(Fn&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    // A template's anchored position, written to the transform once the
    // object sits under its parent; afterwards the transform holds it.
    Vector2 anchoredPosition_{};
    mutable bool pending_ = false;
    mutable const GameObject* cachedParentGo_ = nullptr;
    mutable RectTransform* cachedParent_ = nullptr;
    mutable std::uint64_t cachedGeneration_ = 0;
    void PlacePending() const;

  protected:
    void Awake() override;
};

}  // namespace naval
