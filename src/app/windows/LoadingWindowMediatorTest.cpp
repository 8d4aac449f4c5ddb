/*
 * Runs a loading window through scene changes on a test engine and checks what it leaves behind.
 * The fixture starts in the main scene, Load asks for another scene and hands back the window's
 * mediator, and the tests step frames until the log says that loading is over. Object lists are
 * written as XML before the change, and a fake role maker can be hooked in to count down. The
 * mediator goes away with its window, so the checks after the end go by the log, the scene's
 * objects and the current window manager. The last test feeds the list reader directly.
 */
#include "app/windows/LoadingWindowMediator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/ILoadingAdvance.h"
#include "app/contexts/AppSignals.h"
#include "app/contexts/BattleBootstrap.h"
#include "app/contexts/MvcsManager.h"
#include "app/testing/AppTestSupport.h"
#include "app/windows/CanvasCross.h"
#include "app/windows/LoadingWindowView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace naval {
namespace {

// Builds one list entry. The rotation is fixed at 0,90,0, and the arguments go in unescaped, so
// they must not hold quotes, "<" or "&". An empty parent puts the object at the top of the scene.
std::string Entry(const std::string& name, const std::string& pos, const std::string& path,
                  const std::string& parent, const std::string& layer = "Default",
                  const std::string& scale = "1,1,1") {
    return "<Scenode 名字=\"" + name + "\" 位置=\"" + pos + "\" 旋转=\"0,90,0\" 缩放=\"" + scale +
           "\" 路径=\"" + path + "\" 所属层=\"" + layer + "\" 父物体=\"" + parent + "\"/>";
}

std::string List(const std::vector<std::string>& entries) {
    std::string s = "<Scene>";
    for (const auto& e : entries) s += e;
    return s + "</Scene>";
}

// Roles made in advance: `count` of them, one per request after ToDo.
class RecordingAdvance final : public ILoadingAdvance {
  public:
    void SetAdvanceInfo(const std::string& scene) override { scenes.push_back(scene); }
    int GetAdvanceNum() override {
        if (started && left > floor) left = std::max(left - step, floor);
        return left;
    }
    void ToDo() override {
        ++todo;
        started = true;
    }
    std::vector<std::string> scenes;
    int left = 0;
    // Below 0 when the battle takes more roles than were prepared: each one made on demand
    // counts down too.
    int floor = 0;
    int step = 1;  // roles made between two reads
    int todo = 0;
    bool started = false;
};

// Sea and Sea_T differ in the camera and share a BattleBootstrap, while Bare creates nothing. All
// three are registered before the main scene loads, so a test can ask for them by name at once.
class LoadingWindowTest : public testing::AppFixture {
  protected:
    LoadingWindowTest() {
        engine_.sceneManager().RegisterScene("Sea", [](Scene&) {
            GameObject::Create("Camera_Main");
            GameObject::Create("BattleContextRoot")->AddComponent<BattleBootstrap>();
        });
        engine_.sceneManager().RegisterScene("Sea_T", [](Scene&) {
            GameObject::Create("BattleContextRoot")->AddComponent<BattleBootstrap>();
        });
        // A scene without a window manager.
        engine_.sceneManager().RegisterScene("Bare", [](Scene&) {});
        engine_.sceneManager().LoadScene(AppScenes::kMainScene);
        // Load goes through UIManager::Instance() without a null check, so the fixture waits for
        // the manager as well as for the scene. EXPECT is used because gtest's ASSERT macros
        // return from the function, which a constructor does not allow.
        EXPECT_TRUE(FramesUntil([&] { return ActiveScene() == "MainIslands" && UIManager::Instance(); }));
    }
    // Dispatches the scene change as any scene does, through the bridge.
    LoadingWindowMediator* Load(const std::string& scene, FInt factor = FInt::One) {
        MvcsManager::Instance()->LoadScene(scene, true, factor);
        // No frame runs between the request and this lookup, so the window is found in the manager
        // of the scene being left. Tests can therefore look at the mediator before any loading has
        // moved on.
        UIWindowsState* s = UIManager::Instance()->GetUIState("LoadingWindow");
        return s ? dynamic_cast<LoadingWindowMediator*>(s->UIWindowMediator) : nullptr;
    }
    // Inactive objects are searched too, since a window that is merely switched off has not been
    // removed yet.
    bool WindowGone() { return GameObject::FindIncludingInactive("LoadingWindow") == nullptr; }
    // The window is destroyed at the end of the frame it finishes in, so its
    // end is read from the log, not from the mediator.
    bool Over() const { return log_.Has(LogType::Log, "Loading----------Over"); }
};

// Follows one window from the harbour to the battle: its state right after the request, the
// objects seen in each frame, and the scene once loading is over.
TEST_F(LoadingWindowTest, SurvivesTheSceneChangeAndShowsEveryListedObjectAtOnce) {
    data_.Write("TxtTable/Scenes/Sea.xml",
                List({Entry("IslandA", "10,0,20", "Model/Scene/Island", "scene_root"),
                      Entry("ReefB", "30,0,40", "Model/Scene/Reef", "scene_root", "Water"),
                      Entry("Lamp", "5,1,5", "Model/Scene/Lighthouse", "", "Default", "1,2,1")}));
    UIManager* harbour = UIManager::Instance();
    // The battle's manager may take the freed harbour one's address: tell them apart by id.
    const std::uint64_t harbourId = harbour->GetInstanceID();
    LoadingWindowMediator* m = Load("Sea");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->NextScene, "Sea");
    EXPECT_EQ(m->NeedLoadcount, 3);
    // 50 for the scene itself, 3 for the listed objects and 0 for roles made in advance.
    EXPECT_FLOAT_EQ(m->Maxcount, 53.0f);
    EXPECT_TRUE(log_.Has(
        LogType::Log,
        "_______________________Max: 53 , Corvane加载场景占比: 50 , 需要加载静态物体数: 3，预加载角色数0"));
    // Every harbour window goes except the loading window, which is parked on the carrier.
    GameObject* window = m->gameObject();
    EXPECT_EQ(window->transform()->parent(), CanvasCross::Instance()->transform());
    // The old manager is asked before any frame runs; once the scene has changed, harbour must not
    // be dereferenced, which is why its id was saved.
    EXPECT_FALSE(harbour->IsLoad("MainIslands"));
    EXPECT_TRUE(harbour->IsLoad("LoadingWindow"));

    std::vector<int> activeCounts;
    ASSERT_TRUE(FramesUntil([&] {
        if (ActiveScene() == "Sea") {
            int active = 0;
            // The comparison adds 1 for an object that is found and 0 otherwise, so hidden objects
            // leave the sum at 0.
            for (const char* n : {"IslandA", "ReefB", "Lamp"}) active += GameObject::Find(n) != nullptr;
            activeCounts.push_back(active);
        }
        return Over();
    }));
    // The same window and mediator, now held by the battle scene's window manager.
    UIManager* battle = UIManager::Instance();
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->GetInstanceID(), harbourId);
    EXPECT_TRUE(log_.Has(LogType::Log, "took over window LoadingWindow"));
    // Hidden while loading, all shown in one frame.
    EXPECT_EQ(std::count(activeCounts.begin(), activeCounts.end(), 3), 1);
    EXPECT_EQ(std::count_if(activeCounts.begin(), activeCounts.end(), [](int n) { return n != 0 && n != 3; }),
              0);
    EXPECT_TRUE(log_.Has(LogType::Log, "placed 3 objects of \"Sea\", skipped 0"));
    GameObject* root = GameObject::Find("scene_root");
    ASSERT_NE(root, nullptr);
    // The parent named by the entries is turned by 180 degrees about y, although the entries
    // themselves say 90.
    EXPECT_NEAR(root->transform()->eulerAngles().y, 180.0f, 0.01f);
    EXPECT_EQ(GameObject::Find("IslandA")->transform()->parent(), root->transform());
    EXPECT_EQ(GameObject::Find("Lamp")->transform()->parent(), nullptr);
    EXPECT_EQ(GameObject::Find("ReefB")->layer(), Layers::NameToLayer("Water"));
    const Vector3 p = GameObject::Find("IslandA")->transform()->position();
    // The listed position is a world position: it holds under the turned parent, where a local 10,
    // 20 about the origin would come out as -10, -20.
    EXPECT_NEAR(p.x, 10.0f, 1e-3f);
    EXPECT_NEAR(p.z, 20.0f, 1e-3f);
    EXPECT_NEAR(GameObject::Find("Lamp")->transform()->localScale().y, 2.0f, 1e-6f);
    EXPECT_FALSE(battle->IsLoad("LoadingWindow"));
    Frame();
    EXPECT_TRUE(WindowGone());
    EXPECT_TRUE(log_.Has(LogType::Log, "Loading----------Over"));
}

TEST_F(LoadingWindowTest, EntriesThatCannotBePlacedAreCountedSoLoadingAlwaysEnds) {
    data_.Write("TxtTable/Scenes/Sea.xml",
                List({Entry("", "1,0,1", "Model/Scene/Island", ""),       // no name
                      Entry("Short", "1,0", "Model/Scene/Island", ""),    // two numbers
                      Entry("Words", "a,b,c", "Model/Scene/Island", ""),  // not numbers
                      Entry("Lost", "1,0,1", "Model/Scene/Nothing", ""),  // no template
                      Entry("Odd", "1,0,1", "Model/Scene/Island", "", "NoSuchLayer"),
                      Entry("Good", "2,0,2", "Model/Scene/Buoy", "scene_root")}));
    LoadingWindowMediator* m = Load("Sea");
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return Over(); }));
    // The six entries split into 1 placed and 5 skipped. A skipped entry has to count as dealt
    // with, or a wait for all six would never end.
    EXPECT_TRUE(log_.Has(LogType::Log, "placed 1 objects of \"Sea\", skipped 5"));
    EXPECT_NE(GameObject::Find("Good"), nullptr);
    EXPECT_TRUE(log_.Has(LogType::Error, "lacks a required attribute"));
    EXPECT_TRUE(log_.Has(LogType::Error, "entry \"Short\" has a position"));
    EXPECT_TRUE(log_.Has(LogType::Error, "entry \"Words\" has a position"));
    EXPECT_TRUE(log_.Has(LogType::Error, "template \"Model/Scene/Nothing\" not found"));
    EXPECT_TRUE(log_.Has(LogType::Error, "unknown layer \"NoSuchLayer\""));
}

TEST_F(LoadingWindowTest, WithoutAListItWaitsOnlyForTheEngineAndReadsTheSuffixedName) {
    // A factor of 0 instead of One is what selects the name with the suffix "_T".
    LoadingWindowMediator* m = Load("Sea", FInt(0));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->NextScene, "Sea_T");
    EXPECT_FALSE(log_.Has(LogType::Error, "TxtTable/Scenes/Sea_T")) << "a scene may have no list";
    EXPECT_TRUE(m->nodes.empty());
    int framesAfterNinety = 0;
    ASSERT_TRUE(FramesUntil([&] {
        // Over() is tested first because m may already be destroyed in the frame that finishes;
        // prog is read only while loading still runs.
        if (Over()) return true;
        if (m->prog && m->prog->progress() >= 0.9f) ++framesAfterNinety;
        return false;
    }));
    EXPECT_EQ(ActiveScene(), "Sea_T");
    // The window stays for at least ten more frames after the engine reports 0.9.
    EXPECT_GE(framesAfterNinety, 10);
    // With no entry naming it as parent, the root object is not created.
    EXPECT_TRUE(GameObject::Find("scene_root") == nullptr);
}

TEST_F(LoadingWindowTest, RolesMadeInAdvanceEndTheLoadingAlsoWithoutEntries) {
    RecordingAdvance advance;
    advance.left = 3;
    AppHooks::SetAdvance(&advance);
    LoadingWindowMediator* m = Load("Sea");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->AdvanceNum, 3);
    EXPECT_FLOAT_EQ(m->Maxcount, 53.0f);
    ASSERT_TRUE(FramesUntil([&] { return Over(); }));
    EXPECT_EQ(advance.scenes, (std::vector<std::string>{"Sea"}));
    // The work is started once, however many frames then poll the count.
    EXPECT_EQ(advance.todo, 1);
    // The hook holds the address of a local object, so it is cleared before that object goes out
    // of scope.
    AppHooks::SetAdvance(nullptr);
}

// A battle that starts behind the window may take more roles than were prepared; the count then
// falls below zero, and the window must still end and show no more than 100 %.
TEST_F(LoadingWindowTest, RolesMadeBeyondThePreparedOnesStillEndTheLoading) {
    RecordingAdvance advance;
    advance.left = 3;
    advance.floor = -1;
    advance.step = 2;  // 3, 1, then -1: the last read already passes zero
    AppHooks::SetAdvance(&advance);
    LoadingWindowMediator* m = Load("Sea");
    ASSERT_NE(m, nullptr);
    float highest = 0.0f;
    ASSERT_TRUE(FramesUntil([&] {
        // The bar is sampled in each frame before the end. Four roles made against three planned
        // would be 54 of 53, which must not show as more than a full bar.
        if (m != nullptr && !Over() && m->view != nullptr && m->view->progressUI != nullptr)
            highest = std::max(highest, m->view->progressUI->value());
        return Over();
    }));
    // The countdown really went past zero, so the end did not depend on reading exactly 0.
    EXPECT_EQ(advance.left, -1);
    EXPECT_LE(highest, 1.0f);
    Frame();
    EXPECT_TRUE(WindowGone());
    AppHooks::SetAdvance(nullptr);
}

// Covers the branch of Finish that removes the window without a manager; the warning in the log
// shows that this path was taken.
TEST_F(LoadingWindowTest, ASceneWithoutWindowManagerStillGetsRidOfTheWindow) {
    LoadingWindowMediator* m = Load("Bare");
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return Over(); }));
    Frame();
    EXPECT_TRUE(WindowGone());
    EXPECT_TRUE(log_.Has(LogType::Warning, "no window manager holds"));
}

TEST_F(LoadingWindowTest, ProgressShowsWholePercentages) {
    LoadingWindowMediator* m = Load("Sea");
    ASSERT_NE(m, nullptr);
    // Called by hand with no frame in between, so the loading itself cannot overwrite the value.
    m->view->SetProgressValue(99.9f);
    EXPECT_EQ(m->view->progressValue->text(), "99%");
    EXPECT_NEAR(m->view->progressUI->value(), 0.999f, 1e-5f);
    EXPECT_FALSE(m->view->VerTest->text().empty());
}

TEST(SceneListTest, OnlyDirectEntriesOfASceneRootCount) {
    testing::LogCapture log;
    EXPECT_TRUE(LoadingWindowMediator::ReadSceneList("<Other><Scenode 名字=\"a\"/></Other>", "x").empty());
    EXPECT_TRUE(LoadingWindowMediator::ReadSceneList("<Scene><Scenode", "x").empty());
    EXPECT_TRUE(log.Has(LogType::Error, "Scene object list x: bad XML"));
    // Of the three entries, "b" sits inside a Group and is left out. The one without attributes is
    // kept with an empty name: the reader does not judge entries, that happens when they are
    // placed.
    const auto entries = LoadingWindowMediator::ReadSceneList(
        "<Scene><Scenode 名字=\"a\" 父物体=\"scene_root\"/><Group><Scenode "
        "名字=\"b\"/></Group><Scenode/></Scene>",
        "x");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "a");
    EXPECT_EQ(entries[0].parent, "scene_root");
    EXPECT_EQ(entries[1].name, "");
}

}  // namespace
}  // namespace naval
