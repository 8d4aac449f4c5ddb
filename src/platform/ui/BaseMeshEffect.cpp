/*
 * Asks the graphic on the same object to rebuild its mesh when an effect is switched on or off;
 * without a graphic nothing happens.
 */
#include "platform/ui/BaseMeshEffect.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"

namespace naval {

Graphic* BaseMeshEffect::graphic() const {
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

void BaseMeshEffect::OnEnable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

void BaseMeshEffect::OnDisable() {
    if (Graphic* g = graphic()) g->SetVerticesDirty();
}

}  // namespace naval
