#pragma once

#include <string>

#include "platform/di/Injector.h"
#include "platform/engine/ClassRegistry.h"
#include "platform/engine/Component.h"

namespace naval {

class View;

// The behaviour paired with a view, on the view's scene object. The context's
// mediation binder makes it when the view registers (wakes): injected first
// (the view as its own type, then the context's bindings), then added to the
// object, then PreRegister and OnRegister. OnRemove runs once when the view or
// the mediator goes; the mediator component then goes with it.
class Mediator : public Component, public Injectable {
  public:
    virtual void PreRegister() {}
    virtual void OnRegister() {}
    virtual void OnRemove() {}

    View* viewComponent() const { return view_; }
    // The bound class name, for log lines.
    const std::string& mediatorName() const { return mediatorName_; }
    bool removed() const { return removed_; }

    // Mediator classes creatable by name (the window manager finds them by a
    // naming rule). Names that were never registered create nothing.
    static ClassRegistry<Mediator>& Classes();

  protected:
    // Derived mediators that override OnDestroy call Mediator::OnDestroy().
    void OnDestroy() override;

  private:
    friend class MediationBinder;
    friend class View;
    void Remove();

    View* view_ = nullptr;
    std::string mediatorName_;
    bool removed_ = false;
};

}  // namespace naval
