#pragma once

// One pooled projectile: set up by a weapon or a skill's bullet source, it
// builds its damage request in its first step, flies by fixed-point motion,
// deals its damage once when its arrival test fires, lingers, hides, waits and
// goes back to its pool. Its two kinds (BulletNormal, BulletGuidedMissile)
// move it. The firer and the target are held by handle: a unit that died away
// or left the battle while the shot flies is never touched again.
//
// The shot's body is its own fixed-point position, velocity and height; what
// it shows goes to the battle's IBulletView.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "battle/actions/units/UnitHandle.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/BattleData.h"
#include "battle/common/StateHasher.h"
#include "battle/objects/projectiles/BulletState.h"
#include "foundation/tables/ItemBaseConfig.h"
#include "math/FInt.h"
#include "math/FSQuaternion.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"

namespace naval {

class BulletManager;
class ItemBase;
class SkillItem;
class StateHasher;
class Unit;

// The projectile's presence on the battle plane.
struct BulletBody {
    Vector2d Position;
    Vector2d Velocity;
    // Height above the water plane (view placement).
    FInt OffsetY;
    // The direction the body last turned to.
    Vector2d Look;

    // Stores the velocity and moves the position at once by one step of it.
    void SetVelocity(Vector2d v);
    void RotationImmediately(Vector2d look) { Look = look; }
};

// What a shot keeps of the item that fired it. The item itself may be sold or released while
// the shot flies, so its values are copied at placement and its owner is held by handle.
struct BulletSource {
    bool set = false;
    UnitHandle firer;
    int32_t firerIndex = 0;
    int32_t ItemID = 0;
    ItemType_Enum ItemType = ItemType_Enum::Weapon;
    std::string MingZhongID;
    int32_t Music_Effect_MZ_Id = -1;
    std::optional<AttributeInfo> fireSet;

    // The firer's unit while its role is registered and still has it; else null.
    Unit* Firer() const { return set ? firer.Get() : nullptr; }
};

// The skill of a skill's shot: looked up again by id on the firer when the damage request is
// built, so a skill the firer no longer holds is never dereferenced.
struct BulletSkill {
    int32_t id = 0;
    int32_t stage = -1;
    int32_t level = 1;
};

// Aligned to a line, so that the first line holds all the hash reads of an idle shot.
class alignas(64) BulletBase {
  public:
    virtual ~BulletBase() = default;

    // ---- The kinds
    virtual void Move() {}
    virtual void InitProperty() {}
    // The arrival test: the aim point has just been passed.
    virtual void DistanceListener();
    virtual const char* KindName() const { return "BulletBase"; }

    // ---- Set-up, in this order
    void InitBody(const ItemBase& father);
    void SetAttribs(const AttributeInfo* attributeInfo, int32_t parabolaHeight, bool miss);
    void SetTarget(Unit* target);
    void SetSkill(const SkillItem* item);

    // One logic step.
    void FixedUpdateFunction();

    // Body position (pos.x, pos.z) and height pos.y.
    void SetPosition(const Vector3d& pos);
    // The model's rotation (view).
    void SetRotation(const FSQuaternion& rot) { ModelRotation = rot; }
    // Puts the body on the target's position unless the target is dead.
    void FollowTarget();

    // The hit: the one damage computation of the shot.
    void SetStop();

    void Hash(StateHasher& h) const;

    // ---- State
    // The instance's number in its battle, from 1.
    int32_t Id = 0;

  private:
    // Set by the manager while the shot waits in its pool's idle list: nothing steps it then, so
    // its hash is kept under the count of its returns to the pool. Beside the id in the first
    // line, which is all the hash reads of an idle shot.
    bool pooled_ = false;
    uint64_t poolReturns_ = 0;
    MarkedHash<uint64_t> pooledHash_;

  public:
    BulletSource Father;
    BulletState CurrentState = BulletState::None;
    std::string ModleID;
    std::optional<AttributeInfo> Attribute;
    UnitHandle Target;
    BulletBody Bounding;
    Vector2d NoteCreatePoint;
    FInt MoveSpeed = FInt::Zero;
    std::string MingZhongID;
    Vector2d MoveTargetPosition;
    bool ChangeView = true;
    bool fromSkill = false;
    std::optional<BulletSkill> skillItem;
    float MaxHigh = 2.0f;
    float TimeF = 0.0f;
    FInt OffsetY = FInt(0.5f);
    std::unique_ptr<BattleData> battleData;
    bool HitParticle = false;
    FInt StopAniTime = FInt::Zero;
    FInt StopAniTimeCount = FInt(0.3f);
    Vector2d Dir;
    Vector2d NoteDir;
    bool showEff = true;
    FInt BackPoolTime = FInt::Zero;
    FInt BackPoolTimeCount = FInt::One;
    // The object's active flag.
    bool active = false;
    // View: the model's rotation.
    FSQuaternion ModelRotation = FSQuaternion::identity;
    // Times the shot's damage was computed in its current flight (0 or 1).
    int32_t Hits = 0;

  protected:
    friend class BulletManager;
    BulletManager* manager_ = nullptr;

    // The target's unit while it exists; else null.
    Unit* TargetUnit() const { return Target.Get(); }
    // The target role's current body position, or the unit's position without a role.
    Vector2d TargetPoint(const Unit& target) const;
    virtual void HashKind(StateHasher&) const {}
    void HashPlain(StateHasher& h) const;
    // Its values into a hasher or a run of one (StateHasher::Run).
    template <class Hasher>
    void HashPlainTo(Hasher& h) const;

  private:
    // The last flight's request, cleared, for the next one: a shot hits many times a second.
    std::unique_ptr<BattleData> spareData_;
    // The request of a flight that ends: its sets go back to the pool now, its storage is kept.
    void RetireBattleData();
    // False when the firer or the target is missing (the shot went back to its pool).
    bool BuildBattleData();
    void SetHitParticle();
    void SetStopAniTime();
    void SetBackPoolTime();
    void ResetAttribute();
    void BackPool();
    void SetActive(bool on);
};

}  // namespace naval
