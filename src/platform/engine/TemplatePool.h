#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace naval {

class GameObject;
class PooledCopy;

// Copies of templates kept for reuse. Effects come and go many times a second; a copy that ends
// through End() is parked, inactive, under the pool's object, and the next Take of the same
// template hands it out again with the template's poses, flags and names, instead of building and
// tearing down a new copy each time. A copy destroyed any other way (its parent going, the scene
// unloading) just leaves the pool. Lives on an object of the scene its copies are in.
class TemplatePool final : public Component {
  public:
    // Names one handing-out of a copy: stale once that copy has ended or gone, so that an owner
    // never ends a copy that was handed out again to someone else.
    struct Copy {
        GameObject* object = nullptr;
        uint64_t use = 0;
    };

    // The pool of the active scene, made there on first use; null without an engine or scene.
    static TemplatePool* Current();
    // The same without making one.
    static TemplatePool* Live();

    ~TemplatePool() override;

    // A copy of `original` at a root of the scene, placed at the world position and rotation, as
    // Template::Instantiate gives it; an empty handle when it cannot be made.
    Copy Take(const GameObject* original, Vector3 position, Quaternion rotation);
    // Ends the copy the handle names: parked for the next Take. Nothing for a stale handle.
    void End(Copy copy);
    // Ends a copy by its object: parked when it is a handed-out copy of a live pool, otherwise
    // destroyed (Object::Destroy).
    static void EndObject(GameObject* object);
    // Called by the engine before it tears `dying` down: the handed-out copies under it (an
    // effect bound to a unit that sinks) are parked instead of dying with it.
    static void RescueCopiesUnder(GameObject* dying);
    // Whether the handle still names a handed-out copy.
    bool InUse(Copy copy) const;

    std::size_t CopyCount() const { return entries_.size(); }
    std::size_t ParkedCount() const;

  protected:
    void OnDestroy() override;

  private:
    friend class PooledCopy;
    struct Entry {
        const GameObject* original;
        GameObject* object;
        PooledCopy* marker;
        uint64_t use;  // 0 while parked
    };
    Entry* Find(const GameObject* object);
    void Park(Entry& e);
    void Drop(PooledCopy* marker);
    void DetachAll();

    std::vector<Entry> entries_;
    std::size_t out_ = 0;  // copies handed out
    uint64_t lastUse_ = 0;
    static TemplatePool* current_;
};

// The mark of a pooled copy on its root: tells the pool when the copy goes.
class PooledCopy final : public Component {
  public:
    ~PooledCopy() override;

  protected:
    void OnDestroy() override;

  private:
    friend class TemplatePool;
    TemplatePool* pool_ = nullptr;
};

}  // namespace naval
