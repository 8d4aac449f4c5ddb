#pragma once

// A revealer of the local player's fog: every battle role and vision eye
// carries one. Once per frame it writes its object's position and radii into
// its core record. What it clears is view only; the simulation's own vision
// decides what a camp sees.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/fog/FogCore.h"

namespace naval {

class FOWRevealer final : public Component {
  public:
    // A fresh core record (a role's creation and revival, an eye's set-up).
    void Init();
    // The record leaves the core (death); the reference is kept, so the frame step writes into
    // nothing the core reads until Init makes a new one.
    void Clear();
    // Drops the cached line-of-sight mask.
    void Rebuild();
    void ShowName() const;

    bool isActive() const { return _isActive; }
    void SetIsActive(bool on) { _isActive = on; }
    // The record the core made, or none (tests).
    const FogRevealer* Record() const { return mRevealer; }
    bool HasLiveRecord() const;

    // x inner, y outer radius, world units.
    Vector2 range{2.0f, 20.0f};
    FogLineOfSight lineOfSightCheck = FogLineOfSight::None;

  protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The record, when it still belongs to the current core.
    FogRevealer* Live() const;

    bool _isActive = true;
    uint64_t core_ = 0;
    FogRevealer* mRevealer = nullptr;
    // The record was deleted from the core; writes go to a detached stand-in.
    bool cleared_ = false;
    FogRevealer detached_;
};

}  // namespace naval
