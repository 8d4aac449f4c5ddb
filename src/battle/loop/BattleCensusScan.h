#pragma once

// The loop's part of the battle census: the scan that finds units whose live
// attribute values lie above their maximum, and the census's text with the
// buff effect kinds named. Read-only over the battle.

#include <string>

namespace naval {

class BattleCensus;

// Walks every role's attributes once (after a frame): a unit with a live value above the
// maximum layer's value of that attribute is noted in the running battle's census.
void ScanAttributeMaximums();

// The census lines with the buff effect kinds named as the buff records name them.
std::string CensusText(const BattleCensus& census);

}  // namespace naval
