#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/di/Context.h"
#include "platform/engine/Component.h"

namespace naval {

class View;

// The scene component that owns a scene's context (the base of the
// bootstraps). When the component is destroyed the context is removed; its
// memory goes with the component, after the whole object tree it heads has been
// torn down, so the views and mediators below it still find their signals.
class ContextView : public Component {
  public:
    ~ContextView() override;
    Context* context() const { return context_.get(); }

  protected:
    // Makes T(gameObject(), args...), starts it and registers the views below
    // that woke before it existed. A context view builds one context: a second
    // call logs an error and gives null.
    template <class T, class... A>
    T* BuildContext(A&&... args) {
        static_assert(std::is_base_of_v<Context, T>, "build a context type");
        if (context_) {
            RefuseSecondContext();
            return nullptr;
        }
        auto c = std::make_unique<T>(gameObject(), std::forward<A>(args)...);
        T* raw = c.get();
        context_ = std::move(c);
        raw->Start();
        RegisterWaitingViews();
        return raw;
    }
    // Derived bootstraps that override OnDestroy call ContextView::OnDestroy().
    void OnDestroy() override;

  private:
    friend class View;
    void RegisterWaitingViews();
    void RefuseSecondContext() const;

    std::unique_ptr<Context> context_;
    std::vector<View*> pending_;
};

}  // namespace naval
