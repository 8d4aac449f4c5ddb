#pragma once

#include "app/windows/UIManager.h"
#include "app/windows/WindowClass.h"
#include "app/windows/WindowView.h"
#include "platform/di/Mediator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/UiFields.h"

namespace naval {

// A HUD window view type for templates, with the base fields of every window view.
template <class V>
ComponentRegistry::Builder<V> RegisterHudWindowView() {
    auto builder = ComponentRegistry::Instance().Register<V>(V::kViewClassName);
    builder.Field("Styletime", static_cast<float V::*>(&WindowView::Styletime));
    UiFields::Enum(V::kViewClassName, "windeowStyle",
                   static_cast<WindowView::WindeowStyle V::*>(&WindowView::windeowStyle));
    return builder;
}

// The window manager's pairing of a HUD view class with its mediator class.
template <class V, class M>
void RegisterHudWindowPair() {
    WindowClass::Register<V>();
    Mediator::Classes().Register<M>(UIManager::MediatorNameOf(V::kViewClassName));
}

}  // namespace naval
