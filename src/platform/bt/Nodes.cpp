/*
 * Runs the composite, loop and wait nodes against slots in the agent's state block. Layout comes
 * first: a node takes its own slots at the block's end, then lets its children take theirs. Tick
 * and Abort reach those slots through Slot, and AppendState copies them out in the layout's order,
 * so a report lines up with the block. A child's status passes through Ended before a node acts on
 * it, and a node that ends or is aborted puts its slots back to their starting values, which is
 * what makes the next tick a fresh start.
 */
#include "platform/bt/Nodes.h"

namespace naval::bt {

namespace {

// A child's Invalid (it had nothing to run) counts as failure.
Status Ended(Status s) {
    return s == Status::Invalid ? Status::Failure : s;
}

void AppendChildren(const std::vector<NodePtr>& children, const Agent& agent, std::vector<int64_t>& out) {
    for (const NodePtr& child : children) child->AppendState(agent, out);
}

// Every child is laid out, also after one that cannot be shared: its state still needs a place.
bool LayoutChildren(const std::vector<NodePtr>& children, std::vector<int64_t>& initial) {
    bool shared = true;
    // Layout has to stand left of the &&: the other way round, the first false would skip every
    // later child, whose at_ would stay 0 and point at the root's first slot.
    for (const NodePtr& child : children) shared = child->Layout(initial) && shared;
    return shared;
}

// The first of a node's slots, with its starting values appended.
size_t Place(std::vector<int64_t>& initial, std::initializer_list<int64_t> values) {
    // Taken before the insert, so it is the index of the first new value: with 5 values present, a
    // wait's three land at 5, 6 and 7.
    const size_t at = initial.size();
    initial.insert(initial.end(), values);
    return at;
}

void Append(const Agent& agent, size_t at, size_t count, std::vector<int64_t>& out) {
    // The agent is const here, which picks the reading TreeState: a report leaves TreeStateWrites
    // where it was.
    const int64_t* state = agent.TreeState(at);
    out.insert(out.end(), state, state + count);
}

// A node's slots are read anew after every child's tick rather than held across it: the block
// belongs to the agent, and nothing here relies on what a child's operation may do to it.
int64_t& Slot(Agent& agent, size_t at) {
    // This is the writable access, so even a plain read through Slot moves the agent's write
    // count.
    return *agent.TreeState(at);
}

// Sequence and selector: the children in order from the running one, until one
// ends with `stop`; when none does, the other ending.
Status TickInOrder(const std::vector<NodePtr>& children, size_t at, Agent& agent, Status stop) {
    const int64_t running = Slot(agent, at);
    const size_t first = running < 0 ? 0 : static_cast<size_t>(running);
    // Cleared up front so that every ending below leaves -1 behind; only a running child writes
    // its index back. If child 1 runs, the slot holds 1 and the next tick starts there without
    // asking child 0 again.
    Slot(agent, at) = -1;
    for (size_t i = first; i < children.size(); ++i) {
        const Status s = Ended(children[i]->Tick(agent));
        if (s == Status::Running) {
            Slot(agent, at) = static_cast<int64_t>(i);
            return Status::Running;
        }
        if (s == stop) return stop;
    }
    // Reached when no child gave stop, and also when there are no children: an empty sequence
    // succeeds and an empty selector fails.
    return stop == Status::Success ? Status::Failure : Status::Success;
}

void AbortRunningChild(const std::vector<NodePtr>& children, size_t at, Agent& agent) {
    const int64_t running = Slot(agent, at);
    Slot(agent, at) = -1;
    if (running >= 0) children[static_cast<size_t>(running)]->Abort(agent);
}

}  // namespace

// ---- Sequence -----------------------------------------------------------------

Status Sequence::Tick(Agent& agent) {
    return TickInOrder(children_, at_, agent, Status::Failure);
}

void Sequence::Abort(Agent& agent) {
    AbortRunningChild(children_, at_, agent);
}

void Sequence::AppendState(const Agent& agent, std::vector<int64_t>& out) const {
    Append(agent, at_, 1, out);
    AppendChildren(children_, agent, out);
}

bool Sequence::Layout(std::vector<int64_t>& initial) {
    // The node's slot goes in ahead of its children's, the order in which AppendState writes them
    // out.
    at_ = Place(initial, {-1});
    return LayoutChildren(children_, initial);
}

// ---- Selector -----------------------------------------------------------------

Status Selector::Tick(Agent& agent) {
    return TickInOrder(children_, at_, agent, Status::Success);
}

void Selector::Abort(Agent& agent) {
    AbortRunningChild(children_, at_, agent);
}

void Selector::AppendState(const Agent& agent, std::vector<int64_t>& out) const {
    Append(agent, at_, 1, out);
    AppendChildren(children_, agent, out);
}

bool Selector::Layout(std::vector<int64_t>& initial) {
    at_ = Place(initial, {-1});
    return LayoutChildren(children_, initial);
}

// ---- PrioritySelector -----------------------------------------------------------

Status PrioritySelector::Tick(Agent& agent) {
    for (size_t i = 0; i < branches_.size(); ++i) {
        Branch& branch = branches_[i];
        if (!branch.guard(agent)) continue;
        const auto index = static_cast<int64_t>(i);
        // The first true guard of the tick chooses; a different running branch stops here.
        if (Slot(agent, at_) != index) AbortRunning(agent);
        const Status s = Ended(branch.action->Tick(agent));
        if (s == Status::Running) {
            Slot(agent, at_) = index;
            return Status::Running;
        }
        // The branch has ended, so its index must go before the loop moves on; otherwise the next
        // chosen branch, or the call after the loop, would abort a branch that no longer runs.
        Slot(agent, at_) = -1;
        if (s == Status::Success) return Status::Success;
    }
    // When no guard held, the loop touched nothing and the slot may still name the branch that ran
    // last tick; it is stopped here. After a failed branch the slot is -1 and this does nothing.
    AbortRunning(agent);
    return Status::Failure;
}

void PrioritySelector::AbortRunning(Agent& agent) {
    const int64_t running = Slot(agent, at_);
    Slot(agent, at_) = -1;
    if (running >= 0) branches_[static_cast<size_t>(running)].action->Abort(agent);
}

void PrioritySelector::Abort(Agent& agent) {
    AbortRunning(agent);
}

void PrioritySelector::AppendState(const Agent& agent, std::vector<int64_t>& out) const {
    Append(agent, at_, 1, out);
    for (const Branch& branch : branches_) branch.action->AppendState(agent, out);
}

bool PrioritySelector::Layout(std::vector<int64_t>& initial) {
    at_ = Place(initial, {-1});
    bool shared = true;
    for (Branch& branch : branches_) shared = branch.action->Layout(initial) && shared;
    return shared;
}

// ---- Parallel -------------------------------------------------------------------

Parallel::Parallel(FailurePolicy failure, SuccessPolicy success, ChildFinish finish,
                   std::vector<NodePtr> children)
    : failure_(failure), success_(success), finish_(finish), children_(std::move(children)) {}

Status Parallel::Tick(Agent& agent) {
    bool anyFailure = false, anySuccess = false, anyRunning = false;
    // With no children both stay true, so FailOnAll fails an empty parallel, while FailOnOne with
    // SucceedOnAll lets it succeed.
    bool allFailure = true, allSuccess = true;
    for (size_t i = 0; i < children_.size(); ++i) {
        Status s = static_cast<Status>(Slot(agent, at_ + i));
        const bool finished = s == Status::Success || s == Status::Failure;
        // Only Once leaves a result in the slot; such a child is not ticked again, but its result
        // still counts in the flags below.
        if (!finished || finish_ == ChildFinish::Loop) {
            s = Ended(children_[i]->Tick(agent));
            // In loop mode a finished child is fresh again: nothing to remember.
            Slot(agent, at_ + i) = static_cast<int64_t>(
                s == Status::Running || finish_ == ChildFinish::Once ? s : Status::Invalid);
        }
        anyFailure |= s == Status::Failure;
        anySuccess |= s == Status::Success;
        anyRunning |= s == Status::Running;
        allFailure &= s == Status::Failure;
        allSuccess &= s == Status::Success;
    }
    Status result = Status::Running;
    // Failure is tested first: under FailOnOne and SucceedOnOne, one success and one failure in
    // the same tick end in failure.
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
    // Stop also wipes the results kept under Once, so the next tick runs every child again.
    if (result != Status::Running) Stop(agent);
    return result;
}

void Parallel::Stop(Agent& agent) {
    for (size_t i = 0; i < children_.size(); ++i) {
        const bool running = static_cast<Status>(Slot(agent, at_ + i)) == Status::Running;
        if (running) children_[i]->Abort(agent);
        Slot(agent, at_ + i) = static_cast<int64_t>(Status::Invalid);
    }
}

void Parallel::Abort(Agent& agent) {
    Stop(agent);
}

void Parallel::AppendState(const Agent& agent, std::vector<int64_t>& out) const {
    Append(agent, at_, children_.size(), out);
    AppendChildren(children_, agent, out);
}

bool Parallel::Layout(std::vector<int64_t>& initial) {
    at_ = initial.size();
    initial.insert(initial.end(), children_.size(), static_cast<int64_t>(Status::Invalid));
    return LayoutChildren(children_, initial);
}

// ---- Repeat ---------------------------------------------------------------------
// Slots: the ends counted, then whether the child runs.

Status Repeat::Tick(Agent& agent) {
    if (count_ == 0) return Status::Success;
    const Status s = Ended(child_->Tick(agent));
    const bool running = s == Status::Running;
    // Abort reads this slot to decide whether the child has anything to stop.
    Slot(agent, at_ + 1) = running ? 1 : 0;
    if (running) return Status::Running;
    // A count of -1 stops at the first test and its counter stays 0. With count 2, the first end
    // makes it 1 and returns Running; the second makes it 2, which resets it and succeeds.
    if (count_ > 0 && ++Slot(agent, at_) >= count_) {
        Slot(agent, at_) = 0;
        return Status::Success;
    }
    return Status::Running;
}

void Repeat::Abort(Agent& agent) {
    const bool running = Slot(agent, at_ + 1) != 0;
    if (running) child_->Abort(agent);
    Slot(agent, at_ + 1) = 0;
    Slot(agent, at_) = 0;
}

void Repeat::AppendState(const Agent& agent, std::vector<int64_t>& out) const {
    Append(agent, at_, 2, out);
    child_->AppendState(agent, out);
}

bool Repeat::Layout(std::vector<int64_t>& initial) {
    at_ = Place(initial, {0, 0});
    return child_->Layout(initial);
}

// ---- LoopUntil ------------------------------------------------------------------
// Slots: the rounds counted, then whether the child runs.

Status LoopUntil::Tick(Agent& agent) {
    if (count_ == 0) return Status::Failure;
    const Status s = Ended(child_->Tick(agent));
    const bool running = s == Status::Running;
    Slot(agent, at_ + 1) = running ? 1 : 0;
    if (running) return Status::Running;
    // Compared before the round is counted, so a match in the last allowed round still succeeds.
    // Only Success or Failure can arrive here.
    if (s == until_) {
        Slot(agent, at_) = 0;
        return Status::Success;
    }
    if (count_ > 0 && ++Slot(agent, at_) >= count_) {
        Slot(agent, at_) = 0;
        return Status::Failure;
    }
    return Status::Running;
}

void LoopUntil::Abort(Agent& agent) {
    const bool running = Slot(agent, at_ + 1) != 0;
    if (running) child_->Abort(agent);
    Slot(agent, at_ + 1) = 0;
    Slot(agent, at_) = 0;
}

void LoopUntil::AppendState(const Agent& agent, std::vector<int64_t>& out) const {
    Append(agent, at_, 2, out);
    child_->AppendState(agent, out);
}

bool LoopUntil::Layout(std::vector<int64_t>& initial) {
    at_ = Place(initial, {0, 0});
    return child_->Layout(initial);
}

// ---- Timer ----------------------------------------------------------------------
// Slots: started, start frame, length, whether the child runs.

Status Timer::Tick(Agent& agent) {
    const Workspace* ws = agent.GetWorkspace();
    if (ws == nullptr) {
        // A timer that had already started is dropped, along with its running child, so a
        // workspace bound later finds it fresh.
        Abort(agent);
        return Status::Failure;
    }
    const int64_t frame = ws->Frame();
    if (Slot(agent, at_) == 0) {
        const int64_t count = frames_(agent);
        // Nothing has been written yet, so failing here leaves the slots at zero and the child
        // unasked.
        if (count < 0) return Status::Failure;
        Slot(agent, at_) = 1;
        Slot(agent, at_ + 1) = frame;
        Slot(agent, at_ + 2) = count;
    }
    const bool childRunning = Ended(child_->Tick(agent)) == Status::Running;
    // Stored before the time check, because the Abort below learns from this slot whether the
    // child needs stopping.
    Slot(agent, at_ + 3) = childRunning ? 1 : 0;
    // The starting frame counts as one. Started at 7 with length 3, frames 7, 8 and 9 give 1, 2
    // and 3, so it ends at 9.
    if (frame + 1 - Slot(agent, at_ + 1) >= Slot(agent, at_ + 2)) {
        Abort(agent);
        return Status::Success;
    }
    return Status::Running;
}

void Timer::Abort(Agent& agent) {
    const bool childRunning = Slot(agent, at_ + 3) != 0;
    if (childRunning) child_->Abort(agent);
    Slot(agent, at_ + 3) = 0;
    Slot(agent, at_) = 0;
    Slot(agent, at_ + 1) = 0;
    Slot(agent, at_ + 2) = 0;
}

void Timer::AppendState(const Agent& agent, std::vector<int64_t>& out) const {
    Append(agent, at_, 4, out);
    child_->AppendState(agent, out);
}

bool Timer::Layout(std::vector<int64_t>& initial) {
    at_ = Place(initial, {0, 0, 0, 0});
    return child_->Layout(initial);
}

// ---- Wait -----------------------------------------------------------------------
// Slots: started, start frame, length.

Status Wait::Tick(Agent& agent) {
    const Workspace* ws = agent.GetWorkspace();
    if (ws == nullptr) {
        Abort(agent);
        return Status::Failure;
    }
    const int64_t frame = ws->Frame();
    if (Slot(agent, at_) == 0) {
        const int64_t count = frames_(agent);
        if (count < 0) return Status::Failure;
        Slot(agent, at_) = 1;
        Slot(agent, at_ + 1) = frame;
        Slot(agent, at_ + 2) = count;
    }
    for (const Predicate& guard : guards_) {
        if (!guard(agent)) {
            // Also undoes a start made in this same tick: a later tick reads the length again and
            // counts from its own frame.
            Abort(agent);
            return Status::Failure;
        }
    }
    // A tick that lands past the target ends the wait too: length 5 from frame 100 gives 1 there
    // and 11 at frame 110.
    if (frame + 1 - Slot(agent, at_ + 1) >= Slot(agent, at_ + 2)) {
        Abort(agent);
        return Status::Success;
    }
    return Status::Running;
}

void Wait::Abort(Agent& agent) {
    Slot(agent, at_) = 0;
    Slot(agent, at_ + 1) = 0;
    Slot(agent, at_ + 2) = 0;
}

void Wait::AppendState(const Agent& agent, std::vector<int64_t>& out) const {
    Append(agent, at_, 3, out);
}

bool Wait::Layout(std::vector<int64_t>& initial) {
    at_ = Place(initial, {0, 0, 0});
    return true;
}

}  // namespace naval::bt
