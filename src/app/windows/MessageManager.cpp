/*
 * Shows one message in a box fitted to its text and hides it again after a fixed time. SetMessage
 * sizes the box, restarts the clock and shows it; Update counts the frame times and hides it when
 * Delay is reached. The first component to awake becomes the shared instance.
 */
#include "app/windows/MessageManager.h"

#include <algorithm>

#include "app/windows/CorvaneExtensions.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace naval {

MessageManager::~MessageManager() {
    msInstance = nullptr;
}

void MessageManager::Awake() {
    if (msInstance == nullptr) msInstance = this;
    DrawOnTop(gameObject());
}

void MessageManager::DrawOnTop(GameObject* go) {
    if (go == nullptr) return;
    Canvas* canvas = go->GetComponent<Canvas>();
    // An object that already has a canvas keeps it; its sorting is merely overridden.
    if (canvas == nullptr) canvas = go->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kSortingOrder);
}

void MessageManager::SetMessage(const std::string& mge) {
    if (Content != nullptr) {
        Content->SetText(mge);
        auto* textRect = Content->gameObject()->GetComponent<RectTransform>();
        auto* frameRect = Frame ? Frame->gameObject()->GetComponent<RectTransform>() : nullptr;
        // The frame is the text plus a margin of 50, held between 100 and 700. A text 400 wide
        // gives a frame of 450, one of 20 gives 100, and one of 900 gives 700 with 650 left for
        // the text.
        const float width =
            std::clamp(Content->preferredWidth() + static_cast<float>(widthD_Value),
                       static_cast<float>(widthMin_Value), static_cast<float>(widthMax_Value));
        if (frameRect) CorvaneExtensions::SetWidth(frameRect, width);
        if (textRect) CorvaneExtensions::SetWidth(textRect, width - static_cast<float>(widthD_Value));
        // Asked after the width is set, because the height of wrapped text depends on the width it
        // has.
        const float h = Content->preferredHeight();
        if (frameRect) CorvaneExtensions::SetHeight(frameRect, h + static_cast<float>(heightD_Value));
        if (textRect) CorvaneExtensions::SetHeight(textRect, h);
    }
    _run = true;
    // Starting from zero gives a message that replaces another its full time.
    _currentTime = 0.0f;
    Show();
}

void MessageManager::Update() {
    if (!_run) return;
    _currentTime += Time::deltaTime();
    if (_currentTime >= Delay) {
        _run = false;
        Hide();
    }
}

void MessageManager::Show() {
    transform()->SetLocalPosition(Vector3::zero());
    if (MessageUI != nullptr && !MessageUI->activeSelf()) MessageUI->SetActive(true);
}

void MessageManager::Hide() {
    transform()->SetLocalPosition({0.0f, 1000.0f, 0.0f});
    if (MessageUI != nullptr && MessageUI->activeSelf()) MessageUI->SetActive(false);
}

void MessageManager::RegisterType() {
    ComponentRegistry::Instance()
        .Register<MessageManager>("MessageManager")
        .Field("MessageUI", &MessageManager::MessageUI)
        .Field("Frame", &MessageManager::Frame)
        .Field("Content", &MessageManager::Content);
}

}  // namespace naval
