#pragma once

// The node kinds of the behaviour-tree runtime. Every node keeps to one rule:
// once it has returned success or failure, or been aborted, it holds no
// running state, so ticking it again starts it afresh. That state lives in the
// agent's state block, at the place Layout gave the node, so one instance of a
// tree serves every agent. Composites remember
// only which child is running and abort exactly that child when they stop
// early. Waits and timers count the workspace's frame counter.
//
// The nodes see the agent as the runtime's base class; Typed.h adapts
// operations of a concrete agent type to them.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/bt/BehaviorTree.h"

namespace naval::bt {

using NodePtr = std::unique_ptr<Node>;
using Predicate = std::function<bool(Agent&)>;
using Operation = std::function<void(Agent&)>;
using StatusOperation = std::function<Status(Agent&)>;
// How many frames a wait lasts, read when the wait starts.
using FrameCount = std::function<int64_t(Agent&)>;

// Children in order; fails at the first failure, succeeds when all succeed.
// A running child is resumed on the next tick.
class Sequence final : public Node {
  public:
    explicit Sequence(std::vector<NodePtr> children) : children_(std::move(children)) {}
    Status Tick(Agent& agent) override;
    void Abort(Agent& agent) override;
    void AppendState(const Agent& agent, std::vector<int64_t>& out) const override;
    bool Layout(std::vector<int64_t>& initial) override;

  private:
    std::vector<NodePtr> children_;
    // The running child, -1 for none.
    size_t at_ = 0;
};

// Children in order; succeeds at the first success, fails when all fail.
class Selector final : public Node {
  public:
    explicit Selector(std::vector<NodePtr> children) : children_(std::move(children)) {}
    Status Tick(Agent& agent) override;
    void Abort(Agent& agent) override;
    void AppendState(const Agent& agent, std::vector<int64_t>& out) const override;
    bool Layout(std::vector<int64_t>& initial) override;

  private:
    std::vector<NodePtr> children_;
    // The running child, -1 for none.
    size_t at_ = 0;
};

// Guarded branches, highest priority first. Every tick the first branch whose
// guard holds is chosen; a running branch that is not the chosen one is
// aborted (chosen again, it simply continues). When the chosen branch fails,
// the later branches whose guards hold try in the same tick; the first
// success ends the selector with success; no branch left: failure.
class PrioritySelector final : public Node {
  public:
    struct Branch {
        Predicate guard;
        NodePtr action;
    };
    explicit PrioritySelector(std::vector<Branch> branches) : branches_(std::move(branches)) {}
    Status Tick(Agent& agent) override;
    void Abort(Agent& agent) override;
    void AppendState(const Agent& agent, std::vector<int64_t>& out) const override;
    bool Layout(std::vector<int64_t>& initial) override;

  private:
    void AbortRunning(Agent& agent);

    std::vector<Branch> branches_;
    // The running branch, -1 for none.
    size_t at_ = 0;
};

// All children every tick, in order; the outcome is decided after the last.
// Ending (success or failure) aborts the children still running.
class Parallel final : public Node {
  public:
    enum class FailurePolicy : int32_t { FailOnOne, FailOnAll };
    enum class SuccessPolicy : int32_t { SucceedOnOne, SucceedOnAll };
    // Loop: a child that finished starts again on the next tick. Once: its
    // result stands until the parallel ends.
    enum class ChildFinish : int32_t { Once, Loop };

    Parallel(FailurePolicy failure, SuccessPolicy success, ChildFinish finish, std::vector<NodePtr> children);
    Status Tick(Agent& agent) override;
    void Abort(Agent& agent) override;
    void AppendState(const Agent& agent, std::vector<int64_t>& out) const override;
    bool Layout(std::vector<int64_t>& initial) override;

  private:
    void Stop(Agent& agent);

    FailurePolicy failure_;
    SuccessPolicy success_;
    ChildFinish finish_;
    std::vector<NodePtr> children_;
    // Per child: Running while it runs, its result once it finished (Once), else Invalid.
    size_t at_ = 0;
};

// Runs its child once per tick, restarting it on the tick after it ends.
// count -1 never ends; otherwise succeeds when the child has ended count times.
class Repeat final : public Node {
  public:
    Repeat(int32_t count, NodePtr child) : count_(count), child_(std::move(child)) {}
    Status Tick(Agent& agent) override;
    void Abort(Agent& agent) override;
    void AppendState(const Agent& agent, std::vector<int64_t>& out) const override;
    bool Layout(std::vector<int64_t>& initial) override;

  private:
    int32_t count_;
    NodePtr child_;
    // The ends counted, then whether the child runs (0 or 1).
    size_t at_ = 0;
};

// Runs its child until it ends with `until`, then succeeds; a child that ends
// otherwise starts again on the next tick. With count other than -1, fails
// after count rounds without that result.
class LoopUntil final : public Node {
  public:
    LoopUntil(int32_t count, Status until, NodePtr child)
        : count_(count), until_(until), child_(std::move(child)) {}
    Status Tick(Agent& agent) override;
    void Abort(Agent& agent) override;
    void AppendState(const Agent& agent, std::vector<int64_t>& out) const override;
    bool Layout(std::vector<int64_t>& initial) override;

  private:
    int32_t count_;
    Status until_;
    NodePtr child_;
    // The rounds counted, then whether the child runs (0 or 1).
    size_t at_ = 0;
};

// Runs its child every tick (restarting it when it ends) for N frames, counted
// like Wait, and then succeeds, aborting the child if it still runs. The child
// gets one tick even on the tick the time runs out; a negative N fails at once.
class Timer final : public Node {
  public:
    Timer(FrameCount frames, NodePtr child) : frames_(std::move(frames)), child_(std::move(child)) {}
    Status Tick(Agent& agent) override;
    void Abort(Agent& agent) override;
    void AppendState(const Agent& agent, std::vector<int64_t>& out) const override;
    bool Layout(std::vector<int64_t>& initial) override;

  private:
    FrameCount frames_;
    NodePtr child_;
    // Started (0 or 1), start frame, length, whether the child runs (0 or 1).
    size_t at_ = 0;
};

// Started at frame s, succeeds on the first tick whose frame f has
// f + 1 - s >= N: a wait of 0 or 1 ends on the tick it starts. N is read when
// the wait starts; a negative N fails at once. The guards are and-combined and
// checked on every tick of the wait, the first included, before the frame
// rule: one false guard ends the wait with failure. Without a workspace there
// is no frame to count and the wait fails.
class Wait final : public Node {
  public:
    Wait(FrameCount frames, std::vector<Predicate> guards)
        : frames_(std::move(frames)), guards_(std::move(guards)) {}
    Status Tick(Agent& agent) override;
    void Abort(Agent& agent) override;
    void AppendState(const Agent& agent, std::vector<int64_t>& out) const override;
    bool Layout(std::vector<int64_t>& initial) override;

  private:
    FrameCount frames_;
    std::vector<Predicate> guards_;
    // Started (0 or 1), start frame, length.
    size_t at_ = 0;
};

// Success when the predicate holds, failure otherwise.
class Condition final : public Node {
  public:
    explicit Condition(Predicate predicate) : predicate_(std::move(predicate)) {}
    Status Tick(Agent& agent) override { return predicate_(agent) ? Status::Success : Status::Failure; }
    void Abort(Agent&) override {}
    bool Layout(std::vector<int64_t>&) override { return true; }

  private:
    Predicate predicate_;
};

// Calls an operation and succeeds; assignments to agent properties are actions too.
class Action final : public Node {
  public:
    explicit Action(Operation op) : op_(std::move(op)) {}
    Status Tick(Agent& agent) override {
        op_(agent);
        return Status::Success;
    }
    void Abort(Agent&) override {}
    bool Layout(std::vector<int64_t>&) override { return true; }

  private:
    Operation op_;
};

// Calls an operation and returns its status (Invalid counts as failure). The
// operation keeps no state of its own in the tree: a running one is asked again.
class StatusAction final : public Node {
  public:
    explicit StatusAction(StatusOperation op) : op_(std::move(op)) {}
    Status Tick(Agent& agent) override {
        const Status s = op_(agent);
        return s == Status::Invalid ? Status::Failure : s;
    }
    void Abort(Agent&) override {}
    bool Layout(std::vector<int64_t>&) override { return true; }

  private:
    StatusOperation op_;
};

class Noop final : public Node {
  public:
    Status Tick(Agent&) override { return Status::Success; }
    void Abort(Agent&) override {}
    bool Layout(std::vector<int64_t>&) override { return true; }
};

}  // namespace naval::bt
