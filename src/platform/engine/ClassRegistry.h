/*
 * Maps names to factories for one base class. Register stores a factory, Create looks it up and
 * runs it, and the caller owns the result. The text given to the constructor only words the error
 * line.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Debug.h"

namespace naval {

// Creation by name from a closed list: only registered names can be created;
// any other name gives an error line and null.
template <class Base>
class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>()>;

    explicit ClassRegistry(std::string what = "class") : what_(std::move(what)) {}

    template <class T>
    void Register(std::string name) {
        // Registering a name again replaces its earlier factory.
        factories_[std::move(name)] = [] { return std::unique_ptr<Base>(std::make_unique<T>()); };
    }
    void Register(std::string name, Factory f) { factories_[std::move(name)] = std::move(f); }

    bool Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

    std::unique_ptr<Base> Create(std::string_view name) const {
        auto it = factories_.find(name);
        if (it == factories_.end()) {
            Debug::LogError("Unknown " + what_ + " \"" + std::string(name) + "\": not registered");
            return nullptr;
        }
        return it->second();
    }

    // The names come out sorted, because the map is ordered, not in order of registration.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& [k, v] : factories_) out.push_back(k);
        return out;
    }

private:
    std::string what_;
    // The transparent comparison lets find() take a string_view without building a string.
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace naval
