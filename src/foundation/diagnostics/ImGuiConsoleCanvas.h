#pragma once

#include <string>

#include "foundation/diagnostics/ConsoleCanvas.h"

namespace naval {

// The console's drawing on Dear ImGui, between the caller's NewFrame and
// Render. Works without a renderer too: ImGui only builds draw lists.
class ImGuiConsoleCanvas final : public IConsoleCanvas {
  public:
    float ScreenWidth() const override;
    float ScreenHeight() const override;
    void SetColor(ConsoleColor color) override { color_ = color; }
    void SetFontSize(int size) override;
    ConsoleRect Window(int id, const ConsoleRect& rect, const std::string& title,
                       const std::function<void()>& content) override;
    void DragWindow(const ConsoleRect&) override {}  // ImGui windows drag by their title bar
    ConsoleVec2 BeginScrollView(const ConsoleVec2& pos) override;
    void EndScrollView() override;
    void BeginHorizontal() override;
    void EndHorizontal() override;
    void Label(const std::string& text) override;
    bool Button(const std::string& text, const std::string& hint) override;
    bool Toggle(bool value, const std::string& text, const std::string& hint) override;
    void TextArea(const ConsoleRect& rect, const std::string& text) override;
    bool Button(const ConsoleRect& rect, const std::string& text) override;

  private:
    void NextInRow();
    unsigned Colour() const;

    ConsoleColor color_ = ConsoleColor::White;
    bool horizontal_ = false;
    bool firstInRow_ = true;
    ConsoleVec2 lastScroll_{-1.0f, -1.0f};
};

}  // namespace naval
