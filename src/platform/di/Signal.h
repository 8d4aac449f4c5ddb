#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/di/Boxed.h"
#include "platform/di/TypeKey.h"

namespace naval {

using ListenerId = std::uint64_t;

// The untyped face of every signal: what the command binder, the signal bridge
// and other code that knows a signal only by its base use.
class BaseSignal {
  public:
    using BoxedListener = std::function<void(const ArgList&)>;

    BaseSignal() = default;
    virtual ~BaseSignal() = default;
    BaseSignal(const BaseSignal&) = delete;
    BaseSignal& operator=(const BaseSignal&) = delete;

    virtual std::vector<TypeKey> argTypes() const = 0;

    // Dispatch from type-erased arguments. The count and every argument's exact
    // type must match the signal's; otherwise an error line names the signal and
    // the first mismatch, no listener runs and the answer is false.
    virtual bool DispatchBoxed(const ArgList& args) = 0;

    // A listener that receives the arguments boxed; it runs in the same order as
    // the typed listeners, by the time it was added.
    virtual ListenerId AddBoxedListener(BoxedListener fn, bool once = false) = 0;
    // Unknown ids (already removed, or of another signal) are ignored.
    virtual void RemoveListener(ListenerId id) = 0;
    virtual void RemoveAllListeners() = 0;
    virtual std::size_t listenerCount() const = 0;

    // Name used in log lines; the injection binder sets it to the bound type's name.
    std::string_view name() const { return name_.empty() ? std::string_view("Signal") : name_; }
    void SetName(std::string_view name) { name_ = std::string(name); }

  protected:
    // Checks `args` against `expected`; logs and answers false on a mismatch.
    bool CheckArgs(const ArgList& args, const std::vector<TypeKey>& expected) const;

  private:
    std::string name_;
};

// A typed signal of zero to three arguments. Dispatch runs every listener
// synchronously, in the order they were added. Listeners added during a
// dispatch first run on the next one; listeners removed during a dispatch
// (including by themselves) do not run after their removal.
template <class... Args>
class Signal : public BaseSignal {
    static_assert(sizeof...(Args) <= 3, "a signal carries zero to three arguments");
    static_assert((std::is_same_v<Args, std::decay_t<Args>> && ...),
                  "signal arguments are plain value types (no references, no const)");

  public:
    using Listener = std::function<void(const Args&...)>;

    ListenerId AddListener(Listener fn) { return Add(std::move(fn), nullptr, false); }
    // Runs on the next dispatch only, then is removed.
    ListenerId AddOnce(Listener fn) { return Add(std::move(fn), nullptr, true); }
    ListenerId AddBoxedListener(BoxedListener fn, bool once = false) override {
        return Add(nullptr, std::move(fn), once);
    }

    void RemoveListener(ListenerId id) override {
        for (auto& e : entries_)
            if (e->id == id) e->dead = true;
        Compact();
    }
    void RemoveAllListeners() override {
        for (auto& e : entries_) e->dead = true;
        Compact();
    }
    std::size_t listenerCount() const override {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e->dead ? 0 : 1;
        return n;
    }

    std::vector<TypeKey> argTypes() const override { return {TypeKeyOf<Args>()...}; }

    void Dispatch(const Args&... args) { Run(nullptr, args...); }

    bool DispatchBoxed(const ArgList& args) override {
        if (!CheckArgs(args, argTypes())) return false;
        Unboxed(args, std::index_sequence_for<Args...>{});
        return true;
    }

  private:
    struct Entry {
        ListenerId id;
        bool once;
        bool dead;
        Listener typed;
        BoxedListener boxed;
    };

    ListenerId Add(Listener typed, BoxedListener boxed, bool once) {
        if (!typed && !boxed) return 0;
        const ListenerId id = nextId_++;
        entries_.push_back(
            std::make_unique<Entry>(Entry{id, once, false, std::move(typed), std::move(boxed)}));
        return id;
    }

    template <std::size_t... I>
    void Unboxed(const ArgList& args, std::index_sequence<I...>) {
        Run(&args, *args[I].template As<Args>()...);
    }

    void Run(const ArgList* boxedArgs, const Args&... args) {
        ArgList made;
        // Also on a throwing listener: later dispatches must still compact.
        struct Depth {
            Signal& s;
            explicit Depth(Signal& sig) : s(sig) { ++s.depth_; }
            ~Depth() {
                --s.depth_;
                s.Compact();
            }
        } depth(*this);
        // Entries stay in place (only marked dead) while any dispatch runs, so the
        // listener being called is never freed under it.
        const std::size_t n = entries_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Entry& e = *entries_[i];
            if (e.dead) continue;
            if (e.once) e.dead = true;
            if (e.typed) {
                e.typed(args...);
            } else {
                if (boxedArgs == nullptr) {
                    made = ArgList{Boxed::Of(args)...};
                    boxedArgs = &made;
                }
                e.boxed(*boxedArgs);
            }
        }
    }

    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    ListenerId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace naval
