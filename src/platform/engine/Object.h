#pragma once

#include <cstdint>
#include <string>

namespace naval {

// Base of every engine object: scene objects, components and assets.
class Object {
public:
    Object();
    explicit Object(std::string name);
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t GetInstanceID() const { return instanceId_; }

    // Destroys a scene object or component at the end of the frame (or after
    // `delay` seconds of scaled time); DestroyImmediate does it at once.
    static void Destroy(Object* obj, float delay = 0.0f);
    static void DestroyImmediate(Object* obj);

private:
    std::string name_;
    std::uint64_t instanceId_;
};

}  // namespace naval
