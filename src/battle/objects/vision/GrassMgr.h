#pragma once

// The grass patches of a battle's map, by grid id, with the cell watcher's
// grass callbacks. Filled when the battle builds its map objects, emptied at
// the next build and dropped at battle end; one instance per battle.

#include <cstdint>
#include <map>
#include <memory>

#include "battle/objects/vision/Grass.h"
#include "math/Vector2d.h"

namespace naval {

class IZoneRole;
class StateHasher;

class GrassMgr {
  public:
    static GrassMgr& GetInstance();
    static GrassMgr* CurrentInstance();
    static void Clear();

    void AddGrass(int32_t Id);
    Grass* GetGrassById(int32_t id) const;

    // The patch under the role's point (the previous point on exit); nothing off the grass.
    void EnterGrassFunc(IZoneRole* role);
    void ExitGrassFunc(IZoneRole* role, Vector2d oldPos);

    // Every step after the revivals; grass has no timed work.
    void Logic() {}
    void Release();

    static void HashCurrent(StateHasher& h);
    void Hash(StateHasher& h) const;

  private:
    std::map<int32_t, std::unique_ptr<Grass>> m_GrassDic;
};

}  // namespace naval
