#pragma once

#include "platform/engine/Component.h"

namespace naval {

// The ear of positional sound. The backend hears from the enabled listener;
// with none, positional voices sound as from the origin.
class AudioListener final : public Component {
  public:
    ~AudioListener() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void Report(bool present);
};

}  // namespace naval
