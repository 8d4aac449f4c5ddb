/*
 * Implements a text-keyed event bus whose listeners may add, drop or release listeners while a
 * broadcast is running. All state sits in one BusState. Removal is in two steps: entries are first
 * marked dead, and Compact erases them once no broadcast is active, so the indexes a running Call
 * depends on stay valid. ListenerLife ties entries to their owner through a numeric id.
 */
#include "foundation/OccupyMessage.h"

#include <algorithm>

namespace naval::OccupyPoint {

// The table and its bookkeeping, created on first use.
struct BusState {
    // std::less<> lets find take a string_view without building a string.
    std::map<std::string, OccupyMessage::Entry, std::less<>> eventTable;
    // A depth, not a flag, since a listener may broadcast in turn.
    int broadcasting = 0;
    bool needsCompact = false;
    // Starts at 1 because 0 marks a listener without a life. Release does not reset it, so an old
    // owner cannot end a newer owner's listeners.
    std::uint64_t nextLife = 1;
};

static BusState& State() {
    static BusState s;
    return s;
}

void OccupyMessage::Add(std::string_view key, std::type_index sig, std::any fn, ListenerLife* life) {
    BusState& s = State();
    auto it = s.eventTable.find(key);
    if (it == s.eventTable.end()) it = s.eventTable.emplace(std::string(key), Entry{sig, {}}).first;
    Entry& e = it->second;
    if (e.signature != sig) {
        // Another signature replaces what the key held. Listeners are marked, not
        // erased, while a broadcast may be walking them.
        for (Listener& l : e.listeners) l.alive = false;
        s.needsCompact = true;
        e.signature = sig;
    }
    e.listeners.push_back({std::move(fn), life ? life->id() : 0, true});
    // Outside a broadcast this erases the replaced listeners right away: after an int listener is
    // replaced by a bool one, the key holds one entry.
    Compact();
}

void OccupyMessage::Call(std::string_view key, std::type_index sig,
                         const std::function<void(const std::any&)>& invoke) {
    BusState& s = State();
    auto it = s.eventTable.find(key);
    if (it == s.eventTable.end() || it->second.signature != sig) return;
    ++s.broadcasting;
    // Listeners registered during the broadcast wait for the next one.
    const std::size_t count = it->second.listeners.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto found = s.eventTable.find(key);  // a listener may release the table
        if (found == s.eventTable.end() || found->second.signature != sig ||
            i >= found->second.listeners.size())
            break;
        Listener& l = found->second.listeners[i];
        // Catches listeners whose owner was destroyed earlier in this same broadcast.
        if (!l.alive) continue;
        const std::any fn = l.fn;  // the vector may grow while it runs
        invoke(fn);
    }
    --s.broadcasting;
    // Does nothing in a nested call; the outermost broadcast does the erasing.
    Compact();
}

void OccupyMessage::Release() {
    BusState& s = State();
    if (s.broadcasting == 0) {
        s.eventTable.clear();
        return;
    }
    // The table cannot be cleared under a running Call, so the listeners are just marked and the
    // broadcast goes silent at once.
    for (auto& [key, e] : s.eventTable)
        for (Listener& l : e.listeners) l.alive = false;
    s.needsCompact = true;
}

std::size_t OccupyMessage::ListenerCount(std::string_view key) {
    auto it = State().eventTable.find(key);
    if (it == State().eventTable.end()) return 0;
    return static_cast<std::size_t>(std::count_if(it->second.listeners.begin(), it->second.listeners.end(),
                                                  [](const Listener& l) { return l.alive; }));
}

void OccupyMessage::EndLife(std::uint64_t life) {
    BusState& s = State();
    for (auto& [key, e] : s.eventTable)
        for (Listener& l : e.listeners)
            if (l.life == life) {
                l.alive = false;
                s.needsCompact = true;
            }
    Compact();
}

// Erases listeners but keeps the key and its signature, even when the list becomes empty.
void OccupyMessage::Compact() {
    BusState& s = State();
    if (s.broadcasting > 0 || !s.needsCompact) return;
    for (auto& [key, e] : s.eventTable)
        std::erase_if(e.listeners, [](const Listener& l) { return !l.alive; });
    s.needsCompact = false;
}

ListenerLife::ListenerLife() : id_(State().nextLife++) {}

void ListenerLife::Revoke() {
    OccupyMessage::EndLife(id_);
}

}  // namespace naval::OccupyPoint
