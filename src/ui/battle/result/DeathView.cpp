#include "ui/battle/result/DeathView.h"

#include <string_view>

#include "app/windows/SimpleBlurEffect.h"
#include "app/windows/WindowRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace naval {

namespace {

// The guide's window, opened in the same layer as this one.
constexpr std::string_view kGuideWindow = "NoviceGuide";

}  // namespace

void DeathView::RegisterType() {
    RegisterWindowView<DeathView>();
}

void DeathView::init() {
    BGblackImage = GetControl<GameObject>("BGblack");
    GameObject* item = GetControl<GameObject>("DeadthItem");
    DeadthItem = item != nullptr ? item->transform() : nullptr;
    DeathImage = GetControl<Image>("DeathImage", DeadthItem);
    Transform* image = DeathImage != nullptr ? DeathImage->transform() : nullptr;
    DeathButton = image != nullptr ? GetControl<Button>("DeathButton", image) : nullptr;
    DaojishiText = image != nullptr ? GetControl<Text>("DaojishiText", image) : nullptr;
}

void DeathView::SetOverlay(bool shown) {
    // Over every window of the HUD opened before it, whatever their order of opening: the dead
    // player's skill buttons, stick and panels lie under the dark, not bright over it.
    if (shown) {
        transform()->SetAsLastSibling();
        // The tutorial's guide leads a sunk player too: its dialogue and pointers stay over the dark.
        if (Transform* layer = transform()->parent())
            for (std::size_t i = 0; i < layer->childCount(); ++i)
                if (Transform* t = layer->GetChild(i); t->gameObject()->name() == kGuideWindow) {
                    t->SetAsLastSibling();
                    break;
                }
    }
    // The battle camera's blur, where it carries one, softens the sea under the dark.
    if (Camera* camera = Camera::main())
        if (auto* blur = camera->gameObject()->GetComponent<SimpleBlurEffect>()) blur->SetEnabled(shown);
    if (BGblackImage != nullptr) BGblackImage->SetActive(shown);
    if (DeadthItem != nullptr) DeadthItem->gameObject()->SetActive(shown);
}

}  // namespace naval
