/*
 * Lets outside code react to one control's events by assigning callbacks instead of writing a
 * handler class. A caller takes the trigger from a static getter, which hands back the same
 * component when the object already has one, and fills the fields it needs. The event system then
 * calls the interface overrides, and these pass on the object, the stored index, the item text or
 * a Vector2.
 */
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/EventInterfaces.h"

namespace naval {

class GameObject;

// Relays a control's pointer, selection and drag events to callbacks (one
// per field; assigning replaces the earlier one). A click also plays the
// button's sound when it has one.
class UIButtonTrigger final : public Component,
                              public IPointerClickHandler,
                              public IPointerDownHandler,
                              public IPointerEnterHandler,
                              public IPointerExitHandler,
                              public IPointerUpHandler,
                              public ISelectHandler,
                              public IUpdateSelectedHandler,
                              public IBeginDragHandler,
                              public IDragHandler,
                              public IEndDragHandler {
  public:
    using VoidDelegate = std::function<void(GameObject*)>;
    // T is used exactly as written, so ValueDelegate<const std::string&> receives a reference
    // while ValueDelegate<Vector2> takes its value by copy.
    template <class T>
    using ValueDelegate = std::function<void(T)>;
    using FloatDelegate = std::function<void(GameObject*, int)>;

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;
    // Called on pointer enter, after onEnter. Despite the alias name it carries an int, which is
    // the index.
    FloatDelegate onTipsDelegate;
    ValueDelegate<int> onClick_Index, onDown_Index, onUp_Index, onExit_Index;
    int index = -1;
    // The text joins index and itemId with a bar: index 3 and itemId 7 give "3|7".
    ValueDelegate<const std::string&> onClick_RecommendItem;
    int itemId = -1;
    int ButMusicId = -1;
    ValueDelegate<Vector2> onBeginDrag_v2, onDraging_v2, onEndDrag_v2;

    // The object's trigger, added when missing.
    static UIButtonTrigger* Get(GameObject* go);
    // On an object that already has the trigger this stores the new index and keeps the callbacks
    // assigned earlier.
    static UIButtonTrigger* Get(GameObject* go, int index);
    static UIButtonTrigger* Get_HMusic(GameObject* go, int soundId);
    void SetIndex(int i) { index = i; }
    void SetItemId(int id) { itemId = id; }

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect(BaseEventData& e) override;
    void OnUpdateSelected(BaseEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    static void RegisterType();
};

}  // namespace naval
