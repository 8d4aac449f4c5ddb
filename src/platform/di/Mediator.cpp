/*
 * Unlinks a mediator from its view and runs its removal hook once.
 */
#include "platform/di/Mediator.h"

#include "platform/di/View.h"

namespace naval {

ClassRegistry<Mediator>& Mediator::Classes() {
    static ClassRegistry<Mediator> registry("mediator class");
    return registry;
}

void Mediator::Remove() {
    if (removed_) return;
    // Set before the hook, so a nested call returns at once.
    removed_ = true;
    OnRemove();
}

void Mediator::OnDestroy() {
    if (view_ != nullptr) {
        view_->mediator_ = nullptr;
        view_ = nullptr;
    }
    Remove();
}

}  // namespace naval
