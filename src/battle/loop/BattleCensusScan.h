#pragma once

// The loop's part of the battle census: the scan after every frame (units whose live attribute
// values lie above their maximum, the mechanics each unit has on, the hero ships at sea), what
// the game offers to be counted, and the census's text with the buff effect kinds named.
// Read-only over the battle.

#include <string>
#include <vector>

#include "battle/common/BattleCensus.h"

namespace naval {

// Walks every role once (after a frame), in role-index order: notes each living unit's mechanics
// and hero ship, and a unit with a live value above the maximum layer's value of that attribute.
void ScanCensusFrame();

// Gives the running battle's census what its tables offer: the effect kinds the buff records
// use, the skills hero ships and items can cast, and the hero ships.
void NoteCensusOffered();

// The census lines with the buff effect kinds named as the buff records name them, as text and as lines.
std::string CensusText(const BattleCensus& census);
std::vector<BattleCensus::Line> CensusLines(const BattleCensus& census);

}  // namespace naval
