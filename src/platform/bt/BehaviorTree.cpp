#include "platform/bt/BehaviorTree.h"

namespace naval::bt {

void Workspace::Register(std::string name, TreeBuilder build) { trees_[std::move(name)] = std::move(build); }

bool Workspace::Has(std::string_view name) const { return trees_.find(name) != trees_.end(); }

std::unique_ptr<Node> Workspace::Build(std::string_view name) const {
    auto it = trees_.find(name);
    if (it == trees_.end() || !it->second) return nullptr;
    return it->second();
}

Agent::~Agent() = default;

bool Agent::LoadTree(std::string_view name) {
    if (workspace_ == nullptr) return false;
    std::unique_ptr<Node> root = workspace_->Build(name);
    if (root == nullptr) return false;
    root_ = std::move(root);
    treeName_ = std::string(name);
    return true;
}

void Agent::ResetTree() {
    if (root_ != nullptr) root_->Abort(*this);
}

Status Agent::ExecTree() {
    if (root_ == nullptr) return Status::Invalid;
    return root_->Tick(*this);
}

void Agent::AppendTreeState(std::vector<int64_t>& out) const {
    if (root_ != nullptr) root_->AppendState(out);
}

}  // namespace naval::bt
