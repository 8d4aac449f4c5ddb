// Every guide event of the catalogue run as a step of its own, in the battle
// of the guide tests: what it changes, which window or set piece it drives,
// and whether it ends by itself.

#include "ui/guide/GuideEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/economy/ItemManagerForWarRole.h"
#include "battle/economy/MyCurrencyClass.h"
#include "ui/guide/GuideDetection.h"
#include "ui/guide/testing/GuideBattle.h"

namespace naval {
namespace {

using testing::GuideBattle;
using testing::Row;

// One table row: the event to start, its cells, and the state expected right after the start. The
// members after running have defaults, so short cases can stop early.
struct EventCase {
    // Becomes part of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int id;
    // The first entry is cell 1. Cases that need the display mode in cell 7 fill the gap with
    // empty strings.
    std::vector<std::string> params;
    // Still running after its start (the row waits for the event to end itself).
    bool running;
    // Runs after the common expectations and may go on driving the event, for instance by ending
    // it and looking at what is left.
    std::function<void(GuideBattle&)> check = {};
    // Runs first although it is declared after check, so a case that needs only this one passes {}
    // in check's place.
    std::function<void(GuideBattle&)> before = {};
    // The step index after the start: the next step, or this one while it runs.
    int index = -2;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the message
// would show raw bytes.
std::ostream& operator<<(std::ostream& os, const EventCase& c) {
    return os << c.name;
}

// Holds no state: the battle is a local of the test body, so each case builds its own.
class GuideEventCaseTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(GuideEventCaseTest, RunsAsAStep) {
    const EventCase& c = GetParam();
    GuideBattle b;
    // Must come before Script(), which starts the step; the event has to find the prepared state
    // when it runs.
    if (c.before) c.before(b);
    // A script of one row that waits for its event, so index 0 means still on the step and index 1
    // means past the end.
    b.Script({Row(1, "NRightDown", c.id, true, {}, c.params)});
    EXPECT_EQ(b.Running(c.id), c.running) << (c.running ? "ended by itself" : "did not end by itself");
    // -2 marks an index that the case did not give. The expectation is then 0 for a running event
    // and 1 for one that has ended.
    EXPECT_EQ(NoviceGuideMgr::CurrIndex, c.index != -2 ? c.index : c.running ? 0 : 1);
    if (c.check) c.check(b);
}

using Calls = std::vector<std::string>;

// The fields read in the order name, id, cells, running, check, before, index. The expected call
// strings are the log of the fake screen and set pieces, so they pin the order of calls as well as
// their arguments.
const EventCase kCases[] = {
    {"Dialogue_NegativeViewTypeEndsWithoutAWindow",
     100,
     {"-1", "5", "1"},
     false,
     [](GuideBattle& b) { EXPECT_TRUE(b.seams.screen.calls.empty()); }},
    {"Dialogue_OpensWithItsIdAndWaitsForTheClose",
     100,
     {"0", "5", "1"},
     true,
     [](GuideBattle& b) {
         const auto* p = b.seams.screen.Arg<NoviceGuideParam>(kNoviceGuideViewClass);
         // Stops this check if the window was opened without the parameter struct, since the lines
         // below dereference the pointer.
         ASSERT_NE(p, nullptr);
         EXPECT_EQ(p->EventId, 100);
         EXPECT_EQ(p->ViewType, 0);
         EXPECT_EQ(p->TextId, 5);
         EXPECT_EQ(p->ImgId, 1);
         GuideEventOver(100);  // the window's mediator, as it closes
         EXPECT_FALSE(b.Running(100));
         EXPECT_EQ(NoviceGuideMgr::CurrIndex, 1);
     }},
    {"Dialogue_AWindowThatCannotOpenEndsTheStep",
     100,
     {"3", "5", "-1"},
     false,
     {},
     [](GuideBattle& b) { b.seams.screen.missing.insert(kNoviceGuideViewClass); }},
    {"Condition_WaitsOnTheWatcher",
     101,
     {"0"},
     true,
     [](GuideBattle&) {
         // Cell "0" selects the first condition, which shows that 0 is a real condition and not an
         // empty value.
         EXPECT_TRUE(GuideDetection::Instance().IsWaiting(GuideDetection::ProtagonistCreat));
     }},
    {"Condition_UnknownEndsAtOnce", 101, {"9"}, false},
    {"Walls_GoToTheSetPieces",
     102,
     {"1", "2", "3"},
     false,
     [](GuideBattle& b) { EXPECT_EQ(b.seams.pieces.calls, Calls{"walls 1:2"}); }},
    {"PathSign_NegativeTargetEndsAtOnce",
     103,
     {"-1"},
     false,
     [](GuideBattle& b) { EXPECT_TRUE(b.seams.pieces.calls.empty()); }},
    {"PathSign_LeadsTheHeroAndIsRemovedAtTheEnd",
     103,
     {"1", "1"},
     true,
     [](GuideBattle& b) {
         // The logged text is role index, target and event id. The id is what lets the set piece
         // end this step later.
         EXPECT_EQ(b.seams.pieces.calls, Calls{"sign " + std::to_string(b.hero->m_nRoleIndex) + ":1:103"});
         GuideEventOver(103);  // the goal is reached
         // The fake numbers its signs from 1, so this is the sign placed at the start, removed
         // because cell 2 is not 0.
         EXPECT_EQ(b.seams.pieces.calls.back(), "destroy sign 1");
         EXPECT_FALSE(b.Running(103));
     }},
    {"PathSign_KeepFlagZeroLeavesTheSign",
     103,
     {"2", "0"},
     true,
     [](GuideBattle& b) {
         GuideEventOver(103);
         // The one call is the placing of the sign; ending the step added no destroy call.
         EXPECT_EQ(b.seams.pieces.calls.size(), 1u);
         EXPECT_EQ(b.seams.pieces.signs.size(), 1u);
     }},
    {"HudParts_EmptyModeEndsAtOnce",
     104,
     {"", "RightDownView"},
     false,
     [](GuideBattle& b) { EXPECT_TRUE(b.seams.screen.calls.empty()); }},
    {"HudParts_OtherModeNeitherShowsNorHidesAndWaits",
     104,
     {"2", "RightDownView", "joystick"},
     true,
     [](GuideBattle& b) {
         // Mode 2 names two valid parts, so the empty log shows that the mode alone decides and
         // the parts are not reached.
         EXPECT_TRUE(b.seams.screen.calls.empty());
         EXPECT_TRUE(b.seams.screen.joystick);
     }},
    {"HudParts_HideTogglesThePanelsStopsTheJoystickClosesTheDialogue",
     104,
     {"0", "RightDownView", "joystick", "LeftUpView", "NoviceGuideView"},
     false,
     [](GuideBattle& b) {
         // Calls follow the order of the cells. The joystick stands between the two panels in the
         // row but does not show up here, because the fake keeps it in a flag of its own.
         EXPECT_EQ(b.seams.screen.calls,
                   (Calls{"toggle NRightDownView", "toggle LeftUpView", "close NoviceGuideView"}));
         // Only the right panel was open beforehand, so the same toggle gives opposite results for
         // the two panels.
         EXPECT_FALSE(b.seams.screen.IsOpen("NRightDownView")) << "an open panel is hidden";
         EXPECT_TRUE(b.seams.screen.IsOpen("LeftUpView")) << "a hidden panel is shown again";
         EXPECT_FALSE(b.seams.screen.joystick);
         EXPECT_FALSE(b.hero->GetUnit()->joyCanMove);
     },
     [](GuideBattle& b) { b.seams.screen.open.insert("NRightDownView"); }},
    {"HudParts_ShowOpensTheClosedPanelWithShipSkillsHidden",
     104,
     {"1", "RightDownView", "LeftUpView", "joystick", "", "", "只显示回城"},
     false,
     [](GuideBattle& b) {
         // Both panels start closed and are opened in cell order. The two empty cells after the
         // joystick only move the display text into cell 7.
         EXPECT_EQ(b.seams.screen.calls, (Calls{"open NRightDownView", "open LeftUpView"}));
         EXPECT_FALSE(b.hero->bShowSkill);
         // The role init is sent once, by the right panel alone, although three parts are shown.
         EXPECT_EQ(b.seams.screen.roleInits, 1);
         EXPECT_TRUE(b.seams.screen.joystick);
         EXPECT_TRUE(b.hero->GetUnit()->joyCanMove);
     },
     [](GuideBattle& b) {
         // Both joystick switches are turned off first, so the check cannot pass on their starting
         // values.
         b.seams.screen.joystick = false;
         b.hero->GetUnit()->joyCanMove = false;
     }},
    {"HudParts_ShowAllOnAnOpenPanel",
     104,
     {"1", "RightDownView", "", "", "", "", "全显示"},
     false,
     [](GuideBattle& b) {
         EXPECT_TRUE(b.seams.screen.calls.empty()) << "an open panel is not opened again";
         EXPECT_TRUE(b.hero->bShowSkill);
         EXPECT_FALSE(b.hero->bExSkillBanUse);
         // The role init is sent even though the panel was already open and no window call was
         // made.
         EXPECT_EQ(b.seams.screen.roleInits, 1);
     },
     [](GuideBattle& b) {
         // Starts from an open panel with both skill flags opposite to the expected result, so
         // that each has to be written by the event.
         b.seams.screen.open.insert("NRightDownView");
         b.hero->bShowSkill = false;
         b.hero->bExSkillBanUse = true;
     }},
    {"HudParts_HideInnateSkills",
     104,
     {"1", "RightDownView", "", "", "", "", "隐藏回城"},
     false,
     [](GuideBattle& b) { EXPECT_TRUE(b.hero->bExSkillBanUse); }},
    {"Timer_EmptyKindEndsAtOnce", 105, {"", "1000"}, false},
    {"Timer_UnknownKindEndsAtOnce", 105, {"3", "1000"}, false},
    {"Timer_CountDownEndsOnRealTimeWhilePaused",
     105,
     {"1", "1200"},
     true,
     [](GuideBattle& b) {
         // Pauses the battle to show that the timer does not depend on battle time.
         Global::PauseAll = true;
         // 1000 ms is short of the 1200 ms in the row, so the step still runs; the 400 ms below
         // bring the total to 1400 and end it.
         b.RealTime(1000);
         EXPECT_TRUE(b.Running(105));
         b.RealTime(400);
         EXPECT_FALSE(b.Running(105));
         EXPECT_EQ(NoviceGuideMgr::CurrIndex, 1);
     }},
    {"Pause_ZeroPauses", 106, {"0"}, true, [](GuideBattle&) { EXPECT_TRUE(Global::PauseAll); }},
    {"Pause_OneResumes",
     106,
     {"1"},
     true,
     [](GuideBattle&) { EXPECT_FALSE(Global::PauseAll); },
     [](GuideBattle&) { Global::PauseAll = true; }},
    {"Tags_NegativeKindEndsAtOnce",
     107,
     {"-1", "800"},
     false,
     [](GuideBattle& b) { EXPECT_TRUE(b.seams.pieces.calls.empty()); }},
    {"Tags_MakeAWatcherOnce",
     107,
     {"0", "800"},
     true,
     [](GuideBattle& b) {
         // The tag entry reads watcher, kind and range: the new watcher 1, kind 0, range 800.
         EXPECT_EQ(b.seams.pieces.calls, (Calls{"add watcher 1", "tag 1:0:800"}));
         EXPECT_EQ(NoviceGuideMgr::pWarSituation, 1);
     }},
    {"Tags_AWatcherGoneWithItsSceneIsMadeAgain",
     107,
     {"1", "300"},
     true,
     [](GuideBattle& b) {
         // The handle 7 set beforehand belongs to no watcher of this battle. It is replaced by a
         // new one, which gets number 1, and the tag goes to that one.
         EXPECT_EQ(b.seams.pieces.calls, (Calls{"add watcher 1", "tag 1:1:300"}));
     },
     [](GuideBattle&) { NoviceGuideMgr::pWarSituation = 7; }},
    {"Unsinkable_One", 108, {"1"}, true, [](GuideBattle& b) { EXPECT_TRUE(b.hero->GetUnit()->CannotDead); }},
    {"Unsinkable_Zero",
     108,
     {"0"},
     true,
     [](GuideBattle& b) { EXPECT_FALSE(b.hero->GetUnit()->CannotDead); },
     [](GuideBattle& b) { b.hero->GetUnit()->CannotDead = true; }},
    {"Gold_NegativeEndsAtOnce", 109, {"-1"}, false},
    {"Gold_SetsThePurse",
     109,
     {"250"},
     true,
     [](GuideBattle& b) { EXPECT_EQ(b.hero->MyCurrency->Coin(), 250); }},
    {"TargetsGone_WithoutWatcherEndsAtOnce", 110, {}, false},
    {"TargetsGone_StartsTheCheckAndDropsTheWatcherBeforeMovingOn",
     110,
     {},
     true,
     [](GuideBattle& b) {
         // The first entry comes from the preparation, which makes the watcher; the event itself
         // adds only the check, with the watcher's handle and its own id.
         EXPECT_EQ(b.seams.pieces.calls, (Calls{"add watcher 1", "check 1:110"}));
         GuideEventOver(110);  // the watcher, when the last target is gone
         EXPECT_EQ(b.seams.pieces.calls.back(), "destroy watcher 1");
         // The handle is cleared as well as the watcher destroyed, so a later tagging step makes a
         // new one.
         EXPECT_EQ(NoviceGuideMgr::pWarSituation, 0);
     },
     [](GuideBattle& b) { NoviceGuideMgr::pWarSituation = b.seams.pieces.AddWarSituation(); }},
    {"Soldiers_GoToTheSetPieces",
     111,
     {"0", "3", "200", "0", "1"},
     true,
     [](GuideBattle& b) { EXPECT_EQ(b.seams.pieces.calls, Calls{"soldiers 0:3"}); }},
    {"End_ReleasesTheGuideAndTellsTheLobby",
     112,
     {},
     false,
     [](GuideBattle& b) {
         // Releasing empties the list, so the guide does not advance as after a normal end. That
         // is why this case gives its expected index, 0, explicitly.
         EXPECT_TRUE(NoviceGuideMgr::m_GuideList.empty());
         EXPECT_EQ(b.seams.screen.noviceDone, 1);
         EXPECT_EQ(b.seams.pieces.calls, Calls{"release walls"});
         // The ending event is gone as well, which is why the case counts as not running.
         EXPECT_EQ(GuideEventFactoryMgr::GetInstance().Count(), 0u);
     },
     {},
     0},
    {"Ship_NegativeEndsAtOnce", 113, {"-1"}, false},
    {"Ship_NotesTheHerosShip",
     113,
     {"1"},
     true,
     [](GuideBattle& b) { EXPECT_EQ(GuideDetection::Instance().Play_roleId, b.hero->GetRoleId()); }},
    {"Store_ZeroRefuses",
     114,
     {"0"},
     false,
     [](GuideBattle& b) { EXPECT_FALSE(b.hero->ItemManager->bCanShowShop); }},
    {"Store_OneAllows",
     114,
     {"1"},
     false,
     [](GuideBattle& b) { EXPECT_TRUE(b.hero->ItemManager->bCanShowShop); },
     [](GuideBattle& b) { b.hero->ItemManager->bCanShowShop = false; }},
    {"EnemyHero_PlacedFromItsHomeTowardThePoint",
     115,
     {"2,43,0", "150"},
     false,
     [](GuideBattle& b) {
         // From the hero at (2, 3) toward (2, 43): straight up, 150 / 75 = 2 units from the enemy's home.
         const Vector2d want = b.enemy->BasePos + Vector2d(FInt::Zero, FInt(2));
         // Compared with a small tolerance, because normalising and scaling the direction can
         // round.
         EXPECT_NEAR(b.enemy->GetPoint2d().x.ToDouble(), want.x.ToDouble(), 1e-3);
         EXPECT_NEAR(b.enemy->GetPoint2d().y.ToDouble(), want.y.ToDouble(), 1e-3);
         // The enemy is created at (40, 3). This rules out a pass where it was never moved and its
         // home merely happened to fit.
         EXPECT_GT(Vector2d::Distance(b.enemy->GetPoint2d(), {FInt(40), FInt(3)}), FInt::One)
             << "moved from where it was created";
     }},
    {"EnemyHero_NegativeDistanceOnlyEnds",
     115,
     {"2,43,0", "-1"},
     false,
     [](GuideBattle& b) { EXPECT_EQ(b.enemy->GetPoint2d().x, FInt(40)); }},
    {"EnemyHero_TwoNumbersOnlyEnd",
     115,
     {"2,43", "150"},
     false,
     [](GuideBattle& b) { EXPECT_EQ(b.enemy->GetPoint2d().x, FInt(40)); }},
    {"SlotBan_ZeroBans",
     116,
     {"0", "1"},
     false,
     [](GuideBattle& b) {
         // Slot 1 is the middle of the three, and its neighbours must stay untouched.
         EXPECT_EQ(b.hero->bCarrySkillBanUse, (std::array<bool, 3>{false, true, false}));
     }},
    {"SlotBan_OneAllows",
     116,
     {"1", "2"},
     false,
     [](GuideBattle& b) {
         // All three start banned, so allowing slot 2 clears only the last entry.
         EXPECT_EQ(b.hero->bCarrySkillBanUse, (std::array<bool, 3>{true, true, false}));
     },
     [](GuideBattle& b) {
         b.hero->bCarrySkillBanUse = {true, true, true};
     }},
    {"SlotBan_SlotThreeChangesNothing",
     116,
     {"0", "3"},
     false,
     [](GuideBattle& b) { EXPECT_EQ(b.hero->bCarrySkillBanUse, (std::array<bool, 3>{})); }},
    {"SlotBan_NegativeFlagChangesNothing",
     116,
     {"-1", "0"},
     false,
     [](GuideBattle& b) { EXPECT_EQ(b.hero->bCarrySkillBanUse, (std::array<bool, 3>{})); }},
};

INSTANTIATE_TEST_SUITE_P(Catalogue, GuideEventCaseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EventCase>& i) {
                             // Puts the id in front of the name, as in
                             // E105_Timer_EmptyKindEndsAtOnce. GoogleTest needs these names to be
                             // unique within the suite.
                             return "E" + std::to_string(i.param.id) + "_" + i.param.name;
                         });

// Without a local hero the events that need one change nothing and still end
// (or wait) as they would.
TEST(GuideEventsWithoutHeroTest, HeroEventsSkipTheirHeroPart) {
    GuideBattle b;
    // From here on the guide finds no local hero, while b.hero still points to the real one, so
    // the checks below can show that it was left alone.
    b.room.SetMyPlayerId(5);  // nobody's hero
    // The first row does not wait, because event 108 does not end itself and would hold up the
    // other four. Those wait, and so prove that their events end without a hero.
    b.Script({Row(1, "NRightDown", 108, false, {}, {"1"}), Row(2, "NRightDown", 114, true, {}, {"0"}),
              Row(3, "NRightDown", 116, true, {}, {"0", "1"}),
              Row(4, "NRightDown", 103, true, {}, {"1", "1"}),
              Row(5, "NRightDown", 104, true, {}, {"1", "joystick"})});
    // Five rows, so index 5 means that the whole script was passed.
    EXPECT_EQ(NoviceGuideMgr::CurrIndex, 5) << "the path sign without a hero does not wait for ever";
    EXPECT_FALSE(b.hero->GetUnit()->CannotDead);
    // The second row asked for a refusal, so a flag that is still true shows that it was not
    // applied.
    EXPECT_TRUE(b.hero->ItemManager->bCanShowShop);
    EXPECT_EQ(b.hero->bCarrySkillBanUse, (std::array<bool, 3>{}));
    // The path sign event gives up before it reaches the set pieces, so not even a failed attempt
    // is logged.
    EXPECT_TRUE(b.seams.pieces.calls.empty());
    EXPECT_TRUE(b.seams.screen.joystick);
}

TEST(GuideEventParamTest, ParametersReadByType) {
    GuideEventBase e;
    EXPECT_FALSE(e.GetParam<int>(1)) << "no row";
    // The seven cells are, in order, a Chinese "no", "yes", empty, a whole number, a decimal,
    // plain text and "0"; the numbers used below are these positions.
    const NoviceGuideItem row = Row(1, "X", 100, true, {}, {"否", "yes", "", "12", "1.5", "abc", "0"});
    e.SetTableItem(&row);
    EXPECT_EQ(e.GetParam<bool>(1), false);
    EXPECT_EQ(e.GetParam<bool>(2), true);
    EXPECT_EQ(e.GetParam<bool>(7), false);
    // An empty cell differs from false: callers choose their own default through value_or().
    EXPECT_FALSE(e.GetParam<bool>(3)) << "an empty cell has no value";
    EXPECT_FALSE(e.GetParam<int>(3));
    EXPECT_EQ(e.GetParam<int>(4), 12);
    // "1.5" is refused as an int instead of being cut to 1, while the float and FInt reads of the
    // same cell succeed.
    EXPECT_FALSE(e.GetParam<int>(5));
    EXPECT_FLOAT_EQ(*e.GetParam<float>(5), 1.5f);
    // Exact comparison works because one and a half has an exact fixed-point form.
    EXPECT_EQ(*e.GetParam<FInt>(5), FInt(3) / FInt(2));
    EXPECT_FALSE(e.GetParam<int>(6));
    EXPECT_EQ(e.GetParam(6), "abc");
    // Only seven cells exist, so a position past the last one gives no value instead of failing.
    EXPECT_FALSE(e.GetParam<int>(8));
}

}  // namespace
}  // namespace naval
