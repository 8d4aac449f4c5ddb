#pragma once

#include <map>

namespace naval {

// Handles of the set-piece components that live on battle objects: a handle
// is never reused, and one whose component went finds nothing.
template <class T>
class SetPieceHandles {
  public:
    static int Add(T* piece) {
        const int h = next_++;
        live_[h] = piece;
        return h;
    }
    static void Remove(int handle) { live_.erase(handle); }
    static T* Find(int handle) {
        auto it = live_.find(handle);
        return it != live_.end() ? it->second : nullptr;
    }
    // The live components by handle, oldest first.
    static const std::map<int, T*>& Live() { return live_; }

  private:
    static inline std::map<int, T*> live_;
    static inline int next_ = 1;
};

}  // namespace naval
