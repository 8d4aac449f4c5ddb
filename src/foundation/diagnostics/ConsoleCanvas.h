#pragma once

#include <functional>
#include <string>

namespace naval {

struct ConsoleRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ConsoleRect&) const = default;
};

struct ConsoleVec2 {
    float x = 0, y = 0;
    bool operator==(const ConsoleVec2&) const = default;
};

enum class ConsoleColor { White, Red, Yellow };

// The immediate-mode drawing the console and its panels need. The console's
// logic runs without it (headless); the renderer supplies a Dear ImGui one.
class IConsoleCanvas {
  public:
    virtual ~IConsoleCanvas() = default;

    virtual float ScreenWidth() const = 0;
    virtual float ScreenHeight() const = 0;

    virtual void SetColor(ConsoleColor color) = 0;
    virtual void SetFontSize(int size) = 0;
    // A draggable window; draws `content` inside and returns its rectangle
    // after the user moved it.
    virtual ConsoleRect Window(int id, const ConsoleRect& rect, const std::string& title,
                               const std::function<void()>& content) = 0;
    // Makes the given strip of the current window its drag handle.
    virtual void DragWindow(const ConsoleRect& handle) = 0;
    // A scroll view at `pos`; returns the position after the user scrolled.
    virtual ConsoleVec2 BeginScrollView(const ConsoleVec2& pos) = 0;
    virtual void EndScrollView() = 0;
    virtual void BeginHorizontal() = 0;
    virtual void EndHorizontal() = 0;
    virtual void Label(const std::string& text) = 0;
    // Laid-out controls; a button is true on the frame it was clicked.
    virtual bool Button(const std::string& text, const std::string& hint) = 0;
    virtual bool Toggle(bool value, const std::string& text, const std::string& hint) = 0;
    // Controls at fixed places.
    virtual void TextArea(const ConsoleRect& rect, const std::string& text) = 0;
    virtual bool Button(const ConsoleRect& rect, const std::string& text) = 0;
};

}  // namespace naval
