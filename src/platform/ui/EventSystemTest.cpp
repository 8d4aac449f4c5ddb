/*
 * Drives an EventSystem over a small canvas and checks which events reach which object, and in
 * what order. The fixture puts two boxes side by side, and a recording component on each writes
 * into one shared log that the tests compare or count. Gestures arrive in two ways: fed straight
 * in with a pointer id, or set on Input and picked up by the next Frame(). The later tests add
 * buttons, layout groups, a scroll view and triggers to check how those parts answer the same
 * gestures.
 */
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/IPointerOverUI.h"
#include "platform/ui/Image.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiDriver.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

// Records every event it gets, as "kind name".
class Recorder final : public Component,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
  public:
    // Shared with the fixture, not owned. Box sets it right after adding the component, since Add
    // uses it without a null check.
    std::vector<std::string>* log = nullptr;
    void Add(const char* k) { log->push_back(std::string(k) + " " + gameObject()->name()); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
};

// Rejects each point it is asked about, so a raycast passes through its object to whatever lies
// behind.
class Refuse final : public Component, public ICanvasRaycastFilter {
  public:
    bool IsRaycastLocationValid(Vector2, const Component*) override { return false; }
};

class EventSystemTest : public testing::UiFixture {
  protected:
    // The canvas has to exist before the boxes, which are made as its children. A and B do not
    // overlap, so their sibling order does not affect hits on them.
    void SetUp() override {
        es = MakeEventSystem();
        canvas = MakeCanvas();
        a = Box("A", {-100, 0});
        b = Box("B", {100, 0});
    }
    // The Image makes the box something a raycast can hit; the Recorder alone would receive
    // nothing.
    GameObject* Box(const std::string& name, Vector2 pos) {
        RectTransform* rt = MakeRect(canvas, name, pos, {100, 100});
        rt->gameObject()->AddComponent<Image>();
        rt->gameObject()->AddComponent<Recorder>()->log = &log;
        return rt->gameObject();
    }
    // Turns an offset from the screen centre (960, 540) into a screen point. A is 100 wide and
    // centred at -100, so it covers x from 810 to 910; B covers 1010 to 1110, and At(0) falls in
    // the gap.
    static Vector2 At(float x) { return {960.0f + x, 540.0f}; }
    EventSystem* es = nullptr;
    GameObject* canvas = nullptr;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    std::vector<std::string> log;
};

// The first press also brings the pointer onto A, hence enter before down. The closing exit comes
// from PointerUp's default leave = true, which treats the pointer as a lifted finger.
TEST_F(EventSystemTest, PressAndReleaseOverOneObjectClicksIt) {
    es->PointerDown(1, At(-100));
    es->PointerUp(1, At(-100));
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "down A", "up A", "click A", "exit A"}));
}

TEST_F(EventSystemTest, ReleasingElsewhereIsNoClick) {
    es->PointerDown(1, At(-100));
    es->PointerMove(1, At(100));
    // The up goes to A, which took the down, although the pointer is now over B. Counts are
    // compared because this 200-pixel move also passes the drag threshold and adds drag events to
    // the log.
    es->PointerUp(1, At(100));
    EXPECT_EQ(std::count(log.begin(), log.end(), "click A"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "up A"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "enter B"), 1);
}

TEST_F(EventSystemTest, DragsBeginPastTheThreshold) {
    es->PointerDown(1, At(-100));
    es->PointerMove(1, At(-95));  // 5 px: below the 10 px threshold
    EXPECT_EQ(std::count(log.begin(), log.end(), "begin A"), 0);
    // Now 15 pixels from the press. This move both begins the drag and delivers the first drag
    // event, and the move to -80 delivers the second, which makes the count of 2 below.
    es->PointerMove(1, At(-85));
    es->PointerMove(1, At(-80));
    es->PointerUp(1, At(-80));
    EXPECT_EQ(std::count(log.begin(), log.end(), "begin A"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "drag A"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "end A"), 1);
    // A and B are both handlers, so the drag does not cancel the click of A.
    EXPECT_EQ(std::count(log.begin(), log.end(), "click A"), 1);
}

TEST_F(EventSystemTest, FiltersAndLaterSiblingsDecideWhatIsHit) {
    // Same place as A but created later, so it is drawn in front and takes the hit until its
    // filter refuses.
    GameObject* cover = Box("Cover", {-100, 0});
    EXPECT_EQ(es->RaycastTop(At(-100)), cover);
    cover->AddComponent<Refuse>();
    EXPECT_EQ(es->RaycastTop(At(-100)), a);
    cover->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(es->RaycastTop(At(-100)), a);
    EXPECT_EQ(es->RaycastTop(At(500)), nullptr);
}

TEST_F(EventSystemTest, MouseThroughInputHoversPressesAndClicksAcrossFrames) {
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Input::SetMousePosition(At(100));
    Frame();
    EXPECT_TRUE(button->isPointerInside());
    // Press and release are set in separate frames, so that each Frame() sees one change of the
    // button.
    Input::SetMouseButton(0, true);
    Frame();
    EXPECT_TRUE(button->isPointerDown());
    Input::SetMouseButton(0, false);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button->isPointerInside());  // the mouse stays over it
    EXPECT_EQ(es->currentSelectedGameObject(), b);
}

// Without a mouse nothing hovers, whatever lies under the mouse's resting place; once the mouse
// reports a position, what moves under it while it rests is entered and left.
TEST_F(EventSystemTest, OnlyAMouseThatReportedHoversWhatMovesUnderIt) {
    RectTransform* under = b->GetComponent<RectTransform>();
    // An offset of (-960, -540) from the centre puts B's middle at screen point (0, 0).
    under->SetAnchoredPosition({-960.0f, -540.0f});  // over the screen's origin, the unmoved mouse
    Frame();
    Frame();
    // The message is evaluated only when the check fails, and then the log has a first element to
    // show.
    EXPECT_TRUE(log.empty()) << log.front();
    Input::SetMousePosition(At(-100));
    Frame();
    ASSERT_EQ(log, std::vector<std::string>{"enter A"});
    // The mouse stays at At(-100) while A moves away and B takes its place. The exit must be
    // logged before the enter.
    a->GetComponent<RectTransform>()->SetAnchoredPosition({300.0f, 0.0f});
    under->SetAnchoredPosition({-100.0f, 0.0f});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "exit A", "enter B"}));
}

// A row's group places a new child at the next frame's input while views read placed rects; a
// client without a display leaves it where it was made until something reads the interface: a
// raycast (a hover, a click, a report) lays the canvases out first and finds the child in its slot.
TEST_F(EventSystemTest, WithoutAFrameLayoutTheCanvasesAreLaidOutWhereTheyAreRead) {
    struct Case {
        bool everyFrame;
        float placedAfterFrame;  // the child's centre after one frame
    };
    // The row spans 400 pixels from the screen centre; its group puts the 100-pixel child first.
    const float slot = 960.0f - 200.0f + 50.0f;
    for (const Case c : {Case{true, slot}, Case{false, 960.0f}}) {
        SCOPED_TRACE(c.everyFrame ? "every frame" : "where read");
        EventSystem::LayoutEveryFrame() = c.everyFrame;
        RectTransform* row = MakeRect(canvas, "Row", {0, -300}, {400, 100});
        row->gameObject()->AddComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
        // Lays out the row while it is still empty, so the child added next is the only thing
        // waiting for a layout.
        Canvas::ForceUpdateCanvases();
        RectTransform* child = MakeRect(row->gameObject(), "Child", {}, {100, 100});
        child->gameObject()->AddComponent<Image>();
        Frame();
        const auto centre = [&] {
            // Corners 0 and 2 are diagonal opposites, so the mean of their x values is the centre.
            const auto corners = child->GetWorldCorners();
            return (corners[0].x + corners[2].x) / 2.0f;
        };
        EXPECT_NEAR(centre(), c.placedAfterFrame, 1e-3f);
        // The row's centre is at y = 540 - 300 = 240. With frame layout off, this raycast is what
        // moves the child from 960 to 810, as the next check confirms.
        EXPECT_EQ(es->RaycastTop({slot, 240.0f}), child->gameObject());
        EXPECT_NEAR(centre(), slot, 1e-3f);
        // Removed at once so that this row's child cannot cover the slot in the next case.
        Object::DestroyImmediate(row->gameObject());
    }
    // The flag is static and outlives the fixture, so the default is put back for the tests that
    // follow.
    EventSystem::LayoutEveryFrame() = true;
}

TEST_F(EventSystemTest, ADragInsideAScrollViewCancelsTheButtonsClick) {
    RectTransform* view = MakeRect(canvas, "View", {0, -300}, {300, 200});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = MakeRect(view->gameObject(), "Content", {}, {300, 600});
    scroll->content = content;
    scroll->horizontal = false;
    RectTransform* item = MakeRect(content->gameObject(), "Item", {}, {200, 50});
    item->gameObject()->AddComponent<Image>();
    auto* button = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // A plain click has to work first; otherwise an unchanged count after the drag would prove
    // nothing.
    ASSERT_TRUE(UiDriver::Click(item->gameObject()));
    EXPECT_EQ(clicks, 1);
    const float y0 = content->anchoredPosition().y;
    // The drag is handled by the view, not by the pressed item, so the click is dropped and the
    // count stays at 1. The first 15 of the 60 pixels pass before the content follows, which
    // leaves 45.
    ASSERT_TRUE(UiDriver::DragBy(item->gameObject(), {0, 60}));
    EXPECT_EQ(clicks, 1);
    // The content follows from where the drag began, past the 10 px threshold.
    EXPECT_NEAR(content->anchoredPosition().y - y0, 60.0f - 15.0f, 1e-3f);
}

// A is destroyed while it holds the press, so the move and the release that follow must not reach
// it.
TEST_F(EventSystemTest, ObjectsDestroyedMidGestureAreForgotten) {
    es->PointerDown(1, At(-100));
    Object::DestroyImmediate(a);
    es->PointerMove(1, At(-90));
    es->PointerUp(1, At(-90));
    EXPECT_FALSE(es->IsPointerOverGameObject(1));
}

TEST_F(EventSystemTest, EventTriggersRunTheirEntries) {
    auto* trigger = b->AddComponent<EventTrigger>();
    int downs = 0;
    trigger->Add(EventTrigger::EventTriggerType::PointerDown, [&](BaseEventData&) { ++downs; });
    es->PointerDown(2, At(100));
    // The trigger has no entry for up, so this release runs no listener and the count stays at 1.
    es->PointerUp(2, At(100));
    EXPECT_EQ(downs, 1);
}

TEST_F(EventSystemTest, PointsOverElementsAreOverTheInterface) {
    Frame();
    IPointerOverUI& over = IPointerOverUI::Instance();
    EXPECT_TRUE(over.IsPointerOverUIObject(At(-100).x, At(-100).y));
    EXPECT_FALSE(over.IsPointerOverUIObject(At(0).x, At(0).y)) << "between the boxes";
    // Takes effect without another Frame(): the next query already misses A.
    a->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_FALSE(over.IsPointerOverUIObject(At(-100).x, At(-100).y)) << "not a ray cast target";
}

}  // namespace
}  // namespace naval
