#pragma once

// The mirror-space markers: a small object per hero, soldier and monster under
// "RoleMirror/Mirrors" that shows where the role stands in the wall space,
// tinted by camp. Markers are pooled per role type (up to three kept); the
// wall queries never cast against them. The battle computes its wall tests in
// fixed point with its own offsets, so nothing here is read back.

#include <cstdint>
#include <map>
#include <vector>

#include "battle/actions/units/UnitEnums.h"
#include "math/Vector2d.h"
#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;
class WarRole;

class RoleMirrorView {
  public:
    static constexpr const char* MirrorPath = "UI/Prefab/RoleMirror/Mirror";
    static constexpr std::size_t memoryCount = 3;
    // Markers stay off the main camera: the mirror space is a debugging view.
    static constexpr int kLayer = 8;

    // A marker for a role type, from the pool or the template; none for other types or
    // a missing template.
    GameObject* GetRoleMirrorObj(WarRoleType type);
    // Back to the type's pool when it holds fewer than memoryCount, else destroyed.
    void ReleaseObject(WarRoleType type, GameObject* go);
    // Non-heroes at unit scale; the tint by camp.
    static void SetIcon(GameObject* gb, const WarRole& role);
    // The rotation of the mirror space's holder applied to (x, y, -1).
    Vector3 GetlocalMirrorPosition(Vector2d p) const;
    // The engine's offset of the mirror space: "Mirrors" plus "RoleMirror" local positions,
    // read at each call.
    Vector3 SceneOffset() const;

    // Makes the role's marker on first sight and moves it to the role's point.
    void Follow(const WarRole& role);
    // The role's marker goes back to its pool.
    void Release(int32_t roleIndex);
    // Forgets every marker (they belong to the battle scene).
    void Clear();

    GameObject* MarkerOf(int32_t roleIndex) const;
    std::size_t PoolSize(WarRoleType type) const;

  private:
    bool FindSpace();

    struct Live {
        WarRoleType type;
        GameObject* obj;
    };
    GameObject* roleMirror_ = nullptr;
    GameObject* mirrors_ = nullptr;
    std::map<int32_t, std::vector<GameObject*>> unusedPoolDic;
    std::map<int32_t, Live> live_;
};

}  // namespace naval
