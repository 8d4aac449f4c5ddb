/*
 * Groups listeners by event kind: adding one extends the first entry of its kind, or appends a new
 * entry.
 */
#include "platform/ui/EventTrigger.h"

#include "platform/engine/ComponentRegistry.h"

namespace naval {

void EventTrigger::Add(EventTriggerType type, std::function<void(BaseEventData&)> fn) {
    for (Entry& e : triggers)
        if (e.eventID == type) {
            e.callback.AddListener(std::move(fn));
            return;
        }
    triggers.push_back({type, {}});
    triggers.back().callback.AddListener(std::move(fn));
}

// Entries run in list order, including duplicates of one kind that were put into triggers
// directly.
void EventTrigger::Run(EventTriggerType type, BaseEventData& e) {
    for (const Entry& entry : triggers)
        if (entry.eventID == type) entry.callback.Invoke(e);
}

void EventTrigger::RegisterType() {
    ComponentRegistry::Instance().Register<EventTrigger>("EventTrigger");
}

}  // namespace naval
