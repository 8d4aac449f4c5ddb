#pragma once

// How a screen registers its windows: the view type for templates and the
// view's pairing with its mediator in the window manager.

#include "app/windows/UIManager.h"
#include "app/windows/WindowClass.h"
#include "app/windows/WindowView.h"
#include "platform/di/Mediator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/UiFields.h"

namespace naval {

// Registers a window view type for templates, with the base fields every
// window view takes from its template.
template <class V>
ComponentRegistry::Builder<V> RegisterWindowView() {
    auto builder = ComponentRegistry::Instance().Register<V>(V::kViewClassName);
    builder.Field("Styletime", static_cast<float V::*>(&WindowView::Styletime));
    UiFields::Enum(V::kViewClassName, "windeowStyle",
                   static_cast<WindowView::WindeowStyle V::*>(&WindowView::windeowStyle));
    return builder;
}

// The window manager's pairing of a view class with its mediator class.
template <class V, class M>
void RegisterWindowPair() {
    WindowClass::Register<V>();
    Mediator::Classes().Register<M>(UIManager::MediatorNameOf(V::kViewClassName));
}

}  // namespace naval
