/*
 * Adds the label lookup to the common tooltip set-up.
 */
#include "ui/guide/windows/UITips_TextView.h"

#include "app/windows/WindowRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace naval {

void UITips_TextView::init() {
    UITipsBase::init();
    // The label is searched for only inside "Bg_Image"; if either object is missing, m_Text is
    // left unchanged.
    if (auto* bg = GameObject::FindInHierarchy(gameObject(), "Bg_Image"))
        if (auto* label = GameObject::FindInHierarchy(bg, "Text")) m_Text = label->GetComponent<Text>();
}

void UITips_TextView::RegisterType() {
    RegisterWindowView<UITips_TextView>();
}

}  // namespace naval
