#pragma once

// One live attack volume: a box, cylinder, ring, fan or the attacker's own
// body outline from an attack definition. It waits out its delay, lives for
// the attack's duration moving along the attack's path, and at evenly spread
// moments tests every unit of the chosen side against its shape; a unit inside
// is hit: damage through the volume's request (skill volumes only: weapons
// deal their damage through projectiles), the attacker's recoil and hit stop,
// the victim's hit record (heading, hit action, hit stop, knock-back, knock-up).
//
// Index
//   [Life]   Init, FixedUpdate (delay, expiry, move and size, hit checks), Stop
//   [Place]  InitPos, UpdatePosition, Interplate, RotatePos, UpdateAttackFram
//   [Checks] CheckHit over the candidates, the shape test, CanHit
//   [Hits]   HitDefinitionHits.cpp: ProcessHit, Hit, LashProcess, CreatEffect
//
// Units are held as handles: an owner whose role left the battle, or whose
// unit was replaced, ends the volume at its next active frame.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "battle/actions/hits/HitData.h"
#include "battle/actions/records/AttackDefRecords.h"
#include "battle/actions/units/UnitHandle.h"
#include "battle/attributes/BattleData.h"
#include "math/FInt.h"
#include "math/Transform2d.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"
#include "math/Vector4d.h"

namespace naval {

class SkillItem;
class StateHasher;
class Unit;

class HitDefinition {
  public:
    HitDefinition() = default;
    HitDefinition(const HitDefinition&) = delete;
    HitDefinition& operator=(const HitDefinition&) = delete;

    // ---- [Life]
    // Arms the volume and places it; its manager lists it. False (and a log line) when it cannot
    // run: no owner, or a shape record that is missing or of another kind than the shape.
    bool Init(const TAction::AttackDef& data, Unit* owner, SkillItem* skillItem, Unit* ammunitionOwner);
    // One logic frame of deltaTime seconds.
    void FixedUpdate(FInt deltaTime);
    // View: the following effect is placed by the view itself; no debug frame.
    void Update(FInt) {}
    // Ends the views: the following effect stops.
    void Stop();
    // Back to a fresh volume (the manager reuses volumes).
    void Reset();

    // ---- [Place]
    void InitPos();
    // ratio: percent of the active time elapsed.
    void UpdatePosition(FInt ratio);
    Vector3d Interplate(FInt ratio) const;
    void RotatePos(Vector3d& pos) const;
    void UpdateAttackFram();

    // ---- [Checks]
    // One hit check over the candidates of the attack's race; the number of units hit.
    int32_t CheckHit(Unit* self);
    // The shape test of one target; on success the hit is applied.
    bool CheckHit(Unit* self, Unit* target);
    bool CanHit(const Unit* self, const Unit* target) const;

    // ---- [Hits] (HitDefinitionHits.cpp)
    // Counts the hit, computes the damage, applies the reaction. False when the volume's damage
    // request was refused (incomplete, or a target that cannot be hurt); the reaction still runs.
    bool ProcessHit(Unit* target);
    // The census: the hit reached a unit for the cast of the volume's skill.
    void NoteSkillHit(const Unit* self) const;
    void Hit(Unit* self, Unit* target);
    void LashProcess(const TAction::AttackDef& attackDef, HitData& hitData, const Unit* target,
                     int32_t targetHeightStatus, bool processLash, bool rotateOnHit) const;
    void CreatEffect(const Unit* target) const;

    // How often the volume hit that target.
    int32_t PassedCount(const Unit* target) const;
    // Whether the attack definition names a shape the volume can measure.
    static bool Measurable(const TAction::AttackDef& data);

    void Hash(StateHasher& h) const;

    bool Used = false;
    const TAction::AttackDef* data = nullptr;
    UnitHandle owner;
    UnitHandle ammunitionOwner;
    // The releasing skill's id (the item itself is read only when the volume is made).
    int32_t skillId = 0;
    Vector2d initPos;
    Vector2d nowPos;
    FInt orientation = FInt::Zero;
    FInt delayTime = FInt::Zero;
    FInt lifeTime = FInt::Zero;
    Vector3d cubeHitDefSize;
    Vector2d cylinderSize;
    Vector3d ringSize;
    Vector4d fanSize;
    bool outofDate = false;
    int32_t hitSucessCount = 0;
    int32_t lastHitCount = 0;
    Transform2d cacheTransform;
    // Hits per target, in the order the targets were first hit.
    std::vector<std::pair<UnitHandle, int32_t>> hitedPassedMap;
    // The damage request of a skill volume; none for a volume without a skill.
    std::optional<BattleData> battleData;
    // View: world height of the following effect.
    float offsetY = 2.0f;

  private:
    void Expire();
    void BuildBattleData(Unit* owner, Unit* ammunition, SkillItem* skillItem);
    bool ShowLog(const Unit* self) const;

    // The owner and ammunition owner as resolved for the frame (or creation) being run; null outside.
    Unit* frameOwner_ = nullptr;
    Unit* frameAmmunition_ = nullptr;
};

}  // namespace naval
