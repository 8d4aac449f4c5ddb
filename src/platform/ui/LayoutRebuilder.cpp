#include "platform/ui/LayoutRebuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace naval {

namespace {

template <class T, class Fn>
void Each(GameObject* go, Fn&& fn) {
    if (const auto* list = ComponentIndex<T>::On(go)) {
        const std::vector<T*> copy = *list;
        for (T* t : copy) fn(*t);
    }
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
        SetLayouts(root->gameObject());
    }
}

}  // namespace naval
