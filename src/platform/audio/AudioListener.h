#pragma once

#include <vector>

#include "platform/engine/Component.h"

namespace naval {

// The ear of positional sound. The backend hears from the enabled listener;
// with none, positional voices sound as from the origin.
class AudioListener final : public Component {
  public:
    AudioListener();
    ~AudioListener() override;

    // Every listener that exists, in creation order (templates' too): a handful, where a walk
    // of the scenes' objects to find them is thousands.
    static const std::vector<AudioListener*>& All();

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void Report(bool present);
};

}  // namespace naval
