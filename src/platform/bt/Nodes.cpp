#include "platform/bt/Nodes.h"

namespace naval::bt {

namespace {

// A child's Invalid (it had nothing to run) counts as failure.
Status Ended(Status s) {
    return s == Status::Invalid ? Status::Failure : s;
}

void AppendChildren(const std::vector<NodePtr>& children, std::vector<int64_t>& out) {
    for (const NodePtr& child : children) child->AppendState(out);
}

// Sequence and selector: the children in order from the running one, until one
// ends with `stop`; when none does, the other ending.
Status TickInOrder(const std::vector<NodePtr>& children, int32_t& running, Agent& agent, Status stop) {
    const size_t first = running < 0 ? 0 : static_cast<size_t>(running);
    running = -1;
    for (size_t i = first; i < children.size(); ++i) {
        const Status s = Ended(children[i]->Tick(agent));
        if (s == Status::Running) {
            running = static_cast<int32_t>(i);
            return Status::Running;
        }
        if (s == stop) return stop;
    }
    return stop == Status::Success ? Status::Failure : Status::Success;
}

void AbortRunningChild(const std::vector<NodePtr>& children, int32_t& running, Agent& agent) {
    if (running >= 0) children[static_cast<size_t>(running)]->Abort(agent);
    running = -1;
}

}  // namespace

// ---- Sequence -----------------------------------------------------------------

Status Sequence::Tick(Agent& agent) {
    return TickInOrder(children_, running_, agent, Status::Failure);
}

void Sequence::Abort(Agent& agent) {
    AbortRunningChild(children_, running_, agent);
}

void Sequence::AppendState(std::vector<int64_t>& out) const {
    out.push_back(running_);
    AppendChildren(children_, out);
}

// ---- Selector -----------------------------------------------------------------

Status Selector::Tick(Agent& agent) {
    return TickInOrder(children_, running_, agent, Status::Success);
}

void Selector::Abort(Agent& agent) {
    AbortRunningChild(children_, running_, agent);
}

void Selector::AppendState(std::vector<int64_t>& out) const {
    out.push_back(running_);
    AppendChildren(children_, out);
}

// ---- PrioritySelector -----------------------------------------------------------

Status PrioritySelector::Tick(Agent& agent) {
    for (size_t i = 0; i < branches_.size(); ++i) {
        Branch& branch = branches_[i];
        if (!branch.guard(agent)) continue;
        const auto index = static_cast<int32_t>(i);
        // The first true guard of the tick chooses; a different running branch stops here.
        if (running_ != index) AbortRunning(agent);
        const Status s = Ended(branch.action->Tick(agent));
        if (s == Status::Running) {
            running_ = index;
            return Status::Running;
        }
        running_ = -1;
        if (s == Status::Success) return Status::Success;
    }
    AbortRunning(agent);
    return Status::Failure;
}

void PrioritySelector::AbortRunning(Agent& agent) {
    if (running_ >= 0) branches_[static_cast<size_t>(running_)].action->Abort(agent);
    running_ = -1;
}

void PrioritySelector::Abort(Agent& agent) {
    AbortRunning(agent);
}

void PrioritySelector::AppendState(std::vector<int64_t>& out) const {
    out.push_back(running_);
    for (const Branch& branch : branches_) branch.action->AppendState(out);
}

// ---- Parallel -------------------------------------------------------------------

Parallel::Parallel(FailurePolicy failure, SuccessPolicy success, ChildFinish finish,
                   std::vector<NodePtr> children)
    : failure_(failure),
      success_(success),
      finish_(finish),
      children_(std::move(children)),
      status_(children_.size(), Status::Invalid) {}

Status Parallel::Tick(Agent& agent) {
    bool anyFailure = false, anySuccess = false, anyRunning = false;
    bool allFailure = true, allSuccess = true;
    for (size_t i = 0; i < children_.size(); ++i) {
        Status s = status_[i];
        const bool finished = s == Status::Success || s == Status::Failure;
        if (!finished || finish_ == ChildFinish::Loop) {
            s = Ended(children_[i]->Tick(agent));
            // In loop mode a finished child is fresh again: nothing to remember.
            status_[i] = s == Status::Running || finish_ == ChildFinish::Once ? s : Status::Invalid;
        }
        anyFailure |= s == Status::Failure;
        anySuccess |= s == Status::Success;
        anyRunning |= s == Status::Running;
        allFailure &= s == Status::Failure;
        allSuccess &= s == Status::Success;
    }
    Status result = Status::Running;
    if ((failure_ == FailurePolicy::FailOnOne && anyFailure) ||
        (failure_ == FailurePolicy::FailOnAll && allFailure)) {
        result = Status::Failure;
    } else if ((success_ == SuccessPolicy::SucceedOnAll && allSuccess) ||
               (success_ == SuccessPolicy::SucceedOnOne && anySuccess)) {
        result = Status::Success;
    } else if (!anyRunning) {
        // Everything ended and no policy was met (mixed results under FailOnAll and SucceedOnAll).
        result = Status::Failure;
    }
    if (result != Status::Running) Stop(agent);
    return result;
}

void Parallel::Stop(Agent& agent) {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (status_[i] == Status::Running) children_[i]->Abort(agent);
        status_[i] = Status::Invalid;
    }
}

void Parallel::Abort(Agent& agent) {
    Stop(agent);
}

void Parallel::AppendState(std::vector<int64_t>& out) const {
    for (const Status s : status_) out.push_back(static_cast<int64_t>(s));
    AppendChildren(children_, out);
}

// ---- Repeat ---------------------------------------------------------------------

Status Repeat::Tick(Agent& agent) {
    if (count_ == 0) return Status::Success;
    const Status s = Ended(child_->Tick(agent));
    running_ = s == Status::Running;
    if (running_) return Status::Running;
    if (count_ > 0 && ++done_ >= count_) {
        done_ = 0;
        return Status::Success;
    }
    return Status::Running;
}

void Repeat::Abort(Agent& agent) {
    if (running_) child_->Abort(agent);
    running_ = false;
    done_ = 0;
}

void Repeat::AppendState(std::vector<int64_t>& out) const {
    out.push_back(done_);
    out.push_back(running_ ? 1 : 0);
    child_->AppendState(out);
}

// ---- LoopUntil ------------------------------------------------------------------

Status LoopUntil::Tick(Agent& agent) {
    if (count_ == 0) return Status::Failure;
    const Status s = Ended(child_->Tick(agent));
    running_ = s == Status::Running;
    if (running_) return Status::Running;
    if (s == until_) {
        done_ = 0;
        return Status::Success;
    }
    if (count_ > 0 && ++done_ >= count_) {
        done_ = 0;
        return Status::Failure;
    }
    return Status::Running;
}

void LoopUntil::Abort(Agent& agent) {
    if (running_) child_->Abort(agent);
    running_ = false;
    done_ = 0;
}

void LoopUntil::AppendState(std::vector<int64_t>& out) const {
    out.push_back(done_);
    out.push_back(running_ ? 1 : 0);
    child_->AppendState(out);
}

// ---- Timer ----------------------------------------------------------------------

Status Timer::Tick(Agent& agent) {
    const Workspace* ws = agent.GetWorkspace();
    if (ws == nullptr) {
        Abort(agent);
        return Status::Failure;
    }
    const int64_t frame = ws->Frame();
    if (!started_) {
        const int64_t count = frames_(agent);
        if (count < 0) return Status::Failure;
        started_ = true;
        start_ = frame;
        count_ = count;
    }
    childRunning_ = Ended(child_->Tick(agent)) == Status::Running;
    if (frame + 1 - start_ >= count_) {
        Abort(agent);
        return Status::Success;
    }
    return Status::Running;
}

void Timer::Abort(Agent& agent) {
    if (childRunning_) child_->Abort(agent);
    childRunning_ = false;
    started_ = false;
    start_ = 0;
    count_ = 0;
}

void Timer::AppendState(std::vector<int64_t>& out) const {
    out.push_back(started_ ? 1 : 0);
    out.push_back(start_);
    out.push_back(count_);
    out.push_back(childRunning_ ? 1 : 0);
    child_->AppendState(out);
}

// ---- Wait -----------------------------------------------------------------------

Status Wait::Tick(Agent& agent) {
    const Workspace* ws = agent.GetWorkspace();
    if (ws == nullptr) {
        Abort(agent);
        return Status::Failure;
    }
    const int64_t frame = ws->Frame();
    if (!started_) {
        const int64_t count = frames_(agent);
        if (count < 0) return Status::Failure;
        started_ = true;
        start_ = frame;
        count_ = count;
    }
    for (const Predicate& guard : guards_) {
        if (!guard(agent)) {
            Abort(agent);
            return Status::Failure;
        }
    }
    if (frame + 1 - start_ >= count_) {
        Abort(agent);
        return Status::Success;
    }
    return Status::Running;
}

void Wait::Abort(Agent&) {
    started_ = false;
    start_ = 0;
    count_ = 0;
}

void Wait::AppendState(std::vector<int64_t>& out) const {
    out.push_back(started_ ? 1 : 0);
    out.push_back(start_);
    out.push_back(count_);
}

}  // namespace naval::bt
