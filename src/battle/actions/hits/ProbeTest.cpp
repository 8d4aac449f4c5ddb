/*
 * Adds two heroes and two soldiers to a test world and prints their starting bounds, status and
 * attributes. No expectation is checked here, so the printed lines are the result and have to be
 * read by a person.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/AttributeInfo.h"
#include "platform/engine/TestSupport.h"
namespace naval {
TEST(Probe, Values) {
    testing::LogCapture quiet;
    testing::UnitWorld world(7);
    for (int id : {1001, 1003, 200, 102}) {
        // Ids above 999 become heroes, so 1001 and 1003 are heroes while 200 and 102 are soldiers.
        auto& r = world.AddRole(id, WarRoleOwn::RedTeam, id > 999 ? WarRoleType::Hero : WarRoleType::Soldier, {});
        auto* st = r.unit->GetActionStatus();
        auto* cur = r.unit->CurrentAttrib();
        std::printf("%d bound %f %f %f ori %f lvl %d rot %d hs %d hp %f armor %f wa %f wab %f red %f crit %f cp %f sa %f\n", id,
            st->Bounding().x.ToDouble(), st->Bounding().y.ToDouble(), st->Bounding().z.ToDouble(), r.unit->Orientation.ToDouble(),
            st->ActionLevel(), st->RotateOnHit(), st->HeightState(),
            cur->GetFinalValue(AttributeTarget::HP).ToDouble(), cur->GetFinalValue(AttributeTarget::ArmorHP).ToDouble(),
            cur->GetFinalValue(AttributeTarget::WeaponAttack).ToDouble(), cur->GetBaseValue(AttributeTarget::WeaponAttack).ToDouble(),
            cur->GetFinalValue(AttributeTarget::WeaponAttackReduction).ToDouble(), cur->GetFinalValue(AttributeTarget::Crit).ToDouble(),
            cur->GetFinalValue(AttributeTarget::CritProbability).ToDouble(), cur->GetFinalValue(AttributeTarget::SkillAttackReduction).ToDouble());
    }
    // Read after the loop, so the count includes whatever draws adding the four roles made.
    std::printf("draws %llu\n", (unsigned long long)BattleSession::Current().random.DrawCount());
}
}
