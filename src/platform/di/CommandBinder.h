#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/Command.h"
#include "platform/di/InjectionBinder.h"
#include "platform/di/Signal.h"

namespace naval {

class CommandBinder;

// One signal-to-command binding of a context.
class CommandBinding {
  public:
    // The binding runs on the next dispatch only and is then removed (also when
    // the command could not be injected).
    CommandBinding& Once(bool once = true) {
        once_ = once;
        return *this;
    }
    bool isOnce() const { return once_; }
    BaseSignal* signal() const { return signal_; }
    const std::string& commandName() const { return commandName_; }

  private:
    friend class CommandBinder;
    BaseSignal* signal_ = nullptr;
    ListenerId listener_ = 0;
    std::string commandName_;
    std::function<std::unique_ptr<Command>()> create_;
    bool once_ = false;
};

// Binds signals to command classes for one context. The signal instance is the
// one the context's injection binder resolves (a parent's cross-context
// instance, or a singleton bound here when there is none), so bindings of
// several contexts on one shared signal each run their own command.
class CommandBinder {
  public:
    explicit CommandBinder(InjectionBinder& injection) : injection_(injection) {}
    ~CommandBinder() { UnbindAll(); }
    CommandBinder(const CommandBinder&) = delete;
    CommandBinder& operator=(const CommandBinder&) = delete;

    template <class S, class C>
    CommandBinding& Bind() {
        static_assert(std::is_base_of_v<BaseSignal, S>, "bind a signal type");
        static_assert(std::is_base_of_v<Command, C>, "bind to a command type");
        S* signal = injection_.TryGetInstance<S>();
        if (signal == nullptr) signal = injection_.BindSingleton<S>();
        return Bind(*signal, std::string(TypeKeyOf<C>().name()), [] { return std::make_unique<C>(); });
    }
    // A binding of a signal instance to a command maker, for callers that know the
    // signal only by its base.
    CommandBinding& Bind(BaseSignal& signal, std::string commandName,
                         std::function<std::unique_ptr<Command>()> create);

    // Removes this binder's bindings of the signal instance.
    void Unbind(BaseSignal& signal);
    template <class S>
    void Unbind() {
        if (S* s = injection_.TryGetInstance<S>()) Unbind(*s);
    }
    // Detaches every binding from its signal (the context is going).
    void UnbindAll();

    std::size_t bindingCount() const { return bindings_.size(); }
    bool IsBound(const BaseSignal& signal) const;

  private:
    void Run(CommandBinding* binding, const ArgList& args);

    InjectionBinder& injection_;
    std::vector<std::unique_ptr<CommandBinding>> bindings_;
};

}  // namespace naval
