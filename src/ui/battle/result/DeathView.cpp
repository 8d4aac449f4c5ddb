#include "ui/battle/result/DeathView.h"

#include "app/windows/SimpleBlurEffect.h"
#include "app/windows/WindowRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace naval {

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
    if (shown) transform()->SetAsLastSibling();
    // The battle camera's blur, where it carries one, softens the sea under the dark.
    if (Camera* camera = Camera::main())
        if (auto* blur = camera->gameObject()->GetComponent<SimpleBlurEffect>()) blur->SetEnabled(shown);
    if (BGblackImage != nullptr) BGblackImage->SetActive(shown);
    if (DeadthItem != nullptr) DeadthItem->gameObject()->SetActive(shown);
}

}  // namespace naval
