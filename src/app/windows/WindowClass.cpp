/*
 * Keeps the window classes in one map by name, where registering a name again replaces its entry.
 */
#include "app/windows/WindowClass.h"

#include <map>

#include "app/windows/WindowView.h"

namespace naval {

namespace {

std::map<std::string, WindowClass, std::less<>>& classes() {
    // Built on first use, so registration works even during static initialisation.
    static std::map<std::string, WindowClass, std::less<>> m;
    return m;
}

}  // namespace

void WindowClass::Register(WindowClass c) {
    // Copied before c is moved from.
    std::string key = c.name;
    classes()[std::move(key)] = std::move(c);
}

const WindowClass* WindowClass::Find(std::string_view name) {
    auto it = classes().find(name);
    return it == classes().end() ? nullptr : &it->second;
}

}  // namespace naval
