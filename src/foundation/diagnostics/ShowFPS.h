#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace naval {

// Writes the frame rate into a text widget every half second.
class ShowFPS final : public Component {
  public:
    int frameCount = 0;
    float rateDuration = 0.0f;
    int fps = 0;
    // The text widget's setter; empty when there is none.
    std::function<void(const std::string&)> Text;

    void Tick(float deltaTime);

  protected:
    void Update() override;
};

}  // namespace naval
