/*
 * Gives names to the action ids that code refers to directly, as compile-time constants that need
 * no instance of the struct.
 */
#pragma once

#include <string_view>

namespace naval {

// The well-known action ids.
struct CommonAction {
    static constexpr std::string_view Show1 = "S1000";
    static constexpr std::string_view Show2 = "S2000";
    static constexpr std::string_view Idle = "N0000";
    // Its timeline speed follows the unit's move speed.
    static constexpr std::string_view Run = "N0010";
    static constexpr std::string_view Apper = "N0100";
    static constexpr std::string_view Dizzy = "H0100";
    static constexpr std::string_view Die = "H1000";
    static constexpr std::string_view Revive = "H1100";
    // Differs from Run only in its last digit, so a comparison must take in the whole id.
    static constexpr std::string_view RunAway = "N0011";
    static constexpr std::string_view GoToEnemyHome = "A0000";
    static constexpr std::string_view PassivityIdle = "A0001";
    // The names count from 1 but the ids from 0, in steps of ten: ExternalSkill_3 is E0020.
    static constexpr std::string_view ExternalSkill_1 = "E0000";
    static constexpr std::string_view ExternalSkill_2 = "E0010";
    static constexpr std::string_view ExternalSkill_3 = "E0020";
    static constexpr std::string_view ExternalSkill_4 = "E0030";
    static constexpr std::string_view ExternalSkill_5 = "E0040";
};

}  // namespace naval
