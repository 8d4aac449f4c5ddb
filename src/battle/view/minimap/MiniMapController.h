#pragma once

// The data layer of one minimap window: which elements the minimap knows and
// the icon type of each, the element ids, and the mapping from world to
// minimap coordinates. It listens on the hub while its window lives and asks
// the window (IMiniMapWindow, built by the window itself) for icons.

#include <cstdint>
#include <map>

#include "battle/view/minimap/MiniMapTypes.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace naval {

// What the controller asks of its minimap window.
class IMiniMapWindow {
  public:
    virtual ~IMiniMapWindow() = default;
    // An icon of that type for the id; false when none came (an Empty type, for one).
    virtual bool CreateElementIcon(int32_t id, MiniMapElementIconType type) = 0;
    // Swaps the id's icon for one of the new type.
    virtual void UpdateElementIcon(int32_t id, MiniMapElementIconType type) = 0;
    virtual void DestroyElementIcon(int32_t id) = 0;
    virtual bool HasElementIcon(int32_t id) const = 0;
    // Places the id's icon at a point local to the icon parent (origin at the minimap centre).
    virtual void SetElementIconPosition(int32_t id, Vector3 local) = 0;
    // The world extent the whole minimap covers and the minimap's size in interface units.
    virtual Vector3 MapSize() const = 0;
    virtual Vector2 MiniMapSize() const = 0;
    // The map's corner of least x and z: the map spans origin .. origin + MapSize.
    virtual Vector3 MapOrigin() const { return {}; }
};

class MiniMapController {
  public:
    // The next element id: a process-wide counter from 10000, never reset.
    static int32_t MakeId();
    // The controller of the open minimap window; none without one.
    static MiniMapController* Current() { return current_; }

    MiniMapController() = default;
    ~MiniMapController();
    MiniMapController(const MiniMapController&) = delete;
    MiniMapController& operator=(const MiniMapController&) = delete;

    // Binds to the window just initialised and registers the five listeners.
    void OnCreate(IMiniMapWindow* window);
    // Removes them (the window goes).
    void Teardown();

    // World position to minimap-local point; with bUI the position is local already.
    Vector3 MapPoint(Vector3 world, bool bUI) const;
    // The map's bounds onto the minimap, whose local origin is its centre, and back: the map's
    // centre at the minimap's, its corners at the minimap's (a map without extent puts
    // everything at the centre). y is ignored; a world point comes back at y 0.
    static Vector3 WorldToMiniMap(Vector3 world, Vector3 origin, Vector3 mapSize, Vector2 miniSize);
    static Vector3 MiniMapToWorld(Vector2 local, Vector3 origin, Vector3 mapSize, Vector2 miniSize);

    bool Knows(int32_t id) const { return elementDataDict.count(id) != 0; }
    MiniMapElementIconType TypeOf(int32_t id) const;

    void AddElementDataListener(int32_t id, MiniMapElementIconType type);
    void UpdateElementDataListener(int32_t id, MiniMapElementIconType type);
    void RemoveElementDataListener(int32_t id, MiniMapElementIconType type);
    void MoveElementScenodeListener(int32_t id, Vector3 position);
    void CreatElementScenodeListener(int32_t id, Vector3 position, MiniMapElementIconType type, bool bUI);

    IMiniMapWindow* view = nullptr;
    std::map<int32_t, MiniMapElementIconType> elementDataDict;

  private:
    static inline MiniMapController* current_ = nullptr;
    static inline int32_t nextId_ = 10000;
    bool registered_ = false;
};

}  // namespace naval
