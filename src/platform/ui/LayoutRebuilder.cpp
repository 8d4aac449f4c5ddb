#include "platform/ui/LayoutRebuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace naval {

namespace {

void CalculateInputs(GameObject* go) {
    if (!go->activeSelf()) return;
    for (std::size_t i = 0; i < go->childCount(); ++i) CalculateInputs(go->child(i));
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
        if (g->enabled()) g->CalculateLayoutInput();
}

void SetLayouts(GameObject* go) {
    if (!go->activeSelf()) return;
    for (ContentSizeFitter* f : go->GetComponents<ContentSizeFitter>())
        if (f->enabled()) f->SetLayout();
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>())
        if (g->enabled()) g->SetLayout();
    for (std::size_t i = 0; i < go->childCount(); ++i) SetLayouts(go->child(i));
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root == nullptr || root->gameObject() == nullptr) return;
    for (int pass = 0; pass < 2; ++pass) {
        CalculateInputs(root->gameObject());
        SetLayouts(root->gameObject());
    }
}

}  // namespace naval
