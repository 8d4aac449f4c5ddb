#pragma once

#include <vector>

#include "platform/engine/Component.h"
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
class LayoutGroup : public Component, public ILayoutElement {
  public:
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
    std::vector<RectTransform*> Children() const;
    RectTransform* Rect() const;
    // Fraction of free space before the content along an axis (0 start, 0.5 middle, 1 end).
    float AlignmentOnAxis(int axis) const;
    // Places a child along one axis at `pos` from the start edge (left, or top) with `size`.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

    float total_[2][3] = {{0, 0, 0}, {0, 0, 0}};  // [axis][min, preferred, flexible]
};

}  // namespace naval
