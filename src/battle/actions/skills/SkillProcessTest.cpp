// The step machine of one skill on the test ships (see testing/SkillTestTables.h
// for the rows and their times). Frame 0 is the frame of the press: the press
// comes in the frame's input phase, the machine steps later in the same frame.
// One frame subtracts raw 143165577000 ms (33.33333345 ms), so a time T lasts
// ceil(T / 33.33333345) frames after its first.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

#include "battle/actions/skills/SkillManager.h"
#include "battle/actions/skills/testing/SkillTestSupport.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/CollectingTap.h"
#include "foundation/tables/SkillStage.h"

namespace naval {
namespace {

using testing::FakeUnitRole;
using testing::SetStageValue;

class SkillProcessTest : public testing::SkillWorldTest {
  protected:
    void Press(FakeUnitRole& r, int32_t id, int32_t angle = 0) {
        InputData input;
        input.Angle = FInt(angle);
        r.skill->ProcessSkill(id, &input);
    }
    // Presses `id` in the input phase of the first frame after its link window opened; the frames
    // of those presses (counted from the first press).
    std::vector<int> PressInEveryWindow(FakeUnitRole& r, int32_t id, int frames) {
        SkillProcess& p = *Item(r, id).Process();
        std::vector<int> presses;
        Press(r, id);
        for (int f = 0; f < frames; ++f) {
            if (f > 0 && p.canLink) {
                Press(r, id);
                presses.push_back(f);
            }
            world->Step();
        }
        return presses;
    }
};

// ---- Step timing ------------------------------------------------------------------------

TEST_F(SkillProcessTest, EveryStepIsReachedOnTheFramesItsTimesGive) {
    struct Case {
        int32_t skill;
        // Frames of Turn, Prepare, Consume, Stockpile, Release, Duration, CD, End, NoUse.
        int frames[9];
    } const cases[] = {
        // Read 100 ends on the third frame; prepare 100; duration 300 (9 frames); cooldown 1000 (30).
        {9101, {3, 4, 8, 9, 10, 11, 21, 52, 53}},
        // Every time zero (the cooldown skipped): a step a frame.
        {9104, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    const SkillStep order[] = {SkillStep::Turn,      SkillStep::Prepare, SkillStep::Consume,
                               SkillStep::Stockpile, SkillStep::Release, SkillStep::Duration,
                               SkillStep::CD,        SkillStep::End,     SkillStep::NoUse};
    FakeUnitRole& hero = Role(1901);
    for (const Case& c : cases) {
        SkillItem& item = Item(hero, c.skill);
        Press(hero, c.skill);
        ASSERT_EQ(item.Process()->curStep, SkillStep::Read) << c.skill;
        const std::vector<SkillStep> steps = Run(item, 60);
        for (size_t i = 0; i < 9; ++i)
            EXPECT_EQ(FirstFrameIn(steps, order[i]), c.frames[i]) << c.skill << " step " << i;
    }
}

// A detached item is not stepped; attached again, it steps from its place again, whether or not a
// pass has gone by (and dropped it) in between. Skill 9104 takes a step a frame once pressed.
TEST_F(SkillProcessTest, AnItemAttachedAgainStepsAgain) {
    for (const int passesDetached : {0, 1, 3}) {
        NewWorld();
        FakeUnitRole& hero = Role(1901);
        SkillItem& item = Item(hero, 9104);
        SkillItem& other = Item(hero, 9101);
        Press(hero, 9101);
        item.Detach();
        Press(hero, 9104);  // whatever the press does, a detached machine stays where it is
        const SkillStep held = item.Process()->curStep;
        for (const SkillStep step : Run(item, passesDetached)) EXPECT_EQ(step, held) << passesDetached;
        item.Attach();
        if (item.Process()->curStep == SkillStep::NoUse) Press(hero, 9104);
        ASSERT_EQ(item.Process()->curStep, SkillStep::Read) << passesDetached;
        const std::vector<SkillStep> steps = Run(item, 4);
        EXPECT_EQ(steps, (std::vector<SkillStep>{SkillStep::Turn, SkillStep::Prepare, SkillStep::Consume,
                                                 SkillStep::Stockpile}))
            << passesDetached;
        // The other item went on stepping all along: its read of 100 ms is over.
        EXPECT_NE(other.Process()->curStep, SkillStep::Read) << passesDetached;
    }
}

TEST_F(SkillProcessTest, ASkillIsPressedAgainOnlyOnceIdle) {
    FakeUnitRole& hero = Role(1901);
    SkillItem& item = Item(hero, 9104);
    Press(hero, 9104);
    world->Steps(8);  // frames 0 to 7: End after frame 7
    EXPECT_EQ(item.Process()->curStep, SkillStep::End);
    EXPECT_FALSE(item.CanPress());
    Press(hero, 9104);  // refused in frame 8's input
    EXPECT_EQ(services.releases.size(), 1u);
    world->Step();
    EXPECT_TRUE(item.CanPress());
    Press(hero, 9104);  // frame 9
    EXPECT_EQ(services.releases.size(), 2u);
}

TEST_F(SkillProcessTest, TheCooldownFollowsTheRolesReduction) {
    struct Case {
        int32_t reduction;
        int32_t cooldown;
    } const cases[] = {{0, 1000}, {-20, 800}, {50, 1500}};
    for (const Case& c : cases) {
        NewWorld();
        FakeUnitRole& hero = Role(1901);
        AttribMap values;
        values.Set(static_cast<int32_t>(AttributeTarget::AllCDReduction), FInt(c.reduction));
        const AttributeInfo bonus(&values, nullptr);
        hero.bonuses = {&bonus};
        hero.attrib->Refresh(AttribRefreshType::Item);
        SkillItem& item = Item(hero, 9101);
        Press(hero, 9101);
        world->Steps(23);  // the cooldown's first frame is frame 22
        EXPECT_EQ(item.Process()->curMaxCD, FInt(c.cooldown)) << c.reduction;
        EXPECT_EQ(item.Process()->curCD, FInt(c.cooldown)) << c.reduction;
        hero.bonuses.clear();
    }
}

TEST_F(SkillProcessTest, ASkippedOrFreeCooldownIsNone) {
    FakeUnitRole& hero = Role(1901);
    SkillItem& skipped = Item(hero, 9104);
    Press(hero, 9104);
    const std::vector<SkillStep> steps = Run(skipped, 9);
    EXPECT_EQ(FirstFrameIn(steps, SkillStep::End), 7);
    EXPECT_EQ(skipped.Process()->curMaxCD, FInt::Zero);

    SkillItem& free = Item(hero, 9101);
    free.Process()->freeCD = true;
    Press(hero, 9101);
    EXPECT_EQ(FirstFrameIn(Run(free, 30), SkillStep::End), 22);
}

TEST_F(SkillProcessTest, AStageWithoutAnAttributeSetEndsWithoutCooldown) {
    FakeUnitRole& hero = Role(1901);
    hero.skill->AddSkill(9108, SkillSource::Unit);
    SkillItem& item = Item(hero, 9108);
    ASSERT_EQ(item.Attrib()->size(), 2u);
    EXPECT_EQ(item.Attrib()->at(0), nullptr);
    Press(hero, 9108);
    EXPECT_EQ(item.Process()->curStep, SkillStep::Read);
    world->Step();
    EXPECT_EQ(item.Process()->curStep, SkillStep::NoUse);
    EXPECT_EQ(item.Process()->curMaxCD, FInt::Zero);
    EXPECT_TRUE(item.CanPress());
}

TEST_F(SkillProcessTest, ASkillWhoseFirstStageRowIsMissingCannotBePressed) {
    FakeUnitRole& hero = Role(1901);
    hero.skill->AddSkill(9105, SkillSource::Unit);
    EXPECT_TRUE(log.Has(LogType::Error, "技能[9105]阶段数据[91099]出错"));
    SkillItem& item = Item(hero, 9105);
    EXPECT_FALSE(item.CanPress());
    Press(hero, 9105);
    EXPECT_EQ(item.Process()->curStep, SkillStep::NoUse);
    EXPECT_TRUE(services.releases.empty());
}

// ---- Link windows ---------------------------------------------------------------------

TEST_F(SkillProcessTest, LinkWindowsOpenByTheirKindAndLinkTheNextStage) {
    FakeUnitRole& hero = Role(1901);
    // BehindCheck 300 of a 1000 duration (first frame 6): open once 300 are left, 21 frames
    // later; one press links stage 0 to stage 1, whose own press stage has no window.
    EXPECT_EQ(PressInEveryWindow(hero, 9102, 80), (std::vector<int>{28}));
    EXPECT_EQ(Item(hero, 9102).NowStage(), 1);
    // CustomCheck 200 from half of a 900 duration: opens 14 frames into it; 0 -> 1 -> 2.
    world->Steps(200);
    EXPECT_EQ(PressInEveryWindow(hero, 9103, 60), (std::vector<int>{21, 42}));
    EXPECT_EQ(Item(hero, 9103).NowStage(), 2);
    EXPECT_EQ(services.releases.back().stage, 2);
}

TEST_F(SkillProcessTest, TheBehindWindowStaysOpenForItsTimeAndNeverOutlivesTheDuration) {
    FakeUnitRole& hero = Role(1901);
    SkillProcess& p = *Item(hero, 9102).Process();
    Press(hero, 9102);
    std::vector<int> open;
    for (int f = 0; f < 60; ++f) {
        world->Step();
        if (p.canLink) open.push_back(f);
    }
    // Opened in frame 27, closed by its 300 ms in frame 35 (9 subtractions), before the
    // duration ends in frame 36.
    ASSERT_FALSE(open.empty());
    EXPECT_EQ(open.front(), 27);
    EXPECT_EQ(open.back(), 34);
    EXPECT_EQ(open.size(), 8u);
    EXPECT_EQ(p.curStep, SkillStep::CD);
    // Pressed after the window closed: refused until the skill is idle.
    Press(hero, 9102);
    EXPECT_EQ(p.curStep, SkillStep::CD);
    EXPECT_EQ(services.releases.size(), 1u);
}

TEST_F(SkillProcessTest, AZeroDurationNeverLinks) {
    FakeUnitRole& hero = Role(1901);
    SkillItem& item = Item(hero, 9102);
    SetStageValue(item, 0, AttributeTarget::EffectTime, 0);
    Press(hero, 9102);
    for (int f = 0; f < 20; ++f) {
        world->Step();
        EXPECT_FALSE(item.Process()->canLink) << f;
    }
    EXPECT_EQ(item.Process()->curStep, SkillStep::CD);
    EXPECT_EQ(item.NowStage(), 0);
}

// ---- Step events and sounds ----------------------------------------------------------

TEST_F(SkillProcessTest, StepEventsAndSoundsFireAtTheirShareOfTheStep) {
    FakeUnitRole& hero = Role(1901);
    hero.skill->AddSkill(9106, SkillSource::Unit);
    // Step 7 is named twice in the row: one list, the entries in row order.
    EXPECT_TRUE(log.Has(LogType::Error, "技能阶段[91060]的步骤[7]事件重复，已合并"));
    Press(hero, 9106);
    std::vector<std::pair<int32_t, int>> fired;  // buff, frame
    std::vector<std::pair<int32_t, int>> played;
    for (int f = 0; f < 40; ++f) {
        std::vector<int32_t> adds;
        for (const int32_t id : {70, 71, 72}) adds.push_back(Adds(hero, id));
        const size_t sounds = services.sounds.size();
        world->Step();
        for (size_t i = 0; i < adds.size(); ++i)
            for (int32_t n = adds[i]; n < Adds(hero, 70 + static_cast<int32_t>(i)); ++n)
                fired.push_back({70 + static_cast<int32_t>(i), f});
        for (size_t i = sounds; i < services.sounds.size(); ++i)
            played.push_back({services.sounds[i].first, f});
    }
    // The duration's first frame is 6; 500 of 1000 ms are reached 15 frames later, 1000 with
    // the last subtraction (30).
    EXPECT_EQ(fired, (std::vector<std::pair<int32_t, int>>{{70, 6}, {71, 21}, {72, 36}}));
    EXPECT_EQ(played, (std::vector<std::pair<int32_t, int>>{{61, 6}, {62, 21}}));
    EXPECT_EQ(services.sounds.front().second, hero.index);
}

TEST_F(SkillProcessTest, TheStepsOfAZeroLengthStepFireInItsOneFrame) {
    FakeUnitRole& hero = Role(1901);
    SkillItem& item = Item(hero, 9101);
    SetStageValue(item, 0, AttributeTarget::CD, 0);
    Press(hero, 9101);
    // Read's event at 0 fires in the press frame; CD's at 100 in CD's one frame (22).
    world->Step();
    EXPECT_TRUE(hero.unit->Buff->HasBuff(11));
    world->Steps(21);
    EXPECT_FALSE(hero.unit->Buff->HasBuff(81));
    world->Step();
    EXPECT_TRUE(hero.unit->Buff->HasBuff(81));
    EXPECT_EQ(item.Process()->curStep, SkillStep::End);
    // Consume's sound starts in its frame (8) as well.
    EXPECT_NE(std::find(services.sounds.begin(), services.sounds.end(), std::make_pair(24, hero.index)),
              services.sounds.end());
}

TEST_F(SkillProcessTest, TwoRolesOnOneStageKeepTheirOwnStepEvents) {
    FakeUnitRole& a = Role(1901);
    FakeUnitRole& b = Role(1901, WarRoleOwn::BlueTeam);
    a.skill->AddSkill(9106, SkillSource::Unit);
    b.skill->AddSkill(9106, SkillSource::Unit);
    const auto count = [](const FakeUnitRole& r, int32_t buff) { return Adds(r, buff); };
    Press(a, 9106);
    world->Steps(10);
    // b's duration starts while a's runs: a's events are not re-armed by it.
    Press(b, 9106);
    world->Steps(40);
    for (const FakeUnitRole* r : {&a, &b})
        for (const int32_t buff : {70, 71, 72}) EXPECT_EQ(count(*r, buff), 1) << r->index << " " << buff;
    // The stage row's records, and the step tables that new skills read from it, are never
    // written.
    const SkillStage* row = SkillStageManager::Instance().GetItem(91060);
    ASSERT_NE(row, nullptr);
    for (const SkillStepInfo& step : row->EventData())
        for (const SkillStepEvent& e : step.events) {
            EXPECT_FALSE(e.Processed);
            EXPECT_EQ(e.StartTime, FInt::Zero);
        }
    ASSERT_FALSE(row->StepEvents().empty());
    for (const auto& [step, events] : row->StepEvents())
        for (const SkillStepEvent& e : events) {
            EXPECT_FALSE(e.Processed) << step;
            EXPECT_EQ(e.StartTime, FInt::Zero) << step;
        }
    for (const auto& [step, sounds] : row->SoundInfo())
        for (const SkillStepSound& s : sounds) {
            EXPECT_FALSE(s.Played) << step;
            EXPECT_EQ(s.StartTime, FInt::Zero) << step;
        }
    // A third role given the skill now starts from the row's untouched records.
    FakeUnitRole& c = Role(1901);
    c.skill->AddSkill(9106, SkillSource::Unit);
    Press(c, 9106);
    world->Steps(40);
    for (const int32_t buff : {70, 71, 72}) EXPECT_EQ(count(c, buff), 1) << buff;
}

// A stage's set is shared with the table until a role writes its own: the write reaches neither
// another role's set nor a role given the skill later, and a reload refills the role's copy.
TEST_F(SkillProcessTest, TwoRolesOnOneStageKeepTheirOwnSets) {
    FakeUnitRole& a = Role(1901);
    FakeUnitRole& b = Role(1901, WarRoleOwn::BlueTeam);
    SkillItem& mine = Item(a, 9101);
    SkillItem& theirs = Item(b, 9101);
    const auto cd = [](const SkillItem& item) { return item.Attrib()->at(0)->GetFinalValue(AttributeTarget::CD); };
    ASSERT_EQ(cd(mine), FInt(1000));
    SetStageValue(mine, 0, AttributeTarget::CD, 2000);
    SetStageValue(mine, 0, AttributeTarget::CD, 3000);
    EXPECT_EQ(cd(mine), FInt(3000));
    EXPECT_EQ(cd(theirs), FInt(1000));
    EXPECT_EQ(cd(Item(Role(1901), 9101)), FInt(1000));
    // Each cools down for its own set's time (the cooldown's first frame is frame 22).
    Press(a, 9101);
    Press(b, 9101);
    world->Steps(23);
    EXPECT_EQ(mine.Process()->curMaxCD, FInt(3000));
    EXPECT_EQ(theirs.Process()->curMaxCD, FInt(1000));
    mine.Process()->RefreshAttrib();
    EXPECT_EQ(cd(mine), FInt(1000));
}

// ---- Stops ---------------------------------------------------------------------------

TEST_F(SkillProcessTest, AStopLeavesAReadingSkillIdleAndARunningOneInCooldown) {
    struct Case {
        int framesBeforeStop;
        SkillStep before;
        SkillStep after;
    } const cases[] = {
        {2, SkillStep::Read, SkillStep::NoUse},    {5, SkillStep::Prepare, SkillStep::NoUse},
        {10, SkillStep::Stockpile, SkillStep::CD}, {15, SkillStep::Duration, SkillStep::CD},
        {30, SkillStep::CD, SkillStep::CD},
    };
    for (const Case& c : cases) {
        NewWorld();
        FakeUnitRole& hero = Role(1901);
        SkillProcess& p = *Item(hero, 9101).Process();
        Press(hero, 9101);
        world->Steps(c.framesBeforeStop);
        ASSERT_EQ(p.curStep, c.before) << c.framesBeforeStop;
        const FInt cdLeft = p.curCD;
        services.stoppedSounds.clear();
        hero.skill->StopSkill(9101);
        EXPECT_EQ(p.curStep, c.after) << c.framesBeforeStop;
        // Every sound of every stage is stopped for the role.
        EXPECT_EQ(services.stoppedSounds,
                  (std::vector<std::pair<int32_t, int32_t>>{{21, hero.index}, {24, hero.index}}));
        if (c.after == SkillStep::CD && c.before != SkillStep::CD) {
            // The cooldown begins in full at the next step.
            world->Step();
            EXPECT_EQ(p.curCD, FInt(1000)) << c.framesBeforeStop;
        } else if (c.before == SkillStep::CD) {
            EXPECT_EQ(p.curCD, cdLeft);
        }
    }
}

TEST_F(SkillProcessTest, APressInAPressStepCancelsTheSkill) {
    FakeUnitRole& hero = Role(1901);
    SkillProcess& p = *Item(hero, 9101).Process();
    Press(hero, 9101);
    world->Steps(2);
    Press(hero, 9101);  // Read is no press step: refused
    EXPECT_EQ(p.curStep, SkillStep::Read);
    world->Steps(3);
    ASSERT_EQ(p.curStep, SkillStep::Prepare);
    EXPECT_TRUE(p.CanPress(false));
    EXPECT_FALSE(p.CanPress(true));  // the AI does not cancel
    Press(hero, 9101);
    EXPECT_EQ(p.curStep, SkillStep::NoUse);
    EXPECT_EQ(p.curMaxCD, FInt::Zero);
    EXPECT_EQ(services.releases.size(), 1u);
}

TEST_F(SkillProcessTest, ResetCDRestartsARunningCooldownInFull) {
    FakeUnitRole& hero = Role(1901);
    SkillProcess& p = *Item(hero, 9101).Process();
    Press(hero, 9101);
    world->Steps(30);
    ASSERT_EQ(p.curStep, SkillStep::CD);
    ASSERT_LT(p.curCD, FInt(1000));
    hero.skill->ResetCD();
    world->Step();
    EXPECT_EQ(p.curCD, FInt(1000));
}

// ---- Presses --------------------------------------------------------------------------

TEST_F(SkillProcessTest, PressesAreRefusedForADeadCasterAZeroLevelOrABan) {
    const auto refused = [](const SkillItem& item) { return !item.CanPress() && !item.CanPressOnAI(); };
    {
        FakeUnitRole& hero = Role(1901);
        hero.unit->SetDead(true);
        EXPECT_TRUE(refused(Item(hero, 9101)));
    }
    {
        FakeUnitRole& hero = Role(1901);
        Item(hero, 9101).SetLevel(0);
        EXPECT_TRUE(refused(Item(hero, 9101)));
    }
    {
        FakeUnitRole& hero = Role(1901);
        std::vector<std::pair<int32_t, bool>> bans;
        hero.skill->RefreshBan.Add([&](int32_t id, bool ban) { bans.push_back({id, ban}); });
        std::vector<std::pair<int32_t, bool>> uses;
        hero.skill->RefreshUse.Add([&](int32_t id, bool use) { uses.push_back({id, use}); });
        Item(hero, 9101).BanSkill(true);
        EXPECT_EQ(bans, (std::vector<std::pair<int32_t, bool>>{{9101, true}}));
        EXPECT_TRUE(refused(Item(hero, 9101)));
        // A refused press shows the refusal.
        Press(hero, 9101);
        EXPECT_EQ(uses, (std::vector<std::pair<int32_t, bool>>{{9101, false}}));
    }
    EXPECT_TRUE(services.releases.empty());
}

TEST_F(SkillProcessTest, ADirectionSkillTurnsTheBodyToTheAim) {
    struct Case {
        int32_t skill;
        int32_t angle;
        bool turned;
    } const cases[] = {{9101, 45, true}, {9101, 120, true}, {9104, 45, false}};
    for (const Case& c : cases) {
        NewWorld();
        FakeUnitRole& hero = Role(1901, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(3), FInt(4)});
        world->Step();
        const FInt heading = hero.unit->Bounding->Angle();  // the body's, not the counter-clockwise Orientation
        Press(hero, c.skill, c.angle);
        EXPECT_EQ(hero.unit->SkillPos, hero.unit->Position);
        if (c.turned) {
            EXPECT_EQ(hero.unit->Bounding->Angle(), FInt(90 - c.angle)) << c.skill << " " << c.angle;
            EXPECT_EQ(hero.unit->SkillOrientation, FInt(90 - c.angle));
        } else {
            EXPECT_EQ(hero.unit->SkillOrientation, heading);
        }
    }
}

TEST_F(SkillProcessTest, ATargetRequirementNeedsAUnitInReach) {
    FakeUnitRole& hero = Role(1901);
    FakeUnitRole& enemy = Role(1901, WarRoleOwn::BlueTeam);
    hero.skill->AddSkill(9107, SkillSource::Unit);
    SkillItem& item = Item(hero, 9107);
    Press(hero, 9107);
    EXPECT_EQ(item.Process()->curStep, SkillStep::NoUse);
    EXPECT_EQ(services.messages, (std::vector<std::string>{"无目标@" + std::to_string(hero.index)}));
    // The search: the caster's side and index, a circle of the larger of the stage range
    // (300) and its ViewRadius (450).
    ASSERT_EQ(services.areas.size(), 1u);
    EXPECT_EQ(services.areas[0].RangeMode, 1);
    EXPECT_EQ(services.areas[0].Radiu, 450);
    EXPECT_EQ(services.searches[0].RoleIndex, hero.index);
    EXPECT_EQ(services.searches[0].Own, WarRoleOwn::RedTeam);

    services.found = {enemy.unit.get()};
    Press(hero, 9107);
    EXPECT_EQ(item.Process()->curStep, SkillStep::Read);
    EXPECT_EQ(item.Process()->targets, services.found);
    // Stages without a requirement search nothing.
    Press(hero, 9101);
    EXPECT_EQ(services.areas.size(), 2u);
}

// The focus searches as far as its stage reaches (60 units, 4500) or, when the bag's guns shoot
// farther (70 units here), as far as they do.
TEST_F(SkillProcessTest, FocusFireSearchesAsFarAsTheBagShoots) {
    struct Case {
        bool bag;
        int32_t radius;
    } const cases[] = {{false, 4500}, {true, 5250}};
    for (const Case& c : cases) {
        NewWorld();
        services.areas.clear();
        FakeUnitRole& hero = Role(1001);
        hero.maxAttackRange = FInt(70);
        if (c.bag) hero.items = std::vector<int32_t>{};
        hero.skill->AddSkill(2019, SkillSource::Item);
        Item(hero, 2019).GetTaget(true);
        ASSERT_EQ(services.areas.size(), 1u);
        EXPECT_EQ(services.areas[0].Radiu, c.radius) << c.bag;
    }
}

TEST_F(SkillProcessTest, TheAimRecordComesFromTheCurrentStage) {
    FakeUnitRole& hero = Role(1901);
    hero.skill->AddSkill(9107, SkillSource::Unit);
    const SkillReleaseData& aimed = Item(hero, 9101).Process()->GetReleaseData();
    EXPECT_EQ(aimed.Type, SkillReleaseType::FullDirection);
    EXPECT_EQ(aimed.ReleaseRange, FInt(600));
    EXPECT_TRUE(aimed.OutOfCore);  // no OutCore key
    const SkillReleaseData& ranged = Item(hero, 9107).Process()->GetReleaseData();
    EXPECT_EQ(ranged.ReleaseRange, FInt(450));
    EXPECT_FALSE(ranged.OutOfCore);
    EXPECT_TRUE(Item(hero, 9101).Process()->UseDir());
    EXPECT_FALSE(Item(hero, 9107).Process()->UseDir());
    EXPECT_EQ(hero.skill->GetReleaseInfo(9101, SkillSource::Unit), &Item(hero, 9101).Process()->releaseData);
    EXPECT_EQ(hero.skill->GetReleaseInfo(9101, SkillSource::Item), nullptr);
}

TEST_F(SkillProcessTest, SameCampDependsOnTheStageAloneNotOnTheLocalSide) {
    for (const WarRoleOwn local : {WarRoleOwn::RedTeam, WarRoleOwn::BlueTeam}) {
        NewWorld();
        world->services.myTeam = local;
        FakeUnitRole& hero = Role(1001);
        hero.skill->AddSkill(9109, SkillSource::Unit);  // targets camp 1
        hero.skill->AddSkill(2001, SkillSource::Unit);  // targets camp 2
        EXPECT_TRUE(Item(hero, 9109).SameCamp());
        EXPECT_FALSE(Item(hero, 2001).SameCamp());
    }
}

// ---- Back to base and the frost field ------------------------------------------------

TEST_F(SkillProcessTest, BackToBaseStopsWhenItsUnitMovesIsHitIsHurtOrChangesShip) {
    const auto raise = [](Unit& u, int which) {
        switch (which) {
            case 0:
                u.InputMove({FInt::One, FInt::Zero}, true);
                break;
            case 1:
                u.BeHitEvent.Raise();
                break;
            case 2:
                u.BeHurtEvent.Raise();
                break;
            default:
                u.ChangeShipEvent.Raise();
                break;
        }
    };
    for (int which = 0; which < 4; ++which) {
        NewWorld();
        FakeUnitRole& hero = Role(1001);
        SkillProcess& p = *Item(hero, 8000).Process();
        hero.skill->ProcessSkill(8000, nullptr);
        world->Steps(10);
        ASSERT_EQ(p.curStep, SkillStep::Read);
        raise(*hero.unit, which);
        EXPECT_EQ(p.curStep, SkillStep::NoUse) << which;
        EXPECT_EQ(p.curMaxCD, FInt::Zero);
        EXPECT_EQ(hero.backBaseInterrupts, 1) << which;
        EXPECT_EQ(hero.unit->Buff->GetBuff(9), nullptr) << which;  // its skill's buff ended with it
        EXPECT_EQ(hero.stoppedEffects, (std::vector<int32_t>{8000}));
    }
}

TEST_F(SkillProcessTest, AnotherCastStopsBackToBaseAndTheFrostField) {
    FakeUnitRole& hero = Role(1005);
    SkillProcess& back = *Item(hero, 8000).Process();
    SkillProcess& frost = *Item(hero, 2017).Process();
    // The passive's push, given with the skills, bans casting for its 1.5 s.
    world->Steps(50);
    ASSERT_FALSE(hero.unit->BanSkill);
    hero.skill->ProcessSkill(2017, nullptr);
    world->Steps(3);
    ASSERT_NE(frost.curStep, SkillStep::NoUse);
    hero.skill->ProcessSkill(8000, nullptr);  // stops the frost field, reads
    EXPECT_EQ(back.curStep, SkillStep::Read);
    EXPECT_NE(frost.curStep, SkillStep::Read);
    const int interrupts = hero.backBaseInterrupts;
    world->Steps(5);
    hero.skill->ProcessSkill(2016, nullptr);
    EXPECT_EQ(back.curStep, SkillStep::NoUse);
    EXPECT_EQ(hero.backBaseInterrupts, interrupts + 1);
}

TEST_F(SkillProcessTest, AnOwnPressOfBackToBaseExecutesOnce) {
    FakeUnitRole& hero = Role(1001);
    services.drawOnRelease = true;
    testing::FakeAnimationPlayer player;
    player.AddClip("idle");
    hero.unit->cachedAnimation = {&player};
    const uint64_t draws = BattleSession::Current().random.DrawCount();
    buffs->AddProbes(*hero.unit);
    auto* fired = testing::BuffScriptLog::On(*hero.object);
    hero.skill->ProcessSkill(8000, nullptr);
    EXPECT_EQ(services.releases.size(), 1u);
    EXPECT_EQ(fired->received, std::vector<std::string>{"4"});  // one release event
    EXPECT_EQ(BattleSession::Current().random.DrawCount(), draws + 1);
    EXPECT_EQ(std::count(player.calls.begin(), player.calls.end(), "Play idle"), 1);
    EXPECT_EQ(Item(hero, 8000).Process()->curStep, SkillStep::Read);
}

TEST_F(SkillProcessTest, UnitEventHandlersActOnceAndNotAfterTheSkillsAreCleared) {
    FakeUnitRole& hero = Role(1001);
    // Rebuilt on the same unit: the newer registration alone acts.
    hero.skill->OnChange(false);
    hero.skill->OnChange(false);
    hero.skill->ProcessSkill(2004, nullptr);
    EXPECT_EQ(hero.backBaseInterrupts, 1);
    SkillManager::Instance().Clear();
    hero.unit->MoveEvent.Raise();
    hero.unit->ProcessSkillEvent.Raise(2004, 0);
    EXPECT_EQ(hero.backBaseInterrupts, 1);
}

// A process's per-stage lists keep to their shelves: a rebuild gives back every storage it takes
// (the step records are built in a second list), and a process that goes leaves its lists'
// storage for the next one.
TEST_F(SkillProcessTest, AProcesssStageListsGoBackToTheirShelves) {
    FakeUnitRole& hero = Role(1901);
    SkillProcess& p = *Item(hero, 9101).Process();
    SkillProcess::StockLists(4);
    const std::size_t waiting = SkillProcess::ListsWaiting();
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        p.Init(true);
        EXPECT_EQ(SkillProcess::ListsWaiting(), waiting) << rebuild;
    }
    SkillManager::Instance().Clear();
    EXPECT_GT(SkillProcess::ListsWaiting(), waiting);
}

// ---- Hash ------------------------------------------------------------------------------

TEST_F(SkillProcessTest, TheHashSeesTheSkillsState) {
    const auto hash = [&](const FakeUnitRole& r) {
        StateHasher h;
        SkillManager::Instance().Hash(h);
        r.skill->Hash(h);
        return h.Value();
    };
    const auto staleFolds = [&](const FakeUnitRole& r) {
        testing::CollectingTap tap;
        StateHasher h(&tap);
        SkillManager::Instance().Hash(h);
        r.skill->Hash(h);
        return tap.staleFolds;
    };
    // A direct write to a public field (`direct`) is not seen by the kept hash until it is told:
    // the tapped walk finds the kept hash stale until then.
    struct Case {
        std::function<void(FakeUnitRole&)> change;
        bool direct = false;
    };
    const Case changes[] = {
        {[&](FakeUnitRole& r) { Press(r, 9101); }},
        {[](FakeUnitRole& r) { SetStageValue(Item(r, 9101), 0, AttributeTarget::CD, 999); }},
        {[](FakeUnitRole& r) { Item(r, 9101).BanSkill(true); }},
        {[](FakeUnitRole& r) { Item(r, 9101).SetLevel(3); }},
        {[](FakeUnitRole& r) { Item(r, 9101).Detach(); }},
        {[](FakeUnitRole& r) { Item(r, 9101).Process()->canLink = true; }, true},
        {[](FakeUnitRole& r) { Item(r, 9101).Process()->curCheckTime = FInt(5); }, true},
        {[](FakeUnitRole& r) { (*Item(r, 9101).Process()->OwnStepEvents())[1][0].Processed = true; }, true},
        {[](FakeUnitRole& r) { r.skill->ClearSkill(SkillSource::Unit, true, false); }},
        {[](FakeUnitRole& r) { r.skill->SetPublicCd(77); }},
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        NewWorld();
        FakeUnitRole& hero = Role(1901);
        const uint64_t before = hash(hero);
        changes[i].change(hero);
        if (changes[i].direct) {
            EXPECT_EQ(staleFolds(hero), 1) << "change " << i;
            Item(hero, 9101).Process()->FieldsWritten();
        }
        EXPECT_EQ(staleFolds(hero), 0) << "change " << i;
        EXPECT_NE(hash(hero), before) << "change " << i;
    }
}

// A step's event or sound that comes due after its step began fires on a later frame: the kept
// hash of the step records follows it. Skill 9101's event at the end of CD, and its Read sound
// moved to the end of Read.
TEST_F(SkillProcessTest, AStepEventOrSoundDueOnALaterFrameReachesTheKeptHash) {
    FakeUnitRole& hero = Role(1901);
    SkillProcess& p = *Item(hero, 9101).Process();
    ASSERT_NE(p.soundList, nullptr);
    // The process's own records: the ones its steps write.
    SkillStepSound& readSound = p.OwnSounds()->at(static_cast<int32_t>(SkillStep::Read)).at(0);
    readSound.TimePoint = 100;
    p.FieldsWritten();
    ASSERT_NE(p.stepEvents, nullptr);
    const SkillStepEvent& cdEvent = p.OwnStepEvents()->at(static_cast<int32_t>(SkillStep::CD)).at(0);
    const auto stale = [&p] {
        testing::CollectingTap tap;
        StateHasher h(&tap);
        p.Hash(h);
        return tap.staleFolds;
    };
    Press(hero, 9101);
    ASSERT_EQ(p.curStep, SkillStep::Read);
    ASSERT_FALSE(readSound.Played);
    int soundFrame = -1, eventFrame = -1;
    for (int f = 1; f <= 60 && eventFrame < 0; ++f) {
        const SkillStep before = p.curStep;
        world->Step();
        ASSERT_EQ(stale(), 0) << "frame " << f;
        if (soundFrame < 0 && readSound.Played && before == SkillStep::Read) soundFrame = f;
        if (eventFrame < 0 && cdEvent.Processed && before == SkillStep::CD) eventFrame = f;
    }
    EXPECT_GT(soundFrame, 0);
    EXPECT_GT(eventFrame, 0);
}

// The kept hash of every process after each step of random runs over every member that writes
// the machine (presses by hand and by buff, steps, stops, halts, cooldown restarts, ends, resets,
// reloads, attribute refreshes, release-data reads, level changes, detaching and attaching),
// against what its fields give now.
TEST_F(SkillProcessTest, TheKeptHashFollowsEveryMember) {
    FakeUnitRole& hero = Role(1901);
    FakeUnitRole& foe = Role(1001, WarRoleOwn::BlueTeam);
    const int32_t skills[] = {9101, 9104, 2004};
    uint32_t rng = 99;
    const auto next = [&rng](uint32_t n) {
        rng = rng * 1664525u + 1013904223u;
        return (rng >> 8) % n;
    };
    for (int step = 0; step < 1500; ++step) {
        FakeUnitRole& r = next(4) == 0 ? foe : hero;
        SkillItem* item = r.skill->GetSkillItem(skills[next(std::size(skills))]);
        if (item == nullptr) item = SkillManager::Instance().At(next(SkillManager::Instance().Count()));
        SkillProcess* p = item->Process();
        ASSERT_NE(p, nullptr);
        const uint32_t op = next(14);
        switch (op) {
            case 0:
                Press(r, item->ID());
                break;
            case 1:
                p->PressSkill(true);
                break;
            case 2:
            case 3:
            case 4:
                world->Step();
                break;
            case 5:
                p->StopSkill();
                break;
            case 6:
                p->Halt();
                break;
            case 7:
                p->RestartCD();
                break;
            case 8:
                p->End();
                break;
            case 9:
                p->Reset();
                break;
            case 10:
                p->Init(next(2) == 0);
                break;
            case 11:
                p->RefreshAttrib();
                break;
            case 12:
                p->GetReleaseData().ReleaseRange = FInt(static_cast<int32_t>(next(50)));
                break;
            default:
                if (item->Detached())
                    item->Attach();
                else if (next(2) == 0)
                    item->Detach();
                else
                    item->SetLevel(static_cast<int32_t>(next(4)));
                break;
        }
        for (size_t i = 0; i < SkillManager::Instance().Count(); ++i) {
            const SkillProcess* q = SkillManager::Instance().At(i)->Process();
            if (q == nullptr) continue;
            testing::CollectingTap tap;
            StateHasher h(&tap);
            q->Hash(h);
            ASSERT_EQ(tap.staleFolds, 0) << "step " << step << " op " << op << " item " << i;
        }
    }
}

}  // namespace
}  // namespace naval
