#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/di/InstanceProvider.h"

namespace naval {

// Reusable instances from a provider, growing one instance at a time. The pool
// knows its instances but does not own them (scene objects belong to their
// scene). Instances handed out are kept in an in-use list in the order they
// were handed out; returning one takes it out of that list, so the instances
// behind it move up one place.
template <class T>
class Pool {
  public:
    explicit Pool(std::unique_ptr<InstanceProvider<T>> provider) : provider_(std::move(provider)) {}
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    // The most recently returned idle instance, else a new one from the
    // provider; appended to the in-use list. Null when the provider makes none.
    T* GetInstance() {
        T* instance = nullptr;
        if (!idle_.empty()) {
            instance = idle_.back();
            idle_.pop_back();
        } else if (provider_) {
            instance = provider_->GetInstance();
            if (instance == nullptr) return nullptr;
        } else {
            return nullptr;
        }
        inUse_.push_back(instance);
        return instance;
    }

    // Moves an instance in use back to the idle ones; false (nothing changes)
    // for an instance that is not in use here.
    bool ReturnInstance(T* instance) {
        auto it = std::find(inUse_.begin(), inUse_.end(), instance);
        if (it == inUse_.end()) return false;
        inUse_.erase(it);
        idle_.push_back(instance);
        return true;
    }

    // Forgets one instance, idle or in use (one destroyed with its holder); false when unknown.
    bool Forget(T* instance) {
        const std::size_t before = idle_.size() + inUse_.size();
        std::erase(idle_, instance);
        std::erase(inUse_, instance);
        return idle_.size() + inUse_.size() != before;
    }

    // Forgets every instance, idle and in use; the provider stays.
    void Clean() {
        idle_.clear();
        inUse_.clear();
    }

    const std::vector<T*>& instancesInUse() const { return inUse_; }
    std::size_t available() const { return idle_.size(); }
    std::size_t instanceCount() const { return idle_.size() + inUse_.size(); }

  private:
    std::unique_ptr<InstanceProvider<T>> provider_;
    std::vector<T*> idle_;
    std::vector<T*> inUse_;
};

}  // namespace naval
