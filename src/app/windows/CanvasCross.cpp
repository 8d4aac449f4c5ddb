/*
 * A first-in, first-out queue of window records, reached through one static instance pointer that
 * the component sets on waking.
 */
#include "app/windows/CanvasCross.h"

#include "app/windows/WindowView.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace naval {

CanvasCross::~CanvasCross() {
    // A newer instance may have taken the pointer in Awake, so an older one going away must leave
    // it alone.
    if (msInstance == this) msInstance = nullptr;
}

void CanvasCross::Awake() {
    msInstance = this;
}

void CanvasCross::EnqueueUIWindowsState(const UIWindowsState& state) {
    if (state.UIWindowView != nullptr) state.UIWindowView->transform()->SetParent(transform(), true);
    queue.push_back(state);
}

std::optional<UIWindowsState> CanvasCross::DequeueUIWindowsState() {
    if (queue.empty()) return std::nullopt;
    UIWindowsState s = queue.front();
    queue.pop_front();
    return s;
}

void CanvasCross::ForgetView(const WindowView* view) {
    for (UIWindowsState& s : queue) {
        if (s.UIWindowView == view) {
            // The record keeps its place and still counts in queued(), so whoever dequeues it must
            // expect a null view.
            s.UIWindowView = nullptr;
            s.UIWindowMediator = nullptr;
        }
    }
}

void CanvasCross::RegisterType() {
    ComponentRegistry::Instance().Register<CanvasCross>("CanvasCross");
}

}  // namespace naval
