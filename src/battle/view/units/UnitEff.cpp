/*
 * Runs effects tied to a role from a pool by name. The manager's GetEff hands out an inactive
 * effect and lists it as live; init or SetMove then places it and starts it through Begin. Update
 * moves it and watches the combat clock until ShowEnd hides it, parks it and passes it to Remove,
 * which returns it to its pool. Clock values are whole milliseconds, while Duration is in seconds.
 * The static Instance links effects to their manager, and both sides cope with it being null.
 */
#include "battle/view/units/UnitEff.h"

#include <algorithm>
#include <cmath>

#include "battle/common/Global.h"
#include "battle/loop/SceneObjSprite.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/render/Animation.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"

namespace naval {

namespace {

void SetLayerAll(GameObject* go, int layer) {
    go->SetLayer(layer);
    for (std::size_t i = 0; i < go->childCount(); ++i) SetLayerAll(go->child(i), layer);
}

}  // namespace

void PlayEffectObject(GameObject* go, bool restart) {
    std::vector<ParticleSystem*> ps;
    go->GetComponentsInChildren<ParticleSystem>(ps, true);
    for (ParticleSystem* p : ps) {
        if (restart) p->Clear();
        p->Play();
    }
    std::vector<Animation*> am;
    go->GetComponentsInChildren<Animation>(am, true);
    // A player without clips is skipped, because front() on an empty list is undefined.
    for (Animation* a : am)
        if (!a->clips.empty()) a->Play(a->clips.front().name);
}

// ---- UnitEff ------------------------------------------------------------------

void UnitEff::RegisterType() {
    ComponentRegistry::Instance()
        .Register<UnitEff>("UnitEff")
        .Field("Duration", &UnitEff::Duration)
        .Field("speed", &UnitEff::speed);
}

void UnitEff::Begin() {
    gameObject()->SetActive(true);
    if (gameObject()->childCount() > 0) PlayEffectObject(gameObject());
    startTime_ = Global::CombatTime;
    // This is the end time, not a length: with Duration 2 and the clock at 5000 it becomes 7000. A
    // negative Duration leaves it alone, and Update then ignores it.
    if (Duration >= 0.0f) _nowDuration = Global::CombatTime + static_cast<int32_t>(Duration * 1000.0f);
    use = true;
}

void UnitEff::init(Transform* parent, bool noParent, float z, bool setScale, int32_t skillId,
                   std::string roleObjName, Vector3 position, float orientation) {
    SkillId = skillId;
    RoleObjName = std::move(roleObjName);
    Transform* t = transform();
    t->SetParent(parent, true);
    // The offset is set while the effect is under the parent, so z is measured from there even if
    // the effect moves to the root below.
    t->SetLocalPosition(Vector3(0.0f, 0.0f, z));
    t->SetLocalEulerAngles(Vector3());
    if (setScale) t->SetLocalScale(Vector3::one());
    if (noParent) {
        t->SetParent(UnitEffManager::EffectRoot(), true);
        // A position of exactly zero means none was given, and the orientation is then ignored as
        // well.
        if (!(position == Vector3())) {
            t->SetPosition(position);
            t->SetEulerAngles(Vector3(0.0f, orientation, 0.0f));
        }
    }
    // Comes last so that the effect is activated and played at its final place.
    Begin();
}

void UnitEff::SetMove(Transform* from, Transform* target) {
    Transform* t = transform();
    t->SetParent(from, true);
    t->SetLocalPosition(Vector3(0.0f, 0.0f, 1.0f));
    t->SetLocalEulerAngles(Vector3());
    t->SetParent(UnitEffManager::EffectRoot(), true);
    Begin();
    // The flight flags are set after the start; ShowEnd clears them, so a pooled effect does not
    // come back still flying.
    _move = true;
    _targetTra = target;
}

void UnitEff::ResetTime() {
    if (Duration < 0.0f) return;
    // Lowers the start if the clock has been set back, or the next Update would take the effect as
    // started in the future and end it.
    startTime_ = std::min(startTime_, Global::CombatTime);
    _nowDuration = Global::CombatTime + static_cast<int32_t>(Duration * 1000.0f);
}

void UnitEff::Update() {
    if (!use) return;
    if (_move && _targetTra != nullptr) {
        Transform* t = transform();
        const Vector3 to = _targetTra->position();
        // Covers a share of the remaining way, so the flight slows as it nears. At speed 2.5 a
        // frame of 0.1 s gives 0.25: from 4 units away it moves 1. The cap of 1 stops a long frame
        // from overshooting.
        const float k = std::min(1.0f, Time::deltaTime() * speed);
        t->SetPosition(t->position() + (to - t->position()) * k);
        const Vector3 d = to - t->position();
        // Turns about the vertical axis only; a target straight ahead on x gives 90 degrees. With
        // no horizontal distance left the old heading stays.
        if (d.x != 0.0f || d.z != 0.0f)
            t->SetEulerAngles(Vector3(0.0f, std::atan2(d.x, d.z) * 57.29578f, 0.0f));
        if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= 0.5f) {
            _move = false;
            _targetTra = nullptr;
            ShowEnd();
            return;
        }
    }
    // The clock set back before the start (the game-over reset, or no battle) ends it too.
    if (Duration >= 0.0f && (_nowDuration <= Global::CombatTime || Global::CombatTime < startTime_))
        ShowEnd();
}

void UnitEff::ShowEnd() {
    if (!use) return;
    // Cleared first, so a second call does nothing and the effect is not returned twice.
    use = false;
    _move = false;
    _targetTra = nullptr;
    GameObject* go = gameObject();
    if (go->childCount() > 0) {
        std::vector<ParticleSystem*> ps;
        go->GetComponentsInChildren<ParticleSystem>(ps, true);
        for (ParticleSystem* p : ps) p->Stop();
    }
    go->SetActive(false);
    transform()->SetParent(UnitEffManager::EffectRoot(), true);
    if (go->childCount() > 0) SetLayerAll(go, 0);
    transform()->SetPosition(UnitEffManager::kParking);
    // Last step: from here the pool may hand the effect out again, so it must already be reset.
    if (UnitEffManager::Instance != nullptr) UnitEffManager::Instance->Remove(this);
}

void UnitEff::OnDestroy() {
    if (UnitEffManager::Instance != nullptr) UnitEffManager::Instance->Forget(this);
}

// ---- UnitEffManager -------------------------------------------------------------

Transform* UnitEffManager::EffectRoot() {
    // The battle's root outlives its scene as a stale pointer: trust it only while the battle runs.
    if (SceneObjSprite::Instance() != nullptr && SceneObjSprite::EffectParentTF != nullptr)
        return SceneObjSprite::EffectParentTF;
    // Null when there is neither a running battle nor a manager.
    return Instance != nullptr ? Instance->transform() : nullptr;
}

void UnitEffManager::Awake() {
    // The first manager keeps the role; a second one does not replace it.
    if (Instance == nullptr) Instance = this;
    // The light of ships on the stealth layer, which no other light sees: from above like the
    // scene's key light, so a ship keeps its shading as it fades.
    GameObject* go = GameObject::Create(kInvisibleLight);
    go->transform()->SetEulerAngles({60.0f, -50.0f, 0.0f});
    auto* light = go->AddComponent<Light>();
    light->type = Light::Type::Directional;
    light->cullingMask = 1 << kStealthLayer;
    light->intensity = 0.65f;
}

void UnitEffManager::OnDestroy() {
    // The lists are emptied before Instance is cleared, so no pointers to effects remain here.
    effs_.clear();
    AllEffDic.clear();
    if (Instance == this) Instance = nullptr;
}

UnitEff* UnitEffManager::GetEff(std::string_view name) {
    if (name.empty()) return nullptr;
    // Indexing creates the pool on first request, and Remove relies on finding it there.
    std::vector<UnitEff*>& pool = AllEffDic[std::string(name)];
    UnitEff* eff = nullptr;
    if (!pool.empty()) {
        eff = pool.back();
        pool.pop_back();
    } else {
        const GameObject* templ = CommonFunc::LoadResources("Effects/" + std::string(name));
        if (templ == nullptr) {
            // insert reports true just for a new name, which limits the warning to one per name.
            if (missing_.insert(std::string(name)).second)
                Debug::LogWarning("UnitEffManager: no effect template \"Effects/" + std::string(name) + "\"");
            return nullptr;
        }
        GameObject* go = Template::Instantiate(templ, EffectRoot());
        if (go == nullptr) return nullptr;
        go->SetLayer(0);
        eff = go->GetComponent<UnitEff>();
        if (eff == nullptr) eff = go->AddComponent<UnitEff>();
    }
    // Remove finds the pool by this name, so it has to match the key used above.
    eff->Name = std::string(name);
    eff->gameObject()->SetActive(false);
    effs_.push_back(eff);
    return eff;
}

void UnitEffManager::StopEff(std::string_view roleObjName, int32_t skillId) {
    // Ending removes from the live list: gather first.
    std::vector<UnitEff*> stop;
    for (UnitEff* e : effs_)
        if (e->RoleObjName == roleObjName && (skillId == 0 || e->SkillId == skillId)) stop.push_back(e);
    for (UnitEff* e : stop) e->ShowEnd();
}

void UnitEffManager::Remove(UnitEff* eff) {
    if (eff == nullptr) return;
    effs_.erase(std::remove(effs_.begin(), effs_.end(), eff), effs_.end());
    auto pool = AllEffDic.find(eff->Name);
    // An effect already waiting is not added again; otherwise two later requests could receive the
    // same object.
    if (pool != AllEffDic.end() &&
        std::find(pool->second.begin(), pool->second.end(), eff) == pool->second.end())
        pool->second.push_back(eff);
}

void UnitEffManager::Forget(UnitEff* eff) {
    effs_.erase(std::remove(effs_.begin(), effs_.end(), eff), effs_.end());
    // Searches all pools rather than the one under its Name, so no list keeps a pointer to a
    // destroyed effect.
    for (auto& [name, pool] : AllEffDic) pool.erase(std::remove(pool.begin(), pool.end(), eff), pool.end());
}

std::size_t UnitEffManager::PoolSize(std::string_view name) const {
    auto it = AllEffDic.find(name);
    return it != AllEffDic.end() ? it->second.size() : 0;
}

}  // namespace naval
