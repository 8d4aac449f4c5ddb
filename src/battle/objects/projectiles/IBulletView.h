#pragma once

// What the projectiles show: models, trails, hit particles and sounds. The
// battle view installs one per battle; by default nothing is shown. Every call
// comes from inside the logic step and may only read the projectile: nothing
// a view does feeds back into the simulation.

#include <cstdint>
#include <string_view>

#include "math/Vector3d.h"

namespace naval {

class BulletBase;

class IBulletView {
  public:
    virtual ~IBulletView() = default;

    // The projectile's object is switched on or off (pooled objects are never destroyed).
    virtual void SetActive(const BulletBase&, bool /*active*/) {}
    // First flight step: whether the model and its particles are shown at all.
    virtual void Show(const BulletBase&, bool /*shown*/) {}
    // The bullet objects (model, trails) are switched on at launch and off at the hit.
    virtual void SetBulletObjects(const BulletBase&, bool /*on*/) {}
    // The body or its model turned or moved this step (read Bounding and ModelRotation).
    virtual void Moved(const BulletBase&) {}
    // The hit: the particle of `hitId` (none for an empty id) at `at`, and the hit sound when
    // `soundId` is 1 or more, for the firing role's index.
    virtual void Hit(const BulletBase&, std::string_view /*hitId*/, Vector3d /*at*/, int32_t /*soundId*/,
                     int32_t /*firerIndex*/) {}
    // The hit particle goes back to its pool.
    virtual void RecoverHitParticle(const BulletBase&, std::string_view /*hitId*/) {}
};

}  // namespace naval
