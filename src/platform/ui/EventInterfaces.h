/*
 * Declares one small interface per kind of event, so a component takes part only in the events it
 * implements. EventSystem finds the handlers by interface type and passes the event data by
 * reference, so what one handler changes is seen by the next and by the system.
 */
#pragma once

#include "platform/ui/EventData.h"

namespace naval {

// Interfaces a component implements to receive interface events. The event
// system sends each to the first object, from the one hit up through its
// parents, that has an enabled component implementing it.
class IEventSystemHandler {
  public:
    // The base is inherited virtually, so a component implementing several interfaces holds one
    // IEventSystemHandler.
    virtual ~IEventSystemHandler() = default;
};

class IPointerEnterHandler : public virtual IEventSystemHandler {
  public:
    // Sent to each object from the one hit up to the ancestor shared with the previous target, not
    // just the first handler.
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent at the press, before any movement, so a handler can still clear useDragThreshold.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// Sent at the release to what lies under the pointer, before the dragged object gets OnEndDrag.
class IDropHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnScroll(PointerEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnDeselect(BaseEventData& e) = 0;
};
// Sent each time the system processes input while the object stays selected.
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
  public:
    virtual void OnUpdateSelected(BaseEventData& e) = 0;
};

}  // namespace naval
