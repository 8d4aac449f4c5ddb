#pragma once

#include <string>

namespace naval {

// Parameter keys of the custom analytics events; a key is sent under its member name.
enum class CustomEventKeyE {
    Event_Key_AccountID = 0,
    Event_Key_coinRefreshCard = 1,
    Event_Key_BackHome = 2,
    Event_Key_BuyShip = 3,
    Event_Key_BuyWeapons = 4,
    Event_Key_BuyCard = 5,
    Event_Key_CurrSceneID = 6,
    Event_Key_KillOneRole = 7,
    Event_Key_SelfDie = 8,
};

// The custom analytics events; each but Event_Null has a class of the same name in naval::metrova.
enum class CustomEventE {
    Event_Null = 0,
    Event_AccountLogin = 1,
    Event_coinRefreshCard = 2,
    Event_BackHome = 3,
    Event_BuyItem = 4,
    Event_BuyCard = 5,
    Event_StartWar = 6,
    Event_EndWar = 7,
    Event_WinWar = 8,
    Event_LoseWar = 9,
    Event_KillOneRole = 10,
    Event_SelfDie = 11,
};

// Member names; empty for a value outside the enumeration.
std::string NameOf(CustomEventKeyE key);
std::string NameOf(CustomEventE event);

}  // namespace naval
