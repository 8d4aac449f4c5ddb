/*
 * Measures and places children along one main axis, with the other as the cross axis. ChildSizes
 * gives a minimum, preferred and flexible size per child; CalculateLayoutInput combines them into
 * total_, and SetLayout divides the real rectangle using those totals. Both passes must take their
 * sizes from ChildSizes, or the shares would no longer add up to the space available.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {
float AxisSize(const RectTransform* rt, int axis) {
    return axis == 0 ? rt->rect().width : rt->rect().height;
}
}  // namespace

// A child the group does not control reports its current size as both minimum and preferred, so
// its slot cannot shrink below it. Force-expand raises the flexible size to at least 1 even then:
// the slot grows while the child keeps its size.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& pref,
                                                 float& flex) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        min = pref = AxisSize(child, axis);
        flex = 0.0f;
    }
    if (expand) flex = std::max(flex, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput() {
    const ChildList kids = Children();
    for (int axis = 0; axis < 2; ++axis) {
        const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        float tmin = pad, tpref = pad, tflex = 0.0f;
        for (RectTransform* ch : kids) {
            float mn, pf, fx;
            ChildSizes(ch, axis, mn, pf, fx);
            if (axis == mainAxis_) {
                // Main-axis sizes add up, each with a gap after it; the gap after the last child
                // is taken off below. Three children of 50 with spacing 10 and padding 20 give 20
                // + 180 - 10 = 190.
                tmin += mn + spacing;
                tpref += pf + spacing;
                tflex += fx;
            } else {
                // Across the main axis the children lie side by side, so the largest one decides.
                tmin = std::max(tmin, mn + pad);
                tpref = std::max(tpref, pf + pad);
                tflex = std::max(tflex, fx);
            }
        }
        if (axis == mainAxis_ && !kids.empty()) {
            tmin -= spacing;
            tpref -= spacing;
        }
        total_[axis][0] = tmin;
        total_[axis][1] = std::max(tmin, tpref);
        total_[axis][2] = tflex;
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* self = Rect();
    if (self == nullptr) return;
    // Refreshes total_, which the main-axis branch reads, so the placement does not rely on an
    // earlier measuring call.
    CalculateLayoutInput();
    const ChildList kids = Children();
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const float size = AxisSize(self, axis);
        const float padStart = static_cast<float>(axis == 0 ? padding.left : padding.top);
        const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
        const float align = AlignmentOnAxis(axis);
        if (axis != mainAxis_) {
            const float inner = size - pad;
            for (RectTransform* ch : kids) {
                float mn, pf, fx;
                ChildSizes(ch, axis, mn, pf, fx);
                // A flexible child takes the whole inner size; another stops at its preferred
                // size, and neither goes below its minimum. With 100 inside, a preferred size of
                // 60 and an alignment of 0.5, the slot is 60 and starts 20 past the padding.
                const float required = std::clamp(inner, mn, fx > 0.0f ? size : pf);
                const float start = padStart + (inner - required) * align;
                if (control) {
                    SetChildAlongAxis(ch, axis, start, required);
                } else {
                    const float actual = AxisSize(ch, axis);
                    // Aligned twice: the slot within the group, then the unresized child within
                    // its slot.
                    SetChildAlongAxis(ch, axis, start + (required - actual) * align, actual);
                }
            }
            continue;
        }
        float pos = padStart;
        float flexMultiplier = 0.0f;
        const float surplus = size - total_[axis][1];
        if (surplus > 0.0f) {
            // When no child is flexible, spare room shifts the whole row by the alignment;
            // otherwise it is split by flexible size. At size 300 with a preferred total of 190
            // and three children of flexible size 1, each gains 110 / 3, about 36.7.
            if (total_[axis][2] == 0.0f)
                pos = padStart + (size - total_[axis][1]) * align;
            else
                flexMultiplier = surplus / total_[axis][2];
        }
        float lerp = 0.0f;
        // How far children grow from minimum to preferred: totals of 100 and 200 in a size of 150
        // give 0.5, so each child stands halfway. Equal totals are left out to avoid dividing by
        // zero. Below the minimum total the factor is 0 and the children run past the end.
        if (total_[axis][0] != total_[axis][1])
            lerp = std::clamp((size - total_[axis][0]) / (total_[axis][1] - total_[axis][0]), 0.0f, 1.0f);
        for (RectTransform* ch : kids) {
            float mn, pf, fx;
            ChildSizes(ch, axis, mn, pf, fx);
            const float childSize = mn + (pf - mn) * lerp + fx * flexMultiplier;
            if (control) {
                SetChildAlongAxis(ch, axis, pos, childSize);
            } else {
                const float actual = AxisSize(ch, axis);
                SetChildAlongAxis(ch, axis, pos + (childSize - actual) * align, actual);
            }
            // Advances by the slot and not by the child's actual size, which keeps later children
            // in step with the totals.
            pos += childSize + spacing;
        }
    }
}

// Takes the type name as a parameter so that concrete groups can register these shared fields
// under their own names.
void HorizontalOrVerticalLayoutGroup::RegisterFields(std::string_view type) {
    LayoutGroup::RegisterFields(type);
    auto flag = [type](const char* name, bool HorizontalOrVerticalLayoutGroup::*m) {
        UiFields::Custom<HorizontalOrVerticalLayoutGroup, bool>(
            type, name, m, [](std::string_view t, bool& v) { return ComponentRegistry::ParseValue(t, v); });
    };
    UiFields::Custom<HorizontalOrVerticalLayoutGroup, float>(
        type, "spacing", &HorizontalOrVerticalLayoutGroup::spacing,
        [](std::string_view t, float& v) { return ComponentRegistry::ParseValue(t, v); });
    flag("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
    flag("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
    flag("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    flag("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

}  // namespace naval
