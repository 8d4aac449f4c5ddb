#pragma once

// What a unit and its role's attribute module need of their battle role. The
// role system's WarRole implements it; tests use small fakes. Everything here
// is read inside the logic frame unless it says "view".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/actions/units/UnitEnums.h"
#include "battle/attributes/AttribType.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"
#include "math/Vector2d.h"

namespace naval {

class AttributeInfo;
class AttributeModule;
class GameObject;
class IAnimationPlayer;
class IPlayerControl;
class SkillModule;
class TRoleMirror;
class Unit;

class IUnitRole {
  public:
    virtual ~IUnitRole() = default;

    // The role's current unit; null between a ship change's old and new unit.
    virtual Unit* GetUnit() const = 0;
    virtual WarRoleOwn Own() const = 0;
    virtual WarRoleType RoleType() const = 0;
    virtual WarRoleOtherType OtherType() const { return WarRoleOtherType::OtherType_Ordinary; }
    // The local player's own hero (view and sub type only: never a simulation rule).
    virtual bool IsProtagonist() const { return false; }
    // The role's debug log switch.
    virtual bool ShowLog() const { return false; }
    // Whether a view draws the role's model; headless, its looks are missing by design.
    virtual bool Drawn() const { return true; }
    // Index in the role registry, from 1 per battle.
    virtual int32_t GetRoleIndex() const = 0;
    virtual int32_t GetRoleId() const = 0;
    // Also the key of the public attribute store.
    virtual int32_t PlayerID() const { return 0; }
    // Model name for log lines.
    virtual std::string Name() const = 0;

    virtual AttributeModule* Attrib() const = 0;
    // The role's skills; null before the role makes them.
    virtual SkillModule* Skill() const { return nullptr; }
    // Whether the role's skill module holds that skill.
    virtual bool HasSkill(int32_t id) const;
    // Stops that skill of the module (every skill for 0), then lets the module re-read its skills.
    virtual void StopSkill(int32_t id);
    // The module bans its skills (a buff's skill ban).
    virtual void BanSkill();
    // Resets every equipped item (at the role's death).
    virtual void ResetEquip() {}
    // Adds gold to the role's purse.
    virtual void AddCoin(int32_t) {}
    // Whether the role has an experience record, and its level.
    virtual bool HasExp() const { return false; }
    virtual int32_t Level() const { return 1; }
    // Whether the index, the presence of an experience record or (with one) the level differ from
    // these, in one call: what a held skill's value follows, asked of every role at every hash.
    virtual bool IndexOrLevelDiffers(int32_t index, bool hasExp, int32_t level) const {
        const bool exp = HasExp();
        return GetRoleIndex() != index || exp != hasExp || (exp && Level() != level);
    }
    // The longest weapon range of the bag, world units.
    virtual FInt MaxAttackRange() const { return FInt::Zero; }
    // Calls `visit` with the unit bonus set of every occupied bag slot that has one, in slot
    // order (a walk, not a list: an attribute refresh after a purchase must not reach the heap).
    virtual void VisitItemUnitBonuses(const std::function<void(const AttributeInfo&)>& visit) const {
        (void)visit;
    }
    // The bag's item ids in slot order (0 for an empty place); null without a bag.
    virtual const std::vector<int32_t>* ItemIds() const { return nullptr; }
    // Clears the AI's back-to-base flag (back to base was interrupted).
    virtual void BackBaseInterrupt() {}
    // The weapon's forced targets: for a hero the unit's ForceTargetList becomes targets (empty
    // clears it); any other role gives its AI the first of them (SetAIForceTarget).
    virtual void SetForceTarget(const std::vector<Unit*>& targets);
    // The AI's forced target; null: none given. Nothing until the AI takes it.
    virtual void SetAIForceTarget(Unit*) {}
    // Whether the role stands in its own fountain, and its switch (the fountain trigger's).
    virtual bool FountainStateOn() const { return false; }
    virtual void SetFountainState(bool) {}

    // The unit body's position; zero without unit or body.
    virtual Vector2d GetPoint2d() const = 0;
    virtual TRoleMirror* RoleMirror() const { return nullptr; }
    virtual IPlayerControl* GetPlayerControl() const { return nullptr; }
    // Writes the path follower's speed (PlayerControl.speed, world units per second);
    // nothing without a path follower.
    virtual void SetPlayerControlSpeed(FInt) {}
    virtual GameObject* RoleObject() const = 0;
    // The model's height offset (view placement of towers).
    virtual float OffsetY() const { return 0.0f; }
    // The unit counts one more death.
    virtual void AddDeadNumber() {}

    // View: the model's animation players, the role's visual stealth state,
    // overhead numbers and bar, the weapon range rings.
    virtual std::vector<IAnimationPlayer*> GetAnimation() const { return {}; }
    virtual void InvisibleState(bool) {}
    virtual void ShowHpNum(float, bool, bool) {}
    virtual void RefreshHp(float, float) {}
    virtual void ShowWeaponTip() {}
    virtual void ShowGoldNum(int32_t) {}
    // A named unit effect, on the model or (noParent) free in the scene.
    virtual void ShowEff(std::string_view /*name*/, bool /*noParent*/) {}
    // Focus, building, weapon and skill range tips off (death).
    virtual void HideRangeTips() {}
    virtual void HideSkillTip() {}
    // The focus-fire circle around a target, and its removal.
    virtual void SetFocusTip(Unit*, float /*radius*/) {}
    virtual void HideFocusTip() {}
    virtual void ClearFogRevealer() {}
    // The role's model is on camera.
    virtual bool OnCamera() const { return false; }
    // View: stops the role's effects started for that skill.
    virtual void StopEff(int32_t) {}

    // ---- What buff effects ask of the role
    // Recomputes the attributes of that scope through the attribute module (none: nothing).
    virtual void RefreshAttrib(AttribRefreshType type);
    // Lets the skill module re-read its skills (none: nothing).
    virtual void RefreshSkill();
    // Its unit must attack target: a hero's forced-target list holds only it; other roles hand
    // it to their AI.
    virtual void SetForceTarget(Unit* target);
    // Changes nothing: the forced target is left to the role's own logic.
    virtual void ResetForceTarget() {}
    // The hero's return to its base position and heading.
    virtual void BackBase() {}
    // The bag's bullet and hit models while a chain shot lasts, and back.
    virtual void ChangeModleID(std::string_view /*bullet*/, std::string_view /*hit*/) {}
    virtual void ResetModleID() {}
    // View: an overhead state text for a time.
    virtual void ShowState(std::string_view /*name*/, int32_t /*durationMs*/) {}
};

}  // namespace naval
