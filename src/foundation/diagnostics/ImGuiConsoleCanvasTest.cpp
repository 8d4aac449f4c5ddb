/*
 * Runs the debug console through whole Dear ImGui frames with no renderer, checking the draw data
 * and the effect of one click. The fixture sets up an ImGui context, a loaded scene and a console
 * component. Each Frame call then feeds in mouse state, lets the console draw on the canvas and
 * closes the ImGui frame. The test fills hooks in the shared ConsoleServices, so teardown resets
 * them together with the static showGUI flag.
 */
#include "foundation/diagnostics/ImGuiConsoleCanvas.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "foundation/diagnostics/ConsoleServices.h"
#include "foundation/diagnostics/GameConsole.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

// The console drawn through Dear ImGui without a renderer: draw lists only.
class ImGuiConsoleCanvasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(1280, 720);
        unsigned char* pixels;
        int w, h;
        // Asking for the pixels builds the font atlas, which NewFrame needs; there is no renderer
        // here to do it.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        Debug::SetMainThread();
        engine.sceneManager().RegisterScene("S", [](Scene&) {});
        engine.sceneManager().LoadScene("S");
        engine.Tick(0.0f);
        console = GameObject::Create("Console")->AddComponent<GameConsole>(1280.0f, 720.0f);
        engine.Tick(0.0f);
        GameConsole::showGUI = true;
    }
    void TearDown() override {
        GameConsole::showGUI = false;
        ConsoleServices::Instance() = {};
        ImGui::DestroyContext();
    }
    // One ImGui frame with the mouse at (x, y), button down or up.
    void Frame(float x, float y, bool down) {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60.0f;
        io.MousePos = ImVec2(x, y);
        io.MouseDown[0] = down;
        ImGui::NewFrame();
        console->OnGUI(canvas);
        ImGui::Render();
    }

    testing::LogCapture log;
    ManualClock clock;
    Engine engine{EngineConfig{"data", {}, &clock}};
    GameConsole* console = nullptr;
    ImGuiConsoleCanvas canvas;
};

TEST_F(ImGuiConsoleCanvasTest, DrawsTheConsoleAndAFixedButtonTakesAClick) {
    for (int i = 0; i < 50; ++i) Debug::Log("message " + std::to_string(i));
    Debug::LogError("failure");
    std::vector<std::string> loads;
    ConsoleServices::Instance().activeSceneName = [] { return std::string("MainIslands"); };
    ConsoleServices::Instance().loadScene = [&](const std::string& s, bool, FInt) { loads.push_back(s); };

    Frame(0, 0, false);
    const ImDrawData* dd = ImGui::GetDrawData();
    ASSERT_NE(dd, nullptr);
    EXPECT_GT(dd->TotalVtxCount, 0);
    // On the 1280 by 720 display this leaves 20 pixels on the right and below: 532 + 728 = 1260
    // and 20 + 680 = 700.
    EXPECT_EQ(console->windowRect, (ConsoleRect{532, 20, 728, 680}));

    // Press and release on the tutorial button at (210, 320, 100, 50).
    Frame(260, 345, false);
    // The point is the button's centre, 210 + 50 and 320 + 25. ImGui compares mouse state between
    // frames, so hover, press and release each need a frame of their own.
    Frame(260, 345, true);
    Frame(260, 345, false);
    EXPECT_EQ(loads, (std::vector<std::string>{"NoviceGuide"}));
}

}  // namespace
}  // namespace naval
