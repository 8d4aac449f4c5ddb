/*
 * Turns analytics enumerators into their text names and builds an event object from such a name.
 * The two NameOf overloads spell out the enumerators, and CreateByName looks a prefixed name up in
 * a registry that is filled once, on first use. MetrovaMgr::OnEvent joins the two: it puts
 * "metrova." before NameOf(event) and asks for that class. The strings in NameOf and in the
 * registrations must therefore agree letter for letter, or the event is dropped without a message.
 */
#include "foundation/MetrovaEvents.h"

#include <string>

#include "platform/engine/ClassRegistry.h"

namespace naval {

std::string NameOf(CustomEventKeyE key) {
    switch (key) {
        case CustomEventKeyE::Event_Key_AccountID:
            return "Event_Key_AccountID";
        case CustomEventKeyE::Event_Key_coinRefreshCard:
            return "Event_Key_coinRefreshCard";
        case CustomEventKeyE::Event_Key_BackHome:
            return "Event_Key_BackHome";
        case CustomEventKeyE::Event_Key_BuyShip:
            return "Event_Key_BuyShip";
        case CustomEventKeyE::Event_Key_BuyWeapons:
            return "Event_Key_BuyWeapons";
        case CustomEventKeyE::Event_Key_BuyCard:
            return "Event_Key_BuyCard";
        case CustomEventKeyE::Event_Key_CurrSceneID:
            return "Event_Key_CurrSceneID";
        case CustomEventKeyE::Event_Key_KillOneRole:
            return "Event_Key_KillOneRole";
        case CustomEventKeyE::Event_Key_SelfDie:
            return "Event_Key_SelfDie";
    }
    // A value that matches no case, such as one cast from an integer, ends here with an empty
    // name.
    return {};
}

std::string NameOf(CustomEventE event) {
    switch (event) {
        case CustomEventE::Event_Null:
            return "Event_Null";
        case CustomEventE::Event_AccountLogin:
            return "Event_AccountLogin";
        case CustomEventE::Event_coinRefreshCard:
            return "Event_coinRefreshCard";
        case CustomEventE::Event_BackHome:
            return "Event_BackHome";
        case CustomEventE::Event_BuyItem:
            return "Event_BuyItem";
        case CustomEventE::Event_BuyCard:
            return "Event_BuyCard";
        case CustomEventE::Event_StartWar:
            return "Event_StartWar";
        case CustomEventE::Event_EndWar:
            return "Event_EndWar";
        case CustomEventE::Event_WinWar:
            return "Event_WinWar";
        case CustomEventE::Event_LoseWar:
            return "Event_LoseWar";
        case CustomEventE::Event_KillOneRole:
            return "Event_KillOneRole";
        case CustomEventE::Event_SelfDie:
            return "Event_SelfDie";
    }
    // OnEvent would then look up the bare prefix "metrova.", which is not registered, so nothing
    // is sent.
    return {};
}

namespace metrova {

namespace {
const ClassRegistry<CustomEventBase>& Registry() {
    // The lambda runs on the first call only; later calls share the same const registry.
    static const ClassRegistry<CustomEventBase> r = [] {
        ClassRegistry<CustomEventBase> reg("analytics event");
        // A new event needs its enumerator, a NameOf case, a class in the header and a line here.
        reg.Register<Event_AccountLogin>("metrova.Event_AccountLogin");
        reg.Register<Event_coinRefreshCard>("metrova.Event_coinRefreshCard");
        reg.Register<Event_BackHome>("metrova.Event_BackHome");
        reg.Register<Event_BuyItem>("metrova.Event_BuyItem");
        reg.Register<Event_BuyCard>("metrova.Event_BuyCard");
        reg.Register<Event_StartWar>("metrova.Event_StartWar");
        reg.Register<Event_EndWar>("metrova.Event_EndWar");
        reg.Register<Event_WinWar>("metrova.Event_WinWar");
        reg.Register<Event_LoseWar>("metrova.Event_LoseWar");
        reg.Register<Event_KillOneRole>("metrova.Event_KillOneRole");
        reg.Register<Event_SelfDie>("metrova.Event_SelfDie");
        return reg;
    }();
    return r;
}
}  // namespace

// The prefix is part of the key: "metrova.Event_BuyItem" finds a class, "Event_BuyItem" alone
// gives null.
std::unique_ptr<CustomEventBase> CreateByName(std::string_view className) {
    // A name without a class (Event_Null) is not an error: there is nothing to send.
    if (!Registry().Has(className)) return nullptr;
    return Registry().Create(className);
}

}  // namespace metrova
}  // namespace naval
