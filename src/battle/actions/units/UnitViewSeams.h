#pragma once

// The parts of a unit's model that the unit drives but the presentation
// builds: marker and interface components found on the role's scene object
// and its children. The simulation never reads them back.

#include "foundation/tables/WarRoleOwn.h"
#include "platform/engine/Component.h"

namespace naval {

// Every effect object carries one; the unit's ClearAllEffect removes the
// descendants that carry it.
class EffectDetection : public Component {};

// Marks the parts of a model that the "ReleaseTip" tag marks in the assets: they
// keep their render layer when a model is shown again (Unit::ChangeLayer).
class ReleaseTip : public Component {};

// A camp-coloured part of a non-hero model.
class CampRenderSet : public Component {
  public:
    virtual void ChangeMesh(WarRoleOwn own) { shownOwn = own; }
    WarRoleOwn shownOwn = WarRoleOwn::Neutral;
};

// The model fade of a unit turning invisible (presentation).
class ModelInvisible : public Component {
  public:
    // 1 for the local player's side, 0 otherwise.
    float sameTeam = 0.0f;
    // Fades in or out over durationMs / 1000 seconds.
    virtual void ChangeStatus(bool invisible, int durationMs) = 0;
    // Ends the fade, the normal materials back.
    virtual void Stop() = 0;
};

// The ghost and invincible looks of a model (presentation).
class GhostView : public Component {
  public:
    virtual void InvisibleState(bool on) { ghost = on; }
    virtual void InvincibleState(bool on) { invincible = on; }
    bool ghost = false;
    bool invincible = false;
};

}  // namespace naval
