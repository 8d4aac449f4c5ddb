/*
 * Keeps the observers of minimap messages and calls them. The overload chosen by the argument
 * types picks one of three tables, so a move and an icon change posted under the same Update state
 * reach different observers. Adding, removing and posting share one template each, and a state has
 * an entry in a table just as long as it has observers there.
 */
#include "battle/view/minimap/MiniMapMessageDispatcher.h"

namespace naval {

namespace {

template <class O>
using Table = std::map<MiniMapElementStateType, std::vector<O>>;

// The tables are function-local statics, built at first use, so an observer may register at any
// point of program start.
Table<MiniMapPlacementObserver>& elementScenodeActionDict1() {
    static Table<MiniMapPlacementObserver> t;
    return t;
}
Table<MiniMapMoveObserver>& elementScenodeActionDict() {
    static Table<MiniMapMoveObserver> t;
    return t;
}
Table<MiniMapDataObserver>& elementDataActionDict() {
    static Table<MiniMapDataObserver> t;
    return t;
}

template <class O>
void Add(Table<O>& table, MiniMapElementStateType state, O observer) {
    // Creates the state's entry when missing. An observer with a known target and method is
    // dropped and the earlier one keeps its call, even if the new fn differs.
    std::vector<O>& list = table[state];
    for (const O& o : list)
        if (o.SameAs(observer)) return;
    list.push_back(std::move(observer));
}

// Matches by target and method alone, so the observer passed in needs no fn. An unknown state or
// observer changes nothing.
template <class O>
void Remove(Table<O>& table, MiniMapElementStateType state, const O& observer) {
    const auto it = table.find(state);
    if (it == table.end()) return;
    std::vector<O>& list = it->second;
    for (auto o = list.rbegin(); o != list.rend(); ++o) {
        if (!o->SameAs(observer)) continue;
        // A reverse iterator's base() lies one past its element, so the next one's base() is the
        // element itself: for the last of three, begin + 2. The erase invalidates the iterators,
        // hence the break.
        list.erase(std::next(o).base());
        break;
    }
    // Dropping the empty list is what makes the Has...Entry queries false again after the last
    // removal.
    if (list.empty()) table.erase(it);
}

template <class O, class... A>
void Post(const Table<O>& table, MiniMapElementStateType state, A... args) {
    const auto it = table.find(state);
    if (it == table.end()) return;
    // A copy: an observer may register or remove observers while it runs.
    const std::vector<O> observers = it->second;
    // Because of the copy, an observer removed during this post is still called by it, and one
    // added waits for the next post; a target must therefore outlive the post that removes it.
    // Empty functions are skipped, as calling one would throw.
    for (const O& o : observers)
        if (o.fn) o.fn(args...);
}

}  // namespace

void MiniMapMessageDispatcher::AddElementObserver(MiniMapElementStateType state, MiniMapPlacementObserver o) {
    Add(elementScenodeActionDict1(), state, std::move(o));
}
void MiniMapMessageDispatcher::AddElementObserver(MiniMapElementStateType state, MiniMapMoveObserver o) {
    Add(elementScenodeActionDict(), state, std::move(o));
}
void MiniMapMessageDispatcher::AddElementObserver(MiniMapElementStateType state, MiniMapDataObserver o) {
    Add(elementDataActionDict(), state, std::move(o));
}
void MiniMapMessageDispatcher::RemoveElementObserver(MiniMapElementStateType state,
                                                     const MiniMapPlacementObserver& o) {
    Remove(elementScenodeActionDict1(), state, o);
}
void MiniMapMessageDispatcher::RemoveElementObserver(MiniMapElementStateType state,
                                                     const MiniMapMoveObserver& o) {
    Remove(elementScenodeActionDict(), state, o);
}
void MiniMapMessageDispatcher::RemoveElementObserver(MiniMapElementStateType state,
                                                     const MiniMapDataObserver& o) {
    Remove(elementDataActionDict(), state, o);
}

void MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType state, int32_t id, Vector3 position,
                                                  MiniMapElementIconType type, bool bUI) {
    Post(elementScenodeActionDict1(), state, id, position, type, bUI);
}
void MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType state, int32_t id,
                                                  MiniMapElementIconType type) {
    Post(elementDataActionDict(), state, id, type);
}
void MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType state, int32_t id,
                                                  Vector3 position) {
    Post(elementScenodeActionDict(), state, id, position);
}

bool MiniMapMessageDispatcher::HasPlacementEntry(MiniMapElementStateType state) {
    return elementScenodeActionDict1().count(state) != 0;
}
bool MiniMapMessageDispatcher::HasMoveEntry(MiniMapElementStateType state) {
    return elementScenodeActionDict().count(state) != 0;
}
bool MiniMapMessageDispatcher::HasDataEntry(MiniMapElementStateType state) {
    return elementDataActionDict().count(state) != 0;
}
size_t MiniMapMessageDispatcher::DataObserverCount(MiniMapElementStateType state) {
    // Uses find, since operator[] would leave an empty entry behind and make HasDataEntry true.
    const auto it = elementDataActionDict().find(state);
    return it == elementDataActionDict().end() ? 0 : it->second.size();
}

}  // namespace naval
