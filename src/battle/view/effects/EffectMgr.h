#pragma once

// The table effects ("Effect" rows): made attached to a transform or at a
// world pose from a pool per effect id, so a parked copy is reused before a
// new one is made. Timed effects end on the combat clock, checked once per
// logic frame; looping ones (a time below 1) run until their caller removes
// them. View state only: nothing simulated reads it, and it is not part of
// the battle's state. One manager for the process; each battle's scene
// build releases the last battle's effects.

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

#include "battle/objects/monsters/BattleEffects.h"
#include "battle/view/effects/EffectBaseData.h"
#include "foundation/TObjectPool.h"
#include "platform/engine/Component.h"

namespace naval {

class Transform;

// Tells the manager when an effect's object is destroyed.
class EffectDetection final : public Component {
  protected:
    void OnDestroy() override;
};

class EffectPool {
  public:
    // The record of a running copy of effect `id`, placed and activated; null when none can be
    // had (a scale factor of 0 or below, no row, no template, a refused type).
    EffectBaseData* GetEffectObj(Transform* parent, int32_t id, Vector3 scale);
    EffectBaseData* GetEffectObj(Vector3 position, Quaternion rotation, int32_t id, Vector3 scale);
    // Back to its pool: stopped, under the effect root at (500, 0, 0), inactive.
    void InAdvanceEffectObj(EffectBaseData* data);
    // Out of its pool for good: its copy is destroyed.
    void DeleOneEffect(EffectBaseData* data);
    void Release();

    // The record whose copy that object is, or null.
    EffectBaseData* Find(const GameObject* obj) const;
    // A copy destroyed elsewhere (with its scene): the record forgets it.
    void ObjectGone(const GameObject* obj);
    size_t ParkedCount(int32_t id) const;
    size_t RecordCount(int32_t id) const;

  private:
    struct IdPool {
        std::unique_ptr<TObjectPool<EffectBaseData*>> pool;
        std::vector<std::unique_ptr<EffectBaseData>> records;
    };
    EffectBaseData* Take(int32_t id, Vector3 scale);
    EffectBaseData* CreatEffectObj(int32_t id);
    void EffectObjRelease(int32_t id, EffectBaseData* data);
    void Finish(EffectBaseData* data, Vector3 scale);

    std::map<int32_t, IdPool> m_EffectPool;
};

class EffectMgr final : public IBattleEffects {
  public:
    static EffectMgr& GetInstance();

    GameObject* CreatEffect(Transform* parent, int32_t id, float x, float y, float z) override;
    GameObject* CreatEffect(Vector3 position, Quaternion rotation, int32_t id, float x, float y,
                            float z) override;
    // Ends a looping effect early; anything else is left alone.
    void RemoveEffect(GameObject* obj);
    // A looping effect's object is being destroyed.
    void DeleOneEffect(GameObject* obj);
    void Logic() override;
    void Release() override;
    // Reads the templates of the effect table's rows.
    void Prepare() override;

    // EffectDetection: an effect's object is going.
    void ObjectDestroyed(GameObject* obj);
    // A record taken from its pool starts: looping under its object's id, or timed from now.
    void AddEffectRecord(EffectBaseData* data);

    const std::list<EffectBaseData*>& TimedEffects() const { return m_EffectList; }
    const std::map<uint64_t, EffectBaseData*>& LoopEffects() const { return m_LoopEffectList; }
    EffectPool& Pool() { return m_EffectPool; }

  private:
    std::list<EffectBaseData*> m_EffectList;
    // By the object's instance id: hash codes may collide, ids do not.
    std::map<uint64_t, EffectBaseData*> m_LoopEffectList;
    EffectPool m_EffectPool;
};

}  // namespace naval
