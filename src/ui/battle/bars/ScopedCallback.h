#pragma once

#include <utility>

#include "battle/space/CallbackList.h"

namespace naval {

// A handler on a CallbackList that is removed when this goes or reconnects.
// The holder must disconnect before the list goes (the widget unbinds on the
// role's release, before the role drops its modules).
template <class... Args>
class ScopedCallback {
  public:
    ScopedCallback() = default;
    ScopedCallback(const ScopedCallback&) = delete;
    ScopedCallback& operator=(const ScopedCallback&) = delete;
    ~ScopedCallback() { Disconnect(); }

    void Connect(CallbackList<Args...>& list, typename CallbackList<Args...>::Callback cb) {
        Disconnect();
        list_ = &list;
        id_ = list.Add(std::move(cb));
    }
    void Disconnect() {
        if (list_ != nullptr) list_->Remove(id_);
        list_ = nullptr;
        id_ = 0;
    }
    bool connected() const { return list_ != nullptr; }

  private:
    CallbackList<Args...>* list_ = nullptr;
    typename CallbackList<Args...>::Id id_ = 0;
};

}  // namespace naval
