#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace naval {

// A list of listeners invoked in the order they were added. Listeners added
// or removed while it runs take effect from the next invocation.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    Id AddListener(Listener fn) {
        const Id id = nextId_++;
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }
    void RemoveListener(Id id) {
        std::erase_if(listeners_, [id](const auto& p) { return p.first == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& [id, fn] : snapshot) fn(args...);
    }

  private:
    std::vector<std::pair<Id, Listener>> listeners_;
    Id nextId_ = 1;
};

}  // namespace naval
