/*
 * Generates one small class per custom event, each a CustomEventBase whose constructor fills in
 * the event's id and the list of keys it carries. The macro uses its first argument both as class
 * name and as CustomEventE enumerator, so the two cannot drift apart. CreateByName hands such an
 * object out through the base type, and the caller owns it.
 */
#pragma once

#include <memory>
#include <string_view>

#include "foundation/CustomEventBase.h"

namespace naval::metrova {

// One class per custom event, named like its member.
#define NAVAL_METROVA_EVENT(Name, ...)          \
    class Name final : public CustomEventBase { \
      public:                                   \
        Name() {                                \
            EventId = CustomEventE::Name;       \
            KeysList = {__VA_ARGS__};           \
        }                                       \
    };

using K = CustomEventKeyE;
// The order of the keys matters: it is the order in which the collected values appear among the
// sent parameters.
NAVAL_METROVA_EVENT(Event_AccountLogin, K::Event_Key_AccountID)
NAVAL_METROVA_EVENT(Event_coinRefreshCard, K::Event_Key_coinRefreshCard)
NAVAL_METROVA_EVENT(Event_BackHome, K::Event_Key_BackHome)
NAVAL_METROVA_EVENT(Event_BuyItem, K::Event_Key_BuyShip, K::Event_Key_BuyWeapons)
NAVAL_METROVA_EVENT(Event_BuyCard, K::Event_Key_AccountID, K::Event_Key_BuyCard)
NAVAL_METROVA_EVENT(Event_StartWar, K::Event_Key_AccountID, K::Event_Key_CurrSceneID)
NAVAL_METROVA_EVENT(Event_EndWar, K::Event_Key_AccountID, K::Event_Key_CurrSceneID)
NAVAL_METROVA_EVENT(Event_WinWar, K::Event_Key_AccountID, K::Event_Key_CurrSceneID)
NAVAL_METROVA_EVENT(Event_LoseWar, K::Event_Key_AccountID, K::Event_Key_CurrSceneID)
NAVAL_METROVA_EVENT(Event_KillOneRole, K::Event_Key_AccountID, K::Event_Key_KillOneRole)
NAVAL_METROVA_EVENT(Event_SelfDie, K::Event_Key_AccountID, K::Event_Key_SelfDie)

#undef NAVAL_METROVA_EVENT

// The event class registered under "metrova." + name, or null.
std::unique_ptr<CustomEventBase> CreateByName(std::string_view className);

}  // namespace naval::metrova
