#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <array>

#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace naval {

namespace {

// Over a copy, since a call may add or remove components; the usual one or two are copied on the
// stack, so that a pass of every frame allocates nothing.
template <class T, class Fn>
void Each(GameObject* go, Fn&& fn) {
    const auto* list = ComponentIndex<T>::On(go);
    if (list == nullptr || list->empty()) return;
    constexpr std::size_t kInline = 4;
    if (list->size() <= kInline) {
        std::array<T*, kInline> copy{};
        const std::size_t n = list->size();
        std::copy(list->begin(), list->end(), copy.begin());
        for (std::size_t i = 0; i < n; ++i) fn(*copy[i]);
        return;
    }
    const std::vector<T*> copy = *list;
    for (T* t : copy) fn(*t);
}

// Whether the subtree holds any layout work at all (most leaves do not).
bool CalculateInputs(GameObject* go) {
    if (!go->activeSelf()) return false;
    bool any = false;
    for (std::size_t i = 0; i < go->childCount(); ++i) any = CalculateInputs(go->child(i)) || any;
    Each<LayoutGroup>(go, [&](LayoutGroup& g) {
        g.CalculateLayoutInput();
        any = true;
    });
    Each<ContentSizeFitter>(go, [&](ContentSizeFitter&) { any = true; });
    return any;
}

void SetLayouts(GameObject* go) {
    if (!go->activeSelf()) return;
    Each<ContentSizeFitter>(go, [](ContentSizeFitter& f) { f.SetLayout(); });
    Each<LayoutGroup>(go, [](LayoutGroup& g) { g.SetLayout(); });
    for (std::size_t i = 0; i < go->childCount(); ++i) SetLayouts(go->child(i));
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr || root->gameObject() == nullptr) return;
    for (int pass = 0; pass < 2; ++pass) {
        if (!CalculateInputs(root->gameObject())) return;
        const std::uint64_t before = RectTransform::writes();
        SetLayouts(root->gameObject());
        // A pass that moved and sized nothing leaves the inputs as they were: another finds the same.
        if (RectTransform::writes() == before) return;
    }
}

}  // namespace naval
