/*
 * Collects log messages through a Debug callback and draws them as a scrolling list in a window on
 * an IConsoleCanvas. Start makes the two panels and registers the callback; from then on HandleLog
 * appends to the entries that ConsoleWindow walks on each draw. Update and OnGUI also run the
 * lists of registered hooks, OnGUI only while showGUI is set.
 */
#include "foundation/diagnostics/GameConsole.h"

#include "foundation/diagnostics/FPSCounter.h"
#include "foundation/diagnostics/MemoryDetector.h"

namespace naval {

bool GameConsole::showGUI = false;

// A 1000 x 500 screen gives x 420, y 20, width 560 and height 460.
GameConsole::GameConsole(float screenWidth, float screenHeight)
    : windowRect{screenWidth * 0.4f + 20.0f, 20.0f, screenWidth * 0.6f - 40.0f, screenHeight - 40.0f} {}

// The callback holds this, so it must not outlive the console. OnDestroy sets the id to 0, which
// makes this a no-op after it.
GameConsole::~GameConsole() {
    if (logCb_) Debug::RemoveCallback(logCb_);
}

void GameConsole::Start() {
    fps_ = std::make_unique<FPSCounter>(*this);
    memory_ = std::make_unique<MemoryDetector>(*this);
    logCb_ = Debug::AddLogCallback(
        [this](const std::string& m, const std::string& t, LogType k) { HandleLog(m, t, k); });
}

void GameConsole::OnDestroy() {
    if (logCb_) Debug::RemoveCallback(logCb_);
    logCb_ = 0;
}

void GameConsole::Update() {
    for (std::size_t i = 0; i < onUpdateCallback.size(); ++i) onUpdateCallback[i]();
}

void GameConsole::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
    entries.push_back({message, stackTrace, type});
}

void GameConsole::OnGUI(IConsoleCanvas& canvas) {
    if (!showGUI) return;
    for (std::size_t i = 0; i < onGUICallback.size(); ++i) onGUICallback[i](canvas);
    windowRect = canvas.Window(WindowID, windowRect, "Console", [&] { ConsoleWindow(canvas); });
}

void GameConsole::ConsoleWindow(IConsoleCanvas& canvas) {
    canvas.SetFontSize(20);
    // Following the end asks for 100 units per entry, hidden repeats included: 7 entries ask for y
    // = 700.
    const ConsoleVec2 at =
        scrollToBottom ? ConsoleVec2{0.0f, 100.0f * static_cast<float>(entries.size())} : scrollPos;
    scrollPos = canvas.BeginScrollView(at);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ConsoleMessage& e = entries[i];
        // Compares the text with the entry just before, not the type: same, same, warn, same shows
        // as same, warn, same.
        if (collapse && i > 0 && e.message == entries[i - 1].message) continue;
        switch (e.type) {
            case LogType::Error:
            case LogType::Exception:
                canvas.SetColor(ConsoleColor::Red);
                break;
            case LogType::Warning:
                canvas.SetColor(ConsoleColor::Yellow);
                break;
            default:
                canvas.SetColor(ConsoleColor::White);
                break;
        }
        canvas.Label(e.type == LogType::Exception ? e.message + " || " + e.stackTrace : e.message);
    }
    canvas.EndScrollView();
    canvas.SetColor(ConsoleColor::White);
    canvas.BeginHorizontal();
    if (canvas.Button(clearLabel.text, clearLabel.hint)) entries.clear();
    collapse = canvas.Toggle(collapse, collapseLabel.text, collapseLabel.hint);
    scrollToBottom = canvas.Toggle(scrollToBottom, scrollToBottomLabel.text, scrollToBottomLabel.hint);
    canvas.EndHorizontal();
    canvas.DragWindow({0.0f, 0.0f, 10000.0f, 20.0f});
}

}  // namespace naval
