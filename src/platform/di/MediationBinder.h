#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/di/Boxed.h"
#include "platform/di/InjectionBinder.h"
#include "platform/di/Mediator.h"
#include "platform/di/TypeKey.h"
#include "platform/di/View.h"

namespace naval {

// Binds view classes to mediator classes for one context and makes the
// mediator of each view that registers. A view matches a binding only for its
// exact class. Main thread only.
class MediationBinder {
  public:
    explicit MediationBinder(InjectionBinder& injection) : injection_(injection) {}
    // Views that registered here forget the binder; their mediators stay.
    ~MediationBinder() { ForgetViews(); }
    MediationBinder(const MediationBinder&) = delete;
    MediationBinder& operator=(const MediationBinder&) = delete;

    // A later binding of the same view class replaces the earlier one (views
    // already mediated keep their mediator).
    template <class V, class M>
    void Bind() {
        static_assert(std::is_base_of_v<View, V>, "bind a view type");
        static_assert(std::is_base_of_v<Mediator, M>, "bind to a mediator type");
        Add(MakeBinding<V>(std::string(TypeKeyOf<M>().name()), [] { return std::make_unique<M>(); }));
    }
    // Binds V to the mediator class registered under `mediatorName` in
    // Mediator::Classes(); false (and no binding) when the name is not registered.
    template <class V>
    bool BindByName(std::string_view mediatorName) {
        static_assert(std::is_base_of_v<View, V>, "bind a view type");
        if (!Mediator::Classes().Has(mediatorName)) return false;
        std::string name(mediatorName);
        Add(MakeBinding<V>(name, [name] { return Mediator::Classes().Create(name); }));
        return true;
    }

    template <class V>
    bool HasBinding() const {
        return HasBinding(TypeKeyOf<V>());
    }
    bool HasBinding(TypeKey view) const;
    template <class V>
    void Unbind() {
        Unbind(TypeKeyOf<V>());
    }
    void Unbind(TypeKey view);

    // Called by a view when it wakes: makes, injects and registers its mediator
    // when its class is bound. A mediator whose injection fails is not made.
    void Register(View& view);
    // Called by a view when it goes.
    void Forget(View& view);
    // Every registered view forgets this binder (its context is going).
    void ForgetViews();

    std::size_t viewCount() const { return views_.size(); }

  private:
    struct Binding {
        TypeKey view;
        std::string mediatorName;
        std::function<std::unique_ptr<Mediator>()> create;
        std::function<Boxed(View&)> boxView;
    };

    template <class V>
    static Binding MakeBinding(std::string mediatorName, std::function<std::unique_ptr<Mediator>()> create) {
        return Binding{TypeKeyOf<V>(), std::move(mediatorName), std::move(create),
                       [](View& v) { return Boxed::Of(static_cast<V*>(&v)); }};
    }
    void Add(Binding b);
    const Binding* Find(const View& view) const;

    InjectionBinder& injection_;
    std::vector<Binding> bindings_;
    std::vector<View*> views_;
};

}  // namespace naval
