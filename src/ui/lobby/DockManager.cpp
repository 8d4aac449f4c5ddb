#include "ui/lobby/DockManager.h"

#include "app/windows/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace naval {

DockManager::~DockManager() {
    if (msInstance == this) msInstance = nullptr;
}

void DockManager::Awake() {
    if (msInstance == nullptr) msInstance = this;
}

void DockManager::Start() {
    DockBaseConfigs = DockBaseConfigManager::Instance().GetAllItem();
    if (ModelParent == nullptr) {
        // In front of the harbour camera, right of the detail window's texts.
        GameObject* point = GameObject::Create("ModelParent");
        if (Camera* cam = Camera::main()) point->transform()->SetParent(cam->transform(), false);
        point->transform()->SetLocalPosition({3.2f, -0.9f, 12.0f});
        point->transform()->SetLocalEulerAngles({-20.0f, 200.0f, 0.0f});
        ModelParent = point->transform();
    }
}

void DockManager::ChangeImage(Image* image, const std::string& spriteName, const char* folder) {
    if (image == nullptr) return;
    Sprite* sprite = UIManager::loadSprite(spriteName, folder);
    if (image->sprite() != sprite) image->SetSprite(sprite);
}

}  // namespace naval
