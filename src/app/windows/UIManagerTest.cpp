/*
 * Drives UIManager through opening, toggling, hiding, closing and destroying windows, and checks
 * its registry, layers, injected values and log messages. The fixture registers small view and
 * mediator classes, writes one prefab per window and starts a scene before each test body.
 * Mediators append their callbacks to a shared event list, and a test drains that list between
 * steps, so an expectation sees only what happened since the last drain. A recording guide
 * separately tells which opens were reported to the tutorial.
 */
#include "app/windows/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/INoviceGuide.h"
#include "app/contexts/BattleBootstrap.h"
#include "app/testing/AppTestSupport.h"
#include "app/windows/WindowMediator.h"
#include "app/windows/WindowView.h"
#include "platform/di/Context.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace naval {
namespace {

// Global because the manager makes the mediators itself, so a test has no instance of its own to
// hand a recorder to. It outlives each test, hence the clearing in the fixture's constructor.
std::vector<std::string> g_events;

class ProbeView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "ProbeView";
};
class ProbeMediator final : public WindowMediator {
  public:
    ProbeView* view = nullptr;
    // Logged apart from "register" because injection runs again when a loaded window is re-opened,
    // while registration does not.
    void Inject(Injector& in) override {
        in(view);
        g_events.push_back("inject");
    }
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::PopUI; }
    void OnRegister() override { g_events.push_back("register"); }
    void OnRemove() override { g_events.push_back("remove"); }
    void OnShow() override { g_events.push_back("show"); }
    void OnHide() override { g_events.push_back("hide"); }
    // Replaces the base class's layout rebuild with a log entry. The base OnBeforeShow calls
    // OnShow and then this, which gives the pair "show", "refresh".
    void ForcedRefresh() override { g_events.push_back("refresh"); }
};

// A window that needs two open values, a text and a number.
class TitledView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "TitledView";
};
class TitledMediator final : public WindowMediator {
  public:
    TitledView* view = nullptr;
    std::string title;
    int count = 0;
    // Values are asked for by type, so the text and the number can each be supplied only once per
    // open.
    void Inject(Injector& in) override { in(view)(title)(count); }
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    // Puts the injected values into the event, which proves they were in place before the window
    // was shown. ForcedRefresh is not overridden here, so no "refresh" event follows.
    void OnShow() override { g_events.push_back("show " + title + " " + std::to_string(count)); }
    void OnHide() override {}
};

// A view class with no mediator class of the derived name.
class OrphanView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "OrphanView";
};

// Keeps names in call order with duplicates, so a test can count how often an open was reported.
class RecordingGuide final : public INoviceGuide {
  public:
    void AddGuideList(const std::string& name) override { names.push_back(name); }
    std::vector<std::string> names;
};

// Builds a prefab whose root carries the view but no mediator; adding the mediator is left to the
// manager. The arguments go into the XML unescaped, so they must be plain names.
std::string Window(const std::string& name, const std::string& view) {
    return "<GameObject name=\"" + name +
           "\" layer=\"UI\"><Component type=\"RectTransform\"/><Component type=\"" + view +
           "\"/></GameObject>";
}

class UIManagerTest : public testing::AppFixture {
  protected:
    UIManagerTest() {
        g_events.clear();
        ComponentRegistry::Instance().Register<ProbeView>("ProbeView");
        ComponentRegistry::Instance().Register<TitledView>("TitledView");
        ComponentRegistry::Instance().Register<OrphanView>("OrphanView");
        Mediator::Classes().Register<ProbeMediator>("ProbeMediator");
        Mediator::Classes().Register<TitledMediator>("TitledMediator");
        // The file name follows from the view class: "ProbeView" loses "View" and is looked up as
        // UI/Prefab/Probe.
        data_.Write("UI/Prefab/Probe.xml", Window("Probe", "ProbeView"));
        data_.Write("UI/Prefab/Titled.xml", Window("Titled", "TitledView"));
        data_.Write("UI/Prefab/Orphan.xml", Window("Orphan", "OrphanView"));
        AppHooks::SetGuide(&guide_);
        LoadAndStart("MainIslands");
        // Read only after the scene has started, since the scene sets the manager up.
        windows_ = UIManager::Instance();
        // Drops whatever the scene's own start reported, so tests count just their own opens.
        guide_.names.clear();
    }
    // Hands over the events so far and leaves the list empty. A bare call discards the events of a
    // setup step.
    std::vector<std::string> Events() {
        std::vector<std::string> e;
        e.swap(g_events);
        return e;
    }

    RecordingGuide guide_;
    UIManager* windows_ = nullptr;
};

// Every "View" in the name counts, not just the ending: "ViewPortView" loses both and becomes
// "Port", while the mediator name replaces both and becomes "MediatorPortMediator".
TEST_F(UIManagerTest, NamingRulesDropOrReplaceEveryView) {
    const struct {
        const char* view;
        const char* resource;
        const char* mediator;
    } cases[] = {
        {"LoginWindowView", "LoginWindow", "LoginWindowMediator"},
        {"UITips_TextView", "UITips_Text", "UITips_TextMediator"},
        {"Kill_TipView", "Kill_Tip", "Kill_TipMediator"},
        {"ViewPortView", "Port", "MediatorPortMediator"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UIManager::ResourceNameOf(c.view), c.resource);
        EXPECT_EQ(UIManager::MediatorNameOf(c.view), c.mediator);
    }
}

// The second open must reuse the record, the object and the mediator: it injects and shows again,
// but "register" is absent from its events.
TEST_F(UIManagerTest, OpeningTwiceReinjectsAndShowsAgainOnOneObject) {
    UIWindowsState* first = windows_->OpenWindow<ProbeView>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{"inject", "register", "show", "refresh"}));
    GameObject* go = first->UIWindowView->gameObject();
    EXPECT_EQ(go->name(), "Probe");
    // The record keeps the resource path with its folder, while the instance name, which is the
    // registry key, is the bare "Probe".
    EXPECT_EQ(first->ResourceName, "UI/Prefab/Probe");
    EXPECT_EQ(first->UIWindowView->InstanceName, "Probe");
    // The layer comes from the mediator's getWindowsLayer, not from the prefab.
    EXPECT_EQ(go->transform()->parent(), windows_->LayerRoot(WindowsLayer::PopUI));

    UIWindowsState* second = windows_->OpenWindow<ProbeView>();
    EXPECT_EQ(second, first);
    EXPECT_EQ(Events(), (std::vector<std::string>{"inject", "show", "refresh"}));
    EXPECT_EQ(windows_->LayerRoot(WindowsLayer::PopUI)->childCount(), 1u);
    // The tutorial hears of every open.
    EXPECT_EQ(guide_.names, (std::vector<std::string>{"Probe", "Probe"}));
}

// Toggle has three cases: an unloaded window is opened, an open one is hidden but stays loaded,
// and a hidden one is shown again without "inject".
TEST_F(UIManagerTest, ToggleOpensHidesAndShowsWithoutNewValues) {
    windows_->ToggleWindow<ProbeView>();
    EXPECT_TRUE(windows_->IsOpen<ProbeView>());
    Events();
    windows_->ToggleWindow<ProbeView>();
    EXPECT_FALSE(windows_->IsOpen<ProbeView>());
    EXPECT_TRUE(windows_->IsLoad("Probe"));
    EXPECT_EQ(Events(), (std::vector<std::string>{"hide"}));
    windows_->ToggleWindow<ProbeView>();
    EXPECT_TRUE(windows_->IsOpen<ProbeView>());
    EXPECT_EQ(Events(), (std::vector<std::string>{"show", "refresh"}));
    // Only the first toggle was a real open; showing the hidden window again is not reported to
    // the guide.
    EXPECT_EQ(guide_.names, (std::vector<std::string>{"Probe"}));
}

// Show and hide are silent for a name that is not loaded, whereas close logs a warning and destroy
// still logs its message.
TEST_F(UIManagerTest, ShowAndHideOfAnUnloadedWindowDoNothing) {
    windows_->ShowWindow<ProbeView>();
    windows_->HideWindow<ProbeView>();
    EXPECT_FALSE(windows_->IsLoad("Probe"));
    EXPECT_FALSE(windows_->IsOpen("Probe"));
    EXPECT_TRUE(Events().empty());
    windows_->CloseWindow<ProbeView>();
    EXPECT_TRUE(log_.Has(LogType::Warning, "找不到窗口: Probe"));
    windows_->DestroyWindow("Probe");
    EXPECT_TRUE(log_.Has(LogType::Log, "Probe has been destroyed"));
}

TEST_F(UIManagerTest, MediatorIsMadeWithItsViewAndRemovedWithIt) {
    windows_->OpenWindow<ProbeView>();
    ProbeMediator* m = dynamic_cast<ProbeMediator*>(windows_->GetUIState("Probe")->UIWindowMediator);
    ASSERT_NE(m, nullptr);
    // View and mediator sit on the same object, so destroying that object takes both away.
    EXPECT_EQ(m->gameObject(), windows_->GetUIBase("Probe")->gameObject());
    Events();
    windows_->CloseWindow<ProbeView>();
    EXPECT_FALSE(windows_->IsLoad("Probe"));
    // The record is gone straight after the close, but the object and the "remove" event are
    // checked only after a frame has run.
    Frame();
    EXPECT_EQ(Events(), (std::vector<std::string>{"hide", "remove"}));
    EXPECT_EQ(GameObject::FindIncludingInactive("Probe"), nullptr);

    // A window object destroyed behind the manager's back leaves a record without a view.
    GameObject* go = windows_->OpenWindow<ProbeView>()->UIWindowView->gameObject();
    // Bypasses the manager, so the entry stays under its name while its view reads as null. IsLoad
    // asks only for the entry, IsOpen also needs a living view.
    Object::DestroyImmediate(go);
    EXPECT_TRUE(windows_->IsLoad("Probe"));
    EXPECT_FALSE(windows_->IsOpen("Probe"));
    EXPECT_EQ(windows_->GetUIBase("Probe"), nullptr);
}

TEST_F(UIManagerTest, OpenValuesReachTheMediatorOneValuePerClass) {
    // Each value is bound by its own type for injection: "Fleet" reaches the string member and 3
    // the int member.
    UIWindowsState* s = windows_->OpenWindow<TitledView>(ArgList{Boxed::Of("Fleet"), Boxed::Of(3)});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{"show Fleet 3"}));
    EXPECT_TRUE(log_.Has(LogType::Log, "to Value:Fleet"));
    // The values were bound for the open only.
    EXPECT_FALSE(UIManager::injectionBinder->HasLocalBinding(TypeKeyOf<std::string>()));
    // Re-opening injects the new values.
    windows_->OpenWindow<TitledView>(ArgList{Boxed::Of("Crew"), Boxed::Of(5)});
    EXPECT_EQ(Events(), (std::vector<std::string>{"show Crew 5"}));

    // Closed first, so the failing opens below have to build a new window and cannot fall back on
    // the loaded one.
    windows_->CloseWindow("Titled");
    // "a" and "b" are both strings and would claim the same binding, so the open fails as a whole.
    // The check for a leftover string binding shows that a failed open cleans up too.
    EXPECT_EQ(windows_->OpenWindow<TitledView>(ArgList{Boxed::Of("a"), Boxed::Of("b"), Boxed::Of(1)}),
              nullptr);
    EXPECT_TRUE(log_.Has(LogType::Error, "more than one value of type"));
    EXPECT_FALSE(windows_->IsLoad("Titled"));
    EXPECT_FALSE(UIManager::injectionBinder->HasLocalBinding(TypeKeyOf<std::string>()));
    // A needed value missing: the mediator cannot be made, nothing is registered.
    EXPECT_EQ(windows_->OpenWindow<TitledView>(ArgList{Boxed::Of("only")}), nullptr);
    // "only" satisfies the string, but nothing supplies the int for count.
    EXPECT_TRUE(log_.Has(LogType::Error, "WindowView或WindowMediator为空"));
    EXPECT_FALSE(windows_->IsLoad("Titled"));
}

TEST_F(UIManagerTest, CustomInstanceNameIsNotFoundByViewClass) {
    // The empty resource name falls back to the one derived from the class, while the entry is
    // filed under "ProbeB".
    ASSERT_NE(windows_->OpenWindowFull<ProbeView>("", "ProbeB"), nullptr);
    EXPECT_TRUE(windows_->IsOpen("ProbeB"));
    // Lookups by class search for the derived name "Probe", so they miss this window, and the
    // close by class below leaves it open.
    EXPECT_FALSE(windows_->IsOpen<ProbeView>());
    windows_->CloseWindow<ProbeView>();
    EXPECT_TRUE(windows_->IsOpen("ProbeB"));
    // Loading a name that is already registered is refused with an error, unlike OpenWindow, which
    // reuses the entry.
    EXPECT_EQ(windows_->LoadWindow<ProbeView>("", "ProbeB"), nullptr);
    EXPECT_TRUE(log_.Has(LogType::Error, "多次重复加载窗口: ProbeB"));
}

// Each open fails at a different stage: no prefab, no mediator class, no such view class. None of
// them may reach the guide.
TEST_F(UIManagerTest, FailedLoadsRegisterNothingAndTellNoTutorial) {
    EXPECT_EQ(windows_->OpenWindowFull<ProbeView>("Nothing", ""), nullptr);
    EXPECT_TRUE(log_.Has(LogType::Error, "找不到资源UI/Prefab/Nothing"));
    // The prefab and the view class both exist here; only "OrphanMediator" was never registered.
    // The missing class and the resulting null mediator are logged as separate errors.
    EXPECT_EQ(windows_->OpenWindow<OrphanView>(), nullptr);
    EXPECT_TRUE(log_.Has(LogType::Error, "找不到OrphanView对应的Mediator类"));
    EXPECT_TRUE(log_.Has(LogType::Error, "WindowView或WindowMediator为空"));
    EXPECT_EQ(windows_->OpenWindow("NoSuchView"), nullptr);
    EXPECT_TRUE(guide_.names.empty());
    EXPECT_EQ(windows_->AddClass<ProbeView>(nullptr, "X"), nullptr);
    EXPECT_TRUE(log_.Has(LogType::Error, "资源为空"));
}

TEST_F(UIManagerTest, LayerRootsStackInValueOrderAndLaterWindowsDrawAbove) {
    Transform* canvas = windows_->topWindow;
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(UIManager::canvas->transform(), canvas);
    std::vector<std::string> roots;
    for (std::size_t i = 0; i < canvas->childCount(); ++i) {
        const std::string& n = canvas->GetChild(i)->gameObject()->name();
        // Keeps only the layer roots, since the canvas may have other children. rfind with
        // position 0 is a prefix test.
        if (n.rfind("UI", 0) == 0 || n == "BattleContextView") roots.push_back(n);
    }
    // Sibling order is draw order, so this list runs from the bottom layer to the top one.
    EXPECT_EQ(roots, (std::vector<std::string>{"UIBattle", "UIBackgroud", "UICommon", "UIPopUI", "UIToast",
                                               "UIForward", "BattleContextView"}));
    // The harbour's windows, each in the layer its mediator names.
    EXPECT_EQ(windows_->GetUIBase("MainIslandsConnect")->transform()->parent(),
              windows_->LayerRoot(WindowsLayer::Toast));
    Transform* common = windows_->LayerRoot(WindowsLayer::Common);
    // Neighbouring indices show that a later window is placed directly after the earlier one in
    // its layer, and so draws over it.
    EXPECT_EQ(windows_->GetUIBase("PublicFunc")->transform()->GetSiblingIndex() + 1,
              windows_->GetUIBase("Drunkery")->transform()->GetSiblingIndex());
    EXPECT_EQ(common->childCount(), 3u);
    // A second CreateInstance in the scene changes nothing.
    MediationBinder* before = UIManager::mediationBinder;
    UIManager::CreateInstance(Context::FirstContext()->contextView(), nullptr, nullptr);
    EXPECT_EQ(UIManager::Instance(), windows_);
    EXPECT_EQ(UIManager::mediationBinder, before);
}

TEST_F(UIManagerTest, RootWithItsOwnCanvasBecomesASiblingOfTheWindowCanvas) {
    // The context object gets its own Canvas before the bootstrap object is created, so it is
    // already there when the manager looks for its layer root.
    engine_.sceneManager().RegisterScene("CanvasScene", [](Scene&) {
        GameObject* own = GameObject::Create("BattleContextView");
        own->AddComponent<RectTransform>();
        own->AddComponent<Canvas>();
        GameObject::Create("Root")->AddComponent<BattleBootstrap>();
    });
    LoadAndStart("CanvasScene");
    // Fetched again because windows_ was read for the scene that the fixture started.
    UIManager* m = UIManager::Instance();
    Transform* root = m->LayerRoot(WindowsLayer::BattleContextView);
    EXPECT_NE(root->gameObject()->GetComponent<Canvas>(), nullptr);
    // Without a Canvas of its own this root is a child of the window canvas, as the layer order
    // test expects; with one it stands beside it.
    EXPECT_EQ(root->parent(), m->topWindow->parent());
    // Placed after the window canvas, so it draws above it.
    EXPECT_GT(root->GetSiblingIndex(), m->topWindow->GetSiblingIndex());
}

}  // namespace
}  // namespace naval
