#pragma once

// Looks placed on unit models: camp colours and the ship's own effect
// children (the wake). The unit drives them; they never feed the simulation.

#include <string>
#include <vector>

#include "battle/actions/units/UnitViewSeams.h"
#include "platform/ui/Color.h"

namespace naval {

class GameObject;
class MeshRenderer;

// Colours a renderer by camp: red 0, blue 1, neutral 2 (red when the
// template gives no neutral look); other camps leave it alone.
class CampRenderSetLook final : public CampRenderSet {
  public:
    MeshRenderer* MeshRenderer_ = nullptr;  // its own object's when empty
    Color RedMaterial{0.78f, 0.18f, 0.16f, 1.0f};
    Color BlueMaterial{0.16f, 0.36f, 0.82f, 1.0f};
    Color NeutralMaterial{0.62f, 0.6f, 0.52f, 1.0f};
    bool HasNeutral = false;

    void ChangeMesh(WarRoleOwn own) override;
    static void RegisterType();
};

// One of a ship's own effect children, shown and hidden by name.
class ShipEff final : public Component {
  public:
    std::string Name;
    GameObject* Obj = nullptr;

    // Activates or deactivates Obj when that changes its state in the hierarchy.
    void VisibleState(bool show);
    // Sets the layer of its object and everything below, unless already on it.
    void SetLayer(int layer);
    static void RegisterType();
};

// The older camp look of a monster model: blue 1, red 0, others unchanged.
class NPCChangeCamp final : public Component {
  public:
    MeshRenderer* MeshRenderer_ = nullptr;  // its own object's when empty
    Color RedMaterial{0.78f, 0.18f, 0.16f, 1.0f};
    Color BlueMaterial{0.16f, 0.36f, 0.82f, 1.0f};

    void ChangeMesh(int camp);
};

// A projectile's parts: the bullet itself and the rest (the laser's set-up reads the rest).
class BulletParticleManager final : public Component {
  public:
    std::vector<GameObject*> BulletObjects;
    std::vector<GameObject*> OtherObjects;

    void SetBulletObjects(bool active);
    void HideAll(bool active);
};

// An interface filter: its object takes pointer hits only while focused.
class CloseHurtEvent final : public Component {
  public:
    bool IsFocus = false;
    bool IsRaycastLocationValid() const { return IsFocus; }
};

// Sets a layer on an object and everything below it.
void SetLayerRecursively(GameObject* go, int layer);

}  // namespace naval
