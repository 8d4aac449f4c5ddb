#pragma once

// Builds trees for one concrete agent type: the conditions, actions and frame
// counts are operations of A, adapted to the runtime's base agent. A tree
// instance run by an agent of another type answers false to its conditions
// and guards, fails its actions and its waits of a property's length, and
// calls nothing of that agent.
//
//   using T = bt::Typed<SoldierAI>;
//   T::Sequence(T::Condition([](SoldierAI& a) { return a.HasTarget(); }),
//               T::Action([](SoldierAI& a) { a.AimTarget(); }),
//               T::Wait(5));

#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/bt/Nodes.h"

namespace naval::bt {

template <class A>
struct Typed {
    using Pred = std::function<bool(A&)>;

    // The agent as an A, or null. A final A has no kinds below it, so its exact type answers
    // what the cast would, without the cast's walk over the classes (a tick asks at every node).
    static A* As(Agent& agent) {
        if constexpr (std::is_final_v<A>) {
            return typeid(agent) == typeid(A) ? static_cast<A*>(&agent) : nullptr;
        } else {
            return dynamic_cast<A*>(&agent);
        }
    }

    static Predicate Adapt(Pred p) {
        return [p = std::move(p)](Agent& agent) {
            A* a = As(agent);
            return a != nullptr && p(*a);
        };
    }

    static NodePtr Condition(Pred p) { return std::make_unique<bt::Condition>(Adapt(std::move(p))); }
    // Success when the operation ran; failure for an agent of another type.
    static NodePtr Action(std::function<void(A&)> op) {
        return std::make_unique<StatusAction>([op = std::move(op)](Agent& agent) {
            A* a = As(agent);
            if (a == nullptr) return Status::Failure;
            op(*a);
            return Status::Success;
        });
    }
    // The operation's own status.
    static NodePtr Returns(std::function<Status(A&)> op) {
        return std::make_unique<StatusAction>([op = std::move(op)](Agent& agent) {
            A* a = As(agent);
            return a == nullptr ? Status::Failure : op(*a);
        });
    }
    // An assignment to a property of the agent: member := value (agent).
    template <class M, class F>
    static NodePtr Assign(M A::*member, F value) {
        return Action([member, value = std::move(value)](A& a) { a.*member = value(a); });
    }
    static NodePtr Noop() { return std::make_unique<bt::Noop>(); }

    // A wait of a constant number of frames, with optional guards.
    static NodePtr Wait(int64_t frames, std::vector<Pred> guards = {}) {
        return std::make_unique<bt::Wait>([frames](Agent&) { return frames; }, AdaptAll(std::move(guards)));
    }
    // A wait whose length is read from the agent when it starts.
    static NodePtr WaitFor(std::function<int64_t(A&)> frames, std::vector<Pred> guards = {}) {
        return std::make_unique<bt::Wait>(AdaptCount(std::move(frames)), AdaptAll(std::move(guards)));
    }
    static NodePtr Timer(int64_t frames, NodePtr child) {
        return std::make_unique<bt::Timer>([frames](Agent&) { return frames; }, std::move(child));
    }

    template <class... N>
    static NodePtr Sequence(N... children) {
        return std::make_unique<bt::Sequence>(List(std::move(children)...));
    }
    template <class... N>
    static NodePtr Selector(N... children) {
        return std::make_unique<bt::Selector>(List(std::move(children)...));
    }
    static PrioritySelector::Branch Branch(Pred guard, NodePtr action) {
        return PrioritySelector::Branch{Adapt(std::move(guard)), std::move(action)};
    }
    template <class... B>
    static NodePtr Priority(B... branches) {
        std::vector<PrioritySelector::Branch> list;
        list.reserve(sizeof...(B));
        (list.push_back(std::move(branches)), ...);
        return std::make_unique<PrioritySelector>(std::move(list));
    }
    // Fails as soon as one child fails, succeeds when all succeed in one tick, and
    // restarts finished children on the next tick: the form the trees use.
    template <class... N>
    static NodePtr ParallelLoop(N... children) {
        return std::make_unique<Parallel>(Parallel::FailurePolicy::FailOnOne,
                                          Parallel::SuccessPolicy::SucceedOnAll, Parallel::ChildFinish::Loop,
                                          List(std::move(children)...));
    }
    static NodePtr RepeatForever(NodePtr child) { return std::make_unique<Repeat>(-1, std::move(child)); }
    static NodePtr LoopUntilSuccess(NodePtr child) {
        return std::make_unique<LoopUntil>(-1, Status::Success, std::move(child));
    }

    template <class... N>
    static std::vector<NodePtr> List(N... children) {
        std::vector<NodePtr> list;
        list.reserve(sizeof...(N));
        (list.push_back(std::move(children)), ...);
        return list;
    }

  private:
    static std::vector<Predicate> AdaptAll(std::vector<Pred> guards) {
        std::vector<Predicate> out;
        out.reserve(guards.size());
        for (Pred& g : guards) out.push_back(Adapt(std::move(g)));
        return out;
    }
    // An agent of another type has no count: the wait fails at once.
    static FrameCount AdaptCount(std::function<int64_t(A&)> frames) {
        return [frames = std::move(frames)](Agent& agent) -> int64_t {
            A* a = As(agent);
            return a == nullptr ? -1 : frames(*a);
        };
    }
};

}  // namespace naval::bt
