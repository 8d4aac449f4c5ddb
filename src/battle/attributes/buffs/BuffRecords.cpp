#include "battle/attributes/buffs/BuffRecords.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/actions/records/RecordReader.h"
#include "platform/engine/Debug.h"

namespace naval::TAction {

namespace {

// Reads an int member when present; a member of another type makes the whole text a data error.
bool Field(const nlohmann::json& j, const char* name, int32_t& out) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    if (!it->is_number_integer()) return false;
    out = it->get<int32_t>();
    return true;
}

bool Field(const nlohmann::json& j, const char* name, NullableString& out) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    if (it->is_null()) {
        out = NullableString();
        return true;
    }
    if (!it->is_string()) return false;
    out = NullableString(it->get<std::string>());
    return true;
}

// Parses a JSON-text member into its record the first time it is asked for and keeps the result in the
// record's parsed member (the buff table is shared and loaded once, so one parse serves every item).
// Bad text is logged once; the effect then sees no record.
template <typename T, typename Fill>
const T* ParsedOnce(const std::unique_ptr<T>& cached, bool& failed, const NullableString& text,
                    const char* what, Fill fill) {
    if (cached) return cached.get();
    if (failed || text.IsNullOrEmpty()) return nullptr;
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    auto record = std::make_unique<T>();
    if (j.is_discarded() || !j.is_object() || !fill(j, *record)) {
        failed = true;
        Debug::LogError(std::string("BuffTable: bad JSON text in ") + what + ": " + text.str());
        return nullptr;
    }
    // The record is plain shared data; filling its cache is the one write it ever sees.
    auto& slot = const_cast<std::unique_ptr<T>&>(cached);
    slot = std::move(record);
    return slot.get();
}

}  // namespace

const BuffImmune::ImmuneType* BuffImmune::ImmuneData() const {
    return ParsedOnce(
        immuneData, parseFailed, typeInfo, "BuffImmune.typeInfo", [](const nlohmann::json& j, ImmuneType& r) {
            return Field(j, "Hurt", r.Hurt) && Field(j, "Control", r.Control) &&
                   Field(j, "NoWeaponTarget", r.NoWeaponTarget) && Field(j, "NoSkillTarget", r.NoSkillTarget);
        });
}

const BuffAdsorbDamage::AdsorbData* BuffAdsorbDamage::AdsorbsData() const {
    return ParsedOnce(adsorbData, parseFailed, adsorbInfo, "BuffAdsorbDamage.adsorbInfo",
                      [](const nlohmann::json& j, AdsorbData& r) {
                          return Field(j, "SkillId", r.SkillId) && Field(j, "Stage", r.Stage) &&
                                 Field(j, "AdsorbId", r.AdsorbId) && Field(j, "AddAdsorbId", r.AddAdsorbId) &&
                                 Field(j, "AddMaxTime", r.AddMaxTime);
                      });
}

const BuffMissile::MissilesData* BuffMissile::MissileData() const {
    return ParsedOnce(missileData, parseFailed, missileInfo, "BuffMissile.missileInfo",
                      [](const nlohmann::json& j, MissilesData& r) {
                          return Field(j, "CreatInterval", r.CreatInterval) && Field(j, "Speed", r.Speed) &&
                                 Field(j, "Reduce", r.Reduce) && Field(j, "EffectName", r.EffectName);
                      });
}

const PlusEventData* BuffAttackTarget::EventData() const {
    if (eventInfo.IsNullOrEmpty()) return nullptr;
    return ParsedOnce(eventData, parseFailed, eventInfo, "BuffAttackTarget.eventInfo",
                      [](const nlohmann::json& j, PlusEventData& r) {
                          auto it = j.find("BuffId");
                          if (it == j.end() || !it->is_number_integer()) return false;
                          r.BuffId = it->get<int32_t>();
                          return true;
                      });
}

void BuffDetailData::BuffType(TAction::BuffType kind) {
    type = kind;
    data = CreateBuffData(kind);
}

FInt BuffChainShotBuff::GetFinalPercent(int32_t stacks) const {
    // Fixed point with 62 fraction bits in 128-bit integers: exact powers, no processor-dependent
    // floating point. a = percent / 100, q = 1 - declinePercent / 100, b = prod (1 - a q^k).
    using S = __int128;
    constexpr int kBits = 62;
    constexpr S kOne = S(1) << kBits;
    const auto mul = [](S x, S y) { return (x * y) >> kBits; };  // both below 2^63 in magnitude
    // Percents outside 0..100 are data errors; held in range they cannot overflow the products.
    const S a = (S(std::clamp(percent, 0, 100)) << kBits) / 100;
    const S q = kOne - (S(std::clamp(declinePercent, 0, 100)) << kBits) / 100;
    S b = kOne, qk = kOne;
    for (int32_t k = 0; k < stacks; ++k) {
        b = mul(b, kOne - mul(a, qk));
        qk = mul(qk, q);
    }
    // (1 - b) * 100 to 32 fraction bits, rounded to nearest so exact results stay exact.
    const S r = (kOne - b) * 100;
    const S shift = S(1) << (kBits - 32 - 1);
    const S raw = r >= 0 ? (r + shift) >> (kBits - 32) : -((-r + shift) >> (kBits - 32));
    return FInt::FromRaw(static_cast<int64_t>(raw));
}

const Buff* BuffTable::GetBuff(int32_t id) const {
    for (const auto& buff : BuffList) {
        if (buff && buff->ID == id) return buff.get();
    }
    return nullptr;
}

}  // namespace naval::TAction

namespace naval {

// Stored search records are checked as they are read: sizes beyond this would overflow the
// fixed-point placement of an area, and an order naming a type twice would collect a unit twice.
namespace {
constexpr int32_t kMaxStoredDistance = 100000;  // table units, over 1,300 world units

bool OutOfRange(const nrbf::Object& o, RecordReader& r, const char* member, int32_t value, int32_t low,
                int32_t high) {
    if (value >= low && value <= high) return false;
    r.Fail(o, member,
           std::to_string(value) + " is outside " + std::to_string(low) + ".." + std::to_string(high));
    return true;
}
}  // namespace

void CheckRecord(const nrbf::Object& o, RecordReader& r, const RangeModeInfo& v) {
    constexpr int32_t m = kMaxStoredDistance;
    (void)(OutOfRange(o, r, "OffsetPosX", v.OffsetPosX, -m, m) ||
           OutOfRange(o, r, "OffsetPosZ", v.OffsetPosZ, -m, m) || OutOfRange(o, r, "Width", v.Width, 0, m) ||
           OutOfRange(o, r, "Length", v.Length, 0, m) || OutOfRange(o, r, "Radiu", v.Radiu, 0, m));
}

void CheckRecord(const nrbf::Object& o, RecordReader& r, const TargetInfo& v) {
    if (OutOfRange(o, r, "Camp", v.Camp, 0, 7) || OutOfRange(o, r, "Type", v.Type, 0, 15)) return;
    int32_t seen = 0;
    for (size_t i = 0; i < v.Order.size(); ++i) {
        const int32_t kind = v.Order[i];
        if (kind != 1 && kind != 2 && kind != 4 && kind != 8) {
            return r.Fail(o, "Order",
                          "element " + std::to_string(i) + ": " + std::to_string(kind) +
                              " is no unit type (1, 2, 4, 8)");
        }
        if ((seen & kind) != 0) {
            return r.Fail(
                o, "Order",
                "element " + std::to_string(i) + ": type " + std::to_string(kind) + " is named twice");
        }
        seen |= kind;
    }
}

}  // namespace naval
