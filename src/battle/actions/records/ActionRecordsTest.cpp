/*
 * Pins down the behaviour of the action records without any file: lookups, default values, setters
 * that swap a nested record, and the one-line summaries. Records are built in code, so each
 * expectation depends only on the constructors and the few members set beside it. Several cases
 * fix odd but intended results, such as an index lookup that never reports a miss in a filled
 * group, or numbers printed without a space between them.
 */
#include "battle/actions/records/ActionRecords.h"

#include <gtest/gtest.h>

namespace naval::TAction {
namespace {

std::unique_ptr<Action> MakeAction(std::string id) {
    auto action = std::make_unique<Action>();
    action->id = std::move(id);
    return action;
}

// Builds a group whose actions have these ids in this order, so an action's index is its position
// in the braces.
ActionGroup Group(std::initializer_list<const char*> ids) {
    ActionGroup group;
    for (const char* id : ids) group.actions.push_back(MakeAction(id));
    return group;
}

TEST(ActionRecordsTest, NormalizeActionIdDropsTheSuffix) {
    struct Case {
        const char* id;
        // "NA010" is cut to "N" because the scan stops at the first non-digit after the leading
        // letter; the digits behind it don't count.
        const char* normal;
    } cases[] = {{"N0010", "N0010"}, {"N0010b", "N0010"}, {"N0010_x2", "N0010"}, {"NA010", "N"}, {"N", "N"},
                 {"", ""},           {"N00", "N00"}};
    for (const Case& c : cases) EXPECT_EQ(ActionGroup::NormalizeActionID(c.id), c.normal) << c.id;
}

TEST(ActionRecordsTest, IndexLookupNormalisesAndFallsBackToTheLastAction) {
    ActionGroup group = Group({"N0000", "N0010", "A0100", "N0010"});
    EXPECT_EQ(group.GetActionIdx("N0010"), 1);  // first of two
    EXPECT_EQ(group.GetActionIdx("N0010b"), 1);
    EXPECT_EQ(group.GetActionIdx("Z9999"), 3);  // missing: the last index, not -1
    EXPECT_EQ(Group({}).GetActionIdx("N0000"), -1);
    EXPECT_EQ(Group({"N0010b"}).GetActionIdx("N0010b"), 0);  // stored suffix never found, last index
    // The wanted id is shortened to "N0010" but the stored one is not, so nothing matches and the
    // scan ends on the last index, 1.
    EXPECT_EQ(Group({"N0000", "N0010b"}).GetActionIdx("N0010b"), 1);
}

TEST(ActionRecordsTest, LookupsByIdAndIndex) {
    ActionGroup group = Group({"N0000", "N0010", "N0010"});
    EXPECT_EQ(group.GetAction("N0010"), group.actions[1].get());
    EXPECT_EQ(group.GetAction("N0010b"), nullptr);  // by id: exact, no normalisation
    EXPECT_EQ(group.GetAction(2), group.actions[2].get());
    EXPECT_EQ(group.GetAction(3), nullptr);
    EXPECT_EQ(group.GetAction(-1), nullptr);  // a negative index is refused, not a crash

    UnitActionInfo info;
    // Group ids are not positions: 3 comes first and appears twice, so the lookup has to return
    // the earlier one.
    for (int32_t id : {3, 0, 3}) {
        info.ActionGroups.push_back(std::make_unique<ActionGroup>());
        info.ActionGroups.back()->groupID = id;
    }
    EXPECT_EQ(info.GetActionGroup(3), info.ActionGroups[0].get());
    EXPECT_TRUE(info.HasActionGroup(0));
    EXPECT_FALSE(info.HasActionGroup(1));
    EXPECT_EQ(info.GetActionGroup(1), nullptr);
}

TEST(ActionRecordsTest, DefaultsAndProperties) {
    Action action;
    EXPECT_EQ(action.name, "动作名称");
    EXPECT_EQ(action.floatModifier, FInt::One);
    action.poseTime = 250;
    EXPECT_EQ(action.TotalTime(), 1250);
    action.FloatModifier(0.5f);
    EXPECT_EQ(action.floatModifier, FInt::Half);

    ActionInterrupt link;
    // connectMode is the inverse of the flag: 0 means immediate and 1 means not.
    EXPECT_TRUE(link.ConnectImmediately());
    link.ConnectImmediately(false);
    EXPECT_EQ(link.connectMode, 1);
    link.ConnectImmediately(true);
    EXPECT_EQ(link.connectMode, 0);

    ActionGroup group;
    ASSERT_NE(group.lashModifier, nullptr);
    EXPECT_EQ(group.lashModifier->z, FInt::One);
    Data::Vector3 v(1.5f, -2.0f, 0.25f);
    // FInt keeps 32 fraction bits, so 1.5 is stored as 1.5 * 2^32, which equals 3 * 2^31.
    EXPECT_EQ(v.x.RawValue(), 3LL << 31);
    EXPECT_FLOAT_EQ(v.Y(), -2.0f);
    v.Z(3.0f);
    EXPECT_EQ(v.z, FInt(3));
}

TEST(ActionRecordsTest, SettingTheEventTypeReplacesTheDetailRecord) {
    Event event;
    EXPECT_EQ(event.ToString(), "None");
    event.EventType(EventType::ListTargets);
    auto* list = dynamic_cast<EventListTargets*>(event.eventDetailData.get());
    ASSERT_NE(list, nullptr);
    // Reads as left -100, right 100, then back 0 joined to front 200, then bottom 0 joined to top
    // 200.
    EXPECT_EQ(list->EventContent(), "-100 100 0200 0200");
    // These types have no detail record, so the setter stores null and frees the one before;
    // `list` must not be used from here on.
    for (EventType none : {EventType::PlayAnim, EventType::RemoveMyself, EventType::ClearTargets}) {
        event.EventType(none);
        EXPECT_EQ(event.eventDetailData, nullptr);
    }
    // Two types in a row show that the second record replaces the first.
    event.EventType(EventType::PlayEffect);
    event.EventType(EventType::StatusOn);
    EXPECT_NE(dynamic_cast<EventStatusOn*>(event.eventDetailData.get()), nullptr);
    event.EventType(EventType::SetTweenOrientation);
    EXPECT_EQ(dynamic_cast<EventSetTweenOrientation*>(event.eventDetailData.get())->mTime, "0");
    event.EventType(EventType::CameraTween);
    EXPECT_NE(dynamic_cast<EventCameraTween*>(event.eventDetailData.get()), nullptr);
    event.EventType(EventType::RemoveUnit);
    EXPECT_NE(dynamic_cast<EventRemoveUnit*>(event.eventDetailData.get()), nullptr);
    // A number without an enumerator is kept as it is, and the text form falls back to its digits.
    event.EventType(static_cast<EventType>(10));
    EXPECT_EQ(event.ToString(), "10");
    EXPECT_EQ(event.EventTypeInt(), 10);
    event.EventType(EventType::AttackDef);
    ASSERT_NE(dynamic_cast<EventAttackDef*>(event.eventDetailData.get())->attackDef, nullptr);

    // Every record class reports the type that creates it.
    for (int32_t t = 0; t <= 60; ++t) {
        // Numbers with no detail record give null and are passed over. For the others, the factory
        // and the class must agree on the type.
        std::unique_ptr<EventData> data = CreateEventData(static_cast<EventType>(t));
        if (data) {
            EXPECT_EQ(static_cast<int32_t>(data->Type()), t);
        }
    }
    EXPECT_EQ(EventFaceTargets().Type(), EventType::FaceTargets);
    EXPECT_EQ(EventSetTweenOrientation().Type(), EventType::SetTweenOrientation);
}

TEST(ActionRecordsTest, EventSummaries) {
    EventChat chat;
    EXPECT_EQ(chat.EventContent(), "");
    for (auto [id, p] : {std::pair{5, 30}, std::pair{7, 70}}) {
        chat.charDataList.push_back(std::make_unique<EventCharData>());
        chat.charDataList.back()->cahrID = id;
        chat.charDataList.back()->probability = p;
    }
    // Each entry writes its own trailing space, so the text ends in one.
    EXPECT_EQ(chat.EventContent(), "5(30) 7(70) ");
    EventSetColor color;
    color.colorRed = 255;
    color.colorGreen = 128;
    color.colorAlpha = 255;
    color.colorTime = 500;
    // Blue was never set and prints as its default 0 between green and alpha.
    EXPECT_EQ(color.EventContent(), "255 128 0 255 500");
    EventGoToTargets go;
    go.offsetX = 1;
    go.local = true;
    go.targetType = 3;
    go.mode = 9;
    // The two flags are joined without a space, and mode is left out of the text although it was
    // set.
    EXPECT_EQ(go.EventContent(), "1 0 0 TrueFalse 3");
    EventSetDirection dir;
    dir.angle = 45;
    EXPECT_EQ(dir.EventContent(), "45 False");
    EventFlashMove flash;
    flash.distance = 2500;
    // Built from ToString itself, so the class's own text may change without breaking this line.
    EXPECT_EQ(flash.EventContent(), flash.ToString() + "2500");
    EventAddBuff add;
    add.buffID = 1001;
    // Compares just the last 12 characters, the length of "buffID: 1001", and ignores the label
    // text before them.
    EXPECT_EQ(add.EventContent().substr(add.EventContent().size() - 12), "buffID: 1001");
    EventWeaponTrail trail;
    trail.durationTime = "0.3";
    EXPECT_EQ(trail.EventContent(), "武器拖尾时间:0.3");
    EXPECT_EQ(EventOnDead().EventContent(), EventOnDead().ToString());
    EXPECT_EQ(EventRangeAttack().range, 900);
    EXPECT_EQ(EventCharData().ToString(), "喊话内容");
}

TEST(ActionRecordsTest, AttackDefinitionDefaultsAndShapeSetter) {
    AttackDef def;
    EXPECT_EQ(def.hitCount, 1);
    EXPECT_EQ(def.passNum, -1);
    EXPECT_EQ(def.maxHitCount, -1);
    EXPECT_EQ(def.maxCountOuteDate, 1);
    EXPECT_EQ(def.attackLevel, 10);
    EXPECT_EQ(def.attackerTime, 100);
    EXPECT_EQ(def.damage, 50);
    EXPECT_EQ(def.HeightStatusHitMaskInt(), 15);
    EXPECT_EQ(def.hitedSoundIndex, -2);
    EXPECT_EQ(def.attackType, nullptr);
    // A new definition already owns all four reactions, so code may fill them in without creating
    // them; they start disabled.
    for (auto* hit : {&def.normalHit, &def.groundHit, &def.lowAirHit, &def.highAirHit}) {
        ASSERT_NE(*hit, nullptr);
        EXPECT_EQ((*hit)->attackeeTime, 100);
        EXPECT_FALSE((*hit)->enabled);
    }
    EXPECT_NE(def.normalHit, def.groundHit);
    EXPECT_EQ(def.hitedEffectOffset->y, FInt(100));
    EXPECT_EQ(def.groundHitedEffectOffset->y, FInt(30));

    def.FramType(HitDefnitionFramType::FanType);
    auto* fan = dynamic_cast<FrameFan*>(def.attackType.get());
    ASSERT_NE(fan, nullptr);
    EXPECT_EQ(fan->EndAngle(), 100);
    EXPECT_EQ(fan->EndAngleFactor(), 0);
    // 7 names no shape: the number is recorded, but the fan made earlier stays in place.
    def.FramType(static_cast<HitDefnitionFramType>(7));
    EXPECT_EQ(def.attackType.get(), fan);
    EXPECT_EQ(static_cast<int32_t>(def.framType), 7);
    // The cuboid replaces the fan and is itself replaced by the cylinder, so `fan` is dangling
    // after this line.
    def.FramType(HitDefnitionFramType::CuboidType);
    def.FramType(HitDefnitionFramType::CylinderType);
    auto* cylinder = dynamic_cast<FrameCylinder*>(def.attackType.get());
    ASSERT_NE(cylinder, nullptr);
    EXPECT_EQ(cylinder->mRadiusFactor, 100);
    EXPECT_EQ(cylinder->radius, 0);
    EXPECT_EQ(cylinder->Type(), HitDefnitionFramType::CylinderType);

    // The nonzero 5 is stored as 1.
    def.IsRemoteAttacks(5);
    EXPECT_EQ(def.isRemoteAttacks, 1);
    def.KeepLocal(0);
    EXPECT_EQ(def.keepLocal, 0);

    // Two offsets are moved off their defaults: the reset must bring the first back to 100 and
    // leave the second at 2, since highAirHitedEffectOffset isn't among those it writes.
    def.hitedEffectOffset->y = FInt(7);
    def.highAirHitedEffectOffset->x = FInt(2);
    def.LoadDefaultHitEffectValue();
    EXPECT_EQ(def.hitedEffectOffset->y, FInt(100));
    EXPECT_EQ(def.highAirHitedEffectOffset->x, FInt(2));

    AttackDef::PathNode node;
    node.ratio = 50;
    node.z = 300;
    EXPECT_EQ(node.ToString(), "50:[0,0,300]");
    AttackDef::HitResultData reaction;
    EXPECT_EQ(reaction.ToString(), "");
    reaction.enabled = true;
    EXPECT_EQ(reaction.ToString(), "启用");
}

}  // namespace
}  // namespace naval::TAction
