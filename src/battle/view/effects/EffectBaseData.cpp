/*
 * Makes the record for an effect copy and destroys that copy when the record is released.
 */
#include "battle/view/effects/EffectBaseData.h"

#include <utility>

#include "platform/engine/GameObject.h"

namespace naval {

void EffectBaseData::Release() {
    // Forgotten first: the destruction is reported back to the manager.
    GameObject* obj = std::exchange(pObj, nullptr);
    // A second call, or one after the copy was forgotten, ends here.
    if (obj == nullptr) return;
    obj->SetActive(false);
    Object::Destroy(obj);
}

std::unique_ptr<EffectBaseData> EffectDateFactory::CreatEffectDate(int32_t type, int32_t id, GameObject* obj,
                                                                   int32_t, Vector3 scale) {
    // A refused type leaves obj untouched, so the caller must destroy it.
    if (type != static_cast<int32_t>(EffectDataType::EffectType_Ordinary)) return nullptr;
    auto data = std::make_unique<EffectDate_Ordinary>();
    data->nEffectId = id;
    data->pObj = obj;
    data->bPlay = false;
    data->Scale = scale;
    return data;
}

}  // namespace naval
