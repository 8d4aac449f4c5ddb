#pragma once

// The unit's animation player over a model's clip players: the clip states
// the unit asks for by the names its action files use, played on every clip
// player of the model that has them.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/actions/units/IAnimationPlayer.h"
#include "platform/engine/Component.h"

namespace naval {

class Animation;

class ModelAnimator final : public Component, public IAnimationPlayer {
  public:
    class State final : public IAnimationState {
      public:
        State(std::string name, float length) : name_(std::move(name)), length_(length) {}
        float length() const override { return length_; }
        float speed() const override { return speed_; }
        void setSpeed(float s) override { speed_ = s; }
        void setNormalizedTime(float t) override { normalizedTime_ = t; }
        float normalizedTime() const { return normalizedTime_; }
        const std::string& name() const { return name_; }

      private:
        std::string name_;
        float length_;
        float speed_ = 1.0f;
        float normalizedTime_ = 0.0f;
    };

    IAnimationState* GetState(std::string_view clip) override;
    void Play(IAnimationState* state) override;
    void CrossFade(IAnimationState* state, float fadeSeconds) override;
    // The clip last started, empty before any.
    const std::string& Playing() const { return playing_; }

    // The clips a model without art gets, named as the action files name them: a
    // bob on the spot, a dip when hit, a sink at death, a rise at appearing.
    static std::string DefaultClips();

  private:
    // The model's clip players, found at each call: effects with clips of their own come and go.
    std::vector<Animation*> Players() const;
    std::map<std::string, std::unique_ptr<State>, std::less<>> states_;
    std::string playing_;
};

}  // namespace naval
