#pragma once

// What each battle system did over one battle, counted for tools (`naval
// --census`, the census test): skill casts, damage by source, buffs by effect
// kind, projectiles, mines, captures, fountains, purchases, deaths, monster
// camps, drop boxes, vision eyes, routes searched and found in the path cache,
// and the units found above an attribute's maximum; per kind: the buffs added
// and acted by effect kind, the casts of each skill, the frames each hero ship
// sailed and the frames each unit mechanic was on. The counters belong to the battle session, so every battle
// starts at zero; they are observations only: nothing in the battle reads them and they never enter the state
// hash. Outside a battle every note is dropped.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "math/FInt.h"

namespace naval {

enum class CensusCount : int32_t {
    SkillCasts,
    SkillCastsWithTargets,
    SkillDamage,
    WeaponDamage,
    ProjectileDamage,
    BuffsAdded,
    ProjectilesLaunched,
    ProjectilesHit,
    MissilesLaunched,
    MissilesHit,
    MinesLaid,
    MinesBlown,
    CaptureOwnerChanges,
    FountainHeals,
    BackBaseArrivals,
    ItemPurchases,
    ShipPurchases,
    HeroDeaths,
    HeroRevivals,
    MonsterCampsCleared,
    MonsterCampsRespawned,
    DropBoxesPicked,
    EyesPlaced,
    RouteSearches,
    RouteCacheHits,
    // The numbers a unit's overhead widget raises: critical damage, and heals shown with their tip.
    CriticalHitNumbers,
    HealNumbers,
    Count
};

// Unit mechanics whose frames the census counts (a frame counts once per unit it is on for).
enum class CensusMechanic : int32_t {
    FocusFire,
    Devour,
    Devoured,
    Taunted,
    Jostle,
    Ghost,
    Duel,
    Boarding,
    Stealth,
    InGrass,
    ChainShot,
    Count
};

class BattleCensus {
  public:
    // One occurrence (n of them) in the running battle.
    static void Note(CensusCount what, int64_t n = 1);
    // A damage hit of SkillDamage, WeaponDamage or ProjectileDamage: counted, and its amount summed.
    static void NoteDamage(CensusCount what, FInt amount);
    // A new buff item: counted once, and once under each effect kind its record lists (0: none).
    static void NoteBuff(const std::vector<int32_t>& effectKinds);
    // One entry of a buff record acted (its effect handler ran), under its effect kind.
    static void NoteBuffActed(int32_t kind);
    // A skill cast: counted under SkillCasts and under the skill's id.
    static void NoteSkillCast(int32_t skillId);
    // One frame with the mechanic on, for one unit.
    static void NoteMechanicFrame(CensusMechanic what);
    // One frame sailed by a hero ship of that unit id.
    static void NoteHeroShipFrame(int32_t shipId);
    // A unit whose live value of an attribute lies above the maximum layer's (a scan's finding).
    static void NoteAboveMaximum(uint32_t unitSerial, const std::string& unit, int32_t attribute, FInt value,
                                 FInt maximum);
    // The running battle's census, or null outside a battle.
    static BattleCensus* Current();

    int64_t Count(CensusCount what) const { return counts_[static_cast<size_t>(what)]; }
    // Whole units of damage summed over the hits of that source.
    int64_t DamageTotal(CensusCount what) const;
    const std::map<int32_t, int64_t>& BuffsByKind() const { return buffKinds_; }
    const std::map<int32_t, int64_t>& BuffsActedByKind() const { return buffKindsActed_; }
    const std::map<int32_t, int64_t>& CastsBySkill() const { return skillCasts_; }
    const std::map<int32_t, int64_t>& FramesByHeroShip() const { return heroShipFrames_; }
    int64_t MechanicFrames(CensusMechanic what) const;
    size_t UnitsAboveMaximum() const { return aboveMaximum_.size(); }

    // What the game offers, so that a kind, skill or ship that never played shows with 0: the
    // buff effect kinds its records use, the skills its ships and items can cast, its hero ships.
    struct Offered {
        std::vector<int32_t> buffKinds;
        std::vector<int32_t> skills;
        std::vector<int32_t> heroShips;
    };
    void SetOffered(Offered offered) { offered_ = std::move(offered); }
    const Offered& GetOffered() const { return offered_; }

    // One line per system, in a fixed order: its name, its count, what else it says. `wantZero`
    // marks the one count a sound battle keeps at 0 (the units above a maximum). `overALevel`
    // marks the counts that one battle seldom plays in full but a few battles of a level do: the
    // routes, and the per-kind lines after the systems (a mechanic, a buff effect kind, a skill,
    // a hero ship).
    struct Line {
        std::string system;
        int64_t count = 0;
        std::string detail;
        bool wantZero = false;
        bool overALevel = false;
    };
    // kindName names a buff effect kind (its number without one).
    using KindName = std::function<std::string(int32_t)>;
    std::vector<Line> Lines(const KindName& kindName = {}) const;
    // The lines as text, one "census: system count[ (detail)]" line each.
    std::string Text(const KindName& kindName = {}) const;

    // The name of a count ("skill casts").
    static const char* Name(CensusCount what);
    static const char* Name(CensusMechanic what);

  private:
    std::array<int64_t, static_cast<size_t>(CensusCount::Count)> counts_{};
    // Damage sums in 1/65536 units: fractions of single hits add up, and a long battle still fits.
    std::array<int64_t, static_cast<size_t>(CensusCount::Count)> damage_{};
    std::map<int32_t, int64_t> buffKinds_;
    std::map<int32_t, int64_t> buffKindsActed_;
    std::map<int32_t, int64_t> skillCasts_;
    std::map<int32_t, int64_t> heroShipFrames_;
    std::array<int64_t, static_cast<size_t>(CensusMechanic::Count)> mechanicFrames_{};
    Offered offered_;
    std::set<uint32_t> aboveMaximum_;
    std::string firstAboveMaximum_;
};

}  // namespace naval
