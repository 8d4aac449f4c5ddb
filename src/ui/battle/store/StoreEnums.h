#pragma once

namespace naval {

// The store's tabs, in the order of its tab buttons.
enum class ShopUIState { Recommend = 0, Boat = 1, Weapon = 2, Durable = 3, Moving = 4, More = 5 };
// What the side-panel button does next.
enum class CompositeButtonState { None = 0, Reset = 1, Equip = 2, Ship = 3, Back = 4 };
// Which of a grid cell's own line images are shown.
enum class StoreItemLineState {
    None = 0,
    All = 1,
    Down = 2,
    Right = 3,
    RightAndShort = 4,
    HelpUp = 5,
    HelpDown = 6,
    HelpRight = 7
};

}  // namespace naval
