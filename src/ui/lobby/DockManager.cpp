#include "ui/lobby/DockManager.h"

#include "app/windows/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"

namespace naval {

namespace {
const Vector3 kStandPosition{3.3f, -0.3f, 9.5f};
constexpr float kStandTilt = -15.0f;
constexpr float kStandTurn = 145.0f;
}  // namespace

DockManager::~DockManager() {
    if (msInstance == this) msInstance = nullptr;
}

void DockManager::Awake() {
    if (msInstance == nullptr) msInstance = this;
}

void DockManager::Start() {
    DockBaseConfigs = DockBaseConfigManager::Instance().GetAllItem();
    if (ModelParent == nullptr) {
        // A turntable in front of the harbour camera, right of the detail window's texts: tipped
        // towards the camera so the deck shows, and the ship turned three-quarters on it. Drags
        // then turn the ship about the turntable's axis.
        GameObject* stand = GameObject::Create("DockModelStand");
        if (Camera* cam = Camera::main()) stand->transform()->SetParent(cam->transform(), false);
        stand->transform()->SetLocalPosition(kStandPosition);
        stand->transform()->SetLocalEulerAngles({kStandTilt, 0.0f, 0.0f});
        GameObject* point = GameObject::Create("ModelParent");
        point->transform()->SetParent(stand->transform(), false);
        point->transform()->SetLocalEulerAngles({0.0f, kStandTurn, 0.0f});
        ModelParent = point->transform();
    }
}

void DockManager::ChangeImage(Image* image, const std::string& spriteName, const char* folder) {
    if (image == nullptr) return;
    Sprite* sprite = UIManager::loadSprite(spriteName, folder);
    if (image->sprite() != sprite) image->SetSprite(sprite);
}

}  // namespace naval
