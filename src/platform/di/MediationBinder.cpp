/*
 * Gives each registering view a mediator of the class bound to its type. Add keeps one binding per
 * view class, and Register looks up the view's class, then creates, injects and attaches the
 * mediator. Views and binder point at each other without owning, so Forget and ForgetViews clear
 * those links.
 */
#include "platform/di/MediationBinder.h"

#include <algorithm>
#include <typeinfo>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

void MediationBinder::Add(Binding b) {
    for (Binding& old : bindings_) {
        if (old.view == b.view) {
            old = std::move(b);
            return;
        }
    }
    bindings_.push_back(std::move(b));
}

bool MediationBinder::HasBinding(TypeKey view) const {
    return std::any_of(bindings_.begin(), bindings_.end(),
                       [view](const Binding& b) { return b.view == view; });
}

void MediationBinder::Unbind(TypeKey view) {
    std::erase_if(bindings_, [view](const Binding& b) { return b.view == view; });
}

const MediationBinder::Binding* MediationBinder::Find(const View& view) const {
    // On a reference this yields the dynamic type, so a derived view misses its base's binding.
    const std::type_info& type = typeid(view);
    for (const Binding& b : bindings_)
        if (b.view.Matches(type)) return &b;
    return nullptr;
}

void MediationBinder::Register(View& view) {
    if (view.binder_ == this) return;
    view.binder_ = this;
    // Listed even when unbound, so ForgetViews can still clear its pointer.
    views_.push_back(&view);
    const Binding* b = Find(view);
    if (b == nullptr || view.mediator_ != nullptr) return;

    std::unique_ptr<Mediator> mediator = b->create();
    if (!mediator) return;  // the class registry has logged the unknown name
    mediator->mediatorName_ = b->mediatorName;
    const std::string viewName(b->view.name());
    // Boxed as the bound class, which a mediator's own view field asks for.
    const ArgList self{b->boxView(view)};
    if (!injection_.Inject(*mediator, b->mediatorName, &self)) {
        Debug::LogError("Mediator " + b->mediatorName + " of " + viewName + " on \"" +
                        view.gameObject()->name() + "\" not made: its injection failed");
        return;
    }
    auto* m = static_cast<Mediator*>(view.gameObject()->AddComponent(std::move(mediator)));
    if (m->IsDestroyed()) return;
    m->view_ = &view;
    view.mediator_ = m;
    m->PreRegister();
    // PreRegister may already have led to removal; OnRegister must not follow OnRemove.
    if (!m->removed()) m->OnRegister();
}

void MediationBinder::Forget(View& view) {
    std::erase(views_, &view);
    // A view now held by another binder keeps it.
    if (view.binder_ == this) view.binder_ = nullptr;
}

void MediationBinder::ForgetViews() {
    for (View* v : views_) v->binder_ = nullptr;
    views_.clear();
}

}  // namespace naval
