#pragma once

// The world's questions to the layer that owns its bodies.

namespace naval::physics {

class Body;

class CollisionFilter {
public:
    virtual ~CollisionFilter() = default;
    // Asked for each pair before it may touch (after categories and groups
    // allow it): at every step while a refused pair's bounds overlap, and for
    // an accepted one again when either body's filter values change.
    virtual bool IsCollisionEnabled(const Body& a, const Body& b) = 0;
    // The layer (0 to 31) of the body's owner, or -1 when it has none; asked
    // only for the bodies a query body may report.
    virtual int GetBodyLayer(const Body& body) = 0;
};

}  // namespace naval::physics
