/*
 * Tints a building model's material with one of two colours, finding the renderer on first use.
 */
#include "ui/lobby/ModelRenderState.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiFields.h"

namespace naval {

// The renderer is looked up until one is found and then kept; on an object without a MeshRenderer
// the call changes nothing.
void ModelRenderState::ChangeState(bool upgrade) {
    if (_render == nullptr) _render = gameObject()->GetComponent<MeshRenderer>();
    if (_render == nullptr) return;
    _render->material()->SetColor(upgrade ? UpgradeMat : NormalMat);
}

void ModelRenderState::RegisterType() {
    ComponentRegistry::Instance().Register<ModelRenderState>("ModelRenderState");
    // Both names stand for colours, not materials. The string and the member pointer are separate,
    // so renaming a member means changing its line here too.
    UiFields::ColorField("ModelRenderState", "NormalMat", &ModelRenderState::NormalMat);
    UiFields::ColorField("ModelRenderState", "UpgradeMat", &ModelRenderState::UpgradeMat);
}

}  // namespace naval
