/*
 * Answers whether two layers may collide by negating the pair's ignore flag in the global config;
 * with no config loaded, or a null object, the answer is yes.
 */
#include "battle/space/LayerCollisionMatrix.h"

#include "battle/space/VantrelManager.h"
#include "platform/engine/GameObject.h"

namespace naval {

bool LayerCollisionMatrix::CollisionEnabled(int layerA, int layerB) {
    const VantrelConfig* config = VantrelManager::VantrelGlobalConfig();
    if (config == nullptr) return true;
    return !config->GetIgnoreLayerCollision(layerA, layerB);
}

bool LayerCollisionMatrix::CollisionEnabled(const GameObject* a, const GameObject* b) {
    if (a == nullptr || b == nullptr) return true;
    return CollisionEnabled(a->layer(), b->layer());
}

}  // namespace naval
