/*
 * Turns each dispatch of a bound signal into a freshly made, injected and executed command. Bind
 * hooks a listener onto the signal, and that listener hands its binding and the boxed arguments to
 * Run. The binding keeps the signal's address and the listener id, which the unbinding methods use
 * to detach it, so the signal must outlive the binding.
 */
#include "platform/di/CommandBinder.h"

#include <algorithm>

#include "platform/engine/Debug.h"

namespace naval {

CommandBinding& CommandBinder::Bind(BaseSignal& signal, std::string commandName,
                                    std::function<std::unique_ptr<Command>()> create) {
    auto b = std::make_unique<CommandBinding>();
    CommandBinding* raw = b.get();
    raw->signal_ = &signal;
    raw->commandName_ = std::move(commandName);
    raw->create_ = std::move(create);
    // The lambda holds a raw pointer, which stays valid when bindings_ grows because each binding
    // has its own heap allocation. The listener must be removed before the binding is freed.
    raw->listener_ = signal.AddBoxedListener([this, raw](const ArgList& args) { Run(raw, args); });
    bindings_.push_back(std::move(b));
    return *raw;
}

void CommandBinder::Run(CommandBinding* binding, const ArgList& args) {
    // A run-once binding leaves before its command runs, so a nested dispatch of
    // the same signal cannot run it a second time; it is kept alive until done.
    std::unique_ptr<CommandBinding> consumed;
    if (binding->once_) {
        binding->signal_->RemoveListener(binding->listener_);
        auto it = std::find_if(bindings_.begin(), bindings_.end(),
                               [binding](const auto& p) { return p.get() == binding; });
        if (it != bindings_.end()) {
            consumed = std::move(*it);
            bindings_.erase(it);
        }
    }
    // An empty maker and one that returns null end alike: an error is logged and nothing runs.
    std::unique_ptr<Command> command = binding->create_ ? binding->create_() : nullptr;
    if (!command) {
        Debug::LogError(std::string(binding->signal_->name()) + ": command " + binding->commandName_ +
                        " could not be made");
        return;
    }
    if (!injection_.Inject(*command, binding->commandName_, &args)) {
        Debug::LogError(std::string(binding->signal_->name()) + ": command " + binding->commandName_ +
                        " not executed, its injection failed");
        return;
    }
    command->Execute();
}

void CommandBinder::Unbind(BaseSignal& signal) {
    // One signal may have several commands here, so the whole list is scanned.
    std::erase_if(bindings_, [&signal](const std::unique_ptr<CommandBinding>& b) {
        if (b->signal_ != &signal) return false;
        signal.RemoveListener(b->listener_);
        return true;
    });
}

void CommandBinder::UnbindAll() {
    for (auto& b : bindings_) b->signal_->RemoveListener(b->listener_);
    bindings_.clear();
}

bool CommandBinder::IsBound(const BaseSignal& signal) const {
    return std::any_of(bindings_.begin(), bindings_.end(),
                       [&signal](const auto& b) { return b->signal_ == &signal; });
}

}  // namespace naval
