/*
 * Lends attribute sets and takes them back, so that a battle reuses them instead of allocating.
 * Each set carries its own tag, which tells whether it is free, lent or not the pool's, and a lent
 * one also its slot in _usingPool, so a return needs no search. Returned sets join the back of the
 * free list and lending takes from the front.
 */
#include "battle/attributes/AttributePool.h"

#include "battle/attributes/AttributeInfo.h"
#include "platform/engine/Debug.h"

namespace naval {

AttributePool& AttributePool::Instance() {
    static AttributePool pool;
    return pool;
}

void AttributePool::Init() {
    constexpr int kInitial = 2000;
    owned_.reserve(owned_.size() + kInitial);
    _disablePool.reserve(_disablePool.size() + kInitial);
    for (int i = 0; i < kInitial; ++i) {
        owned_.push_back(std::make_unique<AttributeInfo>());
        AttributeInfo* set = owned_.back().get();
        set->pool_.state = AttributeInfo::PoolTag::Free;
        _disablePool.push_back(set);
    }
    _usingPool.reserve(owned_.size());
}

AttributeInfo* AttributePool::GetAttrib(const AttributeInfo* target) {
    AttributeInfo* set = nullptr;
    if (freeHead_ < _disablePool.size()) {
        set = _disablePool[freeHead_++];
        // Drop the taken front once it is the larger part, so the list stays short without
        // moving on every take.
        if (freeHead_ * 2 > _disablePool.size()) {
            // With 2000 entries, the 1001st take gets here (2002 > 2000): 999 entries move down
            // and the head restarts at 0.
            _disablePool.erase(_disablePool.begin(),
                               _disablePool.begin() + static_cast<std::ptrdiff_t>(freeHead_));
            freeHead_ = 0;
        }
        // A returned set keeps its old values until it is lent again, so they must be overwritten
        // or cleared here.
        if (target != nullptr)
            set->SetValue(target);
        else
            set->Clear();
    } else {
        owned_.push_back(target != nullptr ? std::make_unique<AttributeInfo>(target)
                                           : std::make_unique<AttributeInfo>());
        set = owned_.back().get();
    }
    set->pool_.state = AttributeInfo::PoolTag::Using;
    set->pool_.index = static_cast<uint32_t>(_usingPool.size());
    _usingPool.push_back(set);
    return set;
}

void AttributePool::RemoveAttrib(AttributeInfo* info) {
    if (info == nullptr) return;
    switch (info->pool_.state) {
        case AttributeInfo::PoolTag::Free:
            return;  // given back twice: it stays once in the free list
        case AttributeInfo::PoolTag::None:
            Debug::LogError("AttributePool: a set the pool did not lend was given back; it is not taken");
            return;
        case AttributeInfo::PoolTag::Using: {
            const uint32_t i = info->pool_.index;
            AttributeInfo* last = _usingPool.back();
            // The last lent set fills the gap: with A, B, C lent, returning A puts C in slot 0,
            // and C's index must follow or its own return would remove the wrong entry.
            _usingPool[i] = last;
            last->pool_.index = i;
            _usingPool.pop_back();
            info->pool_.state = AttributeInfo::PoolTag::Free;
            // A set still watched would go on counting its next holder's writes for the old one.
            info->WatchBy(nullptr);
            _disablePool.push_back(info);
            return;
        }
    }
}

// Destroys the sets themselves, so even IsLent must not be asked about an old pointer: it reads
// the tag inside the set.
void AttributePool::Clear() {
    _usingPool.clear();
    _disablePool.clear();
    freeHead_ = 0;
    owned_.clear();
}

bool AttributePool::IsFree(const AttributeInfo* info) const {
    return info != nullptr && info->pool_.state == AttributeInfo::PoolTag::Free;
}

bool AttributePool::IsLent(const AttributeInfo* info) const {
    return info != nullptr && info->pool_.state == AttributeInfo::PoolTag::Using;
}

}  // namespace naval
