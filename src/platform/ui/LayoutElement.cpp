/*
 * Answers what minimum, preferred and flexible size an object asks for by combining the
 * ILayoutElement components on it. The LayoutUtility getters pick a member function by axis (0 is
 * width, any other value height) and pass it to Query, which settles disagreements by priority.
 */
#include "platform/ui/LayoutElement.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace naval {

namespace {

// The highest priority wins and the larger value breaks a tie: 100 at priority 1 beats 300 at
// priority 0, but at equal priority 300 wins.
float Query(const RectTransform* rt, float (ILayoutElement::*get)() const) {
    if (rt == nullptr) return 0.0f;
    float best = -1.0f;
    int bestPriority = -1000000;
    for (ILayoutElement* e : rt->gameObject()->GetComponents<ILayoutElement>()) {
        // ILayoutElement has no enabled state, so it is looked up on the Component side; a
        // provider that is no Component always counts.
        auto* c = dynamic_cast<Component*>(e);
        if (c != nullptr && !c->enabled()) continue;
        const float v = (e->*get)();
        // Skipped before priorities are compared, so a LayoutElement with an unset width does not
        // hide a lower-priority provider that has one.
        if (v < 0.0f) continue;
        const int p = e->layoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return std::max(best, 0.0f);
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    return Query(rt, axis == 0 ? &ILayoutElement::minWidth : &ILayoutElement::minHeight);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    const float pref =
        Query(rt, axis == 0 ? &ILayoutElement::preferredWidth : &ILayoutElement::preferredHeight);
    // With a minimum of 120 and a preferred size of 80 the result is 120.
    return std::max(pref, GetMinSize(rt, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    return Query(rt, axis == 0 ? &ILayoutElement::flexibleWidth : &ILayoutElement::flexibleHeight);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rt) {
    // A missing rectangle counts as ignored, so callers can leave it out without a check of their
    // own.
    if (rt == nullptr) return true;
    for (LayoutElement* e : rt->gameObject()->GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout) return true;
    return false;
}

void LayoutElement::RegisterType() {
    ComponentRegistry::Instance()
        .Register<LayoutElement>("LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth_)
        .Field("minHeight", &LayoutElement::minHeight_)
        .Field("preferredWidth", &LayoutElement::preferredWidth_)
        .Field("preferredHeight", &LayoutElement::preferredHeight_)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth_)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight_)
        .Field("layoutPriority", &LayoutElement::layoutPriority_);
}

}  // namespace naval
