/*
 * Loads the template asset on the first request and clones it on each one; a failed load leaves
 * prototype null, so the next request tries again.
 */
#include "app/windows/ResourceInstanceProvider.h"

#include "foundation/assets/AssetBundleUpdate.h"
#include "platform/engine/Template.h"

namespace naval {

GameObject* ResourceInstanceProviderBase::MakeObject() {
    if (prototype == nullptr) {
        auto* asset = AssetBundleUpdate::GetAsset<GameObject>(resourceName);
        if (asset == nullptr) return nullptr;
        // Set on the shared asset before cloning, so copies start at scale one.
        asset->transform()->SetLocalScale(Vector3::one());
        prototype = asset;
    }
    GameObject* go = Template::Instantiate(prototype);
    if (go == nullptr) return nullptr;
    go->SetLayer(layer);
    go->SetName(resourceName + "_" + std::to_string(id++));
    return go;
}

}  // namespace naval
