#pragma once

// The battle's facade: roles are created, killed and revived here, the battle
// ends here, skills are pressed, cast and learnt here, and a few questions
// about roles are answered. Its only state is the local hero and the points
// that the room set-up gathers; everything else belongs to the role, the
// registry, the revive queue and the services installed for the battle.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/actions/skills/SkillEnums.h"
#include "battle/actions/skills/SkillReleaseData.h"
#include "battle/actions/units/InputData.h"
#include "battle/actions/units/UnitEnums.h"
#include "battle/attributes/AttribType.h"
#include "foundation/tables/AttributeTarget.h"
#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"

namespace naval {

class IUnitRole;
class SkillItem;
class WarRole;

enum class BattleResult : int32_t { None = 0, Win = 1, Lose = 2 };

// The room set-up's points of the level: the spring points (home of each camp) and the first
// hero spawn point of each camp (where its heroes revive).
struct RoomPoints {
    Vector3d SpringPos;
    Vector3d SpringPos2;
    Vector3d ProtagonistPos;
    Vector3d ProtagonistPos2;
};

class WarAPI {
  public:
    // ---- Role life
    // The registry index of the new role, or -1 (the half-made role is destroyed). Only
    // rotation.y (the facing) is read; the team index is accepted and not used.
    static int32_t CreatRole(WarRoleOwn Own, WarRoleType type, int32_t RoleId, int32_t TeamId,
                             const Vector3d& pos, const Vector3d& rotation, const std::string& nickName,
                             int32_t PlayId, bool bProtagonist,
                             WarRoleOtherType otherType = WarRoleOtherType::OtherType_Ordinary);
    // The player id of the revived hero, or -1 when none is parked for PlayId.
    static int32_t ReviveRole(int32_t PlayId, Vector2d pos, float rotation);
    // The end of a role's death: a hero is parked for its revive, any other role removed.
    static void OneRoleDie(WarRole* pRole);
    // The sea men in range hear of the death.
    static void RoleOnDead(WarRole* role);
    // Ends the battle (the loop installs what ending means).
    static void GameOver();
    static void SetGameOver(std::function<void()> gameOver);
    static BattleResult GetResult();

    // ---- Skills
    // View: the aiming ring of a controllable role's skill.
    static void PressSkill(WarRole* role, int32_t id, SkillSource source, const InputData& inputData);
    // The aim a skill's current stage draws on the sea: its release data, its release range the
    // distance the cast reaches. That is the stage's range, which its attack covers; its set's view
    // radius is the robots' band for casting it, and a reach only where the stage's buffs move the
    // ship by it (a blink, a jostle) or find their targets within it (missiles, a range attack, a
    // taunt, a boarding). Reads the skill only.
    static SkillReleaseData AimOf(SkillItem& skill);
    static void CancelSkill(WarRole* role);
    static void ReleaseSkill(WarRole* role, int32_t id, int32_t inputAngle);
    static void ReleaseSkill(WarRole* role, int32_t id, const InputData& inputData);
    static void SkillUpLevel(int32_t id, int32_t playerId);
    static void SkillUpLevel(WarRole* role, int32_t id);
    // Whether the role's skill module lets skill id rise one level now (the level limit).
    static bool CanSkillUpLevel(const WarRole* role, int32_t id);

    // ---- Attributes and experience
    static FInt GetAttribute(const WarRole* pRole, AttributeTarget attribute, bool max);
    static void ReplyAttributeValue(WarRole* role, AttributeTarget attribute, FInt interval, FInt replyValue,
                                    int32_t duration);
    static void ReplyAttributePercent(WarRole* role, AttributeTarget attribute, FInt interval,
                                      FInt replyPercent, int32_t duration);
    static void WarRoleAddExp(WarRole* role, int32_t value);

    // ---- Queries
    static WarRole* GetProtagonist();
    static bool BSameWithPlaye(WarRoleOwn Own);
    static bool BWarRoleInRegion(const WarRole* role, WarRoleOwn own);
    // Registry indices in tick order within Radius (equal counts); Obstacles: in sight past the walls.
    static std::vector<int32_t> GetAroundRoleFromRadius(const WarRole* pRoleSelf, FInt Radius,
                                                        bool Obstacles);
    // View: the water plane's height plus the ships' level.
    static float GetWater_PlaneHeight();

    // The local player's hero (view: HUD and camera).
    static inline WarRole* Protagonist = nullptr;
    // Gathered by the room set-up at battle start.
    static RoomPoints& Points();
    // Battle teardown.
    static void Clear();
};

}  // namespace naval
