#pragma once

#include <cstdint>
#include <functional>

#include "battle/space/GridType.h"
#include "math/Vector2d.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class IZoneRole;

// Watches the kind of the cell under its role once per logic frame and turns
// changes into enter, inner and exit callbacks of the zone kinds.
class PlayPosDetection : public RecycledStorage<PlayPosDetection> {
  public:
    enum class SState { Null = 0, Enter = 1, Exit = 2, Inner = 3 };
    enum class TState { Out = 0, In = 1 };
    using EnterFunc = std::function<void(IZoneRole*)>;
    using ExitFunc = std::function<void(IZoneRole*, Vector2d pOldPos2d)>;

    // The role's own obstacle handler; the classification below raises no obstacle event.
    ExitFunc m_pEnterNotWalkFunc;
    EnterFunc m_pEnterGrassFunc;
    ExitFunc m_pExitGrassFunc;
    EnterFunc m_pEnterShoalFunc;
    ExitFunc m_pExitShoalFunc;
    EnterFunc m_pEnterTransferPointFunc;
    ExitFunc m_pExitTTransferPointFunc;
    EnterFunc m_pEnterMarchPathFunc;
    ExitFunc m_pExitMarchPathFunc;
    EnterFunc m_pEnterFountainFunc;
    ExitFunc m_pExitFountainFunc;
    EnterFunc m_pInnerFountainFunc;
    // Connected to the region registry; a region cell raises no event of its own.
    EnterFunc m_pEnterRegionFunc;
    ExitFunc m_pExitRegionFunc;
    EnterFunc m_pInnerRegionFunc;

    // Connects the shoal, transfer-point, lane and region callbacks to their registries.
    void ConnectRegistries();

    void MovePosDetection(IZoneRole* role) {
        if (role != nullptr) GrassDetection(role);
    }
    void GrassDetection(IZoneRole* role);
    void TriggerFunc(GridType type, SState state, IZoneRole* role);

    SState OldSState() const { return pOldSState; }
    TState OldTState() const { return pOldTState; }
    GridType OldType() const { return pOldtype; }
    Vector2d OldPos() const { return pOldPos2d; }

  private:
    // The control's hash keeps the cell state by value.
    friend class PlayerControl;
    SState pOldSState = SState::Null;
    TState pOldTState = TState::Out;
    GridType pOldtype = GridType::Null;
    Vector2d pOldPos2d;
    // The cell kind last looked up, where and on which load of the grid.
    bool looked_ = false;
    Vector2d lookedAt_;
    std::uint64_t lookedSerial_ = 0;
    GridType lookedType_ = GridType::Null;
};

}  // namespace naval
