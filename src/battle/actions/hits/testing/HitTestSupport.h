#pragma once

// Helpers of the hit, damage, shield and search tests: attack definitions made
// in code, attribute sets lent by the pool with given values, a recording
// shield, and a listener of the death broadcast.

#include <memory>
#include <string>
#include <vector>

#include "battle/actions/records/AttackDefRecords.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AdsorbModule.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/AttributePool.h"
#include "foundation/OccupyMessage.h"

namespace naval::testing {

// One attribute of a set: id, base, percent (a percent of 0 is not stored).
struct Attr {
    AttributeTarget id;
    int base = 0;
    int percent = 0;
};

// A set lent by the pool with those bases and percents.
inline AttributeInfo* Lend(const std::vector<Attr>& attrs) {
    AttributeInfo* set = AttributePool::Instance().GetAttrib(nullptr);
    for (const Attr& a : attrs) {
        if (a.base != 0) set->Values().Set(static_cast<int32_t>(a.id), FInt(a.base));
        if (a.percent != 0) set->Percents().Set(static_cast<int32_t>(a.id), FInt(a.percent));
    }
    return set;
}

// A live value of the unit, written as the battle writes it (never above its maximum).
inline void SetLive(const Unit& unit, AttributeTarget id, FInt value) {
    unit.WarRole()->Attrib()->SetCurrent(id, value);
}

// An attack of that shape with the other members at their defaults.
inline std::unique_ptr<TAction::AttackDef> Attack(TAction::HitDefnitionFramType shape,
                                                  int32_t durationMs = 300, int32_t hitCount = 1) {
    auto def = std::make_unique<TAction::AttackDef>();
    def->id = "test";
    def->FramType(shape);
    def->duration = durationMs;
    def->hitCount = hitCount;
    return def;
}

// A box of width x height x length in hundredths of a world unit (factors 100).
inline std::unique_ptr<TAction::AttackDef> Box(int32_t width, int32_t height, int32_t length,
                                               int32_t durationMs = 300, int32_t hitCount = 1) {
    auto def = Attack(TAction::HitDefnitionFramType::CuboidType, durationMs, hitCount);
    auto* box = static_cast<TAction::FrameCuboid*>(def->attackType.get());
    box->width = width;
    box->height = height;
    box->length = length;
    return def;
}

inline std::unique_ptr<TAction::AttackDef> Cylinder(int32_t radius, int32_t height, int32_t durationMs = 300,
                                                    int32_t hitCount = 1) {
    auto def = Attack(TAction::HitDefnitionFramType::CylinderType, durationMs, hitCount);
    auto* c = static_cast<TAction::FrameCylinder*>(def->attackType.get());
    c->radius = radius;
    c->mHeight = height;
    return def;
}

inline void AddNode(TAction::AttackDef& def, int32_t ratio, int32_t x, int32_t y, int32_t z) {
    auto node = std::make_unique<TAction::AttackDef::PathNode>();
    node->ratio = ratio;
    node->x = x;
    node->y = y;
    node->z = z;
    def.path.push_back(std::move(node));
}

// A shield buff item standing in for the buff system's.
class FakeShield : public IAdsorbShield {
  public:
    explicit FakeShield(int amount, bool triggered = true) : value(FInt(amount)), trigger(triggered) {}
    FInt AdsorbAllValue() const override { return value; }
    void SetAdsorbAllValue(FInt v) override { value = v; }
    bool IsTrigger() const override { return trigger; }
    void ToStopBuff(bool) override {
        ++stops;
        trigger = false;
    }
    FInt value;
    bool trigger;
    int stops = 0;
};

// Records the death broadcasts ("OneRoleDie": the dead role and its killer, by role index).
class DeathListener {
  public:
    DeathListener() {
        OccupyPoint::OccupyMessage::AddListener<IUnitRole*, IUnitRole*>(
            OccupyPoint::Event::Manager::OneRoleDie,
            [this](IUnitRole* dead, IUnitRole* killer) {
                deaths.push_back(
                    std::to_string(dead != nullptr ? dead->GetRoleIndex() : 0) + "<" +
                    (killer != nullptr ? std::to_string(killer->GetRoleIndex()) : std::string("-")));
            },
            &life_);
        OccupyPoint::OccupyMessage::AddListener<IUnitRole*>(
            OccupyPoint::Event::Manager::CameraMove,
            [this](IUnitRole* role) { cameraMoves.push_back(role != nullptr ? role->GetRoleIndex() : 0); },
            &life_);
    }
    std::vector<std::string> deaths;
    std::vector<int32_t> cameraMoves;

  private:
    OccupyPoint::ListenerLife life_;
};

}  // namespace naval::testing
