#pragma once

// The view's animation player of a unit model, as the unit drives it. The
// presentation installs real players; the simulation never reads them back.

#include <string_view>

namespace naval {

class IAnimationState {
  public:
    virtual ~IAnimationState() = default;
    // Clip length in seconds.
    virtual float length() const = 0;
    virtual float speed() const = 0;
    virtual void setSpeed(float speed) = 0;
    virtual void setNormalizedTime(float t) = 0;
};

class IAnimationPlayer {
  public:
    virtual ~IAnimationPlayer() = default;
    // The clip of that name, or null.
    virtual IAnimationState* GetState(std::string_view clip) = 0;
    virtual void Play(IAnimationState* state) = 0;
    virtual void CrossFade(IAnimationState* state, float fadeSeconds) = 0;
};

}  // namespace naval
