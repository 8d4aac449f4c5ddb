#pragma once

#include "battle/space/FSCollider2D.h"
#include "math/FInt.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

// A circle centred on the body origin; its radius is not scaled. Every unit,
// projectile and trigger of a battle carries one.
class FSCircleCollider2D : public FSCollider2D {
  public:
    // Recycled blocks (not a second base, which would make every component lookup's cast dearer).
    using Storage = RecycledStorage<FSCircleCollider2D>;
    static void* operator new(std::size_t size) { return Storage::operator new(size); }
    static void operator delete(void* p, std::size_t size) noexcept { Storage::operator delete(p, size); }
    // The body's circle while the engine switch is on, else the stored value.
    FInt radius() const;
    void SetRadius(FInt value);

  protected:
    std::optional<physics::Shape> CreateShape() override;

  private:
    FInt _radius = FInt::Half;
};

}  // namespace naval
