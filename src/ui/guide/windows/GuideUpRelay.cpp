/*
 * Keeps a list of release handlers on a control and runs them on pointer-up, or tells their owners
 * when the control is destroyed. Add returns the id that Remove needs, and both may be called from
 * inside a running handler.
 */
#include "ui/guide/windows/GuideUpRelay.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace naval {

GuideUpRelay* GuideUpRelay::Get(GameObject* control) {
    if (control == nullptr) return nullptr;
    if (auto* r = control->GetComponent<GuideUpRelay>()) return r;
    return control->AddComponent<GuideUpRelay>();
}

GuideUpRelay::Id GuideUpRelay::Add(Handler onUp, std::function<void()> onGone) {
    // Ids count up from 1, so a holder can use 0 for none.
    const Id id = next_++;
    entries_.push_back({id, std::move(onUp), std::move(onGone)});
    return id;
}

void GuideUpRelay::Remove(Id id) {
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
        entries_.end());
}

void GuideUpRelay::OnPointerUp(PointerEventData&) {
    // The handlers present at the release, each only while it is still there:
    // a handler may end the step, which removes others and adds new ones.
    std::vector<Id> ids;
    ids.reserve(entries_.size());
    for (const Entry& e : entries_) ids.push_back(e.id);
    for (Id id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) continue;
        // Copied because the handler may remove its own entry, which would destroy the function
        // while it runs.
        Handler h = it->onUp;
        if (h) h(gameObject());
    }
}

void GuideUpRelay::OnDestroy() {
    // Moved out first, so a callback that calls Remove does not disturb this loop.
    std::vector<Entry> gone = std::move(entries_);
    entries_.clear();
    for (Entry& e : gone)
        if (e.onGone) e.onGone();
}

void GuideUpRelay::RegisterType() {
    ComponentRegistry::Instance().Register<GuideUpRelay>("GuideUpRelay");
}

}  // namespace naval
