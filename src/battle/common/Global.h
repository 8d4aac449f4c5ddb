#pragma once

// The process-wide constants and switches of the battle simulation. The combat
// clock is the only time the simulation reads: it advances with logic frames
// and never follows the wall clock.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/tables/WarRoleOwn.h"
#include "math/FInt.h"

namespace naval {

enum class EWorkMode : int { NetWork = 0, Replay = 1 };

class Global {
  public:
    static inline bool visualize = true;
    static constexpr int FrameRate = 30;
    // One logic frame in seconds: One / 30 with the fixed-point division, raw 143165577.
    static inline const FInt detalTime = FInt::One / FInt(FrameRate);
    static inline int CombatTime = 0;
    // The every-tenth-step divisor.
    static constexpr int stepOver = FrameRate / 3 > 2 ? FrameRate / 3 : 2;
    static inline const FInt GravitationalAcceleration = FInt(10);
    static inline const FInt MaxFloatHeight = FInt(20);
    static constexpr int UnitBagMax = 6;
    static inline int IDpool = 0;
    // The single-precision 0.1, converted.
    static inline const FInt BodyNormalRadius = FInt::FromRaw(429496736);
    static inline const FInt YardBasis = FInt(75);
    static inline const FInt OutBattleTime = FInt(5000);
    static inline const FInt GrassWorkTime = FInt(1000);
    static constexpr const char* WorldChatRoomName = "WorldChannel";
    static inline EWorkMode WorkMode = EWorkMode::NetWork;
    static inline std::string FilesPath;
    static inline std::string ReplayFilePath;
    static inline bool PauseAll = false;
    static inline WarRoleOwn DefeatOwn = WarRoleOwn::Neutral;
    static inline bool NoRoleEff = false;
    static inline bool NoUIEff = true;
    static inline int MineType = 0;

    // A table distance in world units: yard / 75.
    static FInt RangeConversion(FInt yard) { return yard / YardBasis; }
    static int CombatTimeFunc(int index = 0);
    // The combat clock after `stepCount` frames: floor(raw(detalTime) * 1000 * stepCount / 2^32).
    // Also hands the step to the behaviour-tree runtime's frame counter when one is installed.
    static void SetCombatTime(uint32_t stepCount);
    static void SetFrameCounterHook(std::function<void(uint32_t)> hook);
    // The writable data folder; the replay folder follows it ("{0}/Replay/").
    static void SetFilesPath(std::string path);

    // Installs the combat clock as CommonFunc's time source.
    static void InstallCombatClock();
};

}  // namespace naval
