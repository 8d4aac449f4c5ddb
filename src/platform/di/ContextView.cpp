/*
 * Ties a context's life to its scene component: views that woke too early wait in pending_, are
 * registered once the context has started, and are released when the component goes.
 */
#include "platform/di/ContextView.h"

#include "platform/di/View.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

ContextView::~ContextView() {
    for (View* v : pending_) v->waitingOn_ = nullptr;
    if (context_) context_->Remove();
}

void ContextView::RegisterWaitingViews() {
    std::vector<View*> waiting;
    // Emptying pending_ first keeps this loop independent of views added while it registers
    // others.
    waiting.swap(pending_);
    for (View* v : waiting) {
        v->waitingOn_ = nullptr;
        if (!v->IsDestroyed() && context_ && context_->isLive()) context_->mediationBinder().Register(*v);
    }
}

void ContextView::RefuseSecondContext() const {
    Debug::LogError("ContextView on \"" + gameObject()->name() +
                    "\" already has a context; no second one built");
}

void ContextView::OnDestroy() {
    for (View* v : pending_) v->waitingOn_ = nullptr;
    pending_.clear();
    if (context_) context_->Remove();
}

}  // namespace naval
