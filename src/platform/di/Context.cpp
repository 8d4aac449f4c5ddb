/*
 * Wires up a context's binders and links contexts in two levels: the first one started becomes the
 * root in g_first, and later ones become its children. Start takes effect once, and Remove, also
 * run by the destructor, undoes the links for good.
 */
#include "platform/di/Context.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace naval {

namespace {
Context* g_first = nullptr;
}

Context::Context(GameObject* contextView) : contextView_(contextView) {
    injectionBinder_.BindInstance<InjectionBinder>(&injectionBinder_);
    injectionBinder_.BindInstance<CommandBinder>(&commandBinder_);
    injectionBinder_.BindInstance<MediationBinder>(&mediationBinder_);
    injectionBinder_.BindInstance<Context>(this);
    if (contextView_ != nullptr) injectionBinder_.BindInstance<GameObject>(contextView_);
}

Context::~Context() {
    Remove();
}

Context* Context::FirstContext() {
    return g_first;
}

void Context::Start() {
    if (started_ || removed_) return;
    started_ = true;
    if (g_first == nullptr) {
        g_first = this;
    } else {
        parent_ = g_first;
        g_first->children_.push_back(this);
        injectionBinder_.SetParent(&g_first->injectionBinder_);
    }
    // The parent is set before these hooks, so their lookups can already reach the root's shared
    // instances.
    addCoreComponents();
    mapBindings();
    postBindings();
}

void Context::Remove() {
    if (removed_) return;
    // Set first, so a repeated call returns at once. Each child erases itself from children_,
    // which ends the loop below.
    removed_ = true;
    // Children lean on this context's shared instances, so they leave first.
    while (!children_.empty()) children_.back()->Remove();
    commandBinder_.UnbindAll();
    mediationBinder_.ForgetViews();
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    }
    injectionBinder_.SetParent(nullptr);
    if (g_first == this) g_first = nullptr;
}

}  // namespace naval
