// Back to base (skill 8000) in the client's own battle, level 1: the cast of
// the HUD's button, carried by the own input record, reads for 8 s and takes
// the ship to its home point, where the fountain heals it; moving during the
// read cancels it. Robots low on hit points and out of danger retreat the same
// way and come back healed.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillProcess.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/loop/BattleInput.h"
#include "battle/loop/HeadlessBattle.h"
#include "battle/loop/testing/LoopWorld.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

constexpr int32_t kBackBase = 8000;
constexpr uint32_t kReadFrames = 8000 * 30 / 1000;

FInt Hp(const WarRole* role, bool max) {
    return WarAPI::GetAttribute(role, AttributeTarget::HP, max);
}

// Down to `share` of the maximum hit points.
void Wound(WarRole* role, const char* share) {
    role->Attrib()->SetCurrent(AttributeTarget::HP, Hp(role, true) * FInt::FromDecimal(share));
}

SkillStep BackBaseStep(const WarRole* role) {
    const SkillItem* item = role->Skill() != nullptr ? role->Skill()->GetSkillItem(kBackBase) : nullptr;
    return item != nullptr && item->Process() != nullptr ? item->Process()->curStep : SkillStep::NoUse;
}

struct HudCase {
    const char* name;
    // Script step of a direction during the read (0: none).
    uint32_t moveAt;
};

std::ostream& operator<<(std::ostream& os, const HudCase& c) {
    return os << c.name;
}

class BackBaseHudTest : public ::testing::TestWithParam<HudCase> {};

TEST_P(BackBaseHudTest, TheCastReadsEightSecondsThenTheShipIsHomeAndHealsInTheFountain) {
    const HudCase& c = GetParam();
    testing::LogCapture log;
    // Out along +x for five seconds, a stop, the button's cast.
    constexpr uint32_t kSail = 150, kCast = 200;
    ScriptedInput input([&c](uint32_t n) -> std::optional<HandleClass> {
        HandleClass h;
        if (n < kSail || (c.moveAt != 0 && n == c.moveAt)) {
            h.dirParam.Dir = 1;
            return h;
        }
        if (n == kCast) {
            h.skillParam.SkillKeyIndex = kBackBase;
            return h;
        }
        return std::nullopt;
    });
    HeadlessBattleOptions o;
    o.dataDir = testing::LoopSourceDir() / "data";
    o.frames = kCast + kReadFrames + 150;
    o.input = &input;
    std::optional<uint32_t> readFrom, home, healed;
    std::optional<Vector2d> stopped;
    bool inFountain = false;
    bool heldStill = true;
    o.onFrame = [&](uint32_t frame) {
        WarRole* hero = WarRoleMgr::GetInstance().GetSelf();
        ASSERT_NE(hero, nullptr);
        if (frame == kCast - 10) {
            Wound(hero, "0.4");
            stopped = hero->GetPoint2d();
        }
        if (!readFrom && BackBaseStep(hero) == SkillStep::Read) readFrom = frame;
        if (readFrom && !home && stopped && hero->GetPoint2d() != *stopped) {
            if (hero->GetPoint2d() == hero->BasePos)
                home = frame;
            else
                heldStill = false;
        }
        if (home && !healed && Hp(hero, false) >= Hp(hero, true)) healed = frame;
        inFountain = inFountain || (home && hero->FountainStateOn());
    };
    const HeadlessBattleResult r = RunHeadlessBattle(o);
    ASSERT_TRUE(r.started);
    ASSERT_TRUE(readFrom) << "the button's cast never began its read";
    if (c.moveAt != 0) {
        EXPECT_FALSE(home) << "a move during the read still took the ship home";
        EXPECT_FALSE(heldStill);
        return;
    }
    ASSERT_TRUE(home) << "the read ended and the ship stayed where it was";
    EXPECT_TRUE(heldStill) << "the ship moved during the read";
    // The whole read, then the steps to the release.
    EXPECT_GE(*home - *readFrom, kReadFrames);
    EXPECT_LE(*home - *readFrom, kReadFrames + 10);
    EXPECT_TRUE(inFountain) << "home, but not in the fountain";
    ASSERT_TRUE(healed) << "the fountain did not heal the ship";
    EXPECT_LE(*healed - *home, 90u) << "healed by the fountain, not by the ship's own regeneration";
}

INSTANTIATE_TEST_SUITE_P(Hud, BackBaseHudTest,
                         ::testing::Values(HudCase{"HeldStill", 0}, HudCase{"MovedDuringTheRead", 300}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every robot hero wounded to 5 % (well below the mark where robots turn for home: a ship's own repair
// over a read of up to 8 s must not lift it past the mark) while the lanes are still quiet casts back to
// base, arrives at its home point after the read and leaves its fountain healed.
TEST(BackBaseRobotTest, WoundedRobotsRetreatHomeAndHealInTheFountain) {
    testing::LogCapture log;
    constexpr uint32_t kWound = 300;
    HeadlessBattleOptions o;
    o.dataDir = testing::LoopSourceDir() / "data";
    o.frames = kWound + kReadFrames + 300;
    // A room whose robots are all inside their towers' reach at the wound: one outside it falls
    // back rather than casting.
    o.roomId = 103;
    struct Track {
        bool read = false;
        std::optional<uint32_t> home;
        bool healed = false;
    };
    std::map<int32_t, Track> robots;
    o.onFrame = [&](uint32_t frame) {
        WarRoleMgr& registry = WarRoleMgr::GetInstance();
        const IRoomInformation* room = LockStepTools::roomInformation();
        ASSERT_NE(room, nullptr);
        for (const int32_t index : registry.GetHeroList()) {
            WarRole* role = registry.GetWarRole(index);
            if (role == nullptr || !room->IsRobot(role->PlayerID())) continue;
            if (frame == kWound) {
                Wound(role, "0.05");
                robots[index];
            }
            const auto it = robots.find(index);
            if (it == robots.end()) continue;
            Track& t = it->second;
            t.read = t.read || BackBaseStep(role) == SkillStep::Read;
            if (t.read && !t.home && role->GetPoint2d() == role->BasePos) t.home = frame;
            t.healed = t.healed || (t.home && role->FountainStateOn() && Hp(role, false) >= Hp(role, true));
        }
    };
    const HeadlessBattleResult r = RunHeadlessBattle(o);
    ASSERT_TRUE(r.started);
    // Nobody plays the headless room: all ten seats are robots'.
    ASSERT_EQ(robots.size(), 10u);
    for (const auto& [index, t] : robots) {
        SCOPED_TRACE("robot role " + std::to_string(index));
        EXPECT_TRUE(t.read) << "never cast back to base";
        ASSERT_TRUE(t.home) << "never reached its home point";
        EXPECT_GE(*t.home, kWound + kReadFrames);
        EXPECT_TRUE(t.healed) << "not healed in its fountain";
    }
}

}  // namespace
}  // namespace naval
