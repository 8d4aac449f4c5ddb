/*
 * Tests the floating notices and the message box in one small scene built in code. The fixture
 * loads that scene and keeps both managers, and the tests then send messages and advance frames by
 * fixed times. Pool counts show whether a notice was made, reused or filtered out, while sizes and
 * the active flag show the state of the box.
 */
#include "app/windows/ShowMessageManager.h"

#include <gtest/gtest.h>

#include "app/testing/AppTestSupport.h"
#include "app/windows/MessageManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace naval {
namespace {

// Owns the shared scene setup. Both pointers come from the static Instance() calls, so they are
// valid only after the scene has loaded.
class MessagesTest : public testing::AppFixture {
  protected:
    MessagesTest() {
        engine_.sceneManager().RegisterScene("Notices", [](Scene&) {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>();
            GameObject::Create("Floating", canvas->transform())->AddComponent<ShowMessageManager>();
            GameObject* box = GameObject::Create("Box", canvas->transform());
            auto* mm = box->AddComponent<MessageManager>();
            GameObject* ui = GameObject::Create("MessageUI", box->transform());
            ui->AddComponent<RectTransform>();
            // The box's parts are wired by hand here, since no prefab supplies them.
            mm->MessageUI = ui;
            GameObject* frame = GameObject::Create("Frame", ui->transform());
            frame->AddComponent<RectTransform>();
            mm->Frame = frame->AddComponent<Image>();
            GameObject* content = GameObject::Create("Content", ui->transform());
            content->AddComponent<RectTransform>()->SetSizeDelta({600.0f, 40.0f});
            mm->Content = content->AddComponent<Text>();
            mm->Content->SetFontSize(24);
            mm->Content->SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
        });
        engine_.sceneManager().LoadScene("Notices");
        // Frames run before the instances are fetched, so that the components can wake and start.
        Frames(2);
        floating_ = ShowMessageManager::Instance();
        box_ = MessageManager::Instance();
    }
    // The index source is static and outlives the scene, so it is cleared here; otherwise the hero
    // index of one test would let battle messages through in the next.
    ~MessagesTest() override { ShowMessageManager::SetProtagonistIndexSource(nullptr); }
    ShowMessageManager* floating_ = nullptr;
    MessageManager* box_ = nullptr;
};

TEST_F(MessagesTest, FloatingNoticesShareAPlaceFadeOnTheirOwnAndGoBackToThePool) {
    ASSERT_NE(floating_, nullptr);
    floating_->ShowMessage("上阵的船员无法解雇!", 0, false);
    // The index 99 matches no hero, yet the notice appears because isServer is false.
    floating_->ShowMessage("金币不足!", 99, false);
    floating_->ShowMessage("金币不足!", 0, false);
    const auto& inUse = floating_->bulletPool->instancesInUse();
    ASSERT_EQ(inUse.size(), 3u);
    for (ShowMessageItem* item : inUse) {
        EXPECT_EQ(item->transform()->parent(), floating_->transform());
        EXPECT_EQ(item->transform()->localPosition(), (Vector3{0.0f, 300.0f, 0.0f}));
    }
    EXPECT_EQ(inUse[0]->MessageText->text(), "上阵的船员无法解雇!");
    // Still for two seconds, then rising.
    for (int i = 0; i < 110; ++i) Frame(1.0f / 60.0f);
    // 110 frames of 1/60 s are about 1.83 s, still inside the two-second hold.
    EXPECT_EQ(inUse[0]->transform()->localPosition().y, 300.0f);
    for (int i = 0; i < 60; ++i) Frame(1.0f / 60.0f);
    EXPECT_GT(floating_->bulletPool->available() + floating_->bulletPool->instancesInUse().size(), 0u);
    for (int i = 0; i < 120; ++i) Frame(1.0f / 60.0f);
    // Each fade step takes 3/60 = 0.05 off the alpha, so about 22 steps, 0.1 s apart, follow the
    // hold. The 290 frames run so far make about 4.83 s, enough for all three items to return.
    EXPECT_EQ(floating_->bulletPool->available(), 3u);
    // Reused: no new object for the next notice.
    floating_->ShowMessage("金币不足!", 0, false);
    EXPECT_EQ(floating_->bulletPool->instanceCount(), 3u);
}

TEST_F(MessagesTest, BattleNoticesShowOnlyForTheLocalHero) {
    // No source is installed yet, so even index 4 is refused.
    floating_->ShowMessage("无目标", 4, true);
    // The filter returns before the pool is asked for an item, hence no instance at all.
    EXPECT_EQ(floating_->bulletPool->instanceCount(), 0u);
    ShowMessageManager::SetProtagonistIndexSource([] { return 4; });
    floating_->ShowMessage("无目标", 5, true);
    EXPECT_EQ(floating_->bulletPool->instanceCount(), 0u);
    floating_->ShowMessage("无目标", 4, true);
    EXPECT_EQ(floating_->bulletPool->instanceCount(), 1u);
}

TEST_F(MessagesTest, BoxIsSizedAroundItsTextWithinItsLimits) {
    ASSERT_NE(box_, nullptr);
    auto* frame = box_->Frame->gameObject()->GetComponent<RectTransform>();
    auto* text = box_->Content->gameObject()->GetComponent<RectTransform>();
    box_->SetMessage("冒");
    // Confirms that the text is narrower than the lower limit, so the next checks really test that
    // limit.
    EXPECT_LT(box_->Content->preferredWidth(), 50.0f);
    // The frame is 50 wider than the text: 50 + 50 = 100 at the lower limit and 650 + 50 = 700 at
    // the upper.
    EXPECT_FLOAT_EQ(frame->sizeDelta().x, 100.0f);
    EXPECT_FLOAT_EQ(text->sizeDelta().x, 50.0f);
    EXPECT_FLOAT_EQ(frame->sizeDelta().y, text->sizeDelta().y + 50.0f);
    box_->SetMessage(std::string(200, 'W'));
    EXPECT_FLOAT_EQ(frame->sizeDelta().x, 700.0f);
    EXPECT_FLOAT_EQ(text->sizeDelta().x, 650.0f);
}

TEST_F(MessagesTest, ASecondMessageRestartsTheSecond) {
    box_->SetMessage("冒险功能暂未开放");
    EXPECT_TRUE(box_->MessageUI->activeSelf());
    for (int i = 0; i < 8; ++i) Frame(0.1f);
    box_->SetMessage("船坞功能暂未开放");
    // 0.8 s and 0.9 s make 1.7 s since the first message but only 0.9 s since the second, so the
    // box must still be open.
    for (int i = 0; i < 9; ++i) Frame(0.1f);
    EXPECT_TRUE(box_->MessageUI->activeSelf());
    EXPECT_EQ(box_->Content->text(), "船坞功能暂未开放");
    Frame(0.1f);
    Frame(0.1f);
    // Two more frames bring the second message to 1.1 s, past its one second.
    EXPECT_FALSE(box_->MessageUI->activeSelf());
    // A closed box is also parked at a height of 1000.
    EXPECT_EQ(box_->transform()->localPosition(), (Vector3{0.0f, 1000.0f, 0.0f}));
}

}  // namespace
}  // namespace naval
