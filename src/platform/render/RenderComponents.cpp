/*
 * Gathers the registration of the render component types in one place; the overload with a flag
 * also settles how much of a model is loaded.
 */
#include "platform/render/RenderComponents.h"

#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/DestroyAfter.h"
#include "platform/render/GltfModel.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Physics.h"

namespace naval {

void RenderComponents::RegisterAll(bool drawn) {
    RegisterAll();
    // Follows the plain registration, which registers models without naming their parts, so this
    // choice is the last one made.
    GltfModel::Register(drawn ? GltfModel::Parts::Whole : GltfModel::Parts::Nodes);
}

void RenderComponents::RegisterAll() {
    Animation::RegisterType();
    Camera::RegisterType();
    DestroyAfter::RegisterType();
    GltfModel::Register();
    Light::RegisterType();
    MeshRenderer::RegisterType();
    ParticleSystem::RegisterType();
    BoxCollider::RegisterType();
}

}  // namespace naval
