#pragma once

// A capture point of the battle map: a place that a camp takes and whose
// functions then serve that camp. Two kinds derive from it: the progress
// point (taken by standing in its circle) and the tower point (taken by
// killing its tower). Heroes inside are kept as role indices and looked up in
// the registry each time; the point's scene object carries its body and, for
// a progress point, the trigger circle that reports heroes coming and going.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"
#include "platform/engine/Component.h"

namespace naval {

class BodyBehaviour;
class GameObject;
class OccupyPointBase;
class OccupyPointTableItem;
class StateHasher;
class Transform;

enum class OccupyPointType : int32_t { Progress = 1, Tower = 2 };

// Sits on a point's scene object so that the point learns when the scene takes the object away.
class OccupyPointAnchor final : public Component {
  public:
    OccupyPointBase* point = nullptr;

  protected:
    void OnDestroy() override;
};

class OccupyPointBase {
  public:
    OccupyPointBase();
    virtual ~OccupyPointBase();
    OccupyPointBase(const OccupyPointBase&) = delete;
    OccupyPointBase& operator=(const OccupyPointBase&) = delete;

    virtual OccupyPointType Kind() const = 0;

    // The attach point of effects (the tie point is not used).
    virtual Transform* GetGuaDian(int32_t tiePoint = 0) const;
    virtual void Init(const OccupyPointTableItem& row);
    virtual void RoleEnter(GameObject* other);
    virtual void RoleLeave(GameObject* other);
    virtual void Logic() {}
    virtual void SetSign(int32_t /*progress*/) {}
    virtual void Release();
    virtual void Hash(StateHasher& h) const;

    // (x of the body, 0, y of the body); zero without a body.
    Vector3d GetPoint() const;
    void SetPoint(const Vector3d& pos);
    WarRoleOwn GetNowOwn() const { return own; }
    // The owner's heroes inside; none while neutral.
    const std::vector<int32_t>* GetNowOwnRoleList() const;

    WarRoleOwn m_Own() const { return own; }
    // Changes hands: the lists are emptied and the circle forgets who is inside, so that heroes
    // still there are reported as entering again.
    void SetOwn(WarRoleOwn value);

    // The scene object went with its scene.
    void ObjGone();

    WarRoleOwn own = WarRoleOwn::Neutral;
    std::vector<int32_t> m_RoleRedList;
    std::vector<int32_t> m_RoleBlueList;
    BodyBehaviour* m_triggerBody = nullptr;
    BodyBehaviour* m_Body = nullptr;
    GameObject* Obj = nullptr;
    int32_t m_Index = -1;
    std::vector<int32_t> OccupyFunctionIDs;
    // The capture points' root object of the battle scene (set before Init).
    Transform* ParentTF = nullptr;

  protected:
    void InitComponent(GameObject* obj);
    // The function types this point holds now (what a hero entering is told).
    std::vector<int32_t> HeldFunctionTypes() const;

  private:
    OccupyPointAnchor* anchor_ = nullptr;
};

}  // namespace naval
