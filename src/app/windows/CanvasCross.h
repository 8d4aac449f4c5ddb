#pragma once

#include <deque>
#include <optional>

#include "app/windows/UIWindowsState.h"
#include "platform/engine/Component.h"

namespace naval {

class WindowView;

// Carries windows over a scene change: it sits on an object that lives
// across scene loads; the old window manager parks windows here and the next
// one takes them over.
class CanvasCross final : public Component {
  public:
    ~CanvasCross() override;
    static CanvasCross* Instance() { return msInstance; }

    // Moves the record's view under this object (world position kept) and queues it.
    void EnqueueUIWindowsState(const UIWindowsState& state);
    // The oldest record; none when the queue is empty.
    std::optional<UIWindowsState> DequeueUIWindowsState();
    std::size_t queued() const { return queue.size(); }

    // A view going away: queued records keep the entry with no view.
    void ForgetView(const WindowView* view);

    std::deque<UIWindowsState> queue;

    static void RegisterType();

  protected:
    void Awake() override;

  private:
    static inline CanvasCross* msInstance = nullptr;
};

}  // namespace naval
