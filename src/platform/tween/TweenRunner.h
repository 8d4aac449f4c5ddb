#pragma once

#include "platform/engine/Component.h"

namespace naval {

// Drives the tween manager once per rendered frame with the engine's scaled
// and unscaled frame times. Lives on a kept object made on first use.
class TweenRunner final : public Component {
  public:
    ~TweenRunner() override;

  protected:
    void Update() override;
};

// Kills the tweens linked to its object when the object goes, whether or not
// the object ever became active (its destructor runs either way).
class TweenLink final : public Component {
  public:
    ~TweenLink() override;
    void Link(const void* target);

  private:
    std::vector<const void*> targets_;
};

}  // namespace naval
