#pragma once

#include <functional>
#include <string>

#include "platform/di/Signal.h"
#include "platform/di/View.h"
#include "platform/ui/EventInterfaces.h"

namespace naval {

struct BaseEventData;

// Wires the toolkit's listeners onto a control for a mediator, and
// dispatches clickSignal when the object is pressed.
class ClickDetector final : public View, public IPointerDownHandler {
  public:
    Signal<> clickSignal;

    void OnPointerDown(PointerEventData& e) override;

    // Each adds to the control's own event; nothing when the object lacks that control.
    void AddButtonListe(std::function<void()> action);
    void AddToggleListen(std::function<void(bool)> action);
    void AddInputListen(std::function<void(const std::string&)> action);

    // Appends an entry of one event kind to the object's event trigger (added when missing).
    void AddPointEnterLisenter(std::function<void(BaseEventData&)> action);
    void AddPointExitLisenter(std::function<void(BaseEventData&)> action);
    void AddButtonDownLisenter(std::function<void(BaseEventData&)> action);
    void AddButtonUpLisenter(std::function<void(BaseEventData&)> action);
    void AddClickLisenter(std::function<void(BaseEventData&)> action);
    void AddDragLisenter(std::function<void(BaseEventData&)> action);
    void AddBeginDragLisenter(std::function<void(BaseEventData&)> action);
    void AddEndDragLisenter(std::function<void(BaseEventData&)> action);
};

}  // namespace naval
