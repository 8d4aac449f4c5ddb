/*
 * Maps unit ids to ship objects and switches which one is displayed. Awake builds the map from
 * Ships, or from the object's children when that list is empty, and ShowShip looks ids up in it.
 */
#include "ui/lobby/ChangeShipMatch.h"

#include <charconv>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

ChangeShipMatch::~ChangeShipMatch() {
    // Only the registered instance clears the pointer, so destroying a second one leaves the first
    // reachable.
    if (msInstance == this) msInstance = nullptr;
}

void ChangeShipMatch::Awake() {
    if (msInstance == nullptr) msInstance = this;
    InitDic();
}

void ChangeShipMatch::OnDestroy() {
    if (msInstance == this) msInstance = nullptr;
    Component::OnDestroy();
}

void ChangeShipMatch::InitDic() {
    if (Ships.empty())
        for (std::size_t i = 0; i < gameObject()->childCount(); ++i) Ships.push_back(gameObject()->child(i));
    if (Ships.empty()) return;
    _shipList.clear();
    for (GameObject* ship : Ships) {
        if (ship == nullptr) continue;
        int id = 0;
        const std::string& name = ship->name();
        const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), id);
        // The whole name must be a number: "12" passes, while "12a" stops before its end and is
        // skipped.
        if (ec != std::errc() || end != name.data() + name.size()) {
            Debug::LogError("ChangeShipMatch: ship object \"" + name +
                            "\" is not named by a unit id; skipped");
            continue;
        }
        _shipList[id] = ship;
    }
}

void ChangeShipMatch::ShowShip(int unitId) {
    auto it = _shipList.find(unitId);
    // An unknown id leaves the current ship displayed.
    if (it == _shipList.end()) return;
    // Hiding comes before showing, so picking the same ship again leaves it active.
    if (_currentShip != nullptr) _currentShip->SetActive(false);
    it->second->SetActive(true);
    _currentShip = it->second;
}

}  // namespace naval
