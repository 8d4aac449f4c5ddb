#pragma once

// What the economy tells the layers above it: the buyer's refusal messages,
// the HUD's recommendation slots, the kill feed, and the ship change that a
// ship purchase notes on its buyer. The app and the battle install them at
// start-up; an empty slot is skipped. Nothing simulated reads the view slots.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace naval {

class WarRole;

// A recommended purchase: (item id, price); (-1, 0) is an empty slot.
struct CurrentPrice {
    int32_t nItemId = -1;
    int32_t Price = 0;
    bool operator==(const CurrentPrice&) const = default;
};

struct EconomyHooks {
    // View: a floating message for the player of that registry index (only that player's
    // device shows it).
    std::function<void(const std::string& text, int32_t roleIndex)> ShowMessage;
    // View: the HUD's two recommended items.
    std::function<void(const std::array<CurrentPrice, 2>& items)> SetRecommendlistSignal;
    // View: a store reservation of that item ends.
    std::function<void(int32_t itemId)> SetCancelYuGouSignal;
    // View: the kill feed.
    std::function<void(WarRole* killer, WarRole* dead)> Kill_TipSignal;
    // View: whether the hero stands in a region of its own camp (a hero fighting away from it
    // sees no recommendation); true when not installed.
    std::function<bool(const WarRole& hero)> InOwnRegion;
    // Simulation: notes a ship change on the buyer (model id, ship item id, unit id; at once when
    // the buyer lives, else at its revive). Without it ship purchases are refused.
    std::function<void(WarRole& buyer, const std::string& modelId, int32_t shipId, int32_t roleId,
                       bool immediately)>
        NoteChangeShip;

    static EconomyHooks& Current();
};

}  // namespace naval
