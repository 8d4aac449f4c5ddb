#pragma once

// One pooled table effect: the copy of its template and when a timed run of it
// ends. The record owns its copy. Table effects play by their own activation,
// so the plain kind (EffectDate_Ordinary) leaves Play and Stop to the object.

#include <cstdint>
#include <memory>

#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;

class EffectBaseData {
  public:
    virtual ~EffectBaseData() = default;

    // The record drives the object's particle systems and animators itself; no kind of record
    // does so yet, so both only mark the request.
    virtual void Play() {}
    virtual void Stop() {}
    // Deactivates and destroys the copy, when it still exists.
    virtual void Release();

    int32_t nEffectId = -1;
    GameObject* pObj = nullptr;
    int32_t nEndTime = 0;
    bool bPlay = false;
    Vector3 Scale{1.0f, 1.0f, 1.0f};
};

class EffectDate_Ordinary final : public EffectBaseData {};

// "Effect" rows of type 1 (EffectType_Ordinary) are the only kind.
enum class EffectDataType : int32_t { EffectType_Ordinary = 1 };

class EffectDateFactory {
  public:
    // The record of an effect copy, or null for a type that is no kind of record.
    static std::unique_ptr<EffectBaseData> CreatEffectDate(int32_t type, int32_t id, GameObject* obj,
                                                           int32_t lifetime, Vector3 scale);
};

}  // namespace naval
