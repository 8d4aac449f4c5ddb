/*
 * Keeps the tip's text and writes it to the label once both exist, so the text may come before or
 * after the view.
 */
#include "ui/guide/windows/UITips_TextMediator.h"

#include "platform/di/Injector.h"
#include "platform/ui/Text.h"
#include "ui/guide/windows/UITips_TextView.h"

namespace naval {

void UITips_TextMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view);
}

void UITips_TextMediator::OnRegister() {
    if (view != nullptr) view->init();
}

void UITips_TextMediator::SetText() {
    if (view != nullptr && view->m_Text != nullptr) view->m_Text->SetText(tipText_);
}

void UITips_TextMediator::SetTipText(std::string text) {
    // Stored before the write, so a text given too early for the label is written by OnShow later.
    tipText_ = std::move(text);
    SetText();
}

}  // namespace naval
