/*
 * Checks that two agents loading one named tree from the same workspace tick and reset apart when
 * its node keeps its count in itself. Loading and running are also tried where there is nothing to
 * run.
 */
#include "platform/bt/BehaviorTree.h"

#include <gtest/gtest.h>

namespace naval::bt {
namespace {

// Counts its ticks and succeeds on the second one.
class TwoTicks : public Node {
  public:
    Status Tick(Agent&) override { return ++ticks_ >= 2 ? Status::Success : Status::Running; }
    void Abort(Agent&) override { ticks_ = 0; }
    // Layout is not overridden, so the base's false gives each agent its own instance.
    void AppendState(const Agent&, std::vector<int64_t>& out) const override { out.push_back(ticks_); }

  private:
    int ticks_ = 0;
};

TEST(BehaviorTreeTest, AgentsLoadTheirOwnInstanceAndResetIt) {
    Workspace ws;
    ws.Register("Two", [] { return std::make_unique<TwoTicks>(); });
    Agent a, b, loose;
    a.BindWorkspace(&ws);
    b.BindWorkspace(&ws);
    EXPECT_FALSE(loose.LoadTree("Two"));
    EXPECT_FALSE(a.LoadTree("Missing"));
    EXPECT_EQ(a.ExecTree(), Status::Invalid);
    ASSERT_TRUE(a.LoadTree("Two"));
    ASSERT_TRUE(b.LoadTree("Two"));
    EXPECT_EQ(a.TreeName(), "Two");
    EXPECT_EQ(a.ExecTree(), Status::Running);
    EXPECT_EQ(b.ExecTree(), Status::Running);
    EXPECT_EQ(a.ExecTree(), Status::Success);
    a.ResetTree();
    std::vector<int64_t> state;
    a.AppendTreeState(state);
    b.AppendTreeState(state);
    // The reset put a back to 0 after two ticks; b keeps the 1 of its single tick.
    EXPECT_EQ(state, (std::vector<int64_t>{0, 1}));
}

}  // namespace
}  // namespace naval::bt
