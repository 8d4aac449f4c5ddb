/*
 * Implements the console's drawing interface on Dear ImGui. Calls are valid only inside an ImGui
 * frame, and Begin and End calls must pair up. The object keeps a little state between calls: the
 * current colour, whether a row is open, and the last scroll position. Label, Button and Toggle
 * flow inside the current window, while TextArea and the Button with a rectangle go to a fixed
 * place on the screen.
 */
#include "foundation/diagnostics/ImGuiConsoleCanvas.h"

#include <imgui.h>

namespace naval {

namespace {
// Space left under the scrolling list for the row of buttons.
constexpr float kFooterHeight = 40.0f;
}

float ImGuiConsoleCanvas::ScreenWidth() const {
    return ImGui::GetIO().DisplaySize.x;
}
float ImGuiConsoleCanvas::ScreenHeight() const {
    return ImGui::GetIO().DisplaySize.y;
}

unsigned ImGuiConsoleCanvas::Colour() const {
    switch (color_) {
        case ConsoleColor::Red:
            return IM_COL32(255, 0, 0, 255);
        case ConsoleColor::Yellow:
            return IM_COL32(255, 235, 4, 255);
        case ConsoleColor::White:
            break;
    }
    return IM_COL32(255, 255, 255, 255);
}

void ImGuiConsoleCanvas::SetFontSize(int size) {
    ImGui::SetWindowFontScale(static_cast<float>(size) / ImGui::GetFontSize() *
                              ImGui::GetIO().FontGlobalScale);
}

ConsoleRect ImGuiConsoleCanvas::Window(int id, const ConsoleRect& r, const std::string& title,
                                       const std::function<void()>& content) {
    // Placed where the console keeps it; the user's drags come back as its new rectangle.
    ImGui::SetNextWindowPos(ImVec2(r.x, r.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(r.width, r.height), ImGuiCond_Always);
    ConsoleRect out = r;
    // ImGui shows the part before "###" and makes the window's identity from the rest, so a
    // changed title keeps the same window.
    const std::string name = title + "###" + std::to_string(id);
    // Begin returns false when nothing of the window is visible; the content is then skipped and
    // the rectangle goes back unchanged. End is due in both cases.
    if (ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse)) {
        content();
        // Read before End, while this window is still the current one.
        const ImVec2 p = ImGui::GetWindowPos();
        const ImVec2 s = ImGui::GetWindowSize();
        out = {p.x, p.y, s.x, s.y};
    }
    ImGui::End();
    return out;
}

ConsoleVec2 ImGuiConsoleCanvas::BeginScrollView(const ConsoleVec2& pos) {
    // A negative height means all the space that remains less the footer.
    ImGui::BeginChild("##scroll", ImVec2(0, -kFooterHeight), true);
    // Follow the console's position only when it asks for a new one, so the
    // user can scroll while it stays.
    if (pos.x != lastScroll_.x || pos.y != lastScroll_.y) {
        ImGui::SetScrollX(pos.x);
        ImGui::SetScrollY(pos.y);
    }
    // ImGui applies a requested scroll when the child next begins, so this can still be the old
    // position. A caller that passes the returned value back requests nothing, which leaves the
    // user's scrolling alone.
    lastScroll_ = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    return lastScroll_;
}

void ImGuiConsoleCanvas::EndScrollView() {
    ImGui::EndChild();
}

void ImGuiConsoleCanvas::BeginHorizontal() {
    horizontal_ = true;
    firstInRow_ = true;
}

void ImGuiConsoleCanvas::EndHorizontal() {
    horizontal_ = false;
}

// ImGui puts each item on a new line by default. Inside a row, every item but the first is pulled
// up beside the one before it.
void ImGuiConsoleCanvas::NextInRow() {
    if (horizontal_ && !firstInRow_) ImGui::SameLine();
    firstInRow_ = false;
}

void ImGuiConsoleCanvas::Label(const std::string& text) {
    NextInRow();
    ImGui::PushStyleColor(ImGuiCol_Text, Colour());
    // Takes the text literally, so a '%' in a log message is not read as a format; the "%s" of the
    // tooltips serves the same end.
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopStyleColor();
}

bool ImGuiConsoleCanvas::Button(const std::string& text, const std::string& hint) {
    NextInRow();
    const bool clicked = ImGui::Button(text.c_str());
    if (ImGui::IsItemHovered() && !hint.empty()) ImGui::SetTooltip("%s", hint.c_str());
    return clicked;
}

bool ImGuiConsoleCanvas::Toggle(bool value, const std::string& text, const std::string& hint) {
    NextInRow();
    // Changes the local copy; the caller has to store the returned value.
    ImGui::Checkbox(text.c_str(), &value);
    if (ImGui::IsItemHovered() && !hint.empty()) ImGui::SetTooltip("%s", hint.c_str());
    return value;
}

void ImGuiConsoleCanvas::TextArea(const ConsoleRect& r, const std::string& text) {
    // The foreground list is drawn over the windows and takes no input.
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    dl->AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x + r.width, r.y + r.height), IM_COL32(0, 0, 0, 160));
    dl->AddText(ImVec2(r.x + 2, r.y + 2), Colour(), text.c_str());
}

bool ImGuiConsoleCanvas::Button(const ConsoleRect& r, const std::string& text) {
    // A button at a fixed screen place: a bare window of its size.
    ImGui::SetNextWindowPos(ImVec2(r.x, r.y), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(r.width, r.height), ImGuiCond_Always);
    // The text is the window's identity, so two fixed buttons shown in one frame need different
    // texts.
    const std::string name = "##fixed " + text;
    bool clicked = false;
    // Without padding the button fills the rectangle exactly. The pop below must run whether or
    // not Begin returned true.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    if (ImGui::Begin(name.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoMove)) {
        clicked = ImGui::Button(text.c_str(), ImVec2(r.width, r.height));
    }
    ImGui::End();
    ImGui::PopStyleVar();
    return clicked;
}

}  // namespace naval
