/*
 * Finds the mask and the tip's parts and keeps pointers to them, adding the mask component when
 * the window's object has none. Without a "Tips" object the tip's fields stay as they were.
 */
#include "ui/guide/windows/NoviceGuideSignView.h"

#include "app/windows/WindowRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "ui/guide/windows/GuideHighlightMask.h"

namespace naval {

void NoviceGuideSignView::init() {
    pGuideHighlightMask = gameObject()->GetComponent<GuideHighlightMask>();
    if (pGuideHighlightMask == nullptr)
        pGuideHighlightMask = gameObject()->AddComponent<GuideHighlightMask>();
    GameObject* tips = nullptr;
    // The search begins at the children, so the window's own name is not considered, and it stops
    // at the first hit.
    for (std::size_t i = 0; i < gameObject()->childCount() && tips == nullptr; ++i)
        tips = GameObject::FindInHierarchy(gameObject()->child(i), "Tips");
    tipsParent = tips != nullptr ? tips->transform() : nullptr;
    // InitTipsType_Text dereferences tipsParent without a check of its own, so it runs only when
    // the parent exists.
    if (tipsParent != nullptr) InitTipsType_Text();
}

void NoviceGuideSignView::InitTipsType_Text() {
    GameObject* tips = tipsParent->gameObject();
    pTipsType_Text.Obj = GameObject::FindInHierarchy(tips, "UITips_Text");
    GameObject* label = tips;
    // Descends one level per name and compares direct children only, so a "Text" elsewhere in the
    // panel is not taken. A missing step makes label null, which skips the remaining searches.
    for (const char* part : {"UITips_Text", "Bg_Image", "Text"}) {
        GameObject* next = nullptr;
        for (std::size_t i = 0; label != nullptr && i < label->childCount() && next == nullptr; ++i)
            if (label->child(i)->name() == part) next = label->child(i);
        label = next;
    }
    if (label != nullptr) pTipsType_Text.m_Text = label->GetComponent<Text>();
}

void NoviceGuideSignView::RegisterType() {
    RegisterWindowView<NoviceGuideSignView>();
}

}  // namespace naval
