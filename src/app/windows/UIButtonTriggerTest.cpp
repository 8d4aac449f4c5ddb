/*
 * Checks how controls turn pointer input into callbacks, carousel movement and tip windows, inside
 * a loaded scene with a live window manager. The fixture starts the scene, and each test then
 * builds its own controls under a window layer. Input comes from simulated clicks and drags or
 * from direct handler calls, and the tests compare what the callbacks recorded or which windows
 * the manager still holds.
 */
#include "app/windows/UIButtonTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/testing/AppTestSupport.h"
#include "app/windows/ClickDetector.h"
#include "app/windows/TipsTypes.h"
#include "app/windows/UDragEnhanceTrigger.h"
#include "app/windows/WindowView.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriver.h"

namespace naval {
namespace {

class TriggerTest : public testing::AppFixture {
  protected:
    // The scene has to start before a test body runs, because Control dereferences
    // UIManager::Instance(), which stays null until a window manager has been created.
    TriggerTest() { LoadAndStart("MainIslands"); }
    // A control under the window canvas, on top of everything.
    GameObject* Control(const std::string& name, Vector2 at = {0, 0}) {
        GameObject* go = GameObject::Create(name, UIManager::Instance()->LayerRoot(WindowsLayer::Forward));
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetSizeDelta({200.0f, 80.0f});
        rt->SetAnchoredPosition(at);
        go->AddComponent<Image>();
        return go;
    }
};

// One click is a whole pointer sequence, so a single shared list can prove the order between
// different callbacks as well as their arguments.
TEST_F(TriggerTest, EventsCallTheirCallbacksInOrder) {
    GameObject* go = Control("Buy");
    UIButtonTrigger* t = UIButtonTrigger::Get(go, 3);
    t->SetItemId(7);
    std::vector<std::string> calls;
    t->onClick = [&](GameObject* g) { calls.push_back("click " + g->name()); };
    t->onClick_Index = [&](int i) { calls.push_back("index " + std::to_string(i)); };
    t->onClick_RecommendItem = [&](const std::string& s) { calls.push_back("item " + s); };
    t->onEnter = [&](GameObject*) { calls.push_back("enter"); };
    t->onTipsDelegate = [&](GameObject*, int i) { calls.push_back("tips " + std::to_string(i)); };
    t->onDown_Index = [&](int i) { calls.push_back("down " + std::to_string(i)); };
    t->onUp = [&](GameObject*) { calls.push_back("up"); };
    ASSERT_TRUE(UiDriver::Click(go));
    // Index 3 comes from Get and 7 from SetItemId. The plain callback runs before the indexed one,
    // and the joined item text comes last.
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "tips 3", "down 3", "up", "click Buy", "index 3",
                                               "item 3|7"}));

    // Get on an object that has one: the same trigger, the index set, callbacks kept.
    UIButtonTrigger* again = UIButtonTrigger::Get(go, 5);
    EXPECT_EQ(again, t);
    EXPECT_EQ(t->index, 5);
    EXPECT_TRUE(static_cast<bool>(t->onClick));
    EXPECT_EQ(UIButtonTrigger::Get_HMusic(go, 12)->ButMusicId, 12);
}

// Sums the horizontal part of the moves it is given and counts the end calls, so a test can tell
// movement from completion.
class RecordingCarousel final : public IEnhanceScrollView {
  public:
    void OnDragEnhanceViewMove(Vector2 d) override { moved += d.x; }
    void OnDragEnhanceViewEnd() override { ++ends; }
    float moved = 0.0f;
    int ends = 0;
};

// The first drag has no scroll view to feed and proves that an added Drag listener still runs. The
// second repeats it with a carousel set and expects some movement but exactly one end call.
TEST_F(TriggerTest, DragTriggerFeedsTheCarouselWhenItHasOne) {
    GameObject* go = Control("Carousel");
    auto* drag = go->AddComponent<UDragEnhanceTrigger>();
    int own = 0;
    drag->Add(EventTrigger::EventTriggerType::Drag, [&own](BaseEventData&) { ++own; });
    ASSERT_TRUE(UiDriver::DragBy(go, {60.0f, 0.0f}));
    EXPECT_GT(own, 0);
    RecordingCarousel carousel;
    drag->SetScrollView(&carousel);
    UiDriver::DragBy(go, {60.0f, 0.0f});
    EXPECT_GT(carousel.moved, 0.0f);
    EXPECT_EQ(carousel.ends, 1);
}

// The control carries an Image but no button, toggle or input field, so those three listeners
// share a counter that must stay 0 even though the click itself arrives.
TEST_F(TriggerTest, ClickDetectorWiresOnlyTheControlsTheObjectHas) {
    GameObject* go = Control("Plain");
    auto* d = go->AddComponent<ClickDetector>();
    int clicks = 0, presses = 0, downs = 0;
    d->AddButtonListe([&clicks] { ++clicks; });
    d->AddToggleListen([&clicks](bool) { ++clicks; });
    d->AddInputListen([&clicks](const std::string&) { ++clicks; });
    d->clickSignal.AddListener([&presses] { ++presses; });
    d->AddButtonDownLisenter([&downs](BaseEventData&) { ++downs; });
    // The pointer-down listener accounts for the single entry; the three listeners without a
    // matching control add none.
    EXPECT_EQ(go->GetComponent<EventTrigger>()->triggers.size(), 1u);
    ASSERT_TRUE(UiDriver::Click(go));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(downs, 1);
}

TEST_F(TriggerTest, TipOpensBesideTheControlAndClosesWhenThePointerLeaves) {
    GameObject* a = Control("A", {-400.0f, 200.0f});
    UIButtonTrigger* ta = UIButtonTrigger::Get(a);
    bool earlierExit = false;
    // Assigned before the tip opens, so the end of the test can tell a replaced callback from one
    // that was merely chained.
    ta->onExit = [&earlierExit](GameObject*) { earlierExit = true; };
    UIManager* windows = UIManager::Instance();

    // Kinds 0 and 2 open no text tip; of the values tried here, kind 1 does. IsLoad is the
    // stricter check, since a hidden window would still count as loaded.
    for (int kind : {0, 2}) {
        UITipsTriggerMgr::Instance().OnEnter(a, kind);
        EXPECT_FALSE(windows->IsLoad("UITips_Text")) << kind;
    }
    UITipsTriggerMgr::Instance().OnEnter(nullptr, 1);
    EXPECT_FALSE(windows->IsLoad("UITips_Text"));

    UITipsTriggerMgr::Instance().OnEnter(a, 1);
    ASSERT_TRUE(windows->IsOpen("UITips_Text"));
    auto* tip = windows->GetUIBase("UITips_Text")->gameObject()->GetComponent<RectTransform>();
    // Copied by value, because the same RectTransform moves when the tip is shown for the second
    // control.
    const Vector2 first = tip->anchoredPosition();
    // A second control: the same window, shown again and moved beside it.
    GameObject* b = Control("B", {400.0f, -200.0f});
    UITipsTriggerMgr::Instance().OnEnter(b, 1);
    EXPECT_EQ(windows->GetUIBase("UITips_Text")->gameObject()->GetComponent<RectTransform>(), tip);
    EXPECT_NE(tip->anchoredPosition().x, first.x);

    // The control's earlier exit callback was replaced by the tip's closing one.
    PointerEventData e;
    // The pointer leaves A although the tip now stands beside B: A's closing callback still ends
    // the shared window, and IsLoad turning false shows it was destroyed, not just hidden.
    ta->OnPointerExit(e);
    EXPECT_FALSE(earlierExit);
    EXPECT_FALSE(windows->IsLoad("UITips_Text"));
}

}  // namespace
}  // namespace naval
