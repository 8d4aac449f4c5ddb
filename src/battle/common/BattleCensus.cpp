/*
 * Tallies what happens in the running battle and turns the tallies into report lines. The static
 * note functions reach the counters through Current(), which gives the census held by the battle
 * session, or null when no battle is active, and then the note is dropped. The counters are arrays
 * indexed by enum value and maps keyed by id. Lines() reads them back in enum order, then by
 * ascending id, and Text() prints what Lines() returns, so a change to the lines changes the text
 * too.
 */
#include "battle/common/BattleCensus.h"

#include "battle/common/BattleSession.h"

namespace naval {

namespace {

// Both sides of the damage sum use this shift: NoteDamage keeps 16 fraction bits and DamageTotal
// drops them again, so the two must change together.
constexpr int kDamageShift = 16;

// The result is a valid index only below CensusCount::Count, which is the size of the arrays;
// callers turn Count away first.
size_t At(CensusCount what) {
    return static_cast<size_t>(what);
}

std::string Number(int64_t n) {
    return std::to_string(n);
}

}  // namespace

// Active() is asked before Current(), so a note made outside a battle never asks for a session.
// The pointer leads into the session and should be fetched anew for each battle.
BattleCensus* BattleCensus::Current() {
    return BattleSession::Active() ? &BattleSession::Current().census : nullptr;
}

void BattleCensus::Note(CensusCount what, int64_t n) {
    // Count is the length of counts_, so as an index it would lie one past the end.
    if (what == CensusCount::Count) return;
    if (BattleCensus* c = Current()) c->counts_[At(what)] += n;
}

// Raises two arrays at the same index: the number of hits and the sum of their amounts. Hits of
// 10.5 and 0.5 add 688128 and 32768, together 720896, which DamageTotal shifts down to 11.
void BattleCensus::NoteDamage(CensusCount what, FInt amount) {
    BattleCensus* c = Current();
    if (c == nullptr || what == CensusCount::Count) return;
    c->counts_[At(what)] += 1;
    // Raw values carry 32 fraction bits; 16 of them are plenty for a sum of hits.
    c->damage_[At(what)] += amount.RawValue() / (int64_t{1} << kDamageShift);
}

// A record that lists several kinds raises BuffsAdded by one but each listed kind as well, so the
// kind counts can add up to more than the buffs. A kind listed twice is counted twice.
void BattleCensus::NoteBuff(const std::vector<int32_t>& effectKinds) {
    BattleCensus* c = Current();
    if (c == nullptr) return;
    c->counts_[At(CensusCount::BuffsAdded)] += 1;
    // Key 0 stands for a buff without effects, so such a buff still appears in the detail of the
    // "buffs added" line.
    if (effectKinds.empty()) c->buffKinds_[0] += 1;
    for (const int32_t kind : effectKinds) c->buffKinds_[kind] += 1;
}

// Kept apart from the added counts, because one added buff may act many times or not at all. The
// map entry starts at 0 when a kind is first seen.
void BattleCensus::NoteBuffActed(int32_t kind) {
    if (BattleCensus* c = Current()) c->buffKindsActed_[kind] += 1;
}

// Raises the total and the skill's own count together, so a caller that also notes SkillCasts for
// the same cast would count it twice.
void BattleCensus::NoteSkillCast(int32_t skillId) {
    BattleCensus* c = Current();
    if (c == nullptr) return;
    c->counts_[At(CensusCount::SkillCasts)] += 1;
    c->skillCasts_[skillId] += 1;
}

// Called once per unit and frame, so two units in stealth for 10 frames give 20.
void BattleCensus::NoteMechanicFrame(CensusMechanic what) {
    if (what == CensusMechanic::Count) return;
    if (BattleCensus* c = Current()) c->mechanicFrames_[static_cast<size_t>(what)] += 1;
}

void BattleCensus::NoteHeroShipFrame(int32_t shipId) {
    if (BattleCensus* c = Current()) c->heroShipFrames_[shipId] += 1;
}

// Count is a legal argument here and reads as 0 instead of reaching past the array.
int64_t BattleCensus::MechanicFrames(CensusMechanic what) const {
    return what == CensusMechanic::Count ? 0 : mechanicFrames_[static_cast<size_t>(what)];
}

// The set of serials makes repeated scans harmless: a unit found again returns early and leaves
// both the count and the text as they were.
void BattleCensus::NoteAboveMaximum(uint32_t unitSerial, const std::string& unit, int32_t attribute,
                                    FInt value, FInt maximum) {
    BattleCensus* c = Current();
    if (c == nullptr) return;
    if (!c->aboveMaximum_.insert(unitSerial).second) return;
    // Only the first unit found is described; later ones just raise the count. Unit "tower" with
    // 900 against 600 for attribute 0 gives "first: tower attribute 0 at 900.000000 of
    // 600.000000".
    if (c->firstAboveMaximum_.empty())
        c->firstAboveMaximum_ = "first: " + unit + " attribute " + std::to_string(attribute) + " at " +
                                std::to_string(value.ToFloat()) + " of " + std::to_string(maximum.ToFloat());
}

int64_t BattleCensus::DamageTotal(CensusCount what) const {
    return what == CensusCount::Count ? 0 : damage_[At(what)] >> kDamageShift;
}

// These names are the line titles that Lines() prints and that tests look up. The switch has no
// default, so a compiler that checks enum switches can point out an enumerator without a name.
const char* BattleCensus::Name(CensusCount what) {
    switch (what) {
        case CensusCount::SkillCasts:
            return "skill casts";
        case CensusCount::SkillCastsWithTargets:
            return "skill casts that found targets";
        case CensusCount::SkillDamage:
            return "damage hits by skills";
        case CensusCount::WeaponDamage:
            return "damage hits by weapons";
        case CensusCount::ProjectileDamage:
            return "damage hits by projectiles";
        case CensusCount::BuffsAdded:
            return "buffs added";
        case CensusCount::ProjectilesLaunched:
            return "projectiles launched";
        case CensusCount::ProjectilesHit:
            return "projectiles hit";
        case CensusCount::MissilesLaunched:
            return "missiles launched";
        case CensusCount::MissilesHit:
            return "missiles hit";
        case CensusCount::MinesLaid:
            return "mines laid";
        case CensusCount::MinesBlown:
            return "mines blown";
        case CensusCount::CaptureOwnerChanges:
            return "capture-point owner changes";
        case CensusCount::FountainHeals:
            return "fountain heals";
        case CensusCount::BackBaseArrivals:
            return "back-to-base arrivals";
        case CensusCount::ItemPurchases:
            return "item purchases";
        case CensusCount::ShipPurchases:
            return "ship purchases";
        case CensusCount::HeroDeaths:
            return "hero deaths";
        case CensusCount::HeroRevivals:
            return "hero revivals";
        case CensusCount::MonsterCampsCleared:
            return "monster camps cleared";
        case CensusCount::MonsterCampsRespawned:
            return "monster camps respawned";
        case CensusCount::DropBoxesPicked:
            return "drop boxes picked up";
        case CensusCount::EyesPlaced:
            return "vision eyes placed";
        case CensusCount::RouteSearches:
            return "route searches";
        case CensusCount::RouteCacheHits:
            return "routes found in the path cache";
        case CensusCount::CriticalHitNumbers:
            return "critical hit numbers";
        case CensusCount::HealNumbers:
            return "heal numbers";
        case CensusCount::Count:
            break;
    }
    // Reached for Count and for a value outside the enum.
    return "?";
}

const char* BattleCensus::Name(CensusMechanic what) {
    switch (what) {
        case CensusMechanic::FocusFire:
            return "focus fire";
        case CensusMechanic::Devour:
            return "devouring";
        case CensusMechanic::Devoured:
            return "devoured";
        case CensusMechanic::Taunted:
            return "taunted";
        case CensusMechanic::Jostle:
            return "jostle";
        case CensusMechanic::Ghost:
            return "ghost";
        case CensusMechanic::Duel:
            return "duel";
        case CensusMechanic::Boarding:
            return "boarding";
        case CensusMechanic::Stealth:
            return "stealth";
        case CensusMechanic::InGrass:
            return "hidden in grass";
        case CensusMechanic::ChainShot:
            return "chain shot";
        case CensusMechanic::Count:
            break;
    }
    return "?";
}

namespace {

// The offered ids and every id seen, ascending, once each.
std::vector<int32_t> Union(const std::vector<int32_t>& offered, const std::map<int32_t, int64_t>& a,
                           const std::map<int32_t, int64_t>* b = nullptr) {
    std::set<int32_t> all(offered.begin(), offered.end());
    for (const auto& [id, n] : a) all.insert(id);
    if (b != nullptr)
        for (const auto& [id, n] : *b) all.insert(id);
    // Id 0 means none, so it gets no line of its own even if it was offered or noted.
    all.erase(0);
    return {all.begin(), all.end()};
}

// Looks up without inserting, so an id that was offered but never noted reads as 0 and the const
// map stays unchanged.
int64_t CountOf(const std::map<int32_t, int64_t>& m, int32_t id) {
    const auto it = m.find(id);
    return it == m.end() ? 0 : it->second;
}

}  // namespace

// The order is fixed: one line per CensusCount, one per mechanic, then buff kinds, skills and hero
// ships by ascending id, and last the units above a maximum. Readers may index the first lines by
// enum value.
std::vector<BattleCensus::Line> BattleCensus::Lines(const KindName& kindName) const {
    std::vector<Line> lines;
    for (int32_t i = 0; i < static_cast<int32_t>(CensusCount::Count); ++i) {
        const auto what = static_cast<CensusCount>(i);
        // The fields follow the order of Line: system, count, detail, wantZero, overALevel. Of
        // these lines just the two route counts set overALevel.
        Line line{Name(what),
                  Count(what),
                  {},
                  false,
                  what == CensusCount::RouteSearches || what == CensusCount::RouteCacheHits};
        if (what == CensusCount::SkillDamage || what == CensusCount::WeaponDamage ||
            what == CensusCount::ProjectileDamage)
            line.detail = Number(DamageTotal(what)) + " damage";
        if (what == CensusCount::BuffsAdded) {
            for (const auto& [kind, n] : buffKinds_) {
                if (!line.detail.empty()) line.detail += ", ";
                // An empty kindName function can't be called, so it is tested first; without a
                // name the kind shows by number, as in "kind 2 1" for kind 2 added once.
                const std::string name = kindName ? kindName(kind) : std::string();
                line.detail += (name.empty() ? "kind " + Number(kind) : name) + " " + Number(n);
            }
        }
        lines.push_back(std::move(line));
    }
    for (int32_t i = 0; i < static_cast<int32_t>(CensusMechanic::Count); ++i) {
        const auto what = static_cast<CensusMechanic>(i);
        lines.push_back(Line{std::string("frames of ") + Name(what), MechanicFrames(what), {}, false, true});
    }
    // A kind that was only added, which no record can act with, gets no line: it could never count.
    for (const int32_t kind : Union(offered_.buffKinds, buffKindsActed_)) {
        const std::string name = kindName ? kindName(kind) : std::string();
        lines.push_back(Line{"buff effect " + (name.empty() ? Number(kind) : name) + " acted",
                             CountOf(buffKindsActed_, kind), "added " + Number(CountOf(buffKinds_, kind)),
                             false, true});
    }
    // A skill that was cast without being offered still gets its line, since the union takes the
    // ids from both sides.
    for (const int32_t skill : Union(offered_.skills, skillCasts_))
        lines.push_back(
            Line{"casts of skill " + Number(skill), CountOf(skillCasts_, skill), {}, false, true});
    for (const int32_t ship : Union(offered_.heroShips, heroShipFrames_))
        lines.push_back(Line{
            "frames sailed by hero ship " + Number(ship), CountOf(heroShipFrames_, ship), {}, false, true});
    // The one line with wantZero set. Its detail stays empty until a unit has been found.
    lines.push_back(Line{"units above an attribute maximum", static_cast<int64_t>(aboveMaximum_.size()),
                         firstAboveMaximum_, true});
    return lines;
}

// An empty detail leaves the brackets out: "census: skill casts 3" against "census: damage hits by
// skills 1 (40 damage)".
std::string BattleCensus::Text(const KindName& kindName) const {
    std::string text;
    for (const Line& line : Lines(kindName)) {
        text += "census: " + line.system + " " + Number(line.count);
        if (!line.detail.empty()) text += " (" + line.detail + ")";
        text += '\n';
    }
    return text;
}

}  // namespace naval
