#pragma once

// The behaviour-tree runtime: trees are built in code from nodes, and the
// waits count the workspace's frame counter, which the battle sets to its step
// count; nothing here reads a clock. A tree's running state (running child,
// wait start frames, loop counters) is kept by the agent, so a workspace builds
// each tree once and every agent that loads it shares that one instance; a tree
// with a node that keeps state in itself is built anew for each agent instead.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace naval::bt {

enum class Status : int32_t { Invalid = 0, Success = 1, Failure = 2, Running = 3 };

class Agent;

// One node of a tree.
class Node {
  public:
    virtual ~Node() = default;
    // One visit during a tree execution.
    virtual Status Tick(Agent& agent) = 0;
    // Drops any running state: the next Tick starts this node afresh.
    virtual void Abort(Agent& agent) = 0;
    // The running state (running child, wait start frames, loop counters) as
    // integers, for the battle's state hash.
    virtual void AppendState(const Agent& agent, std::vector<int64_t>& out) const {
        (void)agent;
        (void)out;
    }
    // Places the running state of this node and of its children in the agent's
    // state block, from initial's end on and in the order AppendState gives it,
    // appending the starting values. False when a node keeps state of its own:
    // that tree cannot be shared between agents.
    virtual bool Layout(std::vector<int64_t>& initial) {
        (void)initial;
        return false;
    }
};

using TreeBuilder = std::function<std::unique_ptr<Node>()>;

// The trees that can be loaded, by name, and the frame counter. One per battle.
class Workspace {
  public:
    void Register(std::string name, TreeBuilder build);
    bool Has(std::string_view name) const;
    // A fresh instance of the named tree; null when there is none.
    std::unique_ptr<Node> Build(std::string_view name) const;

    // What an agent runs: the shared instance of the named tree (built on the first
    // request), or, for a tree that cannot be shared, an instance of its own; with
    // the starting values of the agent's state block. Null root when there is none.
    struct Loaded {
        Node* root = nullptr;
        std::unique_ptr<Node> own;
        std::vector<int64_t> initial;
    };
    Loaded Load(std::string_view name);

    void SetFrame(int64_t frame) { frame_ = frame; }
    int64_t Frame() const { return frame_; }

  private:
    struct Shared {
        std::unique_ptr<Node> root;
        std::vector<int64_t> initial;
    };

    std::map<std::string, TreeBuilder, std::less<>> trees_;
    std::map<std::string, Shared*, std::less<>> shared_;
    // Every shared instance lives as long as the workspace: an agent may still run
    // one whose name was registered anew.
    std::vector<std::unique_ptr<Shared>> instances_;
    int64_t frame_ = 0;
};

class Agent {
  public:
    Agent() = default;
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;
    virtual ~Agent();

    void BindWorkspace(Workspace* workspace) { workspace_ = workspace; }
    Workspace* GetWorkspace() const { return workspace_; }

    // Builds the named tree for this agent. False, with the current tree kept,
    // when there is no workspace or it has no such tree.
    bool LoadTree(std::string_view name);
    bool HasTree() const { return root_ != nullptr; }
    const std::string& TreeName() const { return treeName_; }
    // Back to the tree's start.
    void ResetTree();
    // One execution of the current tree; Invalid without one.
    Status ExecTree();
    void AppendTreeState(std::vector<int64_t>& out) const;
    // The same values without a walk of the tree: the agent's state block, when every node of
    // its tree keeps its state there (a shared tree); null for a tree of its own or none.
    const std::vector<int64_t>* TreeStateBlock() const {
        return root_ != nullptr && own_ == nullptr ? &treeState_ : nullptr;
    }

    // The running state of this agent's tree, from the place a node's Layout gave it. The
    // writable form counts as a write to the block (TreeStateWrites), so its pointer is for the
    // access at hand: take it again for a later write, as the nodes do at every access.
    int64_t* TreeState(size_t at) {
        ++stateWrites_;
        return treeState_.data() + at;
    }
    const int64_t* TreeState(size_t at) const { return treeState_.data() + at; }
    // Moves with every writable access to the state block and with every tree loaded: while it
    // stays, the block holds the values it held.
    uint64_t TreeStateWrites() const { return stateWrites_; }

  private:
    Workspace* workspace_ = nullptr;
    std::string treeName_;
    Node* root_ = nullptr;
    // The tree built for this agent alone, when it cannot be shared.
    std::unique_ptr<Node> own_;
    std::vector<int64_t> treeState_;
    uint64_t stateWrites_ = 0;
};

}  // namespace naval::bt
