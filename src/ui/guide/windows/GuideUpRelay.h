#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/EventInterfaces.h"

namespace naval {

class GameObject;

// Extra pointer-up handlers on a control, beside the one its own
// UIButtonTrigger holds, so a highlight can listen without replacing the
// control's handler. Each handler is told when the control goes.
class GuideUpRelay final : public Component, public IPointerUpHandler {
  public:
    using Id = std::uint32_t;
    using Handler = std::function<void(GameObject*)>;

    // The control's relay, added when missing.
    static GuideUpRelay* Get(GameObject* control);

    Id Add(Handler onUp, std::function<void()> onGone);
    void Remove(Id id);
    std::size_t size() const { return entries_.size(); }

    void OnPointerUp(PointerEventData& e) override;

    static void RegisterType();

  protected:
    void OnDestroy() override;

  private:
    struct Entry {
        Id id;
        Handler onUp;
        std::function<void()> onGone;
    };
    std::vector<Entry> entries_;
    Id next_ = 1;
};

}  // namespace naval
