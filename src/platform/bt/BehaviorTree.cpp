/*
 * Builds behavior trees by name and runs them for agents. A tree whose Layout succeeds is built
 * once and its nodes are shared by every later load, each load getting the starting state along
 * with the root; otherwise each load builds a tree that the agent owns. Ticking passes the agent
 * to the root.
 */
#include "platform/bt/BehaviorTree.h"

namespace naval::bt {

void Workspace::Register(std::string name, TreeBuilder build) {
    // Later loads use the new builder, while agents on the old shared tree keep a valid root
    // because instances_ still owns it.
    shared_.erase(name);
    trees_[std::move(name)] = std::move(build);
}

bool Workspace::Has(std::string_view name) const {
    return trees_.find(name) != trees_.end();
}

std::unique_ptr<Node> Workspace::Build(std::string_view name) const {
    auto it = trees_.find(name);
    if (it == trees_.end() || !it->second) return nullptr;
    return it->second();
}

Workspace::Loaded Workspace::Load(std::string_view name) {
    Loaded out;
    if (const auto it = shared_.find(name); it != shared_.end()) {
        out.root = it->second->root.get();
        out.initial = it->second->initial;
        return out;
    }
    std::unique_ptr<Node> root = Build(name);
    if (root == nullptr) return out;
    if (!root->Layout(out.initial)) {
        out.root = root.get();
        out.own = std::move(root);
        return out;
    }
    auto shared = std::make_unique<Shared>();
    shared->root = std::move(root);
    shared->initial = out.initial;
    out.root = shared->root.get();
    shared_.emplace(std::string(name), shared.get());
    instances_.push_back(std::move(shared));
    return out;
}

Agent::~Agent() = default;

bool Agent::LoadTree(std::string_view name) {
    if (workspace_ == nullptr) return false;
    Workspace::Loaded tree = workspace_->Load(name);
    // A failed load returns before anything is assigned, so the agent keeps its current tree and
    // state.
    if (tree.root == nullptr) return false;
    root_ = tree.root;
    // Moving the pointer does not move the nodes, so root_ stays valid.
    own_ = std::move(tree.own);
    treeState_ = std::move(tree.initial);
    ++stateWrites_;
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
    if (root_ != nullptr) root_->AppendState(*this, out);
}

}  // namespace naval::bt
