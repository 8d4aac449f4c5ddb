/*
 * Exercises window views together with the helpers around them: control lookup, open and close
 * styles, the numbered instance provider and the carrier queue. The fixture loads an empty scene
 * and runs one frame before each test body, and MakeView builds a bare window in it. Animations
 * advance only through Frame, so a test decides how much time has passed before it looks at a
 * position, scale or alpha.
 */
#include "app/windows/WindowView.h"

#include <gtest/gtest.h>

#include "app/testing/AppTestSupport.h"
#include "app/windows/CanvasCross.h"
#include "app/windows/ResourceInstanceProvider.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace naval {
namespace {

// Adds only the class name to WindowView, so the tests see the base behaviour alone.
class PlainWindowView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "PlainWindowView";
};

class WindowViewTest : public testing::AppFixture {
  protected:
    WindowViewTest() {
        engine_.sceneManager().RegisterScene("Empty", [](Scene&) {});
        engine_.sceneManager().LoadScene("Empty");
        Frame();
    }
    PlainWindowView* MakeView(Vector3 at = {}) {
        GameObject* go = GameObject::Create("Win");
        // The position is set before the component is added, because Awake copies it into
        // StartPoint.
        go->transform()->SetPosition(at);
        return go->AddComponent<PlainWindowView>();
    }
    static GameObject* Child(GameObject* parent, const std::string& name) {
        return GameObject::Create(name, parent->transform());
    }
};

// Two objects are called Label: the one under A comes first and has no Text, the one under B has
// one. The name therefore picks the object first, and the component is looked for on that object
// alone.
TEST_F(WindowViewTest, GetControlFindsTheFirstActiveMatchInHierarchyOrder) {
    PlainWindowView* v = MakeView();
    GameObject* root = v->gameObject();
    GameObject* a = Child(root, "A");
    GameObject* firstLabel = Child(a, "Label");
    GameObject* b = Child(root, "B");
    Child(b, "Label")->AddComponent<Text>();
    GameObject* hidden = Child(root, "Hidden");
    hidden->SetActive(false);
    Child(root, "Only")->SetActive(false);

    EXPECT_EQ(v->GetControl<GameObject>("Win"), root);
    EXPECT_EQ(v->GetControl<GameObject>("Label"), firstLabel);
    // The first match lacks a text: nothing, though a later match has one.
    EXPECT_EQ(v->GetControl<Text>("Label"), nullptr);
    // Starting the search at B leaves A's Label out, so the same name now reaches the object that
    // has a Text.
    EXPECT_EQ(v->GetControl<Text>("Label", b->transform()), b->child(0)->GetComponent<Text>());
    // The only object of that name is inactive, which gives the same null as a name nobody has.
    EXPECT_EQ(v->GetControl<GameObject>("Only"), nullptr);
    EXPECT_EQ(v->GetControl<GameObject>("Nobody"), nullptr);
    EXPECT_EQ(v->CachedScenode(), root);

    // The count is checked with no frame in between, so the children must be detached within the
    // call.
    UIView::DestroyScenodeChildren(root);
    EXPECT_EQ(root->childCount(), 0u);
}

TEST_F(WindowViewTest, SlidingStyleStartsOffsetAndArrivesInStyletime) {
    PlainWindowView* v = MakeView({960.0f, 540.0f, 0.0f});
    EXPECT_EQ(v->StartPoint, (Vector3{960.0f, 540.0f, 0.0f}));
    v->windeowStyle = WindowView::WindeowStyle::WindeowStyle_FromLeft;
    v->Styletime = 0.2f;
    v->StartShowWindow(true);
    // Opening from the left subtracts 1500 from x: 960 - 1500 = -540.
    EXPECT_EQ(v->transform()->position(), (Vector3{-540.0f, 540.0f, 0.0f}));
    // Fifteen frames of 0.02 s make 0.3 s, enough to outlast the 0.2 s style.
    for (int i = 0; i < 15; ++i) Frame(0.02f);
    EXPECT_NEAR(v->transform()->position().x, 960.0f, 1e-3f);
    // Closing takes the window away in the same frame.
    v->StartShowWindow(false);
    EXPECT_FALSE(v->gameObject()->activeSelf());
}

TEST_F(WindowViewTest, EveryAnimatedStyleClosesAtOnceAndReopensFromItsStart) {
    using S = WindowView::WindeowStyle;
    // FromLeft is left out here because the sliding test above covers it.
    for (S style : {S::WindeowStyle_Normal, S::WindeowStyle_CenterToBig, S::WindeowStyle_FromTop,
                    S::WindeowStyle_FromDown, S::WindeowStyle_FromRight, S::WindeowStyle_Dissolve,
                    S::WindeowStyle_FromTopAndDissolve}) {
        PlainWindowView* v = MakeView({100.0f, 100.0f, 0.0f});
        v->windeowStyle = style;
        v->StartShowWindow(true);
        EXPECT_TRUE(v->gameObject()->activeSelf());
        v->StartShowWindow(false);
        EXPECT_FALSE(v->gameObject()->activeSelf()) << static_cast<int>(style);
    }
    PlainWindowView* big = MakeView();
    big->windeowStyle = S::WindeowStyle_CenterToBig;
    big->StartShowWindow(true);
    EXPECT_EQ(big->transform()->localScale(), Vector3::zero());
    // A quarter of the default 0.2 s passes, so the window is closed while still growing;
    // reopening must start again from zero scale instead of the size it had reached.
    Frame(0.05f);
    big->StartShowWindow(false);
    big->StartShowWindow(true);
    EXPECT_EQ(big->transform()->localScale(), Vector3::zero());
    for (int i = 0; i < 15; ++i) Frame(0.02f);
    EXPECT_TRUE(big->gameObject()->activeSelf());

    PlainWindowView* fade = MakeView();
    fade->windeowStyle = S::WindeowStyle_Dissolve;
    fade->StartShowWindow(true);
    // MakeView adds no CanvasGroup, so the dissolve style itself must have created this one.
    ASSERT_NE(fade->gameObject()->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(fade->gameObject()->GetComponent<CanvasGroup>()->alpha(), 0.0f);
    for (int i = 0; i < 15; ++i) Frame(0.02f);
    EXPECT_NEAR(fade->gameObject()->GetComponent<CanvasGroup>()->alpha(), 1.0f, 1e-4f);
}

// Copies are numbered from 0 for each provider and named path, underscore, number; the provider's
// layer goes onto the copy.
TEST_F(WindowViewTest, InstanceProviderNamesItsCopiesByPathAndNumber) {
    ResourceInstanceProvider<GameObject> provider("UI/Prefab/ShowMessageItem", 5);
    GameObject* a = provider.GetInstance();
    GameObject* b = provider.GetInstance();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "UI/Prefab/ShowMessageItem_0");
    EXPECT_EQ(b->name(), "UI/Prefab/ShowMessageItem_1");
    EXPECT_EQ(a->layer(), 5);
    // Here the prefab loads but has no Text, which gives null and an error in the log. The missing
    // path below gives null as well.
    ResourceInstanceProvider<Text> noText("Model/Scene/Buoy", 0);
    EXPECT_EQ(noText.GetInstance(), nullptr);
    EXPECT_TRUE(log_.Has(LogType::Error, " Could not find component"));
    ResourceInstanceProvider<GameObject> missing("UI/Prefab/Nothing", 0);
    EXPECT_EQ(missing.GetInstance(), nullptr);
}

TEST_F(WindowViewTest, CarrierQueueIsFirstInFirstOut) {
    CanvasCross* cross = GameObject::Create("Cross")->AddComponent<CanvasCross>();
    EXPECT_EQ(CanvasCross::Instance(), cross);
    // An empty queue answers with an empty optional, both before the first entry and after the
    // last one is taken.
    EXPECT_FALSE(cross->DequeueUIWindowsState().has_value());
    PlainWindowView* v = MakeView();
    cross->EnqueueUIWindowsState(UIWindowsState("", "One", v, nullptr));
    // An entry without a view is accepted and keeps its place in the queue.
    cross->EnqueueUIWindowsState(UIWindowsState("", "Two", nullptr, nullptr));
    // Queueing an entry moves its view under the carrier object and gives the view the entry's
    // name.
    EXPECT_EQ(v->transform()->parent(), cross->transform());
    EXPECT_EQ(v->InstanceName, "One");
    EXPECT_EQ(cross->DequeueUIWindowsState()->InstanceName, "One");
    EXPECT_EQ(cross->DequeueUIWindowsState()->InstanceName, "Two");
    EXPECT_FALSE(cross->DequeueUIWindowsState().has_value());
}

}  // namespace
}  // namespace naval
