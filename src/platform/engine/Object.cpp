/*
 * Gives each object an id from one atomic counter that starts at 1, and passes destruction to the
 * current engine; without an object or an engine, nothing happens.
 */
#include "platform/engine/Object.h"

#include <atomic>

#include "platform/engine/Engine.h"

namespace naval {

namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object() : instanceId_(g_nextId++) {}
Object::Object(std::string name) : name_(std::move(name)), instanceId_(g_nextId++) {}

void Object::Destroy(Object* obj, float delay) {
    if (obj == nullptr) return;
    if (Engine* e = Engine::Current()) e->Destroy(obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (obj == nullptr) return;
    if (Engine* e = Engine::Current()) e->DestroyImmediate(obj);
}

}  // namespace naval
