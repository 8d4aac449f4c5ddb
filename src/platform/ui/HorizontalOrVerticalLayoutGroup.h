#pragma once

#include "platform/ui/LayoutGroup.h"

namespace naval {

// Lays the children out in a row or a column, with spacing, optionally
// sizing them from their layout sizes (childControl*) and spreading spare
// room over them (childForceExpand*).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = false;
    bool childControlHeight = false;

    void CalculateLayoutInput() override;
    void SetLayout() override;

    static void RegisterFields(std::string_view type);

  protected:
    explicit HorizontalOrVerticalLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

  private:
    void ChildSizes(RectTransform* child, int axis, float& min, float& pref, float& flex) const;
    int mainAxis_;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

}  // namespace naval
