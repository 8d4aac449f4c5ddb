/*
 * Turns pointer, selection and drag events on an object into optional callbacks. Callers fetch the
 * trigger with Get, which adds it when needed, and assign the callbacks they want; unset ones are
 * skipped. Plain callbacks receive the object, the indexed ones receive index, and the drag ones
 * receive the pointer position.
 */
#include "app/windows/UIButtonTrigger.h"

#include "foundation/audio/GameMusicMgr.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace naval {

// Repeated calls return the same trigger, so callers share its callbacks, and a later assignment
// replaces an earlier one.
UIButtonTrigger* UIButtonTrigger::Get(GameObject* go) {
    if (go == nullptr) return nullptr;
    if (auto* t = go->GetComponent<UIButtonTrigger>()) return t;
    return go->AddComponent<UIButtonTrigger>();
}

UIButtonTrigger* UIButtonTrigger::Get(GameObject* go, int i) {
    UIButtonTrigger* t = Get(go);
    // Overwrites the number that the indexed callbacks will report.
    if (t != nullptr) t->index = i;
    return t;
}

UIButtonTrigger* UIButtonTrigger::Get_HMusic(GameObject* go, int soundId) {
    UIButtonTrigger* t = Get(go);
    if (t != nullptr) t->ButMusicId = soundId;
    return t;
}

void UIButtonTrigger::OnPointerClick(PointerEventData&) {
    if (onClick) onClick(gameObject());
    if (onClick_Index) onClick_Index(index);
    // Both numbers travel in one string: index 3 and itemId 12 give "3|12".
    if (onClick_RecommendItem) onClick_RecommendItem(std::to_string(index) + "|" + std::to_string(itemId));
    // An id of -1 means no click sound; any other id plays after the callbacks have run.
    if (ButMusicId != -1) GameMusicMgr::effect(ButMusicId, false, nullptr);
}

void UIButtonTrigger::OnPointerDown(PointerEventData&) {
    if (onDown) onDown(gameObject());
    if (onDown_Index) onDown_Index(index);
}

void UIButtonTrigger::OnPointerEnter(PointerEventData&) {
    if (onEnter) onEnter(gameObject());
    // The tips callback receives both the object and index, after the plain enter callback.
    if (onTipsDelegate) onTipsDelegate(gameObject(), index);
}

void UIButtonTrigger::OnPointerExit(PointerEventData&) {
    if (onExit) onExit(gameObject());
    if (onExit_Index) onExit_Index(index);
}

void UIButtonTrigger::OnPointerUp(PointerEventData&) {
    if (onUp) onUp(gameObject());
    if (onUp_Index) onUp_Index(index);
}

void UIButtonTrigger::OnSelect(BaseEventData&) {
    if (onSelect) onSelect(gameObject());
}

void UIButtonTrigger::OnUpdateSelected(BaseEventData&) {
    if (onUpdateSelect) onUpdateSelect(gameObject());
}

void UIButtonTrigger::OnBeginDrag(PointerEventData& e) {
    // Passes the pointer's position, not the distance moved.
    if (onBeginDrag_v2) onBeginDrag_v2(e.position);
}

void UIButtonTrigger::OnDrag(PointerEventData& e) {
    if (onDraging_v2) onDraging_v2(e.position);
}

void UIButtonTrigger::OnEndDrag(PointerEventData& e) {
    if (onEndDrag_v2) onEndDrag_v2(e.position);
}

void UIButtonTrigger::RegisterType() {
    // Only the three numbers are registered as fields; callbacks have to be assigned in code.
    ComponentRegistry::Instance()
        .Register<UIButtonTrigger>("UIButtonTrigger")
        .Field("index", &UIButtonTrigger::index)
        .Field("itemId", &UIButtonTrigger::itemId)
        .Field("ButMusicId", &UIButtonTrigger::ButMusicId);
}

}  // namespace naval
