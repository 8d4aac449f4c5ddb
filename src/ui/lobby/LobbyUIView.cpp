/*
 * Looks up the lobby window's controls once in init and then writes texts and toggles the skill
 * panel through the stored pointers. A control that is not found stays null, and its setter does
 * nothing.
 */
#include "ui/lobby/LobbyUIView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/ToggleGroup.h"

namespace naval {

void LobbyUIView::init() {
    LoginTime = GetControl<Text>("TimerText");
    // The skill panel is searched for from the parent, not from this window's own transform.
    if (Transform* parent = transform()->parent()) skillpanel = GetControlObject("PlayerSkillPanel", parent);
    if (GameObject* left = GetControlObject("HorizontalHeroLeft")) HorizontalHeroLeft = left->transform();
    if (GameObject* right = GetControlObject("HorizontalHeroRight")) HorizontalHeroRight = right->transform();
    HeroInfoDetail = GetControl<ToggleGroup>("HeroInfoDetail");
    if (GameObject* ready = GetControlObject("ReadyButton")) {
        // Both holders have children named "Button" and "Text", so each search is limited to its
        // own holder; a search from the window could not tell them apart.
        ReadyButton = GetControl<Button>("Button", ready->transform());
        readyText = GetControl<Text>("Text", ready->transform());
    }
    if (GameObject* exit = GetControlObject("ExitButton")) {
        ExitButton = GetControl<Button>("Button", exit->transform());
        exitText = GetControl<Text>("Text", exit->transform());
    }
}

void LobbyUIView::SetLoginTime(int value) {
    if (LoginTime != nullptr) LoginTime->SetText(std::to_string(value));
}

void LobbyUIView::SetEnterGameText() {
    // Shares its label with SetReadyText, so the later call wins.
    if (readyText != nullptr) readyText->SetText("进  入");
}

void LobbyUIView::SetQuickMatchText() {
    if (exitText != nullptr) exitText->SetText("匹  配");
}

void LobbyUIView::SetReadyText() {
    if (readyText != nullptr) readyText->SetText("准  备");
}

void LobbyUIView::OpenSkillpanel() {
    if (skillpanel != nullptr) skillpanel->SetActive(true);
}

void LobbyUIView::CloseSkillpanel() {
    if (skillpanel != nullptr) skillpanel->SetActive(false);
}

}  // namespace naval
