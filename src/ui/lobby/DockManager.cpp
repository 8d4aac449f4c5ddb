#include "ui/lobby/DockManager.h"

#include "app/windows/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

namespace naval {

namespace {
const Vector3 kStandPosition{3.3f, -0.3f, 9.5f};
constexpr float kStandTilt = -15.0f;
constexpr float kStandTurn = 145.0f;
const Vector3 kBackdropPosition{0.0f, 0.0f, 14.0f};
const Vector3 kBackdropSize{40.0f, 24.0f, 0.2f};
const Color kBackdropColor{0.07f, 0.12f, 0.2f, 1.0f};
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
        // Behind the ship and nearer than the islands, wide enough to fill the view.
        Backdrop = GameObject::Create("DockBackdrop");
        if (Camera* cam = Camera::main()) Backdrop->transform()->SetParent(cam->transform(), false);
        Backdrop->transform()->SetLocalPosition(kBackdropPosition);
        Backdrop->transform()->SetLocalScale(kBackdropSize);
        auto* wall = Backdrop->AddComponent<MeshRenderer>();
        wall->mesh = Mesh::Primitive("Cube");
        wall->material()->SetColor(kBackdropColor);
        Backdrop->SetActive(false);
    }
}

void DockManager::ShowBackdrop(bool show) {
    if (Backdrop != nullptr) Backdrop->SetActive(show);
}

void DockManager::ChangeImage(Image* image, const std::string& spriteName, const char* folder) {
    if (image == nullptr) return;
    Sprite* sprite = UIManager::loadSprite(spriteName, folder);
    if (image->sprite() != sprite) image->SetSprite(sprite);
}

}  // namespace naval
