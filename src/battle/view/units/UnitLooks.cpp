/*
 * Applies looks to unit models at the moment of the call: camp colours written to a renderer's
 * material, child objects switched on or off, and layers pushed down an object tree. Missing
 * renderers, materials and objects are skipped, so a partly filled model is accepted.
 */
#include "battle/view/units/UnitLooks.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace naval {

// Registered under the base class's name, CampRenderSet. HasNeutral is the one field exposed; the
// colours keep their defaults unless code sets them.
void CampRenderSetLook::RegisterType() {
    ComponentRegistry::Instance()
        .Register<CampRenderSetLook>("CampRenderSet")
        .Field("HasNeutral", &CampRenderSetLook::HasNeutral);
}

void CampRenderSetLook::ChangeMesh(WarRoleOwn own) {
    MeshRenderer* renderer =
        MeshRenderer_ != nullptr ? MeshRenderer_ : gameObject()->GetComponent<MeshRenderer>();
    const Color* look = nullptr;
    switch (own) {
        case WarRoleOwn::RedTeam:
            look = &RedMaterial;
            break;
        case WarRoleOwn::BlueTeam:
            look = &BlueMaterial;
            break;
        case WarRoleOwn::Neutral:
            look = HasNeutral ? &NeutralMaterial : &RedMaterial;
            break;
        default:
            return;
    }
    // An unknown camp has returned before this call, so the base is not told of it. A known camp
    // reaches the base even when there is no renderer to colour.
    CampRenderSet::ChangeMesh(own);
    if (renderer != nullptr && renderer->material() != nullptr) renderer->material()->SetColor(*look);
}

void NPCChangeCamp::ChangeMesh(int camp) {
    MeshRenderer* renderer =
        MeshRenderer_ != nullptr ? MeshRenderer_ : gameObject()->GetComponent<MeshRenderer>();
    if (renderer == nullptr || renderer->material() == nullptr) return;
    if (camp == 1) renderer->material()->SetColor(BlueMaterial);
    if (camp == 0) renderer->material()->SetColor(RedMaterial);
}

void BulletParticleManager::SetBulletObjects(bool active) {
    for (GameObject* go : BulletObjects)
        if (go != nullptr) go->SetActive(active);
}

// The flag is the active state itself: false hides both lists, true shows them.
void BulletParticleManager::HideAll(bool active) {
    SetBulletObjects(active);
    for (GameObject* go : OtherObjects)
        if (go != nullptr) go->SetActive(active);
}

void ShipEff::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ShipEff>("ShipEff")
        .Field("Name", &ShipEff::Name)
        .Field("Obj", &ShipEff::Obj);
}

void ShipEff::VisibleState(bool show) {
    if (Obj == nullptr || Obj->activeInHierarchy() == show) return;
    Obj->SetActive(show);
}

void ShipEff::SetLayer(int layer) {
    if (gameObject()->layer() == layer) return;
    SetLayerRecursively(gameObject(), layer);
}

// Visits the object first, then each child's subtree; null ends the call.
void SetLayerRecursively(GameObject* go, int layer) {
    if (go == nullptr) return;
    go->SetLayer(layer);
    for (std::size_t i = 0; i < go->childCount(); ++i) SetLayerRecursively(go->child(i), layer);
}

}  // namespace naval
