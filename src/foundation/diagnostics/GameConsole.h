/*
 * Declares the debug console component and the record it keeps for each message. Its display state
 * is public, so panels and tests can read and change it between draws, and the hook lists let
 * other code add work to the console's update and draw.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/diagnostics/ConsoleCanvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"

namespace naval {

class FPSCounter;
class MemoryDetector;

struct ConsoleMessage {
    std::string message;
    std::string stackTrace;
    LogType type = LogType::Log;
};

// The on-screen debug console: every main-thread message in colour, with the
// frame-rate and memory panels. Hidden until showGUI is set.
class GameConsole final : public Component {
  public:
    struct Label {
        std::string text;
        std::string hint;
    };

    static bool showGUI;

    explicit GameConsole(float screenWidth = 1920.0f, float screenHeight = 1080.0f);
    // Defined in the .cpp, where the two panel types are complete; unique_ptr cannot delete a type
    // that is only declared.
    ~GameConsole() override;

    void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);
    // The immediate-mode draw; does nothing while hidden.
    void OnGUI(IConsoleCanvas& canvas);

    // Grows with each message until the Clear button empties it.
    std::vector<ConsoleMessage> entries;
    // Not used as the requested position while scrollToBottom is set.
    ConsoleVec2 scrollPos;
    bool scrollToBottom = true;
    bool collapse = false;
    ConsoleRect windowRect;
    const Label clearLabel{"Clear", "Clear the contents of the console."};
    const Label collapseLabel{"Collapse", "Hide repeated messages."};
    const Label scrollToBottomLabel{"ScrollToBottom", "Scroll bar always at bottom"};
    std::vector<std::function<void()>> onUpdateCallback;
    std::vector<std::function<void(IConsoleCanvas&)>> onGUICallback;

    // Null until Start has run, as is memoryDetector().
    FPSCounter* fpsCounter() const { return fps_.get(); }
    MemoryDetector* memoryDetector() const { return memory_.get(); }

    static constexpr int WindowID = 123456;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ConsoleWindow(IConsoleCanvas& canvas);

    std::unique_ptr<FPSCounter> fps_;
    std::unique_ptr<MemoryDetector> memory_;
    // 0 while no callback is registered.
    Debug::CallbackId logCb_ = 0;
};

}  // namespace naval
