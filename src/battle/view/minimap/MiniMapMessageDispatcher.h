#pragma once

// The hub through which every producer talks to the minimap: three tables,
// each from a message state to the observers of one message shape, called
// synchronously in registration order. A post nobody observes is lost; that
// is how producers run without a minimap window. View state only.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "battle/view/minimap/MiniMapTypes.h"
#include "platform/engine/Vector3.h"

namespace naval {

// One listener: who listens (`target`), which of its listeners (`method`), and the call. Two
// observers with the same target and method are the same observer.
template <class... A>
struct MiniMapObserver {
    const void* target = nullptr;
    int32_t method = 0;
    std::function<void(A...)> fn;
    bool SameAs(const MiniMapObserver& o) const { return target == o.target && method == o.method; }
};

// Creation of an element at a world position (flag bUI: the position is minimap-local already).
using MiniMapPlacementObserver = MiniMapObserver<int32_t, Vector3, MiniMapElementIconType, bool>;
// Movement of an element.
using MiniMapMoveObserver = MiniMapObserver<int32_t, Vector3>;
// Creation, icon change and removal without a position.
using MiniMapDataObserver = MiniMapObserver<int32_t, MiniMapElementIconType>;

class MiniMapMessageDispatcher {
  public:
    static void AddElementObserver(MiniMapElementStateType state, MiniMapPlacementObserver observer);
    static void AddElementObserver(MiniMapElementStateType state, MiniMapMoveObserver observer);
    static void AddElementObserver(MiniMapElementStateType state, MiniMapDataObserver observer);
    static void RemoveElementObserver(MiniMapElementStateType state,
                                      const MiniMapPlacementObserver& observer);
    static void RemoveElementObserver(MiniMapElementStateType state, const MiniMapMoveObserver& observer);
    static void RemoveElementObserver(MiniMapElementStateType state, const MiniMapDataObserver& observer);

    static void PostElementMessage(MiniMapElementStateType state, int32_t id, Vector3 position,
                                   MiniMapElementIconType type, bool bUI);
    static void PostElementMessage(MiniMapElementStateType state, int32_t id, MiniMapElementIconType type);
    static void PostElementMessage(MiniMapElementStateType state, int32_t id, Vector3 position);

    // Whether the table holds an entry for the state (tests).
    static bool HasPlacementEntry(MiniMapElementStateType state);
    static bool HasMoveEntry(MiniMapElementStateType state);
    static bool HasDataEntry(MiniMapElementStateType state);
    static size_t DataObserverCount(MiniMapElementStateType state);
};

}  // namespace naval
