#pragma once

// The drop boxes of one battle. When a unit's death show ends it decides
// whether a box drops (always for a hero, 10 in 100 for a soldier or a wild
// monster, never on war level 2) and which "DropBoxBuff" row's buff it holds
// (by weight), from the battle's random sequence, so every client drops the
// same boxes. It keeps the live boxes in dropping order and a pool of hidden
// ones for reuse, and updates the live ones in every logic step.

#include <cstdint>
#include <functional>
#include <vector>

#include "battle/actions/units/UnitEnums.h"
#include "foundation/tables/DropBoxBuff.h"
#include "math/Vector2d.h"

namespace naval {

class DropBoxItem;
class StateHasher;
class Transform;

class DropBoxManager {
  public:
    static constexpr const char* kTemplate = "Model/Battle/DropBoxItem";
    static constexpr int32_t _dropProbability = 10;
    static constexpr int32_t kDropChannel = 3;
    static constexpr int32_t kBuffChannel = 4;

    static DropBoxManager& Instance();
    static DropBoxManager* CurrentInstance();
    // Battle end: the lists are emptied and the instance goes.
    static void Clear();

    // Where new box objects go (the battle scene's drop-box root); none: the scene's root.
    static void SetParentSource(std::function<Transform*()> source);

    DropBoxManager();

    // A unit's death show ended at pos.
    void ShowBox(Vector2d pos, UnitMainType attacked, UnitMainType attacker);
    bool Drop(UnitMainType attacked, UnitMainType attacker);
    // A pooled box, or a new one from the template under the battle's drop-box parent; null
    // (an error line) when the template is missing.
    DropBoxItem* GetBoxItem();
    // The buff of the next box: 0 without rows, or when the draw falls in no row.
    int32_t DropBuffId();
    void RemoveBoxItem(DropBoxItem* box);
    // Every step: pick-up shows that have run out end first, then each live box in order.
    void LogicUpdate();
    void ClearItem();
    // A box object that is destroyed leaves both lists.
    void Forget(DropBoxItem* box);

    const std::vector<DropBoxItem*>& LiveBoxes() const { return _list; }
    const std::vector<DropBoxItem*>& PooledBoxes() const { return _disUselist; }
    int32_t RanMax() const { return ranMax; }

    void Hash(StateHasher& h) const;

    // Set by nothing in the battle: no drops and no draws.
    bool Disable = false;

  private:
    // The battle's own copy: the draw intervals are written into it.
    std::vector<DropBoxBuff> _buffConfig;
    int32_t ranMax = 0;
    int32_t index = 0;
    std::vector<DropBoxItem*> _disUselist;
    std::vector<DropBoxItem*> _list;
    // The live boxes a step's pick-up checks walk, kept for their storage.
    std::vector<DropBoxItem*> _checked;
};

}  // namespace naval
