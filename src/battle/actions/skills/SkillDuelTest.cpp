// The skill duel: hero 1001 (red) casts through its skill module on the sample
// data, beside soldier 200 and hero 1005 (blue), for 900 frames; every role has
// its module and SkillManager steps the items after the roles, as the battle's
// frame does. Frame f is the f-th step; a cast is made in the frame's input
// phase, before the roles step. How the frames below come about:
// - Frame 10: skill 2001 at angle 45 (stage 20011: no read, prepare or duration,
//   a 6000 ms cooldown, public cooldown 800). A fan skill does not aim by
//   direction, so the angle turns nothing. Turn 10, Prepare 11, Consume 12,
//   Stockpile 13, Release 14, Duration 15, CD 16; the cooldown's first frame is 17
//   and its 180th subtraction (frame 197) ends it: End 197, NoUse 198. The public
//   cooldown ends at combat time 333 + 800 = 1133, the clock of frame 34.
// - The stage action K0001 plays with the skill as its source; its attack event
//   (key 50 of 1000 ms) is reached by the tick of frame 26: the action's first tick
//   in frame 10 queues its link and stands still, the next ones add 33 ms each.
// - Frame 220: skill 2005 at angle 45 (aims by direction: the body turns to
//   45). Its first stage's duration (2000) starts in frame 226 and its FrontCheck
//   window opens in frame 227; the press of frame 228, the duration's third frame,
//   links the second stage at once (no duration, a cooldown of 8000: 240 frames
//   from frame 235, End 475, NoUse 476).
// - Frame 600: back to base (8000, an 8000 ms read); the move of frame 620 stops it
//   idle. Frame 650: again, uninterrupted: the read ends with its 240th subtraction
//   in frame 890 (Turn), and the skill is idle from frame 898.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/actions/skills/SkillManager.h"
#include "battle/actions/skills/testing/SkillTestSupport.h"
#include "battle/common/StateHasher.h"

namespace naval {
namespace {

using testing::FakeUnitRole;

constexpr int kFrames = 900;

struct Attack {
    int frame;
    int32_t unit;
    int32_t skill;
    std::string def;
};

struct DuelRun {
    std::vector<uint64_t> hashes;
    std::vector<uint64_t> draws;
    // Per skill id: the hero's step after each frame.
    std::map<int32_t, std::vector<SkillStep>> steps;
    std::vector<int32_t> stages2005;
    std::vector<bool> publicCd;
    std::vector<Attack> attacks;
    std::vector<std::string> actionsAtPress;
    FInt bodyAngleAt220 = FInt::Zero;
    int32_t backBaseBuffs = 0;
};

uint64_t FrameHash(const testing::UnitWorld& world) {
    StateHasher h;
    for (const auto& r : world.roles) {
        r->unit->Hash(h);
        r->attrib->Hash(h);
        r->skill->Hash(h);
    }
    SkillManager::Instance().Hash(h);
    BattleSession::Current().Hash(h);
    return h.Value();
}

DuelRun Play(WarRoleOwn localSide) {
    testing::LogCapture quiet;  // the sample data has no effect assets: their lookups are logged
    DuelRun run;
    int frame = 0;
    ActionStatus::SetHitDefineHook([&](ActionStatus& status, const TAction::AttackDef& def) {
        run.attacks.push_back({frame, status.Self()->UnitID(),
                               status.skillItem ? status.skillItem.get()->ID() : 0, def.id.str()});
        return true;
    });
    {
        testing::UnitWorld world(7);
        testing::BuffTestTable buffs;  // back to base's event buff counts its adds
        buffs.AddProbe(9);
        buffs.Install();
        world.services.myTeam = localSide;
        FakeUnitRole& hero = world.AddRole(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {});
        FakeUnitRole& soldier =
            world.AddRole(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier, {FInt(10), FInt::Zero});
        FakeUnitRole& rival =
            world.AddRole(1005, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(20), FInt::Zero});
        for (FakeUnitRole* r : {&hero, &soldier, &rival}) world.AddSkills(*r);
        // The duel hero carries skill 2001 beside its ship's own (its stage plays K0001, which
        // unit 1001's action file has).
        hero.skill->AddSkill(2001, SkillSource::Unit);
        SkillModule& skills = *hero.skill;

        const auto cast = [&](int32_t id, int32_t angle) {
            InputData input;
            input.Angle = FInt(angle);
            skills.ProcessSkill(id, &input);
            const ActionStatus* status = hero.unit->GetActionStatus();
            run.actionsAtPress.push_back(
                status->ActiveAction()->id.str() + "/" +
                std::to_string(status->skillItem != nullptr ? status->skillItem.get()->ID() : 0));
        };
        int32_t lastBackCount = 0;
        for (frame = 0; frame < kFrames; ++frame) {
            if (frame == 10) cast(2001, 45);
            if (frame == 220 || frame == 228) cast(2005, 45);
            if (frame == 220) run.bodyAngleAt220 = hero.unit->Bounding->Angle();
            if (frame == 600 || frame == 650) skills.ProcessSkill(8000, nullptr);
            if (frame == 620) hero.unit->InputMove({FInt::One, FInt::Zero}, true);
            if (frame == 621) hero.unit->InputMove(Vector2d::zero(), false);
            world.Step();
            for (const int32_t id : {2001, 2005, 8000})
                run.steps[id].push_back(skills.GetSkillItem(id)->Process()->curStep);
            run.stages2005.push_back(skills.GetSkillItem(2005)->NowStage());
            run.publicCd.push_back(skills.ReleaseSkill());
            run.hashes.push_back(FrameHash(world));
            run.draws.push_back(BattleSession::Current().random.DrawCount());
            // The read's step event gives the marker buff: count its arrivals (it lasts 8 s).
            const BuffItem* back = hero.unit->Buff->GetBuff(800002);
            const int32_t count = back != nullptr ? back->count : 0;
            if (count > lastBackCount) run.backBaseBuffs += count - lastBackCount;
            lastBackCount = count;
        }
    }
    ActionStatus::SetHitDefineHook({});
    return run;
}

// The first frame from `from` on after whose step the skill is in `step`.
int Reached(const std::vector<SkillStep>& steps, SkillStep step, int from) {
    for (size_t f = static_cast<size_t>(from); f < steps.size(); ++f)
        if (steps[f] == step) return static_cast<int>(f);
    return -1;
}

TEST(SkillDuelTest, TheStepsComeOnTheFramesTheTimesGive) {
    const DuelRun run = Play(WarRoleOwn::RedTeam);
    const std::vector<SkillStep>& fan = run.steps.at(2001);
    EXPECT_EQ(fan[9], SkillStep::NoUse);
    const std::pair<SkillStep, int> fanSteps[] = {
        {SkillStep::Turn, 10},      {SkillStep::Prepare, 11}, {SkillStep::Consume, 12},
        {SkillStep::Stockpile, 13}, {SkillStep::Release, 14}, {SkillStep::Duration, 15},
        {SkillStep::CD, 16},        {SkillStep::End, 197},    {SkillStep::NoUse, 198},
    };
    for (const auto& [step, at] : fanSteps) EXPECT_EQ(Reached(fan, step, 10), at) << static_cast<int>(step);
    EXPECT_EQ(fan[196], SkillStep::CD);

    // The public cooldown.
    EXPECT_FALSE(run.publicCd[9]);
    EXPECT_TRUE(run.publicCd[10]);
    EXPECT_TRUE(run.publicCd[33]);
    EXPECT_FALSE(run.publicCd[34]);

    // The two stages of 2005, linked in the window.
    const std::vector<SkillStep>& two = run.steps.at(2005);
    EXPECT_EQ(Reached(two, SkillStep::Duration, 220), 225);
    EXPECT_EQ(run.stages2005[227], 0);
    EXPECT_EQ(run.stages2005[228], 1);
    EXPECT_EQ(Reached(two, SkillStep::CD, 228), 234);
    EXPECT_EQ(Reached(two, SkillStep::End, 228), 475);
    EXPECT_EQ(Reached(two, SkillStep::NoUse, 228), 476);
    EXPECT_EQ(run.stages2005[476], 0);
    EXPECT_EQ(run.bodyAngleAt220, FInt(45));

    // Back to base: stopped idle by the move, then read to its end.
    const std::vector<SkillStep>& home = run.steps.at(8000);
    EXPECT_EQ(home[619], SkillStep::Read);
    EXPECT_EQ(home[620], SkillStep::NoUse);
    EXPECT_EQ(home[889], SkillStep::Read);
    EXPECT_EQ(Reached(home, SkillStep::Turn, 650), 890);
    EXPECT_EQ(Reached(home, SkillStep::NoUse, 651), 898);
    EXPECT_EQ(run.backBaseBuffs, 2);  // the read's event at its start, once per cast

    // The stage actions play with the skill as their source, and carry it to the attacks.
    EXPECT_EQ(run.actionsAtPress, (std::vector<std::string>{"K0001/2001", "K0002/2005", "K0002/2005"}));
    ASSERT_FALSE(run.attacks.empty());
    EXPECT_EQ(run.attacks[0].frame, 26);
    EXPECT_EQ(run.attacks[0].unit, 1001);
    EXPECT_EQ(run.attacks[0].skill, 2001);
    EXPECT_EQ(run.attacks[0].def, "skill1");

    // Skills draw nothing from the battle random: the three constructions only.
    EXPECT_EQ(run.draws.back(), 3u);
}

TEST(SkillDuelTest, HashesDoNotDependOnTheRunTheLocalSideOrAnEarlierBattle) {
    const DuelRun first = Play(WarRoleOwn::RedTeam);
    const DuelRun again = Play(WarRoleOwn::RedTeam);  // a second battle in the same process
    const DuelRun otherSide = Play(WarRoleOwn::BlueTeam);
    ASSERT_EQ(first.hashes.size(), static_cast<size_t>(kFrames));
    for (int f = 0; f < kFrames; ++f) {
        ASSERT_EQ(first.hashes[f], again.hashes[f]) << "frame " << f;
        ASSERT_EQ(first.hashes[f], otherSide.hashes[f]) << "frame " << f;
    }
    EXPECT_EQ(first.draws, otherSide.draws);
}

}  // namespace
}  // namespace naval
