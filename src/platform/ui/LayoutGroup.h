#pragma once

#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/ComponentIndex.h"
#include "platform/ui/LayoutElement.h"

namespace naval {

class RectTransform;

// Where content sits inside a rectangle (also a text's alignment).
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

// Places the active children of its object that take part in layout; it
// also reports the size its children need.
class LayoutGroup : public Component, public ILayoutElement, private Indexed<LayoutGroup> {
  public:
    ~LayoutGroup() override { IndexRemove(this); }
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Sizes and places the children against this object's current rectangle.
    virtual void SetLayout() = 0;

    float minWidth() const override { return total_[0][0]; }
    float preferredWidth() const override { return total_[0][1]; }
    float flexibleWidth() const override { return total_[0][2]; }
    float minHeight() const override { return total_[1][0]; }
    float preferredHeight() const override { return total_[1][1]; }
    float flexibleHeight() const override { return total_[1][2]; }

    // Recomputes the reported sizes from the children.
    virtual void CalculateLayoutInput() = 0;

    static void RegisterFields(std::string_view type);

  protected:
    void OnEnable() override { IndexAdd(gameObject(), this); }
    void OnDisable() override { IndexRemove(this); }

    // The active children that take part in the layout, in order; on the stack for the usual few,
    // so that a layout pass of every frame allocates nothing.
    class ChildList {
      public:
        void push_back(RectTransform* rt) {
            if (size_ < kInline) {
                inline_[size_] = rt;
            } else {
                if (more_.empty()) more_.assign(inline_.begin(), inline_.end());
                more_.push_back(rt);
            }
            ++size_;
        }
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        RectTransform* const* begin() const { return size_ <= kInline ? inline_.data() : more_.data(); }
        RectTransform* const* end() const { return begin() + size_; }
        RectTransform* operator[](std::size_t i) const { return begin()[i]; }

      private:
        static constexpr std::size_t kInline = 32;
        std::array<RectTransform*, kInline> inline_{};
        std::vector<RectTransform*> more_;
        std::size_t size_ = 0;
    };
    ChildList Children() const;
    RectTransform* Rect() const;
    // Fraction of free space before the content along an axis (0 start, 0.5 middle, 1 end).
    float AlignmentOnAxis(int axis) const;
    // Places a child along one axis at `pos` from the start edge (left, or top) with `size`.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    float total_[2][3] = {{0, 0, 0}, {0, 0, 0}};  // [axis][min, preferred, flexible]
};

}  // namespace naval
