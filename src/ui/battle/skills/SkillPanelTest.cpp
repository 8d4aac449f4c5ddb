// The skill panel in a local battle of war level 1, driven as a player would
// through the interface's test driver: the HUD opens with the battle scene,
// binds to the own hero and sends its casts, learning and replacement as
// input records that the next logic frame applies.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/contexts/MvcsManager.h"
#include "app/windows/UIManager.h"
#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/common/HandleClass.h"
#include "battle/common/LockStepTools.h"
#include "battle/loop/InputManager.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/view/parts/BattleViewParts.h"
#include "battle/view/tips/RangeTipManager.h"
#include "battle/loop/RoomManager.h"
#include "battle/view/tips/RangeTips.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualJoystick.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDriver.h"
#include "ui/battle/buffs/BuffItemView.h"
#include "ui/battle/buffs/DescTipView.h"
#include "ui/battle/buffs/ReadView.h"
#include "ui/battle/buffs/SkillTipText.h"
#include "ui/battle/effects/UIEff.h"
#include "ui/battle/effects/UIEffManager.h"
#include "ui/battle/skills/BattleHud.h"
#include "ui/battle/skills/HeroAimTips.h"
#include "ui/battle/skills/JoyView.h"
#include "ui/battle/skills/MoveJoyView.h"
#include "ui/battle/skills/NRightDownMediator.h"
#include "ui/battle/skills/NRightDownView.h"
#include "ui/battle/skills/ReplaceSkillParts.h"
#include "ui/battle/skills/SkillItemView.h"
#include "ui/battle/testing/BattleHudFixture.h"

namespace naval {
namespace {

constexpr int kPointer = 4;

// The battle scene of war level 1 with the app's window manager, this HUD
// and the device's input manager, run as a local battle.
class SkillPanelTest : public testing::BattleHudFixture {
  protected:
    SkillPanelTest() {
        BattleHud::Register();
        AddLocalBattle();
        BridgeRoleInit();
    }

    ~SkillPanelTest() override { RoomManager::roomId = savedRoom_; }

    // The local player of room 101 sails the sea man, whose first slot (the boarding) aims at the
    // enemy and cools down in 6 s; the default room's gunboat opens with a repair of its own ship
    // that cools down for 45 s.
    static void SailTheSeaMan() { RoomManager::roomId = 101; }
    const uint32_t savedRoom_ = RoomManager::roomId;

    // Fixed steps until a countdown of `from` seconds has `left` seconds or less.
    static int StepsTo(float from, float left) { return StepsFor(from - left); }

    // Into the battle until the panel is bound to the hero.
    void StartBattle() {
        engine_.sceneManager().LoadScene("GameScene");
        ASSERT_TRUE(FramesUntil([&] { return Panel() != nullptr && Hero() != nullptr && PanelShown(); }))
            << "the skill panel did not bind";
        // The controls shown with the panel start on the next frame.
        Frame();
    }

    NRightDownMediator* Panel() { return Mediator<NRightDownMediator>("NRightDown"); }
    NRightDownView* View() { return Panel() != nullptr ? Panel()->view : nullptr; }
    bool PanelShown() {
        return View() != nullptr && View()->Obj != nullptr && View()->Obj->activeInHierarchy();
    }
    SkillModule* Skills() { return Hero() != nullptr ? Hero()->Skill() : nullptr; }
    SkillItemView* Slot(int i) { return View()->UnitSkill_UI[static_cast<size_t>(i)]; }
    Vector2 Centre(GameObject* go) { return UiDriver::ScreenCenter(go); }

    // Pointer down at the slot's button, moved through `path`, up at the last point; no frame runs,
    // so the record waits in the input manager.
    void Press(int slot, const std::vector<Vector2>& path) {
        const Vector2 at = Centre(Slot(slot)->Btn);
        UiDriver::Events().PointerDown(kPointer, at);
        Vector2 last = at;
        for (const Vector2& p : path) {
            UiDriver::Events().PointerMove(kPointer, p);
            last = p;
        }
        UiDriver::Events().PointerUp(kPointer, last);
    }
    // The skill record waiting for the next input poll.
    const SkillParam& Pending() { return input_->skillParam; }
    void DropPending() { input_->skillParam = SkillParam{}; }
    void Face(float yaw) { Hero()->transform()->SetEulerAngles({0.0f, yaw, 0.0f}); }
};

TEST_F(SkillPanelTest, OpensWithTheBattleAndBindsThreeShipSkills) {
    StartBattle();
    ASSERT_EQ(View()->UnitSkill_UI.size(), 3u);
    const std::vector<SkillItem*> ship = Skills()->GetUnitSkill();
    ASSERT_EQ(ship.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SkillItemView* slot = Slot(i);
        EXPECT_EQ(slot->Id, ship[static_cast<size_t>(i)]->ID()) << "slot " << i;
        EXPECT_EQ(slot->Index, i);
        EXPECT_EQ(slot->Source, 0);
        EXPECT_EQ(slot->NameText->text(), ship[static_cast<size_t>(i)]->Name());
        EXPECT_EQ(Panel()->Button(slot->Id), slot);
        EXPECT_TRUE(slot->Obj->activeInHierarchy());
    }
    EXPECT_EQ(Panel()->_usIds.size(), 3u);
    // The innate skill (back to base) is a pooled button in its row.
    ASSERT_FALSE(Panel()->_esIds.empty());
    EXPECT_EQ(Panel()->_esIds.front(), SkillModule::kBackBaseSkill);
    EXPECT_NE(Panel()->Button(SkillModule::kBackBaseSkill), nullptr);
    EXPECT_FALSE(View()->CancelBtn->activeSelf());
    EXPECT_FALSE(View()->CancelSkillBtn->activeSelf());
    EXPECT_FALSE(View()->Joy->Shown());
}

TEST_F(SkillPanelTest, RepeatedRoleInitDoesNotSubscribeTwiceAndClosingTheWindowUnsubscribes) {
    StartBattle();
    Unit* unit = Hero()->GetUnit();
    const size_t cd = Skills()->RefreshCd.size(), dead = unit->DeadDelegate.size(),
                 buffs = unit->BuffChange.size();
    const size_t links = Panel()->Links().size();
    EXPECT_GT(links, 0u);
    MvcsManager::Instance()->SendRoleInitSingle();
    MvcsManager::Instance()->SendRoleInitSingle();
    EXPECT_EQ(Skills()->RefreshCd.size(), cd);
    EXPECT_EQ(unit->DeadDelegate.size(), dead);
    EXPECT_EQ(unit->BuffChange.size(), buffs);
    EXPECT_EQ(Panel()->Links().size(), links);
    // One report reaches the button once.
    const int id = Slot(0)->Id;
    Skills()->RefreshCd.Raise(id, 2.0f, 2.0f);
    EXPECT_EQ(Slot(0)->CdText->text(), "2");

    Windows().CloseWindow("NRightDown");
    Frame();
    EXPECT_EQ(Skills()->RefreshCd.size(), cd - 1);
    EXPECT_EQ(unit->DeadDelegate.size(), dead - 1);
    EXPECT_EQ(unit->BuffChange.size(), buffs - 1);
    // Reports after the window went reach nothing (a dangling handler would crash under ASan).
    Skills()->RefreshCd.Raise(id, 1.0f, 1.0f);
    unit->BuffChange.Raise();
    Frames(3);
}

TEST_F(SkillPanelTest, TapSendsTheFloorOfNinetyMinusTheHeroYaw) {
    SailTheSeaMan();
    StartBattle();
    ASSERT_EQ(Slot(0)->Id, 2007);
    struct Case {
        int slot;
        float yaw;
        int16_t angle;
    };
    for (const Case c : {Case{0, 37.4f, 52}, Case{0, 102.3f, -13}}) {
        SCOPED_TRACE(c.yaw);
        const int id = Slot(c.slot)->Id;
        ASSERT_TRUE(FramesUntil([&] { return Slot(c.slot)->CanUse(); }, 300));
        Face(c.yaw);
        ASSERT_TRUE(UiDriver::Click(Slot(c.slot)->Btn));
        EXPECT_EQ(Pending().SkillKeyIndex, id);
        EXPECT_EQ(Pending().param1, c.angle);
        EXPECT_EQ(Pending().param2, 0);
        // The next logic frame carries it to the battle, which casts and reports the cooldown.
        const size_t before = skills.size();
        Frame();
        ASSERT_EQ(skills.size(), before + 1);
        EXPECT_EQ(skills.back().SkillKeyIndex, id);
        EXPECT_EQ(skills.back().param1, c.angle);
        EXPECT_EQ(Pending().SkillKeyIndex, 0);
        EXPECT_TRUE(FramesUntil([&] { return Slot(c.slot)->CdRunning(); }, 50)) << "no cooldown came back";
        EXPECT_FALSE(Slot(c.slot)->CdText->text().empty());
    }
}

TEST_F(SkillPanelTest, DragOutOfTheButtonAimsAtThePointer) {
    StartBattle();
    Face(10.0f);
    const Vector2 c = Centre(Slot(1)->Btn);
    struct Case {
        Vector2 to;
        int16_t angle;
    };
    for (const Case k :
         {Case{{c.x + 300.0f, c.y}, 0}, Case{{c.x, c.y + 300.0f}, 90}, Case{{c.x - 300.0f, c.y}, 180}}) {
        SCOPED_TRACE(k.angle);
        UiDriver::Events().PointerDown(kPointer, c);
        for (int i = 1; i <= 10; ++i)
            UiDriver::Events().PointerMove(kPointer, c + (k.to - c) * (static_cast<float>(i) / 10.0f));
        // The knob of the joystick beside the button points where the skill aims, at full travel.
        ASSERT_TRUE(View()->Joy->Shown());
        const Vector3 knob = View()->Joy->PointImg->transform()->localPosition();
        const float degrees = std::atan2(knob.y, knob.x) * 180.0f / 3.14159265f;
        EXPECT_NEAR(std::fmod(degrees + 360.0f, 360.0f), static_cast<float>(k.angle), 1.0f);
        EXPECT_NEAR(std::hypot(knob.x, knob.y), View()->Joy->_maxLength, 0.5f);
        UiDriver::Events().PointerUp(kPointer, k.to);
        EXPECT_EQ(Pending().SkillKeyIndex, Slot(1)->Id);
        EXPECT_EQ(Pending().param1, k.angle);
        EXPECT_FALSE(View()->Joy->Shown());
        EXPECT_EQ(Panel()->curSkillId, 0);
        DropPending();
    }
    // A drag that never leaves the button keeps the hero's facing.
    Press(1, {c + Vector2{20.0f, 5.0f}, c + Vector2{30.0f, 10.0f}});
    EXPECT_EQ(Pending().SkillKeyIndex, Slot(1)->Id);
    EXPECT_EQ(Pending().param1, 80);
    DropPending();
}

TEST_F(SkillPanelTest, TheMovementStickIsDrawnAtTheLowerLeftAndFollowsItsFinger) {
    StartBattle();
    VirtualJoystick stick;
    input_->joystick = &stick;
    MoveJoyView* drawn = UiDriver::Find(View()->gameObject(), "Obj/MoveJoy")->GetComponent<MoveJoyView>();
    ASSERT_NE(drawn, nullptr);
    const auto knob = [&] { return drawn->PointImg->transform()->localPosition(); };
    const auto step = [&] {
        stick.Update();
        Frame();
    };
    step();
    // At rest in the lower left, inside the area where a touch takes the stick.
    ASSERT_TRUE(drawn->Shown());
    const Vector3 rest = drawn->BgImg->transform()->position();
    EXPECT_GT(rest.x, stick.areaMin.x);
    EXPECT_LT(rest.x, stick.areaMax.x);
    EXPECT_GT(rest.y, stick.areaMin.y);
    EXPECT_LT(rest.y, stick.areaMax.y);
    EXPECT_FLOAT_EQ(knob().x, 0.0f);
    // A finger takes it where it goes down; the knob shows the stick's axis.
    constexpr int kFinger = 7;
    Input::TouchDown(kFinger, {300.0f, 200.0f});
    step();
    EXPECT_FLOAT_EQ(drawn->BgImg->transform()->position().x, 300.0f);
    EXPECT_FLOAT_EQ(drawn->BgImg->transform()->position().y, 200.0f);
    Input::TouchMove(kFinger, {250.0f, 260.0f});
    step();
    ASSERT_TRUE(stick.touching());
    EXPECT_LT(knob().x, 0.0f);
    EXPECT_GT(knob().y, 0.0f);
    EXPECT_NEAR(knob().y / knob().x, 60.0f / -50.0f, 1e-3f);
    // Let go: back at rest. Locked by the tutorial it stays in sight, faded, and follows nothing.
    Input::TouchUp(kFinger, {250.0f, 260.0f});
    step();
    EXPECT_FLOAT_EQ(drawn->BgImg->transform()->position().x, rest.x);
    EXPECT_FLOAT_EQ(knob().x, 0.0f);
    EXPECT_FALSE(drawn->Locked());
    input_->joystickEnabled = false;
    Input::TouchDown(kFinger, {300.0f, 200.0f});
    step();
    EXPECT_TRUE(drawn->Shown());
    EXPECT_TRUE(drawn->Locked());
    EXPECT_FLOAT_EQ(drawn->BgImg->transform()->position().x, rest.x);
    Input::TouchUp(kFinger, {300.0f, 200.0f});
    step();
    input_->joystickEnabled = true;
    step();
    EXPECT_FALSE(drawn->Locked());
    // Without a stick of this device (a scripted player) there is nothing to draw.
    input_->joystick = nullptr;
    step();
    EXPECT_FALSE(drawn->Shown());
    Input::Reset();
}

TEST_F(SkillPanelTest, ReleaseOverTheCancelAreaSendsNothing) {
    StartBattle();
    const Vector2 c = Centre(Slot(2)->Btn);
    UiDriver::Events().PointerDown(kPointer, c);
    // Held: the joystick and the cancel area show.
    EXPECT_EQ(Panel()->curSkillId, Slot(2)->Id);
    EXPECT_TRUE(View()->Joy->Shown());
    ASSERT_TRUE(View()->CancelBtn->activeInHierarchy());
    const Vector2 cancel = Centre(View()->CancelBtn);
    for (int i = 1; i <= 10; ++i) UiDriver::Events().PointerMove(kPointer, c + (cancel - c) * (i / 10.0f));
    EXPECT_TRUE(Panel()->inCancel);
    EXPECT_TRUE(View()->Joy->CancelLook());
    UiDriver::Events().PointerUp(kPointer, cancel);
    EXPECT_EQ(Pending().SkillKeyIndex, 0);
    EXPECT_FALSE(Panel()->inCancel);
    EXPECT_EQ(Panel()->curSkillId, 0);
    EXPECT_FALSE(View()->CancelBtn->activeSelf());
    EXPECT_FALSE(View()->Joy->Shown());
    const size_t before = skills.size();
    Frames(3);
    EXPECT_EQ(skills.size(), before);
}

TEST_F(SkillPanelTest, SkillTipShowsAfterTwoSecondsHeld) {
    StartBattle();
    SkillItemView* slot = Slot(0);
    const Vector2 c = Centre(slot->Btn);
    UiDriver::Events().PointerDown(kPointer, c);
    Frames(StepsTo(1.7f, 0.0f));
    EXPECT_FALSE(View()->Desc->Shown());
    Frames(StepsTo(0.6f, 0.0f));
    ASSERT_TRUE(View()->Desc->Shown());
    EXPECT_EQ(View()->Desc->NameText->text(), slot->Name());
    const std::string cd = View()->Desc->CdText->text();
    EXPECT_EQ(cd.rfind("CD：", 0), 0u) << cd;
    // The time line and the name sit inside the tip's background, whatever its width.
    const auto screenRect = [](const Component* c) {
        const std::array<Vector3, 4> k = c->gameObject()->GetComponent<RectTransform>()->GetWorldCorners();
        return Rect(k[0].x, k[0].y, k[2].x - k[0].x, k[2].y - k[0].y);
    };
    for (const float width : {0.0f, 400.0f, 600.0f}) {
        SCOPED_TRACE(width);
        if (width > 0.0f) View()->Desc->SetDescField(width);
        const Rect bg = screenRect(View()->Desc->BgImg);
        for (const Text* line : {View()->Desc->CdText, View()->Desc->NameText}) {
            const Rect r = screenRect(line);
            EXPECT_GE(r.xMin(), bg.xMin());
            EXPECT_LE(r.xMax(), bg.xMax());
            EXPECT_GE(r.yMin(), bg.yMin());
            EXPECT_LE(r.yMax(), bg.yMax());
        }
    }
    UiDriver::Events().PointerUp(kPointer, c);
    EXPECT_FALSE(View()->Desc->Shown());
    DropPending();
}

TEST_F(SkillPanelTest, HeroDeathWhileHeldDropsThePress) {
    StartBattle();
    const Vector2 c = Centre(Slot(0)->Btn);
    UiDriver::Events().PointerDown(kPointer, c);
    ASSERT_EQ(Panel()->curSkillId, Slot(0)->Id);
    Hero()->GetUnit()->DeadDelegate.Raise();
    EXPECT_FALSE(View()->Joy->Shown());
    EXPECT_FALSE(View()->CancelBtn->activeSelf());
    UiDriver::Events().PointerUp(kPointer, c);
    EXPECT_EQ(Pending().SkillKeyIndex, 0);
}

TEST_F(SkillPanelTest, AFlashWaitingForTheStoreToClosePlaysThenButNotAfterThePanelWent) {
    std::vector<std::function<void()>> closeList;
    NRightDownMediator::DeferUntilStoreCloses = [&](std::function<void()> f) {
        closeList.push_back(std::move(f));
        return true;
    };
    struct Reset {
        ~Reset() { NRightDownMediator::DeferUntilStoreCloses = nullptr; }
    } reset;
    StartBattle();
    ASSERT_FALSE(closeList.empty()) << "the new ship skills' flash waits while a store is open";
    auto flashes = [&] {
        std::vector<UIEff*> effects;
        View()->gameObject()->GetComponentsInChildren(effects, false);
        return std::count_if(effects.begin(), effects.end(),
                             [](UIEff* e) { return e->Name == "UI_SkillReady"; });
    };
    EXPECT_EQ(flashes(), 0);
    // The store closes: the flash plays half a second later.
    closeList.back()();
    Frames(StepsTo(0.55f, 0.0f));
    EXPECT_EQ(flashes(), 1);

    // The panel goes (as at the battle's end) before the store closes again: nothing runs on it.
    Windows().CloseWindow("NRightDown");
    Frame();
    closeList.back()();
    Frames(StepsTo(1.0f, 0.0f));
}

TEST_F(SkillPanelTest, CooldownCountsDownOnFixedSteps) {
    SailTheSeaMan();
    StartBattle();
    ASSERT_EQ(Slot(0)->Id, 2007);
    SkillItemView* slot = Slot(0);
    auto flashes = [&] {
        std::vector<UIEff*> effects;
        slot->gameObject()->GetComponentsInChildren(effects, false);
        return std::count_if(effects.begin(), effects.end(),
                             [](UIEff* e) { return e->Name == "UI_SkillReady"; });
    };
    float full = 0.0f;
    const auto listener = Skills()->RefreshCd.Add([&](int32_t id, float, float max) {
        if (id == slot->Id && max > 0.0f) full = max;
    });
    Face(0.0f);
    ASSERT_TRUE(UiDriver::Click(slot->Btn));
    ASSERT_TRUE(FramesUntil([&] { return slot->CdRunning(); }, 60));
    ASSERT_GT(full, 3.5f);
    EXPECT_EQ(slot->CdText->text(), std::to_string(static_cast<int>(std::round(full))));
    // Between the module's reports the button counts down by itself, a fixed step at a time.
    ASSERT_TRUE(FramesUntil([&] { return slot->CdText->text() == "3"; }, 600));
    int steps = 0;
    while (slot->CdText->text() == "3" && steps < 100) {
        Frame();
        ++steps;
    }
    EXPECT_EQ(slot->CdText->text(), "2");
    // A second of fixed steps, give or take the one where the count was met (in whole steps: the
    // float quotient sits a hair below 30).
    EXPECT_LE(std::abs(steps - static_cast<int>(std::lround(1.0f / Time::fixedDeltaTime()))), 1) << steps;
    EXPECT_EQ(flashes(), 0);
    ASSERT_TRUE(FramesUntil([&] { return slot->CdText->text().empty(); }, 200));
    EXPECT_FALSE(slot->CdRunning());
    // The ready flash plays when the local count runs out first (not when the module's stop report
    // comes first), at most once, and leaves the button after its duration.
    EXPECT_LE(flashes(), 1);
    Frames(StepsTo(1.2f, 0.0f));
    EXPECT_EQ(flashes(), 0);
    Skills()->RefreshCd.Remove(listener);
    // A stop report first empties the text without the flash; unknown ids are ignored.
    Panel()->RefreshCd(slot->Id, 5.0f, 5.0f);
    EXPECT_EQ(slot->CdText->text(), "5");
    Panel()->RefreshCd(slot->Id, 0.0f, 0.0f);
    EXPECT_EQ(slot->CdText->text(), "");
    Frame();
    EXPECT_EQ(flashes(), 0);
    Panel()->RefreshCd(424242, 3.0f, 3.0f);
}

TEST_F(SkillPanelTest, BuffIconShowsItsStacks) {
    StartBattle();
    Unit* unit = Hero()->GetUnit();
    constexpr int32_t kSlow = 201802;  // stacks up to three
    unit->Buff->AddBuff(kSlow);
    Frame();
    ASSERT_TRUE(Panel()->_buffs.count(kSlow));
    BuffItemView* icon = Panel()->_buffs[kSlow];
    EXPECT_EQ(icon->NumText->text(), "");
    EXPECT_EQ(icon->Icon(), "buff_slow");
    unit->Buff->AddBuff(kSlow);
    unit->Buff->AddBuff(kSlow);
    Frame();
    ASSERT_EQ(Panel()->_buffs[kSlow], icon);
    EXPECT_EQ(icon->NumText->text(), "3");
    EXPECT_EQ(icon->transform()->parent(), View()->BuffParent->transform());
    // A press on the icon shows its tip at once; the icon's release hides it.
    ASSERT_TRUE(UiDriver::IsReachable(icon->DescBtn->gameObject()));
    const Vector2 at = Centre(icon->DescBtn->gameObject());
    UiDriver::Events().PointerDown(kPointer, at);
    Frame();
    EXPECT_TRUE(View()->Desc->Shown());
    EXPECT_EQ(View()->Desc->NameText->text(), "链弹减速");
    const TAction::Buff* row = BuffManager::Instance().GetBuffInfo(kSlow);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(View()->Desc->CdText->text(), "持续：" + SkillTipText::General(row->Duration / 1000.0f) + "秒");
    UiDriver::Events().PointerUp(kPointer, at);
    EXPECT_FALSE(View()->Desc->Shown());
    // Shown again and held while the buff runs out: the icon goes back to its pool and takes the tip along.
    UiDriver::Events().PointerDown(kPointer, at);
    Frame();
    ASSERT_TRUE(View()->Desc->Shown());
    ASSERT_TRUE(FramesUntil([&] { return Panel()->_buffs.count(kSlow) == 0; }, 30 * 30));
    EXPECT_FALSE(icon->gameObject()->activeSelf());
    EXPECT_FALSE(View()->Desc->Shown());
    UiDriver::Events().PointerUp(kPointer, at);
    // A new one takes the pooled icon again.
    unit->Buff->AddBuff(kSlow);
    Frame();
    ASSERT_TRUE(Panel()->_buffs.count(kSlow));
    EXPECT_EQ(Panel()->_buffs[kSlow], icon);
    EXPECT_TRUE(icon->gameObject()->activeSelf());
}

TEST_F(SkillPanelTest, CastBarTurnsRedAndShakesOnAnInterrupt) {
    StartBattle();
    ReadView* read = View()->Read;
    const int id = Slot(0)->Id;
    Panel()->RefreshRead(id, 1.5f, 1.5f);
    EXPECT_TRUE(read->ShowSlider());
    EXPECT_EQ(read->Name(), Slot(0)->Name());
    EXPECT_EQ(read->Time(), "1.5");
    Frames(StepsTo(0.5f, 0.0f));
    EXPECT_EQ(read->Time(), "1.0");
    Image* fill = read->FillImage();
    ASSERT_NE(fill, nullptr);
    const Color before = fill->color();
    // A stop report for another skill is ignored; for this one it is an interrupt.
    Panel()->RefreshRead(Slot(1)->Id, 0.0f, 1.5f);
    EXPECT_FALSE(read->Interrupted());
    Panel()->RefreshRead(id, 0.0f, 1.5f);
    EXPECT_TRUE(read->Interrupted());
    Frames(6);
    EXPECT_GT(fill->color().r - fill->color().g, before.r - before.g) << "the fill turns towards red";
    EXPECT_NE(read->normal->transform()->localPosition().x, 0.0f) << "the bar shakes";
    EXPECT_EQ(read->Time(), "1.0") << "the countdown stopped";
    Frames(25);
    EXPECT_FALSE(read->ShowSlider());
    EXPECT_FALSE(read->Interrupted());
    EXPECT_EQ(fill->color(), before);
    EXPECT_EQ(read->normal->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(read->Name(), "");
}

TEST_F(SkillPanelTest, ReplacementOfferConfirmSendsSpecialInputSeven) {
    StartBattle();
    const std::vector<int32_t> before = Skills()->GetUnitSkillIds();
    ASSERT_EQ(before.size(), 3u);
    // A further ship skill arrives while the three slots are taken (as a ship change brings it).
    int32_t offered = 0;
    for (int32_t id = 2001; id <= 2018 && offered == 0; ++id)
        if (std::find(before.begin(), before.end(), id) == before.end()) offered = id;
    Skills()->AddSkill(offered, SkillSource::Unit);
    Skills()->SetUnitSkill();
    ASSERT_TRUE(Skills()->ShowReplace());
    ASSERT_TRUE(Panel()->ShowReplace());
    ReplaceSkillView* replace = View()->ReplaceSkill;
    EXPECT_TRUE(replace->Shown());
    EXPECT_TRUE(replace->Tip->activeSelf());
    EXPECT_FALSE(replace->ConfirmBtn->activeSelf());
    // While the choice is open a press chooses instead of casting.
    ASSERT_TRUE(UiDriver::Click(Slot(0)->Btn));
    EXPECT_EQ(Pending().SkillKeyIndex, 0);
    ASSERT_TRUE(UiDriver::Click(Slot(1)->Btn));
    EXPECT_EQ(Panel()->_selectId, before[1]);
    EXPECT_EQ(Panel()->_selectIndex, 1);
    EXPECT_TRUE(Slot(1)->SelectedImg->gameObject()->activeSelf());
    EXPECT_FALSE(Slot(0)->SelectedImg->gameObject()->activeSelf());
    ASSERT_TRUE(replace->ConfirmBtn->activeInHierarchy());
    ASSERT_TRUE(UiDriver::Click(replace->ConfirmBtn));
    EXPECT_FALSE(replace->Shown());
    const size_t sent = specials.size();
    Frame();
    ASSERT_EQ(specials.size(), sent + 1);
    EXPECT_EQ(specials.back().SpecialEnum, static_cast<uint16_t>(HandleEnum::ReplaceSkill));
    EXPECT_EQ(specials.back().param1, before[1]);
    EXPECT_EQ(specials.back().param2, offered);
    // The frame applied it: the offered skill took the chosen slot.
    EXPECT_FALSE(Skills()->ShowReplace());
    EXPECT_FALSE(Panel()->ShowReplace());
    EXPECT_EQ(Slot(1)->Id, offered);
    EXPECT_EQ(Slot(0)->Id, before[0]);
    EXPECT_EQ(Panel()->_selectIndex, -1);
    EXPECT_FALSE(Slot(1)->ArrowImg->gameObject()->activeSelf());
    // The slot casts again.
    Face(0.0f);
    ASSERT_TRUE(UiDriver::Click(Slot(0)->Btn));
    EXPECT_EQ(Pending().SkillKeyIndex, before[0]);
}

TEST_F(SkillPanelTest, ConfirmWithoutAnOfferClosesTheChoiceLook) {
    StartBattle();
    // An offer the panel saw but the module no longer holds (nothing would apply a pick).
    Panel()->ReplaceState(true, 2005);
    ASSERT_TRUE(Panel()->ShowReplace());
    ASSERT_TRUE(UiDriver::Click(Slot(0)->Btn));
    ASSERT_TRUE(UiDriver::Click(View()->ReplaceSkill->ConfirmBtn));
    EXPECT_FALSE(Panel()->ShowReplace());
    EXPECT_FALSE(Slot(0)->ArrowImg->gameObject()->activeSelf());
    const size_t sent = specials.size();
    Frame();
    EXPECT_EQ(specials.size(), sent);
    // The ship skills cast again.
    ASSERT_TRUE(UiDriver::Click(Slot(0)->Btn));
    EXPECT_EQ(Pending().SkillKeyIndex, Slot(0)->Id);
}

TEST_F(SkillPanelTest, LearningIsQueuedOnlyWhileAllowedAndTheFrameChecksAgain) {
    StartBattle();
    const int id = Slot(0)->Id;
    const int level = Skills()->GetSkillItem(id)->Level();
    const bool allowed = WarAPI::CanSkillUpLevel(Hero(), id);
    Panel()->LearnSkill(id);
    const size_t sent = specials.size();
    Frame();
    if (allowed) {
        ASSERT_EQ(specials.size(), sent + 1);
        EXPECT_EQ(specials.back().SpecialEnum, static_cast<uint16_t>(HandleEnum::LearnSkill));
        EXPECT_EQ(specials.back().param1, id);
        EXPECT_EQ(specials.back().param2, LockStepTools::roomInformation()->MyPlayerId());
    } else {
        EXPECT_EQ(specials.size(), sent);
    }
    // A learn record the rules do not allow (from any client) changes nothing.
    while (WarAPI::CanSkillUpLevel(Hero(), id)) {
        Panel()->LearnSkill(id);
        Frame();
    }
    const int top = Skills()->GetSkillItem(id)->Level();
    input_->SetOtherParam(static_cast<int32_t>(HandleEnum::LearnSkill), id,
                          LockStepTools::roomInformation()->MyPlayerId());
    Frame();
    EXPECT_EQ(Skills()->GetSkillItem(id)->Level(), top);
    EXPECT_GE(top, level);
}

// The HUD only reads the battle and queues records: a battle driven through it gives the same hash
// trace as one where the same records are queued directly on the same frames.
TEST_F(SkillPanelTest, DrivingThroughTheHudMatchesQueuingTheSameRecords) {
    StartBattle();
    ASSERT_FALSE(frames.empty());
    const uint32_t at = frames.back();
    Face(37.4f);
    ASSERT_TRUE(UiDriver::Click(Slot(0)->Btn));
    const SkillParam sent = Pending();
    ASSERT_NE(sent.SkillKeyIndex, 0);
    Frames(60);
    ASSERT_EQ(skills.size(), 1u);
    const std::vector<uint32_t> hudFrames = frames;
    const std::vector<uint64_t> hud = hashes;

    // The same battle again, the same record queued by hand before the same logic frame.
    engine_.sceneManager().RegisterScene("End", [](Scene&) {});
    engine_.sceneManager().LoadScene("End");
    Frames(2);
    frames.clear();
    hashes.clear();
    engine_.sceneManager().LoadScene("GameScene");
    ASSERT_TRUE(FramesUntil([&] { return !frames.empty() && frames.back() >= at; }, 600));
    ASSERT_EQ(frames.back(), at);
    input_->SetSkillParam(sent.SkillKeyIndex, sent.param1, sent.param2);
    while (frames.back() < hudFrames.back()) Frame();
    ASSERT_EQ(skills.size(), 2u);
    EXPECT_EQ(skills[1].SkillKeyIndex, skills[0].SkillKeyIndex);
    EXPECT_EQ(skills[1].param1, skills[0].param1);
    EXPECT_EQ(frames, hudFrames);
    EXPECT_EQ(hashes, hud);
}

}  // namespace
}  // namespace naval

namespace naval {
namespace {

// The same battle with the range tips on the sea, as the client installs them.
class SkillAimLooksTest : public SkillPanelTest {
  protected:
    SkillAimLooksTest() {
        RenderComponents::RegisterAll();
        BattleViewParts::Install();
        ISkillAimTips::Install(&aim_);
    }
    ~SkillAimLooksTest() override {
        ISkillAimTips::Install(nullptr);
        BattleViewParts::Uninstall();
        TAction::RangeTipManager::Clear();
    }

    TAction::RangeTipManager& Tips() { return TAction::RangeTipManager::Instance(); }
    TAction::SkillRangeTip* AimTip() { return Tips().SkillTipOf(Hero()->GetRoleIndex()); }
    bool PartShown(TAction::TipType type) {
        const TAction::TipMesh* part = AimTip() != nullptr ? AimTip()->Part(type) : nullptr;
        return part != nullptr && part->Use() && part->Transform->gameObject()->activeInHierarchy();
    }
    TAction::WeaponTipType WeaponTip() {
        const TAction::WeaponRangeTip* tip = Tips().WeaponTipOf(Hero()->GetRoleIndex());
        return tip != nullptr ? tip->_type : TAction::WeaponTipType::None;
    }
    // The first ship-skill slot whose release type draws a ring, or -1.
    int RingedSlot(bool directed) {
        for (int i = 0; i < 3; ++i) {
            const SkillReleaseData* d = Skills()->GetReleaseInfo(Slot(i)->Id, SkillSource::Unit);
            if (d == nullptr) continue;
            const bool arrow = d->Type == SkillReleaseType::Direction;
            const bool ring =
                arrow || d->Type == SkillReleaseType::Range || d->Type == SkillReleaseType::DirectionFan ||
                d->Type == SkillReleaseType::DirectionLine || d->Type == SkillReleaseType::DirectionRectangle;
            if (ring && (!directed || arrow) && d->ReleaseRange > FInt::Zero) return i;
        }
        return -1;
    }

    HeroAimTips aim_;
};

TEST_F(SkillAimLooksTest, HoldingAButtonDrawsItsRingAndTheArrowTurnsWithTheAim) {
    StartBattle();
    const int slot = RingedSlot(false);
    ASSERT_GE(slot, 0) << "no ship skill of the sample hero draws a ring";
    ASSERT_TRUE(FramesUntil([&] { return Slot(slot)->CanUse(); }, 300));
    EXPECT_FALSE(aim_.HasSkillTip(*Hero())) << "asking makes no indicator";
    const Vector2 c = Centre(Slot(slot)->Btn);
    UiDriver::Events().PointerDown(kPointer, c);
    ASSERT_TRUE(aim_.HasSkillTip(*Hero()));
    EXPECT_TRUE(PartShown(TAction::TipType::CircleMax));
    const Vector3 ring = AimTip()->Part(TAction::TipType::CircleMax)->Transform->localScale();
    EXPECT_GT(ring.x, 0.0f);
    EXPECT_FLOAT_EQ(ring.x, ring.z);
    EXPECT_EQ(WeaponTip(), TAction::WeaponTipType::Hide) << "the weapon rings go while a skill is held";

    // Out to the right, then up: the arrow (of a directed skill) points along the aim.
    const bool arrow = PartShown(TAction::TipType::Direction);
    struct Case {
        Vector2 to;
        float yaw;
    };
    for (const Case k : {Case{{c.x + 300.0f, c.y}, 90.0f}, Case{{c.x, c.y + 300.0f}, 0.0f}}) {
        for (int i = 1; i <= 10; ++i) UiDriver::Events().PointerMove(kPointer, c + (k.to - c) * (i / 10.0f));
        if (arrow) {
            const float yaw = AimTip()->Part(TAction::TipType::Direction)->Transform->eulerAngles().y;
            EXPECT_NEAR(std::fmod(yaw + 360.0f, 360.0f), k.yaw, 0.05f);
        }
        // The ring keeps its world rotation.
        EXPECT_NEAR(AimTip()->Part(TAction::TipType::CircleMax)->Transform->localEulerAngles().y, 0.0f,
                    0.05f);
    }
    UiDriver::Events().PointerUp(kPointer, c + Vector2{0.0f, 300.0f});
    ASSERT_EQ(Pending().SkillKeyIndex, Slot(slot)->Id);
    EXPECT_EQ(WeaponTip(), TAction::WeaponTipType::Show);
    // The cast, applied on the next logic frame, takes the indicator away.
    Frame();
    EXPECT_FALSE(PartShown(TAction::TipType::CircleMax));
    EXPECT_FALSE(PartShown(TAction::TipType::Direction));
}

TEST_F(SkillAimLooksTest, ReleasingOverTheCancelAreaTakesTheIndicatorAwayAtOnce) {
    StartBattle();
    const int slot = RingedSlot(false);
    ASSERT_GE(slot, 0);
    ASSERT_TRUE(FramesUntil([&] { return Slot(slot)->CanUse(); }, 300));
    const Vector2 c = Centre(Slot(slot)->Btn);
    UiDriver::Events().PointerDown(kPointer, c);
    ASSERT_TRUE(PartShown(TAction::TipType::CircleMax));
    const Vector2 cancel = Centre(View()->CancelBtn);
    for (int i = 1; i <= 10; ++i) UiDriver::Events().PointerMove(kPointer, c + (cancel - c) * (i / 10.0f));
    ASSERT_TRUE(Panel()->inCancel);
    EXPECT_TRUE(PartShown(TAction::TipType::CircleMax)) << "shown in its cancel look until the release";
    const Material* ring = AimTip()->Part(TAction::TipType::CircleMax)->Mate->material();
    const Color normal = ring->GetColor(HeroAimTips::kNormalColor);
    EXPECT_EQ(ring->color(), HeroAimTips::kCancelColor);
    // Out of the area and back: the ring's own colour, then the cancel look again.
    UiDriver::Events().PointerMove(kPointer, c + Vector2{-300.0f, 200.0f});
    ASSERT_FALSE(Panel()->inCancel);
    EXPECT_EQ(ring->color(), normal);
    EXPECT_NE(normal, HeroAimTips::kCancelColor);
    for (int i = 1; i <= 10; ++i) UiDriver::Events().PointerMove(kPointer, c + (cancel - c) * (i / 10.0f));
    ASSERT_TRUE(Panel()->inCancel);
    EXPECT_EQ(ring->color(), HeroAimTips::kCancelColor);
    UiDriver::Events().PointerUp(kPointer, cancel);
    EXPECT_FALSE(PartShown(TAction::TipType::CircleMax));
    EXPECT_EQ(ring->color(), normal) << "the next press starts in the normal look";
    EXPECT_EQ(WeaponTip(), TAction::WeaponTipType::Show);
    EXPECT_EQ(Pending().SkillKeyIndex, 0);
}

}  // namespace
}  // namespace naval
