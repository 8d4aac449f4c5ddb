// The hero carousel: its layout from the card count, centring by click and by
// next/previous with their wrap, drags and the snap that ends them, the show
// limit, and the six hero cards of the room lobby driven through the pointer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/contexts/LobbyBootstrap.h"
#include "platform/ui/UiDriver.h"
#include "ui/lobby/EnhanceScrollView.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

// Builds carousels in code and checks that the cards land where the line's value says they should.
// Make lays one out and leaves it in view, which Card, X and Nearest read, so those helpers follow
// the latest carousel built. The tests then click, step or drag, look at the state set at once,
// let Settle run the tween out and look at where the cards came to rest. HeroCarouselTest reuses
// the helpers by pointing view at the carousel of the real lobby window. The curve and the missing
// camera are tested without Make.
class EnhanceScrollViewTest : public testing::HarbourFixture {
  protected:
    // A horizontal carousel of n plain cards, 100 wide each, laid out.
    EnhanceScrollView& Make(int n, int start = 0, int show = 6,
                            ShowType type = ShowType::ShowType_Horizontal) {
        GameObject* root = GameObject::Create("Carousel");
        view = root->AddComponent<EnhanceScrollView>();
        view->m_ShowType = type;
        view->inputType = InputSystemType::InterfaceInput;
        // A straight position curve spaces the cards evenly, with the seam where the parameter
        // passes a whole number. The scale curve peaks at 0.5, so a scale of 1 also marks the card
        // in the middle.
        view->positionCurve = EnhanceCurve({{0.0f, 0.0f}, {1.0f, 1.0f}});
        view->scaleCurve = EnhanceCurve({{0.0f, 0.6f}, {0.5f, 1.0f}, {1.0f, 0.6f}});
        view->startCenterIndex = start;
        view->m_nShowCout = show;
        for (int i = 0; i < n; ++i) {
            GameObject* card = GameObject::Create("Card" + std::to_string(i));
            card->transform()->SetParent(root->transform(), false);
            view->listEnhanceItems.push_back(card->AddComponent<EnhanceItem>());
        }
        // Must come last: it works out the step, the total width and the starting value from the
        // card list, and checks startCenterIndex against it.
        view->init();
        return *view;
    }
    EnhanceItem* Card(int i) { return view->listEnhanceItems[static_cast<std::size_t>(i)]; }
    // This is always x, even for a vertical carousel, whose test reads y itself; Nearest goes by
    // the layout axis and serves both.
    float X(int i) { return Card(i)->transform()->localPosition().x; }
    // The card nearest the middle of the row.
    int Nearest() {
        int best = 0;
        // The strict comparison keeps the lower index when two cards are equally far from the
        // middle.
        for (int i = 1; i < static_cast<int>(view->listEnhanceItems.size()); ++i)
            if (std::abs(Card(i)->AxisPosition()) < std::abs(Card(best)->AxisPosition())) best = i;
        return best;
    }
    // Longer than the default lerpDuration of 0.2 s, so a tween started just before has ended.
    void Settle() { Seconds(0.3f); }
    int Said(const std::string& line) const {
        int n = 0;
        for (const std::string& m : log_.Messages()) n += m.find(line) != std::string::npos ? 1 : 0;
        return n;
    }
    static constexpr const char* kStartError =
        "## startCenterIndex < 0 || startCenterIndex >= listEnhanceItems.Count  out of index ##";

    EnhanceScrollView* view = nullptr;
};

TEST_F(EnhanceScrollViewTest, LayoutFollowsTheCardCountAndTheStartCard) {
    struct Case {
        int n, start;
        float dFactor;
        int centreSlot, startAfter;
        float value;
        bool error;
    };
    // The step is 1/n to four places, and the value is 0.5 minus the start card's offset. For six
    // cards, card 0 has offset -0.5001, giving 1.0001, and card 5 has 0.3334, giving 0.1666. Start
    // indices 6 and -1 are out of range: each logs one error and falls back to the centre slot, 2,
    // whose offset of -0.1667 gives 0.6667.
    for (const Case c : {Case{6, 0, 0.1667f, 2, 0, 1.0001f, false}, Case{6, 5, 0.1667f, 2, 5, 0.1666f, false},
                         Case{6, 6, 0.1667f, 2, 2, 0.6667f, true}, Case{6, -1, 0.1667f, 2, 2, 0.6667f, true},
                         Case{5, 2, 0.2f, 2, 2, 0.5f, false}, Case{4, 0, 0.25f, 1, 0, 1.0f, false}}) {
        // The log keeps the messages of earlier cases, so only the increase belongs to this one.
        const int errorsBefore = Said(kStartError);
        EnhanceScrollView& v = Make(c.n, c.start);
        SCOPED_TRACE(::testing::Message() << c.n << " cards from " << c.start);
        EXPECT_NEAR(v.dFactor, c.dFactor, 1e-6f);
        EXPECT_EQ(v.mCenterIndex, c.centreSlot);
        EXPECT_EQ(v.startCenterIndex, c.startAfter);
        EXPECT_NEAR(v.curHorizontalValue, c.value, 1e-4f);
        EXPECT_EQ(Said(kStartError) - errorsBefore, c.error ? 1 : 0);
        EXPECT_EQ(v.curCenterItem, Card(c.startAfter));
        EXPECT_NEAR(X(c.startAfter), 0.0f, 0.1f) << "the start card sits at the centre";
        EXPECT_NEAR(Card(c.startAfter)->transform()->localScale().x, 1.0f, 1e-3f);
        // The flag is true by default; false here means the start card was placed without a tween.
        EXPECT_FALSE(v.enableLerpTween);
        EXPECT_FLOAT_EQ(v.totalHorizontalWidth, 100.0f * static_cast<float>(c.n));
        Object::Destroy(v.gameObject());
        Tick();
    }
    // Six cards: offsets by list place.
    EnhanceScrollView& six = Make(6);
    // Each offset is (i - 3) * 0.1667, so card 3 has offset zero although the centre slot is 2.
    const float offsets[] = {-0.5001f, -0.3334f, -0.1667f, 0.0f, 0.1667f, 0.3334f};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(Card(i)->CenterOffSet(), offsets[i], 1e-5f) << i;
    (void)six;
}

TEST_F(EnhanceScrollViewTest, NextAndPreviousWrapAndTweenTheCardToTheCentre) {
    struct Case {
        int start;
        bool next;
        int expected;
    };
    // The first two cases cross the ends of the list; the others step inside it.
    for (const Case c :
         {Case{5, true, 0}, Case{0, false, 5}, Case{2, true, 3}, Case{3, false, 2}, Case{0, true, 1}}) {
        SCOPED_TRACE(::testing::Message() << (c.next ? "next from " : "previous from ") << c.start);
        EnhanceScrollView& v = Make(6, c.start);
        c.next ? v.OnBtnRightClick() : v.OnBtnLeftClick();
        EXPECT_EQ(v.curCenterItem, Card(c.expected));
        EXPECT_EQ(v.preCenterItem, Card(c.start));
        EXPECT_TRUE(v.enableLerpTween);
        EXPECT_FALSE(v.canChangeItem);
        Tick(0.1f);
        // Measured on the card, because curHorizontalValue takes the target value as soon as the
        // tween starts and would not show the movement.
        EXPECT_GT(std::abs(X(c.expected)), 1.0f) << "half way after half the tween";
        Settle();
        EXPECT_TRUE(v.canChangeItem);
        EXPECT_FALSE(v.enableLerpTween);
        EXPECT_NEAR(X(c.expected), 0.0f, 0.5f);
        EXPECT_EQ(Nearest(), c.expected);
        Object::Destroy(v.gameObject());
        Tick();
    }
}

TEST_F(EnhanceScrollViewTest, ClicksOnTheCentreOrDuringATweenAreIgnored) {
    EnhanceScrollView& v = Make(6, 0);
    v.SetHorizontalTargetItemIndex(Card(0));
    EXPECT_FALSE(v.enableLerpTween) << "already centred";
    EXPECT_NEAR(v.curHorizontalValue, 1.0001f, 1e-5f);
    // Card 2 is two places right of card 0: the line moves back by two steps.
    v.SetHorizontalTargetItemIndex(Card(2));
    // The result, 0.6667, is the value a carousel started on card 2 would have. It is read before
    // any frame runs: the value jumps to the target and the cards follow.
    EXPECT_NEAR(v.curHorizontalValue, 1.0001f - 2 * 0.1667f, 1e-4f);
    // canChangeItem is false until the tween ends, so neither a click on another card nor a step
    // may replace card 2.
    v.SetHorizontalTargetItemIndex(Card(4));
    v.OnBtnRightClick();
    EXPECT_EQ(v.curCenterItem, Card(2)) << "ignored while the tween runs";
    Settle();
    EXPECT_EQ(Nearest(), 2);
    // A card to the left moves the line forward.
    v.SetHorizontalTargetItemIndex(Card(1));
    Settle();
    EXPECT_EQ(Nearest(), 1);
    EXPECT_NEAR(X(1), 0.0f, 0.5f);
}

TEST_F(EnhanceScrollViewTest, DragsMoveTheLineAtOnceAndTheEndSnapsToTheNearestCard) {
    struct Case {
        int start;
        Vector2 drag;
        int snapped;
        float target;
    };
    // 1 px is 0.001 of the line; a card is 0.1667 wide.
    for (const Case c : {Case{0, {-120.0f, 0.0f}, 1, 0.8334f}, Case{0, {-60.0f, 0.0f}, 0, 1.0001f},
                         Case{3, {100.0f, 0.0f}, 2, 0.6667f},
                         // Below zero the snap measures from -0.5.
                         Case{5, {-300.0f, 0.0f}, 1, -0.1666f}}) {
        SCOPED_TRACE(::testing::Message() << "from " << c.start << " by " << c.drag.x);
        EnhanceScrollView& v = Make(6, c.start);
        const float before = v.curHorizontalValue;
        v.OnDragEnhanceViewMove({0.0f, 40.0f});
        EXPECT_FLOAT_EQ(v.curHorizontalValue, before) << "no movement on the layout axis";
        v.OnDragEnhanceViewMove(c.drag);
        EXPECT_NEAR(v.curHorizontalValue, before + c.drag.x * 0.001f, 1e-5f);
        EXPECT_FALSE(v.enableLerpTween) << "placed at once";
        v.OnDragEnhanceViewEnd();
        EXPECT_EQ(v.curCenterItem, Card(c.snapped));
        EXPECT_NEAR(v.curHorizontalValue, c.target, 1e-4f);
        EXPECT_FALSE(v.canChangeItem);
        Settle();
        EXPECT_TRUE(v.canChangeItem);
        EXPECT_EQ(Nearest(), c.snapped);
        EXPECT_NEAR(X(c.snapped), 0.0f, 0.5f);
        Object::Destroy(v.gameObject());
        Tick();
    }
}

TEST_F(EnhanceScrollViewTest, OnlyTheCardsNearestTheCentreShow) {
    // Card 3 starts in the middle with three cards on each side, so the two end cards are equally
    // far out and either may be the hidden one.
    EnhanceScrollView& v = Make(7, 3, 6);
    // Exactly one card hidden, and none shown farther out than it (the two ends may tie).
    auto check = [&] {
        int hidden = -1, shown = 0;
        float farthestShown = 0.0f;
        for (int i = 0; i < 7; ++i) {
            if (Card(i)->gameObject()->activeSelf()) {
                ++shown;
                farthestShown = std::max(farthestShown, std::abs(X(i)));
            } else {
                hidden = i;
            }
        }
        EXPECT_EQ(shown, 6);
        // A failed ASSERT leaves only the lambda; the test body goes on to its next step.
        ASSERT_GE(hidden, 0);
        EXPECT_GE(std::abs(X(hidden)) + 1e-3f, farthestShown);
    };
    check();
    v.OnDragEnhanceViewMove({-230.0f, 0.0f});
    // Checked before the drag ends, since the choice of hidden card has to follow the line while
    // it moves, not just after a snap.
    check();
    v.OnDragEnhanceViewEnd();
    Settle();
    check();
    // Six cards with a limit of six: nothing is hidden.
    EnhanceScrollView& six = Make(6, 0, 6);
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(Card(i)->gameObject()->activeSelf());
    (void)six;
}

TEST_F(EnhanceScrollViewTest, AVerticalCarouselLaysOutOnY) {
    EnhanceScrollView& v = Make(6, 1, 6, ShowType::ShowType_Vertical);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Card(i)->transform()->localPosition().x, 0.0f);
    EXPECT_NEAR(Card(1)->transform()->localPosition().y, 0.0f, 0.1f);
    // Taken on the wrong axis, 500 px would move the line by half a turn, far beyond the
    // tolerance.
    v.OnDragEnhanceViewMove({500.0f, 0.0f});
    EXPECT_NEAR(Card(1)->transform()->localPosition().y, 0.0f, 0.1f) << "x drags do not move it";
    // Card 1 starts at 0.8334; less 0.17 that is 0.6634, and the nearest resting value is card 2's
    // 0.6667.
    v.OnDragEnhanceViewMove({0.0f, -170.0f});
    v.OnDragEnhanceViewEnd();
    Settle();
    EXPECT_EQ(v.curCenterItem, Card(2));
    EXPECT_NEAR(Card(2)->transform()->localPosition().y, 0.0f, 0.5f);
}

TEST(EnhanceCurve, KeysRepeatWithPeriodOne) {
    EnhanceCurve c;
    // Spaces around keys and separators are accepted.
    ASSERT_TRUE(c.Parse("0,0.6; 0.5,1 ;1,0.6"));
    // 1.25 and -0.25 wrap to 0.25 and 0.75, each half way between 0.6 and 1, hence 0.8.
    for (auto [t, v] : {std::pair{0.0f, 0.6f},
                        {0.25f, 0.8f},
                        {0.5f, 1.0f},
                        {1.0f, 0.6f},
                        {1.25f, 0.8f},
                        {-0.25f, 0.8f},
                        {-0.5f, 1.0f}})
        EXPECT_NEAR(c.Evaluate(t), v, 1e-5f) << t;
    // One bad key fails the whole text: the good key before it and the keys of the earlier Parse
    // are gone too, and a curve without keys evaluates to 0.
    EXPECT_FALSE(c.Parse("0,0;x,1"));
    EXPECT_TRUE(c.empty());
    EXPECT_FLOAT_EQ(c.Evaluate(0.3f), 0.0f);
}

TEST_F(EnhanceScrollViewTest, WorldInputWithoutACameraIsToldAndAddsNoReader) {
    GameObject* root = GameObject::Create("Carousel");
    auto* v = root->AddComponent<EnhanceScrollView>();
    v->inputType = InputSystemType::WorldInput;
    v->EnableDrag(true);
    EXPECT_TRUE(log_.Has(LogType::Error, "## Source Camera for drag scroll view is null ##"));
    EXPECT_EQ(root->GetComponent<EnhanceScrollViewDragController>(), nullptr);
    v->EnableDrag(false);  // nothing to disable
}

// The room lobby's carousel with its six hero cards, through the pointer.
class HeroCarouselTest : public EnhanceScrollViewTest {
  protected:
    void SetUp() override {
        LogIn();
        // The scene has to be registered before LoadScene asks for it by name.
        engine_.sceneManager().RegisterScene("Lobby", [](Scene&) {
            GameObject::Create("Camera_Main")->AddComponent<Camera>()->mainCamera = true;
            GameObject::Create("Lobby")->AddComponent<LobbyBootstrap>();
        });
        MvcsManager::Instance()->LoadScene("Lobby", false, FInt::One);
        // A fatal failure in SetUp skips the test body, so the tests can use view without checking
        // it.
        ASSERT_TRUE(FramesUntil([&] { return UIManager::Instance() && Windows().IsOpen("LobbyUI"); }));
        Tick();
        GameObject* scroll = Find("LobbyUI", "HeroScroll");
        ASSERT_NE(scroll, nullptr);
        view = scroll->GetComponent<EnhanceScrollView>();
        ASSERT_NE(view, nullptr);
    }
};

TEST_F(HeroCarouselTest, SixCardsAClickCentresOneAndADragSnaps) {
    ASSERT_EQ(view->listEnhanceItems.size(), 6u);
    EXPECT_EQ(view->curCenterItem, Card(0));
    EXPECT_EQ(Card(0)->transform()->GetSiblingIndex(), 5) << "the centred card draws last";
    EXPECT_EQ(Nearest(), 0);
    EXPECT_EQ(view->inputType, InputSystemType::InterfaceInput);
    int shown = 0;
    for (int i = 0; i < 6; ++i) shown += Card(i)->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 5) << "the card at the seam is hidden";
    // Card 2 sits two places right of the centre.
    ASSERT_GT(X(2), 0.0f);
    // The click goes through the pointer, so it also depends on card 2 not being hidden behind a
    // neighbour.
    ASSERT_TRUE(UiDriver::Click(Card(2)->gameObject())) << "the card is covered or missing";
    Tick();
    EXPECT_EQ(view->curCenterItem, Card(2));
    Settle();
    EXPECT_EQ(Nearest(), 2);
    EXPECT_NEAR(X(2), 0.0f, 0.5f);
    EXPECT_EQ(Card(2)->transform()->GetSiblingIndex(), 5);
    // A drag of 150 px to the left ends on the next card to the right.
    ASSERT_TRUE(UiDriver::DragBy(Card(2)->gameObject(), {-150.0f, 0.0f}, 6));
    Tick();
    EXPECT_EQ(view->curCenterItem, Card(3));
    Settle();
    EXPECT_EQ(Nearest(), 3);
    EXPECT_NEAR(X(3), 0.0f, 0.5f);
}

}  // namespace
}  // namespace naval
