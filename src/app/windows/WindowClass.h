#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/di/Boxed.h"
#include "platform/di/MediationBinder.h"
#include "platform/engine/GameObject.h"

namespace naval {

class WindowView;

// What the window manager needs of a view class it only knows by name or
// by template parameter: its name, how to find and add it on an object and
// how to bind it to a mediator class. Classes are registered by name so
// windows can be opened by class name (placeholders register under the names
// of screens that do not exist yet).
struct WindowClass {
    std::string name;  // the view class's simple name, "LoginWindowView"
    std::function<WindowView*(GameObject*)> find;
    std::function<WindowView*(GameObject*)> add;
    std::function<bool(const MediationBinder&)> isBound;
    std::function<bool(MediationBinder&, std::string_view mediatorName)> bindByName;
    // The view as its own class, for re-injecting its mediator.
    std::function<Boxed(WindowView*)> box;

    // The class of V under V::kViewClassName.
    template <class V>
    static const WindowClass& Of() {
        static const WindowClass c = Make<V>(V::kViewClassName);
        return c;
    }
    // V under another name (placeholder windows share one class).
    template <class V>
    static WindowClass Make(std::string name);

    // Registers (or replaces) a class by its name.
    static void Register(WindowClass c);
    template <class V>
    static void Register() {
        Register(Of<V>());
    }
    // The class registered under that name, or null (GetType).
    static const WindowClass* Find(std::string_view name);
};

template <class V>
WindowClass WindowClass::Make(std::string name) {
    static_assert(std::is_base_of_v<WindowView, V>, "a window class derives from WindowView");
    WindowClass c;
    c.name = std::move(name);
    c.find = [](GameObject* go) -> WindowView* { return go ? go->GetComponent<V>() : nullptr; };
    c.add = [](GameObject* go) -> WindowView* {
        if (go == nullptr) return nullptr;
        if (V* v = go->GetComponent<V>()) return v;
        return go->AddComponent<V>();
    };
    c.isBound = [](const MediationBinder& b) { return b.HasBinding<V>(); };
    c.bindByName = [](MediationBinder& b, std::string_view m) { return b.BindByName<V>(m); };
    c.box = [](WindowView* v) { return Boxed::Of(static_cast<V*>(v)); };
    return c;
}

}  // namespace naval
