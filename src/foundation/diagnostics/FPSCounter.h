#pragma once

namespace naval {

class GameConsole;
class IConsoleCanvas;

// Counts rendered frames and shows the rate with the tutorial shortcuts.
class FPSCounter {
  public:
    static constexpr float calcRate = 0.5f;

    explicit FPSCounter(GameConsole& console);
    GameConsole* gameConsole;

    // One rendered frame of deltaTime seconds.
    void Update(float deltaTime);
    void OnGUI(IConsoleCanvas& canvas);

    // One frame of the measure FPSCounter and ShowFPS share: true when fps was renewed.
    static bool Measure(int& frameCount, float& rateDuration, int& fps, float deltaTime);

    int frameCount = 0;
    float rateDuration = 0.0f;
    int fps = 0;
};

}  // namespace naval
