/*
 * Shared base work for layout groups: it collects the children that take part, turns the alignment
 * into fractions, places a child along one axis and registers the common fields. Derived groups
 * supply the measuring and placing passes.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFields.h"

namespace naval {

LayoutGroup::ChildList LayoutGroup::Children() const {
    ChildList out;
    GameObject* go = gameObject();
    for (std::size_t i = 0; i < go->childCount(); ++i) {
        GameObject* ch = go->child(i);
        // Tests the child's own flag, so an inactive parent does not empty the list.
        if (!ch->activeSelf()) continue;
        RectTransform* rt = ch->GetComponent<RectTransform>();
        if (rt != nullptr && !LayoutUtility::IgnoresLayout(rt)) out.push_back(rt);
    }
    return out;
}

RectTransform* LayoutGroup::Rect() const {
    return gameObject()->GetComponent<RectTransform>();
}

// TextAnchor runs row by row in threes, so the remainder is the column and the quotient the row:
// MiddleRight is 5, giving 1.0 across and 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    if (axis == 0) return static_cast<float>(a % 3) * 0.5f;
    return static_cast<float>(a / 3) * 0.5f;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top,
                                         pos, size);
}

void LayoutGroup::RegisterFields(std::string_view type) {
    UiFields::Enum<LayoutGroup, TextAnchor>(type, "childAlignment", &LayoutGroup::childAlignment);
    UiFields::Custom<LayoutGroup, RectOffset>(
        type, "padding", &LayoutGroup::padding, [](std::string_view text, RectOffset& out) {
            // "left,right,top,bottom"
            int v[4];
            std::size_t start = 0;
            for (int i = 0; i < 4; ++i) {
                const std::size_t c = text.find(',', start);
                // The first three numbers must be followed by a comma and the fourth must not, so
                // both "1,2,3" and "1,2,3,4,5" are refused.
                if ((c == std::string_view::npos) != (i == 3)) return false;
                if (!ComponentRegistry::ParseValue(
                        text.substr(start, c == std::string_view::npos ? std::string_view::npos : c - start),
                        v[i]))
                    return false;
                start = c + 1;
            }
            // Written after all four numbers have parsed, so a refused text leaves the padding as
            // it was.
            out = {v[0], v[1], v[2], v[3]};
            return true;
        });
}

}  // namespace naval
