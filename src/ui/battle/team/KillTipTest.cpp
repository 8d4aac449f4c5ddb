// The kill feed in a local battle: a hero kill counted by the battle's kill
// bookkeeping shows the two portraits in their side frames for three seconds
// of combat time, a newer kill replaces the tip and restarts its time, and
// the window fades out and hides at the end.

#include "ui/battle/team/testing/TeamBattle.h"

#include "app/windows/AnimaColorA.h"
#include "battle/economy/WarNoteValue.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/ModelTableItem.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "ui/battle/team/Kill_TipMediator.h"
#include "ui/battle/team/Kill_TipView.h"

namespace naval {
namespace {

class KillTipTest : public testing::TeamBattle {
  protected:
    Kill_TipMediator* Feed() { return Mediator<Kill_TipMediator>("Kill_Tip"); }
    Kill_TipView* View() { return Feed()->view; }
    bool Shown() { return Windows().IsOpen("Kill_Tip"); }
    static std::string Sprite(const Image* image) {
        return image != nullptr && image->sprite() != nullptr ? image->sprite()->name() : "";
    }
    static std::string Portrait(const WarRole* role) {
        return ModelTableMgr::Instance().GetItem(role->GetRoleId())->Model_IconName;
    }
    WarRole* Enemy(size_t k = 0) {
        const WarRoleOwn other =
            Hero()->m_Own == WarRoleOwn::RedTeam ? WarRoleOwn::BlueTeam : WarRoleOwn::RedTeam;
        return Heroes(other).at(k);
    }
    WarRole* Mate() {
        for (WarRole* h : Heroes(Hero()->m_Own))
            if (h != Hero()) return h;
        return nullptr;
    }
    // A hero kill as the hurt handling reports it.
    void KillBy(WarRole* killer, WarRole* victim) {
        WarNoteValue::Instance()->KillEvent(killer, nullptr, victim);
    }
    // Frames until the combat clock reaches ms.
    void RunTo(int ms) {
        ASSERT_TRUE(FramesUntil([&] { return CommonFunc::GetNowTime() >= ms; }, 100000));
    }
};

TEST_F(KillTipTest, AHeroKillShowsBothSidesForThreeSecondsOfCombatTime) {
    StartBattle();
    ASSERT_NE(Feed(), nullptr);
    EXPECT_FALSE(Shown()) << "hidden until a kill";
    WarRole* enemy = Enemy();
    const int start = CommonFunc::GetNowTime();
    KillBy(enemy, Hero());
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Feed()->bShow);
    EXPECT_EQ(Feed()->m_nEndTime, start + 3000);
    EXPECT_TRUE(View()->Kill_Tip_Hero->activeSelf());
    EXPECT_FALSE(View()->Kill_Tip_Occupy->activeSelf());
    EXPECT_EQ(Sprite(View()->m_Icons[0].Image_Kuang), "txkuangdifang");
    EXPECT_EQ(Sprite(View()->m_Icons[0].Image_Icon), Portrait(enemy));
    EXPECT_EQ(Sprite(View()->m_Icons[1].Image_Kuang), "txkuangduiyou");
    EXPECT_EQ(Sprite(View()->m_Icons[1].Image_Icon), Portrait(Hero()));

    // The paused battle keeps the tip up: its time is the combat clock's.
    Global::PauseAll = true;
    Frames(200);
    EXPECT_TRUE(Feed()->bShow);
    Global::PauseAll = false;
    // Up until the end time, the fade-out starting on it.
    ASSERT_TRUE(FramesUntil([&] { return CommonFunc::GetNowTime() >= start + 3000 - 40; }, 500));
    EXPECT_TRUE(Feed()->bShow);
    ASSERT_TRUE(FramesUntil([&] { return !Feed()->bShow; }, 10));
    EXPECT_GE(CommonFunc::GetNowTime(), start + 3000);
    EXPECT_TRUE(Feed()->FadingOut());
    EXPECT_TRUE(Shown());
    ASSERT_TRUE(FramesUntil([&] { return !Shown(); }, 120)) << "the fade-out hides the window";
    EXPECT_FALSE(Feed()->FadingOut());
    EXPECT_EQ(Feed()->pStrike, -1);
}

TEST_F(KillTipTest, ANewerKillReplacesTheTipAndRestartsItsTime) {
    StartBattle();
    KillBy(Enemy(), Hero());
    const int first = Feed()->m_nEndTime;
    RunTo(first - 2000);
    WarRole* mate = Mate();
    ASSERT_NE(mate, nullptr);
    KillBy(Hero(), Enemy());
    EXPECT_EQ(Sprite(View()->m_Icons[0].Image_Icon), Portrait(Hero()));
    EXPECT_EQ(Sprite(View()->m_Icons[0].Image_Kuang), "txkuangduiyou");
    EXPECT_EQ(Sprite(View()->m_Icons[1].Image_Kuang), "txkuangdifang");
    const int second = Feed()->m_nEndTime;
    EXPECT_GE(second, first + 1000);
    RunTo(first + 200);
    EXPECT_TRUE(Feed()->bShow) << "the first tip's end no longer counts";
    RunTo(second);
    Frame();
    EXPECT_FALSE(Feed()->bShow);
}

TEST_F(KillTipTest, AKillDuringTheFadeOutIsShownToItsEnd) {
    StartBattle();
    KillBy(Enemy(), Hero());
    ASSERT_TRUE(FramesUntil([&] { return Feed()->FadingOut(); }, 200));
    Frames(3);
    ASSERT_TRUE(Shown());
    KillBy(Hero(), Enemy());
    EXPECT_FALSE(Feed()->FadingOut());
    EXPECT_TRUE(Feed()->bShow);
    // The old fade would have hidden the window within a second; the new tip stays for its three.
    const int end = Feed()->m_nEndTime;
    RunTo(end - 100);
    EXPECT_TRUE(Shown());
    EXPECT_GT(View()->gameObject()->GetComponent<CanvasGroup>()->alpha(), 0.99f) << "faded in again";
    ASSERT_TRUE(FramesUntil([&] { return !Shown(); }, 200));
}

TEST_F(KillTipTest, ACaptureShowsTheCapturerAndWhetherTheSideTookOrLostThePoint) {
    StartBattle();
    // A capture point's tower role as the victim.
    WarRole* tower = Mate() != nullptr ? Mate() : Enemy();
    const WarRoleOtherType keep = tower->m_otherType;
    tower->m_otherType = WarRoleOtherType::OtherType_OccupyPoint;
    struct Case {
        WarRole* capturer;
        const char* frame;
        const char* picture;
    };
    for (const Case c : {Case{Hero(), "txkuangduiyou", "zhandou_zhanling"},
                         Case{Enemy(), "txkuangdifang", "zhandou_diushi"}}) {
        Feed()->SetKillTip(c.capturer, tower);
        EXPECT_FALSE(View()->Kill_Tip_Hero->activeSelf());
        EXPECT_TRUE(View()->Kill_Tip_Occupy->activeSelf());
        EXPECT_EQ(Sprite(View()->m_OccupyIcons.Image_Kuang), c.frame);
        EXPECT_EQ(Sprite(View()->m_OccupyIcons.Image_Icon), Portrait(c.capturer));
        EXPECT_EQ(Sprite(View()->m_OccupyImg), c.picture);
    }
    tower->m_otherType = keep;
    // A hero kill brings the hero layout back.
    KillBy(Enemy(), Hero());
    EXPECT_TRUE(View()->Kill_Tip_Hero->activeSelf());
    EXPECT_FALSE(View()->Kill_Tip_Occupy->activeSelf());
}

TEST_F(KillTipTest, ARoleWithoutAPortraitShowsAnEmptyFrameNotThePreviousShip) {
    StartBattle();
    KillBy(Enemy(), Hero());
    ASSERT_EQ(Sprite(View()->m_Icons[0].Image_Icon), Portrait(Enemy()));
    // A unit that has no row in the model table.
    WarRole* killer = Enemy(1 % Heroes(Enemy()->m_Own).size());
    const int32_t keep = killer->m_nRoleId;
    killer->m_nRoleId = 424242;
    Feed()->SetKillTip(killer, Mate() != nullptr ? Mate() : Hero());
    killer->m_nRoleId = keep;
    EXPECT_EQ(View()->m_Icons[0].Image_Icon->sprite(), nullptr);
    EXPECT_EQ(Sprite(View()->m_Icons[0].Image_Kuang), "txkuangdifang");
    // The other half still shows its ship.
    EXPECT_EQ(Sprite(View()->m_Icons[1].Image_Icon), Portrait(Mate() != nullptr ? Mate() : Hero()));
    // A tip with a missing role is ignored.
    const int end = Feed()->m_nEndTime;
    Frames(5);
    Feed()->SetKillTip(nullptr, Hero());
    EXPECT_EQ(Feed()->m_nEndTime, end);
}

}  // namespace
}  // namespace naval
