/*
 * Checks the buff definition records without a battle: which parameter record each kind creates
 * and with what defaults, the stacking slow of the chain shot, and the filter masks of the
 * triggers. It also covers the JSON-text members, which are parsed on first use and then cached,
 * and the table lookup by id. Each test builds its own records, so they can run in any order.
 */
#include "battle/attributes/buffs/BuffRecords.h"

#include <gtest/gtest.h>

#include "platform/engine/TestSupport.h"

namespace naval::TAction {
namespace {

TEST(BuffRecordsTest, SettingTheKindCreatesItsParameterRecord) {
    BuffDetailData entry;
    entry.BuffType(BuffType::ChangeAttrib);
    auto* change = dynamic_cast<BuffChangeAttrib*>(entry.data.get());
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(change->buffAttrib);
    // Each BuffType call replaces entry.data, so pointers taken from an earlier record, such as
    // change, must not be used from here on.
    entry.BuffType(BuffType::Invisible);
    EXPECT_EQ(dynamic_cast<BuffInvisible*>(entry.data.get())->effDuration, 500);
    entry.BuffType(BuffType::Dizzy);
    EXPECT_TRUE(dynamic_cast<BuffDizzy*>(entry.data.get())->clear);
    entry.BuffType(BuffType::Taunted);
    EXPECT_TRUE(dynamic_cast<BuffTaunted*>(entry.data.get())->clear);
    entry.BuffType(BuffType::Immune);
    EXPECT_TRUE(dynamic_cast<BuffImmune*>(entry.data.get())->clear);
    entry.BuffType(BuffType::AttackDef);
    auto* attack = dynamic_cast<BuffAttackDef*>(entry.data.get());
    ASSERT_NE(attack, nullptr);
    ASSERT_NE(attack->attackDef, nullptr);
    EXPECT_EQ(attack->attackDef->damage, 50);
    // These kinds have no parameter record. The first round starts with the AttackDef record still
    // in place, so it also shows that setting such a kind drops the old data.
    for (int32_t kind : {2, 4, 5, 6, 7, 9, 10, 12, 13, 15, 17, 60, 61, 62}) {
        entry.BuffType(static_cast<BuffType>(kind));
        EXPECT_EQ(entry.data, nullptr) << kind;
    }
    // A kind wired to the wrong record class fails here, because the record must report the number
    // it was created from. Numbers without a record are passed over.
    for (int32_t kind = 0; kind <= 62; ++kind) {
        if (auto data = CreateBuffData(static_cast<BuffType>(kind))) {
            EXPECT_EQ(static_cast<int32_t>(data->Type()), kind);
            EXPECT_FALSE(data->BuffContent().empty());
        }
    }
    EXPECT_EQ(BuffJostle().BuffContent(), "冲撞技能");
    EXPECT_EQ(BuffChainShotBuff().BuffContent(), "链弹Buff效果");
}

// Each stack slows what the earlier ones left, by a share that halves each time: 0.7, then 0.7 *
// 0.85 = 0.595, then 0.595 * 0.925 = 0.550375 remain, which gives 30, 40.5 and 44.9625 percent.
TEST(BuffRecordsTest, ChainShotSlowDeclinesPerStack) {
    BuffChainShotBuff slow;
    slow.percent = 30;
    slow.declinePercent = 50;
    EXPECT_NEAR(slow.GetFinalPercent(1).ToDouble(), 30.0, 1e-6);
    EXPECT_NEAR(slow.GetFinalPercent(2).ToDouble(), 40.5, 1e-6);
    EXPECT_NEAR(slow.GetFinalPercent(3).ToDouble(), 44.9625, 1e-6);
}

TEST(BuffRecordsTest, TriggerFiltersAndSubConditionSetter) {
    struct Case {
        BuffTriggerMainCondition main;
        int32_t mask;
    } cases[] = {{BuffTriggerMainCondition::TriggerDirect, 0},
                 {BuffTriggerMainCondition::TriggerOnHit, 7151},
                 {BuffTriggerMainCondition::TriggerOnHurt, 7159},
                 {BuffTriggerMainCondition::TriggerOnSkillRelease, 7713},
                 {BuffTriggerMainCondition::TriggerOnOtherDead, 12289},
                 {BuffTriggerMainCondition::TriggerOnControl, 12289},
                 {BuffTriggerMainCondition::TriggerEnterBattleState, 0},
                 {BuffTriggerMainCondition::TriggerOutBattleState, 0}};
    // Read as bits, 12289 is 8192 + 4096 + 1, and the hit mask has bit 8 where the hurt mask has
    // bit 16.
    for (const Case& c : cases) {
        BuffTrigger trigger;
        trigger.type = c.main;
        EXPECT_EQ(trigger.GetFilterCondition(), c.mask) << static_cast<int32_t>(c.main);
    }

    BTSData sub;
    sub.Type(BuffTriggerSubCondition::TargetSkillId);
    auto* skill = dynamic_cast<BTSTargetSkillId*>(sub.data.get());
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->skillStage, -1);
    sub.Type(BuffTriggerSubCondition::None);  // other kinds keep the record
    EXPECT_EQ(sub.data.get(), skill);
    EXPECT_EQ(sub.type, BuffTriggerSubCondition::None);
    // This kind brings a record of its own and replaces the kept one, so skill must not be used
    // after this call.
    sub.Type(BuffTriggerSubCondition::Probability);
    EXPECT_EQ(dynamic_cast<BTSProbability*>(sub.data.get())->probability, 100);
    EXPECT_EQ(sub.data->SubConditionType(), 32);
    EXPECT_EQ(sub.data->GetContent(), "触发几率");
    // Fourteen kinds with one bit each, so several fit in one mask, as the outstanding mask in
    // BuffModule::ProcessCheckBuff needs.
    for (int32_t bit = 1; bit <= 8192; bit <<= 1) {
        auto data = CreateBuffTriggerSub(static_cast<BuffTriggerSubCondition>(bit));
        ASSERT_NE(data, nullptr) << bit;
        EXPECT_EQ(data->SubConditionType(), bit);
    }
}

// JSON-text members are parsed on first use and kept; empty text gives nothing, bad text one error.
TEST(BuffRecordsTest, JsonTextMembersParseOnceAndFailSoftly) {
    testing::LogCapture log;
    BuffMissile missile;
    missile.missileInfo = R"({"CreatInterval":200,"Speed":1500,"Reduce":20,"EffectName":"Missile_Rocket"})";
    const BuffMissile::MissilesData* data = missile.MissileData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Speed, 1500);
    EXPECT_EQ(data->EffectName, "Missile_Rocket");
    // The cached record is looked at before the text, so a text changed after the first read goes
    // unseen.
    missile.missileInfo = "{}";
    EXPECT_EQ(missile.MissileData(), data);  // kept

    BuffAdsorbDamage shield;
    // Null text is no failure and does not set parseFailed, so the text assigned next is still
    // parsed.
    EXPECT_EQ(shield.AdsorbsData(), nullptr);  // null text
    shield.adsorbInfo = R"({"SkillId":2005,"AddMaxTime":3})";
    ASSERT_NE(shield.AdsorbsData(), nullptr);
    EXPECT_EQ(shield.AdsorbsData()->AddMaxTime, 3);
    // A member absent from the text keeps the record's default.
    EXPECT_EQ(shield.AdsorbsData()->Stage, 0);

    BuffAttackTarget attack;
    EXPECT_EQ(attack.EventData(), nullptr);
    attack.eventInfo = R"({"BuffId":200101})";
    ASSERT_NE(attack.EventData(), nullptr);
    EXPECT_EQ(attack.EventData()->BuffId, 200101);

    // In turn: text that does not parse, valid JSON that is no object, a member of the wrong type,
    // and a missing BuffId. Only the event record insists on its member; the other records accept
    // absent ones.
    for (const char* bad : {"{", "[1]", R"({"BuffId":"x"})", R"({"Other":1})"}) {
        BuffAttackTarget broken;
        broken.eventInfo = bad;
        EXPECT_EQ(broken.EventData(), nullptr) << bad;
        EXPECT_EQ(broken.EventData(), nullptr) << bad;
    }
    // Four broken records asked twice each give 4 errors, not 8, because parseFailed stops the
    // second parse. The total also shows that the good and null texts above logged none.
    EXPECT_EQ(log.Count(LogType::Error), 4);  // once per record
    BuffImmune immune;
    immune.typeInfo = R"({"Hurt":1,"NoSkillTarget":1})";
    ASSERT_NE(immune.ImmuneData(), nullptr);
    EXPECT_EQ(immune.ImmuneData()->NoSkillTarget, 1);
    EXPECT_EQ(immune.ImmuneData()->Control, 0);
}

TEST(BuffRecordsTest, BuffDefaultsAndLookup) {
    Buff buff;
    EXPECT_TRUE(buff.Name.IsNull());
    EXPECT_FALSE(buff.data.isNull);
    BuffTable table;
    EXPECT_EQ(table.GetBuff(1), nullptr);
    // Id 5 is there twice, so the pointer comparison below shows that the first in table order
    // wins.
    for (int32_t id : {5, 1, 5}) {
        table.BuffList.push_back(std::make_unique<Buff>());
        table.BuffList.back()->ID = id;
    }
    // The lookup of 9 matches nothing and has to step over this null entry to reach the end.
    table.BuffList.push_back(nullptr);
    EXPECT_EQ(table.GetBuff(5), table.BuffList[0].get());
    EXPECT_EQ(table.GetBuff(9), nullptr);
    EXPECT_EQ(BuffAddBuff().targetType, 1);
    EXPECT_EQ(BuffAddBuff().range, -1);
}

}  // namespace
}  // namespace naval::TAction
