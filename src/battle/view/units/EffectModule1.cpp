/*
 * Plays one role's effects and shows or hides its wake. Init caches the ship effects and must run
 * again when the model is replaced, since the cached pointers belong to the old one. PlayEff
 * renews or starts effects under the cached anchor, while RefreshState has to be called
 * repeatedly, as the wake's timeout and the anchor's layer change only there.
 */
#include "battle/view/units/EffectModule1.h"

#include "battle/actions/units/Unit.h"
#include "battle/common/Global.h"
#include "battle/roles/WarRole.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/view/units/UnitEff.h"
#include "battle/view/units/UnitLooks.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

void EffectModule1::Init(const WarRole& role) {
    _effs.clear();
    // A ship change replaces the model, and with it the anchor found under the old one.
    _pos = nullptr;
    anchorSought_ = false;
    if (GameObject* go = role.RoleObject()) go->GetComponentsInChildren<ShipEff>(_effs, true);
}

Transform* EffectModule1::Anchor(WarRole& role) {
    if (!anchorSought_ && role.RoleObject() != nullptr && role.m_RoleObj != nullptr) {
        // Under the model only: an effect hung on the role's object may carry an anchor of its own.
        _pos = CommonFunc::GetScenodeByName(role.m_RoleObj, "EffPos");
        // Only success is remembered: while the model or its anchor is absent, each call searches
        // again.
        anchorSought_ = _pos != nullptr;
    }
    return _pos != nullptr ? _pos->transform() : nullptr;
}

UnitEff* EffectModule1::PlayEff(WarRole& role, std::string_view name, bool noParent, Transform* parent,
                                bool showLog, int32_t skillId, Vector3 position, float orientation) {
    if (name.empty()) {
        if (showLog) Debug::LogError("需播放特效名称为空");
        return nullptr;
    }
    Transform* anchor = Anchor(role);
    if (anchor == nullptr) {
        if (showLog) Debug::LogError("获取的特效父级物体为空");
        return nullptr;
    }
    std::vector<UnitEff*> running;
    // Only the anchor's own subtree is searched; a same-named effect living elsewhere is not
    // renewed, and a new one starts.
    anchor->gameObject()->GetComponentsInChildren<UnitEff>(running, false);
    for (UnitEff* e : running) {
        if (e->use && e->Name == name) {
            e->ResetTime();
            return nullptr;
        }
    }
    if (UnitEffManager::Instance == nullptr) return nullptr;
    UnitEff* eff = UnitEffManager::Instance->GetEff(name);
    if (eff == nullptr) return nullptr;
    // The role object's name marks the owner. StopEffect passes the same name, so the two must
    // match for a stop by skill to find this effect.
    eff->init(parent != nullptr ? parent : anchor, noParent, 0.0f, false, skillId, role.RoleObject()->name(),
              position, orientation);
    return eff;
}

void EffectModule1::StopEffect(WarRole& role, int32_t skillId) {
    if (UnitEffManager::Instance != nullptr && role.RoleObject() != nullptr)
        UnitEffManager::Instance->StopEff(role.RoleObject()->name(), skillId);
}

// Switches the first effect with the wake's name and does nothing if the ship has none.
void EffectModule1::Stay(bool show) {
    for (ShipEff* e : _effs) {
        if (e != nullptr && e->Name == StayEff) {
            e->VisibleState(show);
            return;
        }
    }
}

void EffectModule1::RefreshState(WarRole& role) {
    if (const Unit* unit = role.GetUnit()) {
        if (unit->Dead()) {
            Stay(false);
        } else if (unit->Bounding != nullptr && unit->Bounding->Velocity() == Vector2d::zero()) {
            // A ship halting at 10000 gets _hideTime 13000 and loses its wake from 13000 on, or at
            // once if the clock falls below 10000. _waitHide stays set after hiding, so the wait
            // is not started again until the ship moves. A unit without Bounding counts as moving.
            if (!_waitHide) {
                Stay(true);
                _waitHide = true;
                _hideTime = Global::CombatTime + WaitTime;
            } else if (Global::CombatTime >= _hideTime || Global::CombatTime < _hideTime - WaitTime) {
                Stay(false);
            }
        } else {
            _waitHide = false;
            Stay(true);
        }
    }
    if (Transform* anchor = Anchor(role)) {
        const int layer = _show ? 0 : 8;
        // Comparing the anchor's layer first saves walking its subtree on every refresh.
        if (anchor->gameObject()->layer() != layer) SetLayerRecursively(anchor->gameObject(), layer);
    }
}

}  // namespace naval
