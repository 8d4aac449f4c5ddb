/*
 * Ties a view to a context on waking and undoes it on destruction. Awake climbs from the view's
 * own object and either registers with a live context's binder or queues the view on the context
 * view it found. OnDestroy leaves whichever of these was reached, then drops the mediator.
 */
#include "platform/di/View.h"

#include <string>

#include "platform/di/Context.h"
#include "platform/di/ContextView.h"
#include "platform/di/MediationBinder.h"
#include "platform/di/Mediator.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

void View::Awake() {
    if (binder_ != nullptr || waitingOn_ != nullptr) return;
    for (GameObject* g = gameObject(); g != nullptr; g = g->parent()) {
        ContextView* cv = g->GetComponent<ContextView>();
        if (cv == nullptr) continue;
        if (Context* c = cv->context(); c != nullptr && c->isLive()) {
            c->mediationBinder().Register(*this);
        } else {
            waitingOn_ = cv;
            cv->pending_.push_back(this);
        }
        // The nearest context view settles it, even when its context is not live; contexts further
        // up are not tried.
        return;
    }
    if (Context* first = Context::FirstContext()) {
        first->mediationBinder().Register(*this);
        return;
    }
    Debug::LogWarning("View on \"" + (gameObject() ? gameObject()->name() : std::string("?")) +
                      "\" found no context; it gets no mediator");
}

void View::OnDestroy() {
    if (waitingOn_ != nullptr) {
        std::erase(waitingOn_->pending_, this);
        waitingOn_ = nullptr;
    }
    if (binder_ != nullptr) {
        binder_->Forget(*this);
        binder_ = nullptr;
    }
    if (Mediator* m = mediator_) {
        // Both pointers are cleared before Remove(), so code run from there no longer finds the
        // pair linked.
        mediator_ = nullptr;
        m->view_ = nullptr;
        m->Remove();
        // Inside the object's own teardown the mediator goes with the object.
        if (!gameObject()->IsDestroyed() && !m->IsDestroyed()) Object::DestroyImmediate(m);
    }
}

}  // namespace naval
