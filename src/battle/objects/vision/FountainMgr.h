#pragma once

// The fountain patches of a battle's map, by grid id, with the cell watcher's
// fountain callbacks. Filled when the battle builds its map objects, emptied at
// the next build and dropped at battle end; one instance per battle.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/objects/vision/Fountain.h"
#include "math/Vector2d.h"

namespace naval {

class IZoneRole;
class StateHasher;

class FountainMgr {
  public:
    static FountainMgr& GetInstance();
    static FountainMgr* CurrentInstance();
    // Drops the instance (battle end).
    static void Clear();

    // A fountain of that id unless the id is known.
    void AddFountain(int32_t Id, WarRoleOwn own);
    Fountain* GetFountainById(int32_t id) const;
    // The first fountain added whose camp is `own`; none when that camp has none.
    Fountain* GetFountainByOwn(WarRoleOwn own) const;

    // The cell watcher's callbacks: the fountain under the role's point (the previous point on
    // exit); nothing off the fountains.
    void EnterFountainFunc(IZoneRole* role);
    void InnerFountainFunc(IZoneRole* role);
    void ExitFountainFunc(IZoneRole* role, Vector2d oldPos);

    // Whether the role of that index stands in the first fountain of camp `own` (the battle API's
    // question, asked by the tutorial for the local hero); false without such a fountain.
    static bool BWarRoleInFountain(int32_t index, WarRoleOwn own);

    // Empties every fountain, then forgets them (the map objects are rebuilt).
    void Release();
    void Logic() {}

    // Every fountain in id order. An absent manager hashes like an empty one.
    static void HashCurrent(StateHasher& h);
    void Hash(StateHasher& h) const;

  private:
    Fountain* Under(IZoneRole* role, Vector2d point) const;
    std::map<int32_t, std::unique_ptr<Fountain>> m_FountainDic;
    // The ids in the order they were added.
    std::vector<int32_t> order_;
};

}  // namespace naval
