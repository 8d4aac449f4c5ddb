/*
 * Keeps the icon type of each minimap element and passes element messages on to the window,
 * converting world positions to minimap ones on the way. OnCreate registers observers with the
 * dispatcher, whose Create, Update and Destroy messages then arrive in the listeners below;
 * Teardown removes them. elementDataDict is the record of known ids and is kept up to date even
 * without a window.
 */
#include "battle/view/minimap/MiniMapController.h"

#include "battle/view/minimap/MiniMapMessageDispatcher.h"

namespace naval {

namespace {

// Tells this controller's observers apart. Adding and removing must use the same number, as the
// callbacks cannot be compared.
enum Listener : int32_t { kMove = 1, kAdd, kUpdate, kRemove, kCreate };

}  // namespace

int32_t MiniMapController::MakeId() {
    // Each call gives a new id; ids of removed elements are not handed out again.
    return nextId_++;
}

MiniMapController::~MiniMapController() {
    // The callbacks capture this, so they must be gone from the dispatcher before the object is.
    Teardown();
}

void MiniMapController::OnCreate(IMiniMapWindow* window) {
    // Drops earlier registrations first, so a second OnCreate does not make each message arrive
    // twice.
    Teardown();
    view = window;
    elementDataDict.clear();
    using S = MiniMapElementStateType;
    using D = MiniMapMessageDispatcher;
    D::AddElementObserver(S::Update, MiniMapMoveObserver{this, kMove, [this](int32_t id, Vector3 p) {
                                                             MoveElementScenodeListener(id, p);
                                                         }});
    D::AddElementObserver(S::Create,
                          MiniMapDataObserver{this, kAdd, [this](int32_t id, MiniMapElementIconType t) {
                                                  AddElementDataListener(id, t);
                                              }});
    D::AddElementObserver(S::Update,
                          MiniMapDataObserver{this, kUpdate, [this](int32_t id, MiniMapElementIconType t) {
                                                  UpdateElementDataListener(id, t);
                                              }});
    D::AddElementObserver(S::Destroy,
                          MiniMapDataObserver{this, kRemove, [this](int32_t id, MiniMapElementIconType t) {
                                                  RemoveElementDataListener(id, t);
                                              }});
    D::AddElementObserver(
        S::Create, MiniMapPlacementObserver{this, kCreate,
                                            [this](int32_t id, Vector3 p, MiniMapElementIconType t, bool ui) {
                                                CreatElementScenodeListener(id, p, t, ui);
                                            }});
    registered_ = true;
    current_ = this;
}

void MiniMapController::Teardown() {
    // Cleared only if it still points here, so tearing down an older controller does not unset a
    // newer one.
    if (current_ == this) current_ = nullptr;
    if (!registered_) return;
    registered_ = false;
    using S = MiniMapElementStateType;
    using D = MiniMapMessageDispatcher;
    // The callbacks are left empty because an observer is recognised by its owner and number.
    D::RemoveElementObserver(S::Update, MiniMapMoveObserver{this, kMove, {}});
    D::RemoveElementObserver(S::Create, MiniMapDataObserver{this, kAdd, {}});
    D::RemoveElementObserver(S::Update, MiniMapDataObserver{this, kUpdate, {}});
    D::RemoveElementObserver(S::Destroy, MiniMapDataObserver{this, kRemove, {}});
    D::RemoveElementObserver(S::Create, MiniMapPlacementObserver{this, kCreate, {}});
}

// World x and z become minimap x and y, with the map's centre at (0, 0). With origin 0, a map 200
// wide and a minimap 100 wide, world x 150 gives (150 - 100) * 100 / 200 = 25. A zero map size
// gives 0 instead of dividing by it.
Vector3 MiniMapController::WorldToMiniMap(Vector3 world, Vector3 origin, Vector3 map, Vector2 mini) {
    const float x = map.x != 0.0f ? (world.x - origin.x - map.x * 0.5f) * mini.x / map.x : 0.0f;
    const float y = map.z != 0.0f ? (world.z - origin.z - map.z * 0.5f) * mini.y / map.z : 0.0f;
    return {x, y, 0.0f};
}

// The inverse of WorldToMiniMap: with the same sizes, local 25 gives 200 * (0.25 + 0.5) = 150.
// Height is not recoverable and becomes 0, and a zero minimap size gives the map's centre.
Vector3 MiniMapController::MiniMapToWorld(Vector2 local, Vector3 origin, Vector3 map, Vector2 mini) {
    const float x = mini.x != 0.0f ? local.x / mini.x : 0.0f;
    const float z = mini.y != 0.0f ? local.y / mini.y : 0.0f;
    return {origin.x + map.x * (x + 0.5f), 0.0f, origin.z + map.z * (z + 0.5f)};
}

Vector3 MiniMapController::MapPoint(Vector3 world, bool bUI) const {
    // UI positions are already in minimap coordinates, so only z is dropped.
    if (bUI) return {world.x, world.y, 0.0f};
    if (view == nullptr) return {};
    return WorldToMiniMap(world, view->MapOrigin(), view->MapSize(), view->MiniMapSize());
}

MiniMapElementIconType MiniMapController::TypeOf(int32_t id) const {
    const auto it = elementDataDict.find(id);
    return it == elementDataDict.end() ? MiniMapElementIconType::Empty : it->second;
}

void MiniMapController::CreatElementScenodeListener(int32_t id, Vector3 position, MiniMapElementIconType type,
                                                    bool bUI) {
    // Does not replace an existing entry, so the first type recorded for an id wins, and the icon
    // below is made from the stored type and not from the argument.
    elementDataDict.try_emplace(id, type);
    if (view == nullptr) return;
    // The position is set only if the window reports that it made the icon.
    if (view->CreateElementIcon(id, elementDataDict[id]))
        view->SetElementIconPosition(id, MapPoint(position, bUI));
}

void MiniMapController::AddElementDataListener(int32_t id, MiniMapElementIconType type) {
    elementDataDict.try_emplace(id, type);
    if (view != nullptr) view->CreateElementIcon(id, elementDataDict[id]);
}

void MiniMapController::UpdateElementDataListener(int32_t id, MiniMapElementIconType type) {
    const auto it = elementDataDict.find(id);
    if (it == elementDataDict.end()) {
        // An update for an unknown id is only recorded, with no icon drawn. A Create that follows
        // then uses this type, even if it carries another.
        elementDataDict.emplace(id, type);
        return;
    }
    it->second = type;
    if (view != nullptr) view->UpdateElementIcon(id, type);
}

void MiniMapController::RemoveElementDataListener(int32_t id, MiniMapElementIconType) {
    // The window is told only about known ids, and before the entry goes. Erasing an unknown id
    // has no effect, so a repeated Destroy changes nothing.
    if (view != nullptr && elementDataDict.count(id) != 0) view->DestroyElementIcon(id);
    elementDataDict.erase(id);
}

void MiniMapController::MoveElementScenodeListener(int32_t id, Vector3 position) {
    // Asks the window and not the dictionary, since an id can be recorded without having an icon.
    if (view == nullptr || !view->HasElementIcon(id)) return;
    view->SetElementIconPosition(id, MapPoint({position.x, 0.0f, position.z}, false));
}

}  // namespace naval
