#pragma once

#include "platform/engine/Component.h"

namespace naval {

// Ends an effect copy that nothing else owns (a hit spark, a sinking splash): once it has been
// active for `seconds` of scaled time the object is destroyed, or parked when it is a copy of a
// TemplatePool. Fixed steps taken without drawn frames (a replay sought headless, a catch-up)
// count too: the time is the larger of the drawn and the stepped time since it was enabled, so a
// copy outlives neither. Enabling it again starts the count over, so a pooled copy that its pool parks in
// time is never destroyed under the pool. Usage:
//     <Component type="DestroyAfter"><Field name="seconds" value="1.5"/></Component>
class DestroyAfter final : public Component {
  public:
    float seconds = 1.0f;

    float elapsed() const { return elapsed_; }
    static void RegisterType();

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    float elapsed_ = 0.0f;
    float enabledAtFixed_ = 0.0f;
    bool ending_ = false;
};

}  // namespace naval
