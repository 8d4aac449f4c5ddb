#include "battle/common/BattleCensus.h"

#include "battle/common/BattleSession.h"

namespace naval {

namespace {

constexpr int kDamageShift = 16;

size_t At(CensusCount what) {
    return static_cast<size_t>(what);
}

std::string Number(int64_t n) {
    return std::to_string(n);
}

}  // namespace

BattleCensus* BattleCensus::Current() {
    return BattleSession::Active() ? &BattleSession::Current().census : nullptr;
}

void BattleCensus::Note(CensusCount what, int64_t n) {
    if (what == CensusCount::Count) return;
    if (BattleCensus* c = Current()) c->counts_[At(what)] += n;
}

void BattleCensus::NoteDamage(CensusCount what, FInt amount) {
    BattleCensus* c = Current();
    if (c == nullptr || what == CensusCount::Count) return;
    c->counts_[At(what)] += 1;
    // Raw values carry 32 fraction bits; 16 of them are plenty for a sum of hits.
    c->damage_[At(what)] += amount.RawValue() / (int64_t{1} << kDamageShift);
}

void BattleCensus::NoteBuff(const std::vector<int32_t>& effectKinds) {
    BattleCensus* c = Current();
    if (c == nullptr) return;
    c->counts_[At(CensusCount::BuffsAdded)] += 1;
    if (effectKinds.empty()) c->buffKinds_[0] += 1;
    for (const int32_t kind : effectKinds) c->buffKinds_[kind] += 1;
}

void BattleCensus::NoteAboveMaximum(uint32_t unitSerial, const std::string& unit, int32_t attribute,
                                    FInt value, FInt maximum) {
    BattleCensus* c = Current();
    if (c == nullptr) return;
    if (!c->aboveMaximum_.insert(unitSerial).second) return;
    if (c->firstAboveMaximum_.empty())
        c->firstAboveMaximum_ = "first: " + unit + " attribute " + std::to_string(attribute) + " at " +
                                std::to_string(value.ToFloat()) + " of " + std::to_string(maximum.ToFloat());
}

int64_t BattleCensus::DamageTotal(CensusCount what) const {
    return what == CensusCount::Count ? 0 : damage_[At(what)] >> kDamageShift;
}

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
        case CensusCount::Count:
            break;
    }
    return "?";
}

std::vector<BattleCensus::Line> BattleCensus::Lines(const KindName& kindName) const {
    std::vector<Line> lines;
    for (int32_t i = 0; i < static_cast<int32_t>(CensusCount::Count); ++i) {
        const auto what = static_cast<CensusCount>(i);
        Line line{Name(what), Count(what), {}, false};
        if (what == CensusCount::SkillDamage || what == CensusCount::WeaponDamage ||
            what == CensusCount::ProjectileDamage)
            line.detail = Number(DamageTotal(what)) + " damage";
        if (what == CensusCount::BuffsAdded) {
            for (const auto& [kind, n] : buffKinds_) {
                if (!line.detail.empty()) line.detail += ", ";
                const std::string name = kindName ? kindName(kind) : std::string();
                line.detail += (name.empty() ? "kind " + Number(kind) : name) + " " + Number(n);
            }
        }
        lines.push_back(std::move(line));
    }
    lines.push_back(Line{"units above an attribute maximum", static_cast<int64_t>(aboveMaximum_.size()),
                         firstAboveMaximum_, true});
    return lines;
}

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
