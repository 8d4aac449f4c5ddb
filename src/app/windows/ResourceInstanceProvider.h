#pragma once

#include <string>
#include <type_traits>

#include "platform/di/InstanceProvider.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

// Makes pooled objects from a template asset: loaded once, every copy put
// on one object layer and named by the path and a running number.
class ResourceInstanceProviderBase {
  public:
    ResourceInstanceProviderBase(std::string resourceName, int layer)
        : resourceName(std::move(resourceName)), layer(layer) {}
    virtual ~ResourceInstanceProviderBase() = default;

    // A new copy; null when the asset is missing or is no object template.
    GameObject* MakeObject();

    const GameObject* prototype = nullptr;
    std::string resourceName;
    int layer;
    int id = 0;
};

template <class T>
class ResourceInstanceProvider final : public ResourceInstanceProviderBase, public InstanceProvider<T> {
  public:
    using ResourceInstanceProviderBase::ResourceInstanceProviderBase;

    T* GetInstance() override {
        GameObject* go = MakeObject();
        if (go == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return go;
        } else {
            T* c = go->GetComponent<T>();
            if (c == nullptr)
                Debug::LogError(" Could not find component " + std::string(TypeKeyName()) + " on " +
                                resourceName);
            return c;
        }
    }

  private:
    static std::string_view TypeKeyName();
};

}  // namespace naval

#include "platform/di/TypeKey.h"

namespace naval {

template <class T>
std::string_view ResourceInstanceProvider<T>::TypeKeyName() {
    return TypeKeyOf<T>().name();
}

}  // namespace naval
