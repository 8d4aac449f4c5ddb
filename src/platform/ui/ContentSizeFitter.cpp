/*
 * Resizes an object's rectangle to the minimum or preferred size that LayoutUtility reports, one
 * axis at a time, when SetLayout is called.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFields.h"

namespace naval {

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    // Without a rectangle there is nothing to size.
    if (rt == nullptr) return;
    const FitMode modes[2] = {horizontalFit, verticalFit};
    // Width is set before height is asked for, so a height that depends on the width is measured
    // against the new one.
    for (int axis = 0; axis < 2; ++axis) {
        // An unconstrained axis keeps the size it has.
        if (modes[axis] == FitMode::Unconstrained) continue;
        const float size = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                           : LayoutUtility::GetPreferredSize(rt, axis);
        rt->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

void ContentSizeFitter::RegisterType() {
    ComponentRegistry::Instance().Register<ContentSizeFitter>("ContentSizeFitter");
    UiFields::Enum("ContentSizeFitter", "horizontalFit", &ContentSizeFitter::horizontalFit);
    UiFields::Enum("ContentSizeFitter", "verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace naval
