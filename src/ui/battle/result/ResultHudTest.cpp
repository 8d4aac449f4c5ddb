// The battle's end screens in a local battle of war level 1, driven through
// the interface's test driver: the death overlay counts the revive down on
// the combat clock, the result window opens 3 s after the game over, reports
// the real step count and the end's state hash, shows the reward and leaves
// for the harbour on a touch; the developer page's experience grant arrives
// as an input record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/DeveloperMode.h"
#include "app/contexts/AppSignals.h"
#include "app/contexts/MvcsManager.h"
#include "app/windows/SimpleBlurEffect.h"
#include "app/windows/UIManager.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/common/Global.h"
#include "battle/economy/MyExpClass.h"
#include "battle/loop/InputManager.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/roles/HeroReviveMgr.h"
#include "battle/roles/RoleUnitServices.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "lobby/commands/LobbyCommands.h"
#include "lobby/commands/LobbySignals.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDriver.h"
#include "ui/battle/result/BattleFinishMediator.h"
#include "ui/battle/result/BattleFinishView.h"
#include "ui/battle/result/BattleResultHud.h"
#include "ui/battle/result/DeathMediator.h"
#include "ui/battle/result/DeathView.h"
#include "ui/battle/result/GM_BattleView.h"
#include "ui/battle/result/GameOverReport.h"
#include "ui/battle/testing/BattleHudFixture.h"
#include "ui/lobby/GMMediator.h"
#include "ui/lobby/GMView.h"
#include "ui/lobby/HarbourScreens.h"

namespace naval {
namespace {

// The battle scene of war level 1 with the app's window manager, these
// screens and the lobby's signals, run as a local battle.
class ResultHudTest : public testing::BattleHudFixture {
  protected:
    ResultHudTest() {
        LockStepSDKManager::ResetLastBattleEnd();
        HarbourScreens::Register();
        BattleResultHud::Register();
        GMMediator::AddBattlePage = [](GMView& gm) { return GM_BattleView::AddTo(gm.Obj) != nullptr; };
        InstallLobbyCommands();
        AddLocalBattle();
        RoleUnitServices::SetPlayerDeadSignal([] {
            if (MvcsManager* bridge = MvcsManager::Instance()) bridge->Dispatch<PlayerDeadSignal>();
        });
    }
    ~ResultHudTest() override {
        RoleUnitServices::SetPlayerDeadSignal(nullptr);
        GMMediator::AddBattlePage = nullptr;
        HarbourScreens::Unregister();
        DeveloperMode::Set(false);
        LockStepSDKManager::ResetLastBattleEnd();
    }

    // The seconds' steps rounded to the nearest, as these tests were timed.
    void Seconds(float s) { Frames(static_cast<int>(s / Time::fixedDeltaTime() + 0.5f)); }
    // The end screens wait for the battle's end: more frames than the HUD tests give.
    template <class Pred>
    bool FramesUntil(Pred pred, int limit = 900) {
        return BattleHudFixture::FramesUntil(pred, limit);
    }

    void StartBattle() {
        engine_.sceneManager().LoadScene("GameScene");
        ASSERT_TRUE(FramesUntil([&] { return Death() != nullptr && Hero() != nullptr && !frames.empty(); }))
            << "the battle did not start with its death window";
        Root().GetInstance<GameOverRequestSignal>()->AddListener([this](const IRequestBase& r) {
            if (const auto* req = r.As<lobby::GameOverReq>()) sent.push_back(*req);
        });
        Root().GetInstance<LoadSceneSignal>()->AddListener(
            [this](const std::string& s, const bool& behind, const FInt& f) {
                loads.push_back(s + (behind ? " behind" : "") + (f == FInt::One ? "" : " scaled"));
            });
    }
    InjectionBinder& Root() { return *MvcsManager::Instance()->binder(); }
    DeathMediator* Death() { return Mediator<DeathMediator>("Death"); }
    DeathView* DeathWin() { return Death()->view; }
    BattleFinishMediator* Finish() { return Mediator<BattleFinishMediator>("BattleFinish"); }
    BattleFinishView* FinishWin() { return Finish()->view; }
    bool OverlayShown() {
        return DeathWin()->BGblackImage->activeInHierarchy() &&
               DeathWin()->DeadthItem->gameObject()->activeInHierarchy();
    }
    std::string Countdown() { return DeathWin()->DaojishiText->text(); }
    int32_t Now() { return CommonFunc::GetNowTime(); }
    const HeroReviveMgr::ReviveCD* OwnRevive() {
        for (const HeroReviveMgr::ReviveCD& e : HeroReviveMgr::GetInstance().Queue())
            if (e.PlayId == Hero()->PlayerID()) return &e;
        return nullptr;
    }
    void KillHero() { Hero()->GetUnit()->OnDead(); }
    // The camp's base falls; the battle ends within the fallen base's fixed wait.
    Unit* Base(bool enemy) {
        WarRoleMgr& roles = WarRoleMgr::GetInstance();
        for (const int32_t index : roles.GetArchitectureList()) {
            WarRole* r = roles.GetWarRole(index);
            Unit* u = r != nullptr ? r->GetUnit() : nullptr;
            if (u != nullptr && u->SubType() == UnitSubType::Base && (r->Own() != Hero()->Own()) == enemy)
                return u;
        }
        return nullptr;
    }
    std::string Buildings() {
        std::string out;
        WarRoleMgr& roles = WarRoleMgr::GetInstance();
        for (const int32_t index : roles.GetArchitectureList()) {
            WarRole* r = roles.GetWarRole(index);
            Unit* u = r != nullptr ? r->GetUnit() : nullptr;
            if (u != nullptr)
                out += std::to_string(static_cast<int>(u->SubType())) + "/" +
                       std::to_string(static_cast<int>(r->Own())) + " ";
        }
        return out + "of " + std::to_string(roles.GetRoleList().size()) + " roles";
    }
    void BaseFalls(bool enemy) {
        ASSERT_TRUE(FramesUntil([&] { return Base(enemy) != nullptr; }, 300))
            << "no base of that camp: " << Buildings();
        Base(enemy)->OnDead();
        ASSERT_TRUE(Global::PauseAll) << "a fallen base pauses the battle";
        ASSERT_TRUE(FramesUntil([] {
            const LockStepSDKManager* d = LockStepSDKManager::Instance();
            return d != nullptr && d->status == eStatus::Finished;
        })) << "the battle did not end: "
            << ::testing::PrintToString(log_.Messages());
    }
    bool Interactable(Button* b) { return b != nullptr && b->interactable(); }
    // The developer window opened in the battle, and its battle page.
    GM_BattleView* OpenDeveloperPage() {
        UIManager::Instance()->OpenWindow(GMView::kViewClassName);
        Frames(2);
        WindowView* gm = UIManager::Instance()->GetUIBase("GM");
        return gm != nullptr ? gm->gameObject()->GetComponentInChildren<GM_BattleView>() : nullptr;
    }

    std::vector<lobby::GameOverReq> sent;
    std::vector<std::string> loads;
};

TEST_F(ResultHudTest, HeroDeathShowsTheOverlayAndCountsTheReviveDownOnTheCombatClock) {
    StartBattle();
    EXPECT_FALSE(OverlayShown());
    // The battle camera's blur comes on with the overlay and goes with it.
    ASSERT_NE(Camera::main(), nullptr);
    auto* blur = Camera::main()->gameObject()->AddComponent<SimpleBlurEffect>();
    blur->SetEnabled(false);
    KillHero();
    EXPECT_TRUE(blur->enabled());
    ASSERT_NE(OwnRevive(), nullptr);
    const int32_t end = OwnRevive()->endTime;
    ASSERT_TRUE(OverlayShown());
    EXPECT_EQ(Death()->EndTime, end);
    Frame();
    EXPECT_EQ(Countdown(), std::to_string((end - Now()) / 1000));

    // A second death signal while counting changes nothing.
    MvcsManager::Instance()->Dispatch<PlayerDeadSignal>();
    EXPECT_EQ(Death()->EndTime, end);

    // No logic frames, no combat time: the label stands still.
    const std::string before = Countdown();
    Global::PauseAll = true;
    Seconds(2.0f);
    EXPECT_EQ(Countdown(), before);
    Global::PauseAll = false;

    // The label at the end time shows 0 and the overlay stays; past it the overlay clears.
    ASSERT_TRUE(FramesUntil([&] { return Now() >= end; }, 20000));
    if (Now() == end) {
        EXPECT_TRUE(OverlayShown());
        EXPECT_EQ(Countdown(), "0");
        Frame();
    }
    Frame();
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(blur->enabled());
    EXPECT_FALSE(Death()->ShowStart);
    EXPECT_FALSE(Hero()->GetUnit()->Dead()) << "the queue revived the hero";

    // The label truncates to whole seconds.
    Death()->EndTime = 10'000;
    for (auto [now, shown] : {std::pair{4'001, 5}, {4'000, 6}, {10'000, 0}, {9'001, 0}, {12'000, 0}})
        EXPECT_EQ(Death()->SecondsLeft(now), shown) << now;
}

// The HUD's windows open in an order of their own (in the client the skill panel comes after the
// death window): the dark overlay of a sunk ship still draws over every one of them.
TEST_F(ResultHudTest, TheDeathOverlayDrawsOverEveryHudWindow) {
    StartBattle();
    Transform* death = DeathWin()->transform();
    Transform* layer = death->parent();
    ASSERT_NE(layer, nullptr);
    // A window opened after the death window, as the skill panel is in the client.
    GameObject* later = GameObject::Create("SkillPanel", layer);
    later->AddComponent<RectTransform>()->SetSizeDelta({200.0f, 200.0f});
    later->AddComponent<Image>()->SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
    ASSERT_GT(later->transform()->GetSiblingIndex(), death->GetSiblingIndex());
    KillHero();
    ASSERT_TRUE(OverlayShown());
    Frame();
    std::vector<UiDrawItem> drawn;
    Canvas::CollectDrawList(drawn);
    const auto under = [](const Graphic* g, const Transform* root) {
        for (const Transform* t = g->transform(); t != nullptr; t = t->parent())
            if (t == root) return true;
        return false;
    };
    int overlay = -1, lastOther = -1;
    std::string lastName;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Graphic* g = drawn[i].graphic;
        if (g->gameObject() == DeathWin()->BGblackImage) overlay = static_cast<int>(i);
        if (under(g, layer) && !under(g, death) && g->gameObject()->activeInHierarchy()) {
            lastOther = static_cast<int>(i);
            lastName = g->gameObject()->name();
        }
    }
    ASSERT_GE(overlay, 0) << "the overlay is not drawn";
    ASSERT_GE(lastOther, 0) << "no other HUD window is drawn";
    EXPECT_GT(overlay, lastOther) << "\"" << lastName << "\" draws over the death overlay";
}

TEST_F(ResultHudTest, TheTutorialsGuideStaysOverTheDeathOverlay) {
    StartBattle();
    Transform* death = DeathWin()->transform();
    Transform* layer = death->parent();
    ASSERT_NE(layer, nullptr);
    // The guide's window, opened before the death window in the same layer, and a HUD window after.
    GameObject* guide = GameObject::Create("NoviceGuide", layer);
    guide->transform()->SetAsFirstSibling();
    GameObject* later = GameObject::Create("SkillPanel", layer);
    KillHero();
    ASSERT_TRUE(OverlayShown());
    EXPECT_GT(death->GetSiblingIndex(), later->transform()->GetSiblingIndex()) << "the HUD is over the dark";
    EXPECT_GT(guide->transform()->GetSiblingIndex(), death->GetSiblingIndex()) << "the dark covers the guide";
}

TEST_F(ResultHudTest, TheTutorialCountdownShowsTheRealReviveWait) {
    StartBattle();
    // The revive queue holds a tutorial hero for its set pieces (the level is read at the death).
    Constant::WarlevelId = 2;
    KillHero();
    ASSERT_NE(OwnRevive(), nullptr);
    const int32_t wait = HeroReviveMgr::GetReviveCD(Hero());
    EXPECT_GT(OwnRevive()->endTime - Now(), HeroReviveMgr::kTutorialHold);
    Frame();
    const int shown = std::stoi(Countdown());
    EXPECT_LE(shown, (wait - HeroReviveMgr::kTutorialHold) / 1000);
    EXPECT_LT(shown, 1000) << "not the queue's hold";
    // The set piece brings the hero back: the overlay goes with it.
    const HeroReviveMgr::ReviveCD entry = *OwnRevive();
    WarAPI::ReviveRole(entry.PlayId, entry.Pos, entry.rotation);
    Frame();
    EXPECT_FALSE(OverlayShown());
}

TEST_F(ResultHudTest, GameOverOpensTheResultWindowAfterThreeSecondsReportsTheRealEndAndLeavesOnATouch) {
    StartBattle();
    BaseFalls(true);
    const LockStepSDKManager::BattleEnd end = LockStepSDKManager::LastBattleEnd();
    ASSERT_TRUE(end.ended);
    EXPECT_GT(end.stepCount, 0u);
    EXPECT_EQ(end.stepCount, frames.back()) << "the step the game over came in";

    Seconds(2.9f);
    EXPECT_EQ(Finish(), nullptr);
    Seconds(0.2f);
    ASSERT_NE(Finish(), nullptr);

    // The report: a win, the real step count, the end's state hash.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].iswin());
    EXPECT_EQ(sent[0].result(), 1);
    EXPECT_EQ(sent[0].stepcount(), static_cast<int32_t>(end.stepCount));
    const auto verify = GameOverReport::Parse(sent[0].verifydata());
    ASSERT_TRUE(verify.has_value()) << sent[0].verifydata();
    EXPECT_EQ(verify->stateHash, end.stateHash);
    EXPECT_EQ(verify->stepCount, end.stepCount);
    EXPECT_TRUE(FinishWin()->Victory->activeSelf());
    EXPECT_FALSE(FinishWin()->Defeat->activeSelf());
    EXPECT_FALSE(FinishWin()->RewardObj->activeSelf());

    // The touch area is off until the tip: a touch now goes nowhere.
    EXPECT_FALSE(Interactable(FinishWin()->MaskBtn));
    UiDriver::Click(FinishWin()->MaskBtn->gameObject());
    EXPECT_TRUE(loads.empty());

    // The reward, the tip 3 s after it, the touch back to the harbour.
    lobby::GameOverRes res;
    res.set_gaincoint(100);
    res.set_gainexp(50);
    Root().GetInstance<GameOverResponseSignal>()->Dispatch(IResponseBase(res));
    EXPECT_TRUE(FinishWin()->RewardObj->activeSelf());
    EXPECT_EQ(FinishWin()->Gold->text(), "100");
    EXPECT_EQ(FinishWin()->Exp->text(), "50");
    Seconds(2.9f);
    EXPECT_EQ(FinishWin()->MaskTip->text(), "");
    Seconds(0.2f);
    EXPECT_EQ(FinishWin()->MaskTip->text(), "点击屏幕继续");
    ASSERT_TRUE(Interactable(FinishWin()->MaskBtn));
    Global::PauseAll = true;
    ASSERT_TRUE(UiDriver::Click(FinishWin()->MaskBtn->gameObject()));
    UiDriver::Click(FinishWin()->MaskBtn->gameObject());
    EXPECT_EQ(loads, std::vector<std::string>{"MainIslands behind"});
    EXPECT_FALSE(Global::PauseAll);
}

// The tip comes 5 s after the report without a reply, 3 s after a reply that came in time, and a
// late reply still shows the reward.
TEST_F(ResultHudTest, TheTouchTipFollowsTheReplyOrFiveSecondsWithoutOne) {
    StartBattle();
    BaseFalls(false);
    ASSERT_TRUE(FramesUntil([&] { return Finish() != nullptr; }, 400));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].iswin());
    EXPECT_EQ(sent[0].result(), 2);
    EXPECT_TRUE(FinishWin()->Defeat->activeSelf());

    // A reply at 4 s: no tip at 5 s, the tip at 7 s.
    Seconds(4.0f);
    lobby::GameOverRes res;
    res.set_gaincoint(20);
    res.set_gainexp(10);
    Root().GetInstance<GameOverResponseSignal>()->Dispatch(IResponseBase(res));
    Seconds(1.5f);
    EXPECT_EQ(FinishWin()->MaskTip->text(), "");
    Seconds(1.6f);
    EXPECT_EQ(FinishWin()->MaskTip->text(), "点击屏幕继续");
    EXPECT_EQ(FinishWin()->Gold->text(), "20");

    // Another kind of reply is ignored.
    Root().GetInstance<GameOverResponseSignal>()->Dispatch(IResponseBase(lobby::CrewDataRes()));
    EXPECT_EQ(FinishWin()->Gold->text(), "20");
}

TEST_F(ResultHudTest, WithoutAReplyTheTipComesAtFiveSecondsAndALateReplyStillShowsTheReward) {
    StartBattle();
    BaseFalls(true);
    ASSERT_TRUE(FramesUntil([&] { return Finish() != nullptr; }, 400));
    Seconds(4.9f);
    EXPECT_EQ(FinishWin()->MaskTip->text(), "");
    Seconds(0.2f);
    EXPECT_EQ(FinishWin()->MaskTip->text(), "点击屏幕继续");
    EXPECT_FALSE(FinishWin()->RewardObj->activeSelf());
    Seconds(1.0f);
    lobby::GameOverRes res;
    res.set_gaincoint(100);
    Root().GetInstance<GameOverResponseSignal>()->Dispatch(IResponseBase(res));
    EXPECT_TRUE(FinishWin()->RewardObj->activeSelf());
    EXPECT_EQ(FinishWin()->Gold->text(), "100");
}

// A battle that ends with no camp defeated is reported as a draw, neither a win nor a loss.
TEST_F(ResultHudTest, ABattleEndedWithoutADefeatedCampIsReportedAsADraw) {
    StartBattle();
    Frames(10);
    WarAPI::GameOver();
    ASSERT_TRUE(FramesUntil([&] { return Finish() != nullptr; }, 400));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].iswin());
    EXPECT_EQ(sent[0].result(), 0);
    EXPECT_EQ(GameOverReport::Parse(sent[0].verifydata())->result, BattleResult::None);
    EXPECT_GT(sent[0].stepcount(), 10);
    EXPECT_FALSE(FinishWin()->Victory->activeSelf());
    EXPECT_FALSE(FinishWin()->Defeat->activeSelf());
}

// The developer page: its experience grant is an input record that the next frame applies on every
// client alike (two runs give the same hash trace); the heal number leaves the health alone; without
// the developer setting there is no page.
TEST_F(ResultHudTest, TheDeveloperPageGrantsExperienceThroughTheInputStream) {
    StartBattle();
    EXPECT_EQ(OpenDeveloperPage(), nullptr) << "no page without the developer setting";
    EXPECT_FALSE(UIManager::Instance()->IsLoad("GM")) << "a window with nothing to show closes";
    DeveloperMode::Set(true);
    GM_BattleView* page = OpenDeveloperPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->Obj->activeInHierarchy());
    Frame();
    const MyExpClass& exp = *Hero()->MyExp;
    const int before = exp.CurrentExp, level = exp.Level;

    // Not a whole number, or too large for a record: nothing is queued.
    for (const char* typed : {"1.5", "abc", "70000", "-3"}) {
        page->ExpIf->SetText(typed);
        ASSERT_TRUE(UiDriver::Click(page->ExpBtn->gameObject()));
        EXPECT_EQ(input_->PendingOperations(), 0u) << typed;
        EXPECT_EQ(input_->OtherParam.SpecialEnum, 0) << typed;
    }
    page->ExpIf->SetText("37");
    ASSERT_TRUE(UiDriver::Click(page->ExpBtn->gameObject()));
    EXPECT_EQ(exp.CurrentExp, before) << "nothing changes before the frame";
    specials.clear();
    Frames(3);
    ASSERT_FALSE(specials.empty());
    EXPECT_EQ(specials[0].SpecialEnum, static_cast<uint16_t>(HandleEnum::AddExp));
    EXPECT_EQ(specials[0].param1, 37);
    EXPECT_TRUE(exp.CurrentExp == before + 37 || exp.Level == level + 1);

    // The heal number shows; the health stays.
    const FInt hp = WarAPI::GetAttribute(Hero(), AttributeTarget::HP, false);
    ASSERT_TRUE(UiDriver::Click(page->HpBtn->gameObject()));
    EXPECT_EQ(WarAPI::GetAttribute(Hero(), AttributeTarget::HP, false), hp);
}

// The same battle with the same grant at the same frame, twice: the same state on every frame.
TEST_F(ResultHudTest, AGrantedBattleRunsTheSameTwice) {
    DeveloperMode::Set(true);
    std::vector<std::vector<uint64_t>> runs;
    for (int run = 0; run < 2; ++run) {
        frames.clear();
        hashes.clear();
        StartBattle();
        GM_BattleView* page = OpenDeveloperPage();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(FramesUntil([&] { return frames.size() >= 20; }));
        page->ExpIf->SetText("120");
        page->OnExp();
        ASSERT_TRUE(FramesUntil([&] { return frames.size() >= 60; }));
        runs.push_back(hashes);
        engine_.sceneManager().LoadScene("MainIslands");
        Frames(3);
    }
    ASSERT_GE(runs[0].size(), 60u);
    ASSERT_GE(runs[1].size(), 60u);
    runs[0].resize(60);
    runs[1].resize(60);
    EXPECT_EQ(runs[0], runs[1]);
}

}  // namespace
}  // namespace naval
