// The test window template, driven the way a player would.

#include <gtest/gtest.h>

#include "platform/engine/Object.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

// Every test gets its own event system and a newly opened window that has already been through one
// frame, so changes made by one test are not seen by the next.
class TestWindowTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        MakeEventSystem();
        window = Open("UITestWindow");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use window
        // without checking it.
        ASSERT_NE(window, nullptr);
        Frame();
    }
    GameObject* Find(const char* path) { return UiDriver::Find(window, path); }
    GameObject* window = nullptr;
};

TEST_F(TestWindowTest, ControlsAreFoundByPathAndWired) {
    EXPECT_EQ(window->name(), "UITestWindow(Clone)");
    // A path given alone starts with the root's name, including the "(Clone)" suffix, while Find
    // takes a path below the window. Both must reach the same object.
    EXPECT_EQ(UiDriver::Find("UITestWindow(Clone)/Panel/OkButton"), Find("Panel/OkButton"));
    auto* button = Find("Panel/OkButton")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->targetGraphic(), Find("Panel/OkButton")->GetComponent<Image>());
    auto* badge = Find("Panel/Badge")->GetComponent<Image>();
    ASSERT_NE(badge->sprite(), nullptr);
    EXPECT_EQ(badge->sprite()->width(), 64);
    EXPECT_FLOAT_EQ(badge->fillAmount(), 0.75f);
    // The title's rich text measures with the font: two ideographs at 40 px and " Fleet".
    auto* title = Find("Panel/Title")->GetComponent<Text>();
    EXPECT_EQ(title->layout().glyphs.front().color, *Color::ParseHtml("#FFD040"));
    // The two ideographs alone account for 2 * 40 = 80, so the width must exceed that for the
    // Latin part to have been measured.
    EXPECT_GT(title->preferredWidth(), 80.0f);
    // The button sits where its template puts it: 500 left of and 250 above the centre.
    const Vector2 c = UiDriver::ScreenCenter(Find("Panel/OkButton"));
    // The screen centre is at (960, 540) with y pointing up: 960 - 500 = 460 and 540 + 250 = 790.
    EXPECT_NEAR(c.x, 460.0f, 1e-2f);
    EXPECT_NEAR(c.y, 790.0f, 1e-2f);
}

TEST_F(TestWindowTest, ClickingTheButtonRunsItsHandlerUnlessTheGroupForbidsIt) {
    auto* button = Find("Panel/OkButton")->GetComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    EXPECT_TRUE(UiDriver::Click("UITestWindow(Clone)/Panel/OkButton"));
    EXPECT_EQ(clicks, 1);
    // The group sits on the button's ancestor; the button's own flag stays on, so this covers the
    // inherited check.
    Find("Panel")->GetComponent<CanvasGroup>()->interactable = false;
    // The click still reports success although the handler must not run, so the unchanged count is
    // the real check.
    EXPECT_TRUE(UiDriver::Click(Find("Panel/OkButton")));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TestWindowTest, TogglesOfAGroupSwitchEachOther) {
    auto* easy = Find("Panel/Options/Easy")->GetComponent<Toggle>();
    auto* hard = Find("Panel/Options/Hard")->GetComponent<Toggle>();
    // Fatal because the rest means nothing if the two toggles are not in the same group.
    ASSERT_EQ(easy->group(), hard->group());
    std::vector<bool> seen;
    hard->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    EXPECT_TRUE(UiDriver::Click(Find("Panel/Options/Hard")));
    EXPECT_TRUE(hard->isOn());
    EXPECT_FALSE(easy->isOn());
    // The mark of a switched-off toggle is hidden through the renderer's alpha, not by
    // deactivating its object.
    EXPECT_FLOAT_EQ(easy->graphic->canvasRendererColor().a, 0.0f);
    EXPECT_TRUE(UiDriver::Click(Find("Panel/Options/Hard")));  // no switching the last one off
    EXPECT_TRUE(hard->isOn());
    // The second click notifies again although the state stays on, and listeners never see a false
    // in between.
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    EXPECT_EQ(hard->group()->ActiveToggles().size(), 1u);
}

TEST_F(TestWindowTest, AToggleOutlivesItsGroupWhetherOrNotItWasRegistered) {
    // The group on a sibling that goes first; one toggle inactive (never registered), one active.
    GameObject* root = MakeCanvas("Root");
    GameObject* groupGo = GameObject::Create("Group", root->transform());
    auto* group = groupGo->AddComponent<ToggleGroup>();
    GameObject* asleep = GameObject::Create("Asleep", root->transform());
    // Deactivated before the toggle is added, so the component has never been enabled when it
    // receives its group.
    asleep->SetActive(false);
    asleep->AddComponent<Toggle>()->SetGroup(group);
    GameObject::Create("Awake", root->transform())->AddComponent<Toggle>()->SetGroup(group);
    // The immediate form matters: the group must be gone before the next line wakes the toggle
    // that still refers to it.
    Object::DestroyImmediate(groupGo);
    asleep->SetActive(true);  // would register with the freed group
    // Takes both toggles down after their group, so their own teardown runs without it as well.
    Object::DestroyImmediate(root);
    // There is no value to compare; reaching this line without a crash is the result.
    SUCCEED();
}

TEST_F(TestWindowTest, DraggingTheSliderSetsItsValue) {
    auto* slider = Find("Panel/Volume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 50.0f);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    const Vector2 handle = UiDriver::ScreenCenter(Find("Panel/Volume/HandleArea/Handle"));
    EXPECT_NEAR(handle.x, 460.0f, 1e-2f);              // half way along
    UiDriver::Drag(handle, handle + Vector2{100, 0});  // a quarter of the 400 px track
    // 100 of 400 px is a quarter of the range, which adds 25 to the starting 50.
    EXPECT_FLOAT_EQ(slider->value(), 75.0f);
    EXPECT_FLOAT_EQ(seen.back(), 75.0f);
    // The fill follows the same fraction: its far anchor stands at 0.75 of the container.
    EXPECT_FLOAT_EQ(Find("Panel/Volume/FillArea/Fill")->GetComponent<RectTransform>()->anchorMax().x, 0.75f);
    // The press lands on the handle's old position. The move then runs far past the left end,
    // where the value is clamped to the minimum, and the 30 px of vertical drift have no effect on
    // a horizontal slider.
    UiDriver::Drag(handle, handle + Vector2{-500, 30});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
}

TEST_F(TestWindowTest, TheListScrollsSpringsBackAndGlides) {
    auto* scroll = Find("Panel/List")->GetComponent<ScrollRect>();
    auto* content = Find("Panel/List/Content")->GetComponent<RectTransform>();
    // Eight items of 50, seven gaps of 10 and 20 more make 490. Against a viewport of 300 this
    // leaves 190 to scroll, the figure used further down.
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 8 * 50 + 7 * 10);
    // For the vertical axis 1 is the top, where an untouched list starts.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    Frame();
    auto* bar = Find("Panel/List/Scrollbar")->GetComponent<Scrollbar>();
    EXPECT_NEAR(bar->size(), 300.0f / 490.0f, 1e-4f);

    // 100 px in 10 px steps: the drag starts after the first step's threshold.
    ASSERT_TRUE(UiDriver::DragBy(Find("Panel/List/Content/Item0"), {0, 100}, 10));
    // The first 10 px step goes into passing the threshold, so the content follows only the
    // remaining 90.
    EXPECT_NEAR(content->anchoredPosition().y, 90.0f, 1e-3f);
    // Scrolling down lowers the position from 1: 90 of the 190 available leaves about 0.526.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 90.0f / 190.0f, 1e-4f);
    EXPECT_NEAR(bar->value(), scroll->verticalNormalizedPosition(), 1e-4f);

    // Pulled past the top: rubber-banded while held, then it springs back.
    UiDriver::Drag(UiDriver::ScreenCenter(Find("Panel/List")),
                   UiDriver::ScreenCenter(Find("Panel/List")) + Vector2{0, -200});
    EXPECT_LT(content->anchoredPosition().y, 0.0f);
    // The whole 200 px taken from 90 would end at -110, so this bound requires the edge to hold
    // some of the pull back.
    EXPECT_GT(content->anchoredPosition().y, -105.0f);
    for (int i = 0; i < 60; ++i) Frame();
    // The spring closes in on the edge gradually, hence a tolerance of half a pixel after 60
    // frames.
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f);

    // A fling keeps moving after the release and slows down.
    EventSystem& es = UiDriver::Events();
    const Vector2 start = UiDriver::ScreenCenter(Find("Panel/List"));
    es.PointerDown(3, start);
    for (int i = 1; i <= 4; ++i) {
        es.PointerMove(3, start + Vector2{0, 15.0f * static_cast<float>(i)});
        Frame();
    }
    es.PointerUp(3, start + Vector2{0, 60});
    // Read after the release but before another frame, so a further rise can come only from the
    // glide and not from the pointer.
    const float released = content->anchoredPosition().y;
    Frame();
    EXPECT_GT(content->anchoredPosition().y, released);
    EXPECT_GT(scroll->velocity().y, 0.0f);

    // The wheel scrolls too; the scrollbar steers the list.
    bar->SetValue(0.0f);
    // A bar value of 0 is the bottom end, so the content moves by the full 490 - 300 = 190,
    // whatever the fling had reached.
    EXPECT_NEAR(content->anchoredPosition().y, 190.0f, 1e-3f);
}

TEST_F(TestWindowTest, TypingIntoTheFieldShowsTheTextAndHidesThePlaceholder) {
    auto* field = Find("Panel/NameField")->GetComponent<InputField>();
    auto* placeholder = Find("Panel/NameField/Placeholder")->GetComponent<Text>();
    EXPECT_TRUE(placeholder->enabled());
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    ASSERT_TRUE(UiDriver::Type(Find("Panel/NameField"), "王小明 the Bold Captain"));
    // The limit counts characters, not bytes: three ideographs, two spaces, "the" and "Bold" make
    // twelve, though UTF-8 needs 18 bytes for them.
    EXPECT_EQ(field->text(), "王小明 the Bold");  // twelve characters
    EXPECT_EQ(Find("Panel/NameField/Text")->GetComponent<Text>()->text(), field->text());
    // Only the visibility of the placeholder's text is switched; its object stays active.
    EXPECT_FALSE(placeholder->enabled());
    // Pressing elsewhere deselects the field and ends the edit.
    UiDriver::Click(Find("Panel/OkButton"));
    EXPECT_FALSE(field->isFocused());
    // The end-of-edit callback must deliver the text as the field kept it, already cut to the
    // limit.
    EXPECT_EQ(ended, field->text());
}

TEST_F(TestWindowTest, WindowTweensFadeTheGroupAndTypeText) {
    auto* group = Find("Panel")->GetComponent<CanvasGroup>();
    group->SetAlpha(0.0f);
    UiTweens::Fade(group, 1.0f, 0.2f).SetEase(Ease::Linear);
    auto* title = Find("Panel/Title")->GetComponent<Text>();
    UiTweens::Type(title, "<color=red>舰队</color>出航", 0.4f);
    // Six frames of 1/30 s make 0.2 s, the whole of the fade but half of the typing.
    for (int i = 0; i < 6; ++i) Frame(0.1f / 3.0f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-4f);
    // Half of four visible characters is two. The tags take no typing time, and the closing tag is
    // already there, so the partial text is well formed.
    EXPECT_EQ(title->text(), "<color=red>舰队</color>");
    // Seven frames, not six: the extra one carries the time past 0.4 s even if the float sum of
    // the steps falls slightly short.
    for (int i = 0; i < 7; ++i) Frame(0.1f / 3.0f);
    EXPECT_EQ(title->text(), "<color=red>舰队</color>出航");

    // Tweens die with their objects: closing the window mid-animation is safe.
    auto* content = Find("Panel/List/Content")->GetComponent<RectTransform>();
    Tweener snap = UiTweens::AnchorPosY(content, 120.0f, 0.5f);
    UiTweens::Type(title, "再见", 1.0f);
    Frame(0.1f);
    // Proves the movement was under way, so the window really is closed in the middle of a tween.
    EXPECT_GT(content->anchoredPosition().y, 0.0f);
    Object::Destroy(window);
    Frame(0.1f);
    // The handle outlives both the tween and its target, and must report that the tween is over.
    EXPECT_FALSE(snap.IsActive());
    // Zero covers the unfinished typing on the title too, not just the tween held in snap.
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
    // One more frame shows that updating after the window has gone touches none of its objects.
    Frame(0.1f);
}

}  // namespace
}  // namespace naval
