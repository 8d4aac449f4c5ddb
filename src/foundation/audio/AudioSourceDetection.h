#pragma once

#include "platform/engine/Component.h"

namespace naval {

class AudioSource;

// On every positional source: the battle role it belongs to, and a floor that
// silences it once its level drops below 0.1.
class AudioSourceDetection final : public Component {
  public:
    AudioSource* audio_source = nullptr;
    float volume = 0.0f;
    int RoleId = -1;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace naval
