#pragma once

// The battle's attribute sets: hits, buffs and skill objects take sets here
// and give them back, so that play does not allocate. Init at battle start,
// Clear at battle end.

#include <memory>
#include <vector>

namespace naval {

class AttributeInfo;

class AttributePool {
  public:
    static AttributePool& Instance();

    // Adds 2000 free sets.
    void Init();
    // A set holding a copy of target, or an empty one without target: the oldest free set, else a new one.
    AttributeInfo* GetAttrib(const AttributeInfo* target);
    // Gives a set back. A set the pool never handed out is refused with an error line, so the
    // pool never owns a set someone else frees.
    void RemoveAttrib(AttributeInfo* info);
    // Forgets all sets; every holder must have let go of its sets before (battle teardown).
    void Clear();

    size_t FreeCount() const { return _disablePool.size() - freeHead_; }
    size_t UsingCount() const { return _usingPool.size(); }
    bool IsFree(const AttributeInfo* info) const;
    // Whether the pool lent this set and has not had it back.
    bool IsLent(const AttributeInfo* info) const;

  private:
    // Every set the pool made; the two lists hold pointers into it.
    std::vector<std::unique_ptr<AttributeInfo>> owned_;
    std::vector<AttributeInfo*> _usingPool;
    std::vector<AttributeInfo*> _disablePool;
    size_t freeHead_ = 0;  // _disablePool[freeHead_..] are free, oldest first
};

}  // namespace naval
