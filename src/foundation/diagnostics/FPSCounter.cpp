/*
 * Hooks into the console's update and GUI callbacks: the first measures the frame rate, the second
 * draws it with a tutorial button that depends on the active scene.
 */
#include "foundation/diagnostics/FPSCounter.h"

#include <string>

#include "foundation/diagnostics/ConsoleServices.h"
#include "foundation/diagnostics/GameConsole.h"
#include "platform/engine/Time.h"

namespace naval {

FPSCounter::FPSCounter(GameConsole& console) : gameConsole(&console) {
    // Both callbacks hold this, so the counter must stay in place as long as the console calls
    // them.
    console.onUpdateCallback.push_back([this] { Update(Time::deltaTime()); });
    console.onGUICallback.push_back([this](IConsoleCanvas& c) { OnGUI(c); });
}

bool FPSCounter::Measure(int& frameCount, float& rateDuration, int& fps, float deltaTime) {
    ++frameCount;
    rateDuration += deltaTime;
    // At 0.016 s a frame, the 32nd brings the sum to 0.512, and 32 / 0.512 = 62.5 is cut to 62.
    // Until then the old fps stands.
    if (rateDuration <= calcRate) return false;
    fps = static_cast<int>(static_cast<float>(frameCount) / rateDuration);
    frameCount = 0;
    rateDuration = 0.0f;
    return true;
}

void FPSCounter::Update(float deltaTime) {
    Measure(frameCount, rateDuration, fps, deltaTime);
}

void FPSCounter::OnGUI(IConsoleCanvas& canvas) {
    ConsoleServices& sv = ConsoleServices::Instance();
    canvas.SetColor(ConsoleColor::White);
    canvas.TextArea({80, 20, 120, 20}, "fps:" + std::to_string(fps));
    canvas.Button(ConsoleRect{100, 320, 100, 50}, "显示耗时");
    const std::string scene = sv.activeSceneName ? sv.activeSceneName() : std::string();
    // An absent battlePaused counts as not paused.
    if (scene == "NoviceGuide" && !(sv.battlePaused && sv.battlePaused())) {
        if (canvas.Button(ConsoleRect{210, 320, 100, 50}, "跳过新手教学")) {
            if (sv.releaseNoviceGuide) sv.releaseNoviceGuide();
            if (sv.battleGameOver) sv.battleGameOver();
        }
    } else if (scene == "MainIslands") {
        if (canvas.Button(ConsoleRect{210, 320, 100, 50}, "进入新手教学") && sv.loadScene)
            sv.loadScene("NoviceGuide", true, FInt::One);
    }
}

}  // namespace naval
