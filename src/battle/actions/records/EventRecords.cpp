/*
 * Keeps an event's type and detail record together and writes the short summaries of the detail
 * records, whose exact spacing the tests compare.
 */
#include "battle/actions/records/EventRecords.h"

namespace naval::TAction {

void Event::EventType(TAction::EventType type) {
    eventType = type;
    // Assigning frees the old detail record, so pointers into it end here; types without one leave
    // null.
    eventDetailData = CreateEventData(type);
}

std::string Event::ToString() const {
    // A value without a name gives an empty view, and its number is printed instead.
    std::string_view name = EnumName(eventType);
    return name.empty() ? std::to_string(EventTypeInt()) : std::string(name);
}

// Back and front, bottom and top are written together, as the authoring tool always showed them.
std::string EventListTargets::EventContent() const {
    return std::to_string(left) + " " + std::to_string(right) + " " + std::to_string(back) +
           std::to_string(front) + " " + std::to_string(bottom) + std::to_string(top);
}

std::string EventGoToTargets::EventContent() const {
    // Literals keep the capitals; std::to_string on a bool would print 1 or 0.
    auto text = [](bool b) { return b ? "True" : "False"; };
    return std::to_string(offsetX) + " " + std::to_string(offsetY) + " " + std::to_string(offsetZ) + " " +
           text(local) + text(random) + " " + std::to_string(targetType);
}

std::string EventChat::EventContent() const {
    std::string out;
    for (const auto& entry : charDataList) {
        // Null list entries are legal and add nothing.
        if (!entry) continue;
        out += std::to_string(entry->cahrID) + "(" + std::to_string(entry->probability) + ") ";
    }
    return out;
}

std::string EventWeaponTrail::EventContent() const {
    return "武器拖尾时间:" + durationTime.str();
}

std::string EventFlashMove::EventContent() const {
    return ToString() + std::to_string(distance);
}

std::string EventAddBuff::EventContent() const {
    return "添加buffID: " + std::to_string(buffID);
}

}  // namespace naval::TAction
