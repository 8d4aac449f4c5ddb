/*
 * Hands out effect copies and takes them back for reuse. A request goes from EffectMgr to
 * EffectPool, which takes a parked record or makes one, enters it through AddEffectRecord in the
 * timed list or the looping map, then places, scales and activates the copy. Logic and
 * RemoveEffect park it again. The pool's records vector owns the records, while the list, the map
 * and the TObjectPool hold plain pointers, so a record must leave the list or map before it is
 * freed. EffectDetection reports copies destroyed from outside.
 */
#include "battle/view/effects/EffectMgr.h"

#include <algorithm>

#include "battle/loop/SceneObjSprite.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/EffectTableItem.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"

namespace naval {

namespace {

// Where parked effects wait.
const Vector3 kParking{500.0f, 0.0f, 0.0f};

// The battle scene's effect root while a battle scene runs.
Transform* EffectRoot() {
    return SceneObjSprite::Instance() != nullptr ? SceneObjSprite::EffectParentTF : nullptr;
}

// A NaN factor is refused too, since comparing it with 0 gives false.
bool ValidScale(Vector3 s) {
    return s.x > 0.0f && s.y > 0.0f && s.z > 0.0f;
}

}  // namespace

void EffectDetection::OnDestroy() {
    EffectMgr::GetInstance().ObjectDestroyed(gameObject());
}

// ---- EffectPool ---------------------------------------------------------------------

EffectBaseData* EffectPool::CreatEffectObj(int32_t id) {
    const EffectTableItem* row = id >= 0 ? EffectTableMgr::Instance().GetItem(id) : nullptr;
    if (row == nullptr) return nullptr;
    GameObject* templ = CommonFunc::LoadResources(row->Effect_Path);
    if (templ == nullptr) {
        Debug::LogError("不存在的特效路径：" + row->Effect_Path);
        return nullptr;
    }
    GameObject* copy = Template::Instantiate(templ, EffectRoot());
    std::unique_ptr<EffectBaseData> data =
        EffectDateFactory::CreatEffectDate(row->Effect_Type, id, copy, row->Effect_Time, row->Scale());
    if (!data) {
        // A refused kind: its copy is not kept.
        Object::Destroy(copy);
        return nullptr;
    }
    EffectBaseData* out = data.get();
    // The heap record keeps its address when the vector grows, so the plain pointers to it stay
    // valid.
    m_EffectPool[id].records.push_back(std::move(data));
    return out;
}

// Release clears pObj before the object goes, so the destruction report finds no record for it.
// The erase then frees data, and the caller must not use it afterwards.
void EffectPool::EffectObjRelease(int32_t id, EffectBaseData* data) {
    if (data == nullptr) return;
    data->Release();
    const auto it = m_EffectPool.find(id);
    if (it == m_EffectPool.end()) return;
    std::erase_if(it->second.records,
                  [&](const std::unique_ptr<EffectBaseData>& r) { return r.get() == data; });
}

EffectBaseData* EffectPool::Take(int32_t id, Vector3 scale) {
    if (!ValidScale(scale)) return nullptr;
    // Creates the slot if it is absent. The reference stays good while CreatEffectObj indexes the
    // same map, as std::map does not move its elements.
    IdPool& slot = m_EffectPool[id];
    if (!slot.pool) {
        slot.pool = std::make_unique<TObjectPool<EffectBaseData*>>(
            0, [this, id](const std::vector<std::any>&) { return CreatEffectObj(id); },
            [this, id](EffectBaseData* data) { EffectObjRelease(id, data); });
    }
    if (slot.pool->Parked().empty()) {
        // Made outside the pool first: a failed make must not leave an empty entry in use.
        EffectBaseData* made = CreatEffectObj(id);
        if (made == nullptr) return nullptr;
        // Handed to the pool as parked, then taken like any other.
        slot.pool->InActiveScenode(made);
    }
    EffectBaseData* data = slot.pool->OnActiveScenode();
    if (data == nullptr || data->pObj == nullptr) return nullptr;
    return data;
}

// Runs last, so the copy becomes active in its final place. The scale is set afresh from the
// record, not multiplied onto the old one: base (2, 3, 4) with a request of (2, 1, 0.5) gives (4,
// 3, 2), and a reused copy does not build up scale.
void EffectPool::Finish(EffectBaseData* data, Vector3 scale) {
    GameObject* obj = data->pObj;
    obj->transform()->SetLocalScale(
        Vector3{data->Scale.x * scale.x, data->Scale.y * scale.y, data->Scale.z * scale.z});
    obj->SetActive(true);
    data->Play();
    // A reused copy already carries the detector, and a second one would report the same
    // destruction twice.
    if (obj->GetComponent<EffectDetection>() == nullptr) obj->AddComponent<EffectDetection>();
}

EffectBaseData* EffectPool::GetEffectObj(Transform* parent, int32_t id, Vector3 scale) {
    EffectBaseData* data = Take(id, scale);
    if (data == nullptr) return nullptr;
    EffectMgr::GetInstance().AddEffectRecord(data);
    Transform* t = data->pObj->transform();
    // A reused copy still has its parking pose, so the local pose is reset after the parent is
    // set.
    t->SetParent(parent, false);
    t->SetLocalPosition(Vector3{0.0f, 0.0f, 0.0f});
    t->SetLocalRotation(Quaternion::identity());
    Finish(data, scale);
    return data;
}

EffectBaseData* EffectPool::GetEffectObj(Vector3 position, Quaternion rotation, int32_t id, Vector3 scale) {
    EffectBaseData* data = Take(id, scale);
    if (data == nullptr) return nullptr;
    EffectMgr::GetInstance().AddEffectRecord(data);
    Transform* t = data->pObj->transform();
    t->SetParent(EffectRoot(), false);
    t->SetPosition(position);
    t->SetRotation(rotation);
    Finish(data, scale);
    return data;
}

// Callers take the record out of the timed list or looping map first, so a parked record is in
// neither. Moving the copy under the effect root also keeps it from being destroyed with its
// former parent.
void EffectPool::InAdvanceEffectObj(EffectBaseData* data) {
    const auto it = m_EffectPool.find(data->nEffectId);
    if (it == m_EffectPool.end() || !it->second.pool) return;
    data->Stop();
    if (!it->second.pool->InActiveScenode(data)) return;
    if (GameObject* obj = data->pObj) {
        obj->transform()->SetParent(EffectRoot(), false);
        obj->transform()->SetPosition(kParking);
        obj->transform()->SetRotation(Quaternion::identity());
        obj->SetActive(false);
    }
}

void EffectPool::DeleOneEffect(EffectBaseData* data) {
    const auto it = m_EffectPool.find(data->nEffectId);
    if (it != m_EffectPool.end() && it->second.pool) it->second.pool->DeleOneScenode(data);
}

void EffectPool::Release() {
    // Taken out first: releasing a copy reports its destruction back here.
    std::map<int32_t, IdPool> pools = std::exchange(m_EffectPool, {});
    for (auto& [id, slot] : pools) {
        for (const auto& record : slot.records) record->Release();
        // The pool goes before the records its pointers refer to; left to the destructor, the
        // records would go first, as members are destroyed in reverse order.
        slot.pool.reset();
    }
}

// Searches the records of all ids, parked and running; a record with a null pObj cannot match.
EffectBaseData* EffectPool::Find(const GameObject* obj) const {
    if (obj == nullptr) return nullptr;
    for (const auto& [id, slot] : m_EffectPool)
        for (const auto& record : slot.records)
            if (record->pObj == obj) return record.get();
    return nullptr;
}

void EffectPool::ObjectGone(const GameObject* obj) {
    EffectBaseData* data = Find(obj);
    if (data == nullptr) return;
    // Already going: the record must not destroy it again.
    data->pObj = nullptr;
    DeleOneEffect(data);
}

size_t EffectPool::ParkedCount(int32_t id) const {
    const auto it = m_EffectPool.find(id);
    return it == m_EffectPool.end() || !it->second.pool ? 0 : it->second.pool->Parked().size();
}

size_t EffectPool::RecordCount(int32_t id) const {
    const auto it = m_EffectPool.find(id);
    return it == m_EffectPool.end() ? 0 : it->second.records.size();
}

// ---- EffectMgr ----------------------------------------------------------------------

EffectMgr& EffectMgr::GetInstance() {
    static EffectMgr instance;
    return instance;
}

GameObject* EffectMgr::CreatEffect(Transform* parent, int32_t id, float x, float y, float z) {
    if (id < 0 || parent == nullptr) return nullptr;
    EffectBaseData* data = m_EffectPool.GetEffectObj(parent, id, Vector3{x, y, z});
    return data != nullptr ? data->pObj : nullptr;
}

GameObject* EffectMgr::CreatEffect(Vector3 position, Quaternion rotation, int32_t id, float x, float y,
                                   float z) {
    if (id < 0) return nullptr;
    EffectBaseData* data = m_EffectPool.GetEffectObj(position, rotation, id, Vector3{x, y, z});
    return data != nullptr ? data->pObj : nullptr;
}

// Needs a live pObj, which Take has checked. With a time of 500 at clock 100 the record ends at
// 600; a time of 0 or -5 puts it in the looping map instead.
void EffectMgr::AddEffectRecord(EffectBaseData* data) {
    const EffectTableItem* row = EffectTableMgr::Instance().GetItem(data->nEffectId);
    const int32_t time = row != nullptr ? row->Effect_Time : 0;
    if (time < 1) {
        m_LoopEffectList[data->pObj->GetInstanceID()] = data;
        data->Play();
        return;
    }
    data->nEndTime = CommonFunc::GetNowTime() + time;
    m_EffectList.push_back(data);
}

// Works by the looping map alone, so a timed effect or one already parked is not found and keeps
// its state.
void EffectMgr::RemoveEffect(GameObject* obj) {
    if (obj == nullptr) return;
    const auto it = m_LoopEffectList.find(obj->GetInstanceID());
    if (it == m_LoopEffectList.end()) return;
    EffectBaseData* data = it->second;
    m_LoopEffectList.erase(it);
    m_EffectPool.InAdvanceEffectObj(data);
}

void EffectMgr::DeleOneEffect(GameObject* obj) {
    if (obj == nullptr) return;
    const auto it = m_LoopEffectList.find(obj->GetInstanceID());
    if (it == m_LoopEffectList.end()) return;
    EffectBaseData* data = it->second;
    m_LoopEffectList.erase(it);
    data->Stop();
    m_EffectPool.DeleOneEffect(data);
}

void EffectMgr::ObjectDestroyed(GameObject* obj) {
    if (obj == nullptr) return;
    if (m_LoopEffectList.contains(obj->GetInstanceID())) {
        EffectBaseData* data = m_LoopEffectList[obj->GetInstanceID()];
        m_LoopEffectList.erase(obj->GetInstanceID());
        data->pObj = nullptr;
        data->Stop();
        m_EffectPool.DeleOneEffect(data);
        return;
    }
    // A timed or parked copy that goes with its scene: its record goes too.
    if (EffectBaseData* data = m_EffectPool.Find(obj)) {
        // Out of the list first: ObjectGone frees the record, and Logic would otherwise read it
        // later.
        m_EffectList.remove(data);
        m_EffectPool.ObjectGone(obj);
    }
}

void EffectMgr::Logic() {
    const int32_t now = CommonFunc::GetNowTime();
    for (auto it = m_EffectList.begin(); it != m_EffectList.end();) {
        EffectBaseData* data = *it;
        // An effect whose end equals now ends in this pass. It is erased before parking, and erase
        // gives the next position to go on from.
        if (data->nEndTime <= now) {
            it = m_EffectList.erase(it);
            if (data->pObj != nullptr) m_EffectPool.InAdvanceEffectObj(data);
        } else {
            ++it;
        }
    }
}

void EffectMgr::Prepare() {
    // A missing one is reported where it is first made, as before.
    for (const EffectTableItem& row : EffectTableMgr::Instance().TableData())
        (void)CommonFunc::LoadResources(row.Effect_Path);
}

void EffectMgr::Release() {
    // Both are emptied before the pool frees the records they point to.
    m_EffectList.clear();
    m_LoopEffectList.clear();
    m_EffectPool.Release();
}

}  // namespace naval
