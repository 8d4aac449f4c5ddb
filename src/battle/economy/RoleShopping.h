#pragma once

// What the roles' store operations look like from the battle: a robot's
// shopping from its AI tick, and the special operations of input records that
// are the store's (buy, sell, buy a ship, add gold). The acting role is the
// role of the record's seat; the player id a record carries is not trusted to
// name another player's role.

#include <cstdint>

namespace naval {

class WarRole;
struct SpecialParam;

// Up to seven purchases of the dearest recommended item, while out of battle: ships through the
// ship trade-in, other items while the bag has room. The number of purchases made.
int32_t TryBuyEquipment(WarRole& role);

// The store's operations of an input record for the acting role: BuyItem, SellItem, BuyShip and
// AddCoin. False for any other operation (left to its own handler).
bool DoEconomyHandle(const SpecialParam& special, WarRole& role);

}  // namespace naval
