#pragma once

#include "platform/engine/Component.h"

namespace naval {

class ContextView;
class MediationBinder;
class Mediator;

// A scene component with a mediator. When it wakes it registers with the
// nearest context: the context of the first context view above it (itself
// included), or the first context of the run when there is none above. A view
// under a context view whose context is not built yet waits and registers when
// it is. When the view is destroyed its mediator is removed.
class View : public Component {
  public:
    Mediator* mediator() const { return mediator_; }
    // The binder the view registered with; null before that and after its context went.
    MediationBinder* binder() const { return binder_; }
    bool waitingForContext() const { return waitingOn_ != nullptr; }

  protected:
    // Derived views that override these call View::Awake() / View::OnDestroy().
    void Awake() override;
    void OnDestroy() override;

  private:
    friend class MediationBinder;
    friend class ContextView;
    friend class Mediator;

    MediationBinder* binder_ = nullptr;
    Mediator* mediator_ = nullptr;
    ContextView* waitingOn_ = nullptr;
};

}  // namespace naval
