// The score window and team commands in a local battle: a command button
// queues special record 6; the frame that applies it prompts the sender's
// side and puts the three buttons on one five-second radial cooldown; scores
// and the clock follow the battle.

#include "ui/battle/team/testing/TeamBattle.h"

#include "app/IRoomInformation.h"
#include "battle/actions/units/Unit.h"
#include "battle/common/LockStepTools.h"
#include "battle/economy/WarNoteValue.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/ModelTableItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/team/RightUpMediator.h"
#include "ui/battle/team/RightUpView.h"

#include <set>

namespace naval {
namespace {

// Helpers that read the window as a player would see it, through sprite names and active flags.
// View() dereferences Board() unchecked, so a test has to start the battle, and should assert
// Board(), before using the others.
class RightUpTest : public testing::TeamBattle {
  protected:
    RightUpMediator* Board() { return Mediator<RightUpMediator>("RightUp"); }
    RightUpView* View() { return Board()->view; }
    bool PromptShown() { return View()->PromptingTran->gameObject()->activeSelf(); }
    // Gives an empty string for a missing node, image or sprite, so a failed lookup shows up as a
    // readable mismatch instead of a crash.
    static std::string Sprite(GameObject* go) {
        Image* image = go != nullptr ? go->GetComponent<Image>() : nullptr;
        return image != nullptr && image->sprite() != nullptr ? image->sprite()->name() : "";
    }
    // Relies on child order below the prompt: child 0 is the label, child 1 the picture.
    std::string PromptLabel() { return Sprite(View()->PromptingTran->GetChild(0)->gameObject()); }
    std::string PromptPicture() { return Sprite(View()->PromptingTran->GetChild(1)->gameObject()); }
    GameObject* Portrait() {
        return CommonFunc::GetScenodeByName(View()->PromptingTran->gameObject(), "portraitImage");
    }
    int MyId() { return LockStepTools::roomInformation()->MyPlayerId(); }
    // The team commands applied so far, as (kind, acting player).
    size_t Commands() {
        // Counts over the whole battle, not per frame, so tests compare against an earlier count
        // or a known total. Each comparison adds 0 or 1.
        size_t n = 0;
        for (const SpecialParam& s : specials)
            n += s.SpecialEnum == static_cast<uint16_t>(HandleEnum::PlayerSignal0);
        return n;
    }
    // Takes the first hero of the opposite side; the battle must have at least one there, since
    // front() on an empty list is undefined.
    WarRole* Enemy() {
        const WarRoleOwn other =
            Hero()->m_Own == WarRoleOwn::RedTeam ? WarRoleOwn::BlueTeam : WarRoleOwn::RedTeam;
        return Heroes(other).front();
    }
};

TEST_F(RightUpTest, ACommandLeavesAsKindSixAndItsFrameStartsTheSharedCooldown) {
    StartBattle();
    ASSERT_NE(Board(), nullptr);
    EXPECT_FALSE(PromptShown());
    // A pointer to member lets each case name its button while the object is read from the live
    // view.
    struct Case {
        Button* RightUpView::*button;
        int kind;
        const char* label;
        const char* picture;
    };
    const Case cases[] = {{&RightUpView::AttackButton, 0, "jg", "jingong"},
                          {&RightUpView::RetreatButton, 1, "ct", "chetui"},
                          {&RightUpView::CollectionButton, 2, "jh", "jihe"}};
    // The cases share one battle, so each must run its cooldown out fully; otherwise the next
    // click would be refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Button* button = View()->*c.button;
        ASSERT_TRUE(UiDriver::Click(button->gameObject()));
        // Nothing shows at the click: the cooldown starts when the record's frame comes back.
        EXPECT_FALSE(PromptShown());
        EXPECT_EQ(View()->AttackCD->fillAmount(), 0.0f);
        // Taken after the click and before the frame, so the difference of one proves that the
        // record is applied by the frame and not by the click.
        const size_t before = specials.size();
        Frame();
        ASSERT_EQ(specials.size(), before + 1);
        EXPECT_EQ(specials.back().SpecialEnum, static_cast<uint16_t>(HandleEnum::PlayerSignal0));
        EXPECT_EQ(specials.back().param1, c.kind);
        EXPECT_EQ(specials.back().param2, MyId());
        ASSERT_TRUE(PromptShown());
        EXPECT_EQ(PromptLabel(), c.label);
        EXPECT_EQ(PromptPicture(), c.picture);
        // The portrait node itself carries the frame sprite; its first child carries the icon of
        // the sender's hero, here the own one.
        EXPECT_EQ(Sprite(Portrait()), "txkuangduiyou");
        EXPECT_EQ(Sprite(Portrait()->child(0)),
                  ModelTableMgr::Instance().GetItem(Hero()->GetRoleId())->Model_IconName);
        EXPECT_TRUE(Board()->CollectionStart);
        // The bound leaves room for time already drained: 0.9 of five seconds allows up to half a
        // second.
        for (Image* cover : {View()->AttackCD, View()->RetreatCD, View()->CollectionCD})
            EXPECT_GT(cover->fillAmount(), 0.9f);
        // All three refuse while it runs.
        Seconds(2.5f);
        // 2.5 of 5 seconds leaves half; the tolerance of 0.02 equals 0.1 s, enough for the extra
        // frame steps.
        EXPECT_NEAR(View()->RetreatCD->fillAmount(), 0.5f, 0.02f);
        for (Button* other : {View()->AttackButton, View()->RetreatButton, View()->CollectionButton})
            UiDriver::Click(other->gameObject());
        // Read before the frame runs: a wrongly queued record would only be counted after it, and
        // the comparison would then fail.
        const size_t during = Commands();
        Frame();
        EXPECT_EQ(Commands(), during);
        // Five seconds of frame time from the applied frame end it and hide the prompt.
        Seconds(2.0f);
        // About 4.5 s have passed, so the prompt must still be up; the next 0.6 s carry it past
        // five.
        EXPECT_TRUE(PromptShown());
        Seconds(0.6f);
        EXPECT_FALSE(Board()->CollectionStart);
        EXPECT_FALSE(PromptShown());
        for (Image* cover : {View()->AttackCD, View()->RetreatCD, View()->CollectionCD})
            EXPECT_EQ(cover->fillAmount(), 0.0f);
    }
}

TEST_F(RightUpTest, EveryButtonShowsAPictureOfItsOwn) {
    StartBattle();
    ASSERT_NE(Board(), nullptr);
    // A plain white square says nothing about what a button does.
    std::set<std::string> seen;
    // Covers all six buttons of the window, including those whose click does nothing yet needs a
    // recognisable picture.
    for (Button* RightUpView::*b :
         {&RightUpView::SetButton, &RightUpView::ChatButton, &RightUpView::HeroMasgeButton,
          &RightUpView::AttackButton, &RightUpView::RetreatButton, &RightUpView::CollectionButton}) {
        GameObject* go = (View()->*b)->gameObject();
        const std::string sprite = Sprite(go);
        SCOPED_TRACE(go->name());
        EXPECT_TRUE(!sprite.empty() && sprite.find("White") == std::string::npos) << "shows " << sprite;
        // insert reports false in second when the name is already in the set, which catches two
        // buttons sharing a sprite.
        EXPECT_TRUE(seen.insert(sprite).second) << sprite << " is shown by another button too";
    }
}

TEST_F(RightUpTest, AnUnknownCommandKindIsIgnoredAndLocksNoButton) {
    StartBattle();
    // From a peer's record (any number fits in it) and straight from the minimap's ping.
    input_->SetOtherParam(static_cast<int32_t>(HandleEnum::PlayerSignal0), 7, MyId());
    Frame();
    // The record itself is applied and counted; it is the window that ignores kind 7.
    ASSERT_EQ(Commands(), 1u);
    // -1 and 3 lie just outside the valid range 0 to 2, so both ends of the bounds check are
    // exercised.
    MvcsManager::Instance()->SetRightUpSignal(-1, MyId());
    MvcsManager::Instance()->SetRightUpSignal(3, MyId());
    Frame();
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(Board()->CollectionStart);
    EXPECT_EQ(View()->AttackCD->fillAmount(), 0.0f);
    // An accepted click shows that the bad kinds left the covers empty. The total becomes 2: the
    // ignored record plus this one.
    ASSERT_TRUE(UiDriver::Click(View()->RetreatButton->gameObject()));
    Frame();
    EXPECT_EQ(Commands(), 2u);
    EXPECT_TRUE(PromptShown());
}

TEST_F(RightUpTest, TheOtherSidesCommandsAndADeadSenderShowNothing) {
    StartBattle();
    // Kind 0 is a valid command, so only the sender's side can be the reason that nothing shows.
    MiniMapCheckRoleMgr::GetInstance().AddSignal(0, Enemy()->PlayerID());
    Frame();
    EXPECT_FALSE(PromptShown());
    EXPECT_FALSE(Board()->CollectionStart);
    // A dead hero's buttons send nothing.
    Hero()->GetUnit()->OnDead();
    // The click still reaches the button; the refusal happens in Send, which checks the unit's
    // state.
    ASSERT_TRUE(UiDriver::Click(View()->AttackButton->gameObject()));
    Frame();
    // The count spans the whole battle, so it also shows that the enemy's signal added no
    // team-command record.
    EXPECT_EQ(Commands(), 0u);
}

TEST_F(RightUpTest, ScoresFollowTheBattleAndTheClockShowsHoursPastTheHour) {
    StartBattle();
    WarNoteValue* notes = WarNoteValue::Instance();
    notes->RedKillNummber = 4;
    notes->BlueKillNumber = 9;
    Hero()->KillPlayerNumber = 3;
    Hero()->DeadNumber = 2;
    Hero()->AssistNumber = 5;
    Frame();
    // "Killnum" is the red team's whichever side the player is on.
    EXPECT_EQ(View()->BlueKillnum->text(), "4");
    EXPECT_EQ(View()->RedKillnum->text(), "9");
    EXPECT_EQ(View()->KillText->text(), "3");
    EXPECT_EQ(View()->DeathText->text(), "2");
    EXPECT_EQ(View()->AssistText->text(), "5");
    // The window passes whole seconds and this line full milliseconds; both give the same text
    // because ClockText drops the fraction.
    EXPECT_EQ(View()->TimerText->text(), RightUpView::ClockText(CommonFunc::GetNowTime()));
    struct Case {
        int ms;
        const char* text;
    };
    // The cases sit on the format's edges: 999 ms is still 00:00, 3,599,999 ms is the last value
    // without hours, and 3,725,000 ms is 3725 s, or 1 h 2 min 5 s. Negative time shows as zero.
    for (const Case c :
         {Case{0, "00:00"}, Case{999, "00:00"}, Case{61'500, "01:01"}, Case{3'599'999, "59:59"},
          Case{3'600'000, "1:00:00"}, Case{3'725'000, "1:02:05"}, Case{-5, "00:00"}})
        EXPECT_EQ(RightUpView::ClockText(c.ms), c.text) << c.ms;
    // The frame-rate counter.
    Seconds(1.0f);
    // rfind with position 0 only matches at the start, so this is a prefix test.
    EXPECT_EQ(View()->SignalText->text().rfind("FPS:", 0), 0u);
    // The texts are formatted only on a change, and every change reaches them.
    EXPECT_EQ(View()->TimerText->text(), RightUpView::ClockText(CommonFunc::GetNowTime()));
    // Deaths and the red kill count stay unchanged on purpose: their texts must survive a frame in
    // which only the others are rewritten. The drop from 5 to 0 checks that a zero is written like
    // any other change.
    Hero()->KillPlayerNumber = 13;
    Hero()->AssistNumber = 0;
    notes->BlueKillNumber = 10;
    Frame();
    EXPECT_EQ(View()->KillText->text(), "13");
    EXPECT_EQ(View()->DeathText->text(), "2");
    EXPECT_EQ(View()->AssistText->text(), "0");
    EXPECT_EQ(View()->BlueKillnum->text(), "4");
    EXPECT_EQ(View()->RedKillnum->text(), "10");
    EXPECT_NE(View()->SignalText->text(), "FPS:0");
}

}  // namespace
}  // namespace naval
