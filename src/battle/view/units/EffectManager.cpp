/*
 * Runs pooled effects keyed by role and name. EffectManager::Add restarts a listed effect, or
 * lists an inactive one from the pool or a template, which the caller must then start with
 * UnitFX::Init. LateUpdate ends a timed effect on the combat clock and the manager's Stop ends
 * effects on request; both go through UnitFX::Stop, whose call to Remove moves the effect from the
 * role's list to its pool. Destroyed effects drop out of both through Forget.
 */
#include "battle/view/units/EffectManager.h"

#include <algorithm>

#include "battle/common/Global.h"
#include "battle/view/units/UnitEff.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Screen.h"

namespace naval {

namespace {
void SetLayerAll(GameObject* go, int layer) {
    go->SetLayer(layer);
    for (std::size_t i = 0; i < go->childCount(); ++i) SetLayerAll(go->child(i), layer);
}
}  // namespace

// ---- UnitFX -----------------------------------------------------------------------

void UnitFX::RegisterType() {
    ComponentRegistry::Instance()
        .Register<UnitFX>("UnitFX")
        .Field("Duration", &UnitFX::Duration)
        .Field("OffsetZ", &UnitFX::OffsetZ);
}

bool UnitFX::Running() const {
    return gameObject()->activeSelf();
}

void UnitFX::PlaceOnInterface() {
    GameObject* ui = GameObject::Find("UICamera");
    const Camera* main = Camera::main();
    // With no interface camera object, main camera or target, the effect keeps the pose it already
    // has.
    if (ui == nullptr || main == nullptr || _targetTra == nullptr) return;
    const Vector3 screen = main->WorldToScreenPoint(_targetPos, Screen::width(), Screen::height());
    // The interface draws in screen pixels: its world point is the screen point.
    const Vector3 local = _targetTra->InverseTransformPoint(Vector3(screen.x, screen.y, 0.0f));
    transform()->SetLocalScale(Vector3::one());
    transform()->SetLocalPosition(Vector3(local.x, local.y, OffsetZ));
}

void UnitFX::Init(Vector3 position, Transform* target, bool noParent, bool refreshPos) {
    _targetPos = position;
    _targetTra = target;
    _noParent = noParent;
    _refreshPos = refreshPos;
    Transform* t = transform();
    // The pose is set while the target is the parent, so OffsetZ counts from the target. The move
    // under the effect root must come after this; done first, the offset would be measured from
    // the root.
    t->SetParent(target, true);
    t->SetLocalPosition(Vector3(0.0f, 0.0f, OffsetZ));
    t->SetLocalEulerAngles(Vector3());
    t->SetLocalScale(Vector3::one());
    if (_noParent) t->SetParent(UnitEffManager::EffectRoot(), true);
    if (_refreshPos && type == UnitFXType::UI) PlaceOnInterface();
    gameObject()->SetActive(true);
    if (type == UnitFXType::UI && gameObject()->childCount() > 0) SetLayerAll(gameObject(), 12);
    std::vector<ParticleSystem*> ps;
    gameObject()->GetComponentsInChildren<ParticleSystem>(ps, true);
    for (ParticleSystem* p : ps) p->Play();
    std::vector<Animation*> am;
    gameObject()->GetComponentsInChildren<Animation>(am, true);
    // Only the first clip of each animation plays; one without clips is passed over, since front()
    // needs an element.
    for (Animation* a : am)
        if (!a->clips.empty()) a->Play(a->clips.front().name);
    startTime_ = Global::CombatTime;
    // With Duration 500 at combat time 12000 the end is 12500, and the first LateUpdate at or past
    // it stops the effect. A Duration of 0 ends at the next LateUpdate. A negative one leaves the
    // old end in place, which LateUpdate then ignores.
    if (Duration >= 0) _curDuration = Global::CombatTime + Duration;
}

void UnitFX::Reset() {
    Init(_targetPos, _targetTra, false, false);
}

void UnitFX::LateUpdate() {
    // The world point stays as Init stored it, so it is projected again each frame to follow a
    // moving camera.
    if (_refreshPos && type == UnitFXType::UI) PlaceOnInterface();
    // The clock set back (the game-over reset, or no battle) ends it too.
    if (Duration >= 0 && (Global::CombatTime >= _curDuration || Global::CombatTime < startTime_)) Stop();
}

void UnitFX::Stop() {
    std::vector<ParticleSystem*> ps;
    gameObject()->GetComponentsInChildren<ParticleSystem>(ps, true);
    for (ParticleSystem* p : ps) p->Stop();
    gameObject()->SetActive(false);
    // Current() rather than Instance(), so that stopping an effect never creates a manager.
    if (EffectManager* manager = EffectManager::Current()) manager->Remove(this);
}

void UnitFX::OnDestroy() {
    if (EffectManager* manager = EffectManager::Current()) manager->Forget(this);
}

// ---- EffectManager ------------------------------------------------------------------

std::unique_ptr<EffectManager>& EffectManager::Slot() {
    static std::unique_ptr<EffectManager> slot;
    return slot;
}

EffectManager& EffectManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<EffectManager>();
    return *Slot();
}

EffectManager* EffectManager::Current() {
    return Slot().get();
}

void EffectManager::Clear() {
    Slot().reset();
}

UnitFX* EffectManager::Add(int32_t roleIndex, std::string_view name, int32_t skillId) {
    auto role = _roleList.find(roleIndex);
    if (role != _roleList.end()) {
        if (auto it = role->second.find(name); it != role->second.end() && it->second != nullptr) {
            // The restart sets a new end time but keeps the SkillId of the Add that listed the
            // effect.
            it->second->Reset();
            return nullptr;
        }
    }
    if (name.empty()) return nullptr;
    // The lookup creates an empty pool for a new name. Reuse takes the effect returned last.
    std::vector<UnitFX*>& pool = _pools[std::string(name)];
    UnitFX* fx = nullptr;
    if (!pool.empty()) {
        fx = pool.back();
        pool.pop_back();
    } else {
        const GameObject* templ = CommonFunc::LoadResources("Effects/" + std::string(name));
        GameObject* go =
            templ != nullptr ? Template::Instantiate(templ, UnitEffManager::EffectRoot()) : nullptr;
        if (go == nullptr) {
            // The insert succeeds only once per name, so a missing template is logged once per
            // manager, though loading is tried again on each call.
            if (missing_.insert(std::string(name)).second)
                Debug::LogWarning("EffectManager: no effect template \"Effects/" + std::string(name) + "\"");
            return nullptr;
        }
        go->SetLayer(0);
        fx = go->GetComponent<UnitFX>();
        // A template without the component gets one with the defaults: a Scene effect whose
        // Duration of -1 runs until stopped.
        if (fx == nullptr) fx = go->AddComponent<UnitFX>();
    }
    fx->gameObject()->SetActive(false);
    fx->Name = std::string(name);
    fx->RoleIndex = roleIndex;
    fx->SkillId = skillId;
    // Remove finds this entry again by RoleIndex and Name, so neither may change while the effect
    // is listed.
    _roleList[roleIndex][std::string(name)] = fx;
    return fx;
}

void EffectManager::Stop(int32_t roleIndex, int32_t skillId, std::string_view name) {
    // Stopping removes from the maps: gather first.
    std::vector<UnitFX*> stop;
    for (auto& [index, effects] : _roleList) {
        if (roleIndex != -1 && index != roleIndex) continue;
        for (auto& [n, fx] : effects) {
            if (fx == nullptr) continue;
            // Stop(-1, 7, "") gathers skill 7's effects on every role, Stop(3, 0, "") all of role
            // 3's. Once a name is given, skillId is not looked at.
            if (name.empty() ? (skillId == 0 || fx->SkillId == skillId) : n == name) stop.push_back(fx);
        }
    }
    for (UnitFX* fx : stop) fx->Stop();
}

void EffectManager::Remove(UnitFX* fx) {
    if (fx == nullptr) return;
    if (auto role = _roleList.find(fx->RoleIndex); role != _roleList.end()) {
        // The entry goes only if it still points to this effect; another one listed under the same
        // name stays.
        if (auto it = role->second.find(fx->Name); it != role->second.end() && it->second == fx)
            role->second.erase(it);
    }
    std::vector<UnitFX*>& pool = _pools[fx->Name];
    // A second Stop of the same effect must not pool it twice, or Add could hand one object to two
    // roles.
    if (std::find(pool.begin(), pool.end(), fx) == pool.end()) pool.push_back(fx);
}

// Searches every list and pool by pointer alone, so it works whether the effect was running or
// pooled and never reads the object being destroyed.
void EffectManager::Forget(UnitFX* fx) {
    for (auto& [index, effects] : _roleList)
        for (auto it = effects.begin(); it != effects.end();)
            it = it->second == fx ? effects.erase(it) : std::next(it);
    for (auto& [n, pool] : _pools) pool.erase(std::remove(pool.begin(), pool.end(), fx), pool.end());
}

// An effect counts from Add onwards, even before Init has activated it.
UnitFX* EffectManager::Running(int32_t roleIndex, std::string_view name) const {
    auto role = _roleList.find(roleIndex);
    if (role == _roleList.end()) return nullptr;
    auto it = role->second.find(name);
    return it != role->second.end() ? it->second : nullptr;
}

// Uses find, so asking about an unknown name creates no pool.
std::size_t EffectManager::PoolSize(std::string_view name) const {
    auto it = _pools.find(name);
    return it != _pools.end() ? it->second.size() : 0;
}

}  // namespace naval
