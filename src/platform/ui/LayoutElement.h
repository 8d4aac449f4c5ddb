#pragma once

#include "platform/engine/Component.h"

namespace naval {

class RectTransform;

// What an object tells layout groups about its size. Negative values mean
// "no opinion"; among several providers on one object the highest priority
// with an opinion wins.
class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

// Fixed layout sizes for its object, or exclusion from its parent's layout.
class LayoutElement final : public Component, public ILayoutElement {
  public:
    bool ignoreLayout = false;
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int layoutPriority_ = 1;

    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return layoutPriority_; }

    static void RegisterType();
};

// Sizes an object reports, combined over its layout providers (0 when none has an opinion).
class LayoutUtility {
  public:
    static float GetMinSize(const RectTransform* rt, int axis);
    // At least the minimum size.
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
    static float GetPreferredWidth(const RectTransform* rt) { return GetPreferredSize(rt, 0); }
    static float GetPreferredHeight(const RectTransform* rt) { return GetPreferredSize(rt, 1); }
    static bool IgnoresLayout(const RectTransform* rt);
};

}  // namespace naval
