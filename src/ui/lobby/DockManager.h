#pragma once

#include <vector>

#include "foundation/tables/DockBaseConfig.h"
#include "platform/engine/Component.h"

namespace naval {

class DockInfoMediator;
class DockMediator;
class GameObject;
class Image;
class Transform;

// The dock's records in the harbour scene: its ship rows and where the ship
// model stands (a point in front of the harbour camera).
class DockManager final : public Component {
  public:
    static DockManager* Instance() { return msInstance; }
    ~DockManager() override;

    DockMediator* DockMediatorFunc = nullptr;
    DockInfoMediator* DockInfoMediatorFunc = nullptr;
    std::vector<DockBaseConfig> DockBaseConfigs;
    Transform* ModelParent = nullptr;
    // A dark wall behind the turntable: while a ship is shown, the islands do not show around it.
    GameObject* Backdrop = nullptr;
    void ShowBackdrop(bool show);

    static constexpr const char* kSpriteFolder = "Dock";
    // Assigns the sprite only when it differs from the image's.
    static void ChangeImage(Image* image, const std::string& spriteName, const char* folder = kSpriteFolder);

  protected:
    void Awake() override;
    void Start() override;

  private:
    static inline DockManager* msInstance = nullptr;
};

}  // namespace naval
