#pragma once

// Helpers for tests of the texts the tables show: the numbers in a text and
// an attribute's value as a text shows it, both in hundredths.

#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "math/FInt.h"

namespace naval::testing {

// The numbers a text shows, in hundredths: "5.5" is 550.
inline std::vector<int64_t> ShownNumbers(const std::string& text) {
    const auto digit = [&](std::size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
    std::vector<int64_t> out;
    for (std::size_t i = 0; i < text.size();) {
        if (!digit(i)) {
            ++i;
            continue;
        }
        int64_t n = 0;
        for (; digit(i); ++i) n = n * 10 + (text[i] - '0');
        n *= 100;
        if (i < text.size() && text[i] == '.' && digit(i + 1)) {
            ++i;
            for (int64_t place = 10; digit(i); ++i, place /= 10) n += (text[i] - '0') * place;
        }
        out.push_back(n);
    }
    return out;
}

// An attribute's value as a text shows it, in hundredths: times in seconds, distances and speeds in world
// units (75 table units each), everything else as it is.
inline int64_t ShownValue(int attribute, FInt value) {
    static const std::set<int> kTimes = {23, 24, 25, 30, 32, 33};  // AttackSpeed, CD, EffectTime, ReadTime...
    static const std::set<int> kDistances = {17, 19, 39, 56};      // MoveSpeed, ViewRadius, ViewPlus...
    const int64_t v = value.ToInt();
    if (kTimes.count(attribute)) return v * 100 / 1000;
    if (kDistances.count(attribute)) return v * 100 / 75;
    return v * 100;
}

}  // namespace naval::testing
