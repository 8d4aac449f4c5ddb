/*
 * Turns interface events into plain callbacks: each handler override passes its event to Run with
 * the matching kind, and Run invokes the entries of that kind. Callers fill the list through Add
 * or directly, and a kind without an entry does nothing.
 */
#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UiEvent.h"

namespace naval {

// Listeners per event kind, for objects that only need callbacks.
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IUpdateSelectedHandler {
  public:
    // Values count up from 0 to Cancel at 16, so inserting a kind in the middle shifts those after
    // it. Move, Submit and Cancel have no handler below; their entries run only if a derived class
    // calls Run with them.
    enum class EventTriggerType {
        PointerEnter = 0,
        PointerExit,
        PointerDown,
        PointerUp,
        PointerClick,
        Drag,
        Drop,
        Scroll,
        UpdateSelected,
        Select,
        Deselect,
        Move,
        InitializePotentialDrag,
        BeginDrag,
        EndDrag,
        Submit,
        Cancel,
    };
    struct Entry {
        EventTriggerType eventID;
        UiEvent<BaseEventData&> callback;
    };

    std::vector<Entry> triggers;
    // Adds a listener for one kind of event (making its entry when missing).
    void Add(EventTriggerType type, std::function<void(BaseEventData&)> fn);

    // All the handler interfaces are implemented whether or not an entry exists. ExecuteEvents
    // therefore stops at this object when it looks up the parents for a handler, so an enabled
    // trigger on a child keeps, say, drags from reaching a scroll view above it.
    void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
    void OnInitializePotentialDrag(PointerEventData& e) override {
        Run(EventTriggerType::InitializePotentialDrag, e);
    }
    void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
    void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
    void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }
    void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }
    void OnSelect(BaseEventData& e) override { Run(EventTriggerType::Select, e); }
    void OnDeselect(BaseEventData& e) override { Run(EventTriggerType::Deselect, e); }
    void OnUpdateSelected(BaseEventData& e) override { Run(EventTriggerType::UpdateSelected, e); }

    static void RegisterType();

  protected:
    // Listeners receive the base type even for pointer kinds; there the object passed is a
    // PointerEventData.
    void Run(EventTriggerType type, BaseEventData& e);
};

}  // namespace naval
