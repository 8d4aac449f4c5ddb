#pragma once

// The behaviour-tree runtime: trees are built in code from nodes, each agent
// holds its own instance of its tree (nodes keep their running state), and the
// waits count the workspace's frame counter, which the battle sets to its step
// count; nothing here reads a clock.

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

// One node of a tree instance.
class Node {
  public:
    virtual ~Node() = default;
    // One visit during a tree execution.
    virtual Status Tick(Agent& agent) = 0;
    // Drops any running state: the next Tick starts this node afresh.
    virtual void Abort(Agent& agent) = 0;
    // The running state (running child, wait start frames, loop counters) as
    // integers, for the battle's state hash.
    virtual void AppendState(std::vector<int64_t>& out) const { (void)out; }
};

using TreeBuilder = std::function<std::unique_ptr<Node>()>;

// The trees that can be loaded, by name, and the frame counter. One per battle.
class Workspace {
  public:
    void Register(std::string name, TreeBuilder build);
    bool Has(std::string_view name) const;
    // A fresh instance of the named tree; null when there is none.
    std::unique_ptr<Node> Build(std::string_view name) const;

    void SetFrame(int64_t frame) { frame_ = frame; }
    int64_t Frame() const { return frame_; }

  private:
    std::map<std::string, TreeBuilder, std::less<>> trees_;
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

  private:
    Workspace* workspace_ = nullptr;
    std::string treeName_;
    std::unique_ptr<Node> root_;
};

}  // namespace naval::bt
