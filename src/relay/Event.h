#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace naval::libKandrel {

// A small multicast event. Handlers are kept in subscription order and removed by the token
// that Add returned; raising works on a copy, so a handler may unsubscribe while it runs.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void Remove(int token) {
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    void Clear() { handlers_.clear(); }
    bool Empty() const { return handlers_.empty(); }

    // An event without subscribers is skipped.
    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        const auto copy = handlers_;
        for (const auto& h : copy) h.second(args...);
    }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
};

}  // namespace naval::libKandrel
