/*
 * Drives the console and its panels without a real user interface, by drawing them on a canvas
 * that records calls and simulates clicks. The fixture starts a small engine, adds the console and
 * shows it; a test then logs or sets service hooks, calls OnGUI and compares what was recorded.
 * The shown flag and the service hooks are shared by the whole process, so TearDown resets both.
 */
#include "foundation/diagnostics/GameConsole.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/diagnostics/ConsoleServices.h"
#include "foundation/diagnostics/FPSCounter.h"
#include "foundation/diagnostics/MemoryDetector.h"
#include "foundation/diagnostics/ShowFPS.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// Records what is drawn; buttons named in `click` report a click.
class RecordingCanvas final : public IConsoleCanvas {
  public:
    float ScreenWidth() const override { return 1920; }
    float ScreenHeight() const override { return 1080; }
    void SetColor(ConsoleColor c) override { color = c; }
    void SetFontSize(int s) override { fontSize = s; }
    // Runs the content at once, and returns the rectangle shifted by moveBy as if the user had
    // dragged the window.
    ConsoleRect Window(int id, const ConsoleRect& r, const std::string& title,
                       const std::function<void()>& content) override {
        drawn.push_back("window " + std::to_string(id) + " " + title);
        content();
        return {r.x + moveBy, r.y, r.width, r.height};
    }
    void DragWindow(const ConsoleRect&) override {}
    ConsoleVec2 BeginScrollView(const ConsoleVec2& pos) override {
        scrollAt = pos;
        return pos;
    }
    void EndScrollView() override {}
    void BeginHorizontal() override {}
    void EndHorizontal() override {}
    // Keeps the colour set at this moment, so a test can check text and colour together.
    void Label(const std::string& t) override { labels.push_back({t, color}); }
    bool Button(const std::string& t, const std::string&) override { return click.count(t) > 0; }
    // A label named in `click` flips the value on each draw for as long as it stays in the set.
    bool Toggle(bool v, const std::string& t, const std::string&) override { return click.count(t) ? !v : v; }
    void TextArea(const ConsoleRect&, const std::string& t) override { drawn.push_back(t); }
    bool Button(const ConsoleRect&, const std::string& t) override {
        drawn.push_back("button " + t);
        return click.count(t) > 0;
    }

    struct Shown {
        std::string text;
        ConsoleColor color;
        // Needed for comparing whole vectors of labels.
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> labels;
    std::vector<std::string> drawn;
    std::set<std::string> click;
    ConsoleColor color = ConsoleColor::White;
    ConsoleVec2 scrollAt;
    int fontSize = 0;
    float moveBy = 0;
};

class GameConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetMainThread();
        engine.sceneManager().RegisterScene("S", [](Scene&) {});
        engine.sceneManager().LoadScene("S");
        engine.Tick(0.0f);
        // The arguments go to the console's constructor and stand for the screen size from which
        // the window is placed.
        console = GameObject::Create("Console")->AddComponent<GameConsole>(1000.0f, 500.0f);
        engine.Tick(0.0f);
        GameConsole::showGUI = true;
    }
    void TearDown() override {
        GameConsole::showGUI = false;
        // The hooks capture locals of the test by reference and must not be called once those are
        // gone.
        ConsoleServices::Instance() = {};
    }

    testing::LogCapture log;
    // Declared before the engine, which is given its address.
    ManualClock clock;
    Engine engine{EngineConfig{"data", {}, &clock}};
    GameConsole* console = nullptr;
    RecordingCanvas canvas;
};

TEST_F(GameConsoleTest, ListsMainThreadMessagesInColourAndCollapsesRepeats) {
    EXPECT_EQ(console->windowRect, (ConsoleRect{420, 20, 560, 460}));
    // Drops what was logged during set-up, so that the count below is exact.
    console->entries.clear();
    Debug::Log("same");
    Debug::Log("same");
    Debug::Log("same");
    Debug::LogWarning("warn");
    Debug::Log("same");
    Debug::LogError("bad");
    // Called directly in order to choose the stack trace, which the list shows after " || " for
    // exceptions only.
    console->HandleLog("thrown", "at Foo", LogType::Exception);
    // The console listens on the main-thread callback, so this line must not be listed. The join
    // makes sure it was logged before the draw.
    std::thread([] { Debug::Log("from a network thread"); }).join();

    console->collapse = true;
    console->OnGUI(canvas);
    using S = RecordingCanvas::Shown;
    // Only neighbours collapse: the "same" after the warning is shown again.
    EXPECT_EQ(canvas.labels, (std::vector<S>{{"same", ConsoleColor::White},
                                             {"warn", ConsoleColor::Yellow},
                                             {"same", ConsoleColor::White},
                                             {"bad", ConsoleColor::Red},
                                             {"thrown || at Foo", ConsoleColor::Red}}));
    EXPECT_EQ(canvas.fontSize, 20);
    // 7 entries at 100 each, although five labels are drawn; the position counts the collapsed
    // ones too.
    EXPECT_EQ(canvas.scrollAt, (ConsoleVec2{0, 700}));
    EXPECT_EQ(canvas.drawn.back(), "window 123456 Console");
}

TEST_F(GameConsoleTest, ButtonsClearAndToggleAndTheWindowKeepsItsMovedPlace) {
    Debug::Log("x");
    // All three controls react in one draw. They come after the list, so the entry is still drawn
    // once before Clear removes it.
    canvas.click = {"Clear", "Collapse", "ScrollToBottom"};
    canvas.moveBy = 15;
    console->OnGUI(canvas);
    EXPECT_TRUE(console->entries.empty());
    EXPECT_TRUE(console->collapse);
    EXPECT_FALSE(console->scrollToBottom);
    // 420 from the constructor plus the 15 of the simulated drag.
    EXPECT_EQ(console->windowRect.x, 435);

    GameConsole::showGUI = false;
    canvas.drawn.clear();
    console->OnGUI(canvas);
    EXPECT_TRUE(canvas.drawn.empty());
}

TEST_F(GameConsoleTest, FrameRateIsCutToAWholeNumber) {
    FPSCounter& fps = *console->fpsCounter();
    fps.frameCount = 0;  // the set-up frames counted too
    // 29.6 frames per second: the rate is taken once more than 0.5 s has passed.
    for (int i = 0; i < 14; ++i) fps.Update(1.0f / 29.6f);
    EXPECT_EQ(fps.fps, 0);
    fps.Update(1.0f / 29.6f);
    EXPECT_EQ(fps.fps, 29);
    EXPECT_EQ(fps.frameCount, 0);

    std::string shown;
    // Counts on its own, apart from the console's counter, and hands its text to the Text hook.
    ShowFPS show;
    show.Text = [&](const std::string& t) { shown = t; };
    for (int i = 0; i < 15; ++i) show.Tick(1.0f / 29.6f);
    EXPECT_EQ(shown, "FPS:29");
}

TEST_F(GameConsoleTest, TutorialShortcutsFollowTheScene) {
    ConsoleServices& sv = ConsoleServices::Instance();
    std::vector<std::string> calls;
    std::string scene = "NoviceGuide";
    bool paused = false;
    sv.activeSceneName = [&] { return scene; };
    sv.battlePaused = [&] { return paused; };
    sv.releaseNoviceGuide = [&] { calls.push_back("release guide"); };
    sv.battleGameOver = [&] { calls.push_back("game over"); };
    sv.loadScene = [&](const std::string& s, bool syn, FInt f) {
        calls.push_back("load " + s + (syn ? " true " : " false ") + std::to_string(f.RawValue()));
    };
    // Both buttons count as clicked in each of the three draws, so the list of calls also proves
    // which button was absent: no entry button in the guide scene, no button at all while paused,
    // and no skip button on the main islands.
    canvas.click = {"跳过新手教学", "进入新手教学"};
    console->OnGUI(canvas);
    paused = true;
    console->OnGUI(canvas);  // paused battle: no skip button
    scene = "MainIslands";
    console->OnGUI(canvas);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"release guide", "game over", "load NoviceGuide true 4294967296"}));
}

TEST_F(GameConsoleTest, MemoryPanelShowsLockstepFiguresOnlyWhenTheDriverExists) {
    ConsoleServices& sv = ConsoleServices::Instance();
    // 2500000 shows as 2.5M, so the panel divides by a million and not by 1048576.
    sv.memory = [] { return MemoryFigures{2500000, 4000000, 1500000, 3000000, 1000000}; };
    console->OnGUI(canvas);
    // Matches a whole drawn string, among everything recorded since `drawn` was last cleared.
    auto has = [&](const std::string& s) {
        return std::find(canvas.drawn.begin(), canvas.drawn.end(), s) != canvas.drawn.end();
    };
    EXPECT_TRUE(has("Alloc Memory : 2.5M"));
    EXPECT_TRUE(has("Unused Reserved: 1.5M"));
    EXPECT_FALSE(has("StepCount :0"));
    // Five different values, so a mixed-up field would show: StepCount must take the fourth and
    // CurrentFrame the fifth.
    sv.lockstep = [] { return std::optional<LockstepFigures>(LockstepFigures{1, 2, 3, 4, 5}); };
    sv.sendInputCount = [] { return std::optional<int>(7); };
    // Without this the strings of the first draw would still be found.
    canvas.drawn.clear();
    console->OnGUI(canvas);
    EXPECT_TRUE(has("StepCount :4"));
    EXPECT_TRUE(has("CurrentFrame:5"));
    EXPECT_TRUE(has("sendInputCount:7"));
    EXPECT_EQ(console->memoryDetector()->rects[19], (ConsoleRect{60, 440, 200, 20}));
}

}  // namespace
}  // namespace naval
