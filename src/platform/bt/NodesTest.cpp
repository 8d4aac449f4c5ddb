/*
 * Plays small trees tick by tick and checks the statuses they return and the order in which their
 * leaves ran. Most checks are rows of one table, which Play turns into a status letter per tick
 * and a log with the ticks split by bars. The tests after the table compare running states
 * instead: a reset agent with a fresh one, agents on a shared tree with agents alone, and the
 * block's write count around each change. Scripted leaves keep their position in themselves and so
 * force a tree per agent; flag leaves keep nothing, so trees made with them can be shared.
 */
#include "platform/bt/Nodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/bt/Typed.h"

namespace naval::bt {
namespace {

// An agent whose flags the leaves and guards read, with a log of what ran.
class TestAgent : public Agent {
  public:
    std::map<std::string, bool, std::less<>> flags;
    std::string log;
    int64_t count = 0;
    int32_t value = 0;

    void Note(const std::string& event) {
        // A space goes between events of one tick only: nothing is put at the start or right after
        // a bar, which gives logs such as "a b|b".
        if (!log.empty() && log.back() != ' ' && log.back() != '|') log += ' ';
        log += event;
    }
};

class OtherAgent : public Agent {};

// A final agent with another base first, so that its agent part sits inside the object, as the
// game's agents (an interface, then the agent) are laid out: trees for it find it by its exact type.
class Interface {
  public:
    virtual ~Interface() = default;
    // A known value that the final agent's test reads back through the typed tree, to see that the
    // whole object was found and not just its agent part.
    int64_t padding = 7;
};
class FinalAgent final : public Interface, public Agent {
  public:
    int32_t value = 0;
};

using T = Typed<TestAgent>;

// A leaf that plays a script of statuses, one letter per tick of one run
// (S success, F failure, R running; the last letter repeats). Ending or being
// aborted starts the script over, as a real node's state would.
class Scripted final : public Node {
  public:
    Scripted(std::string name, std::string script) : name_(std::move(name)), script_(std::move(script)) {}
    Status Tick(Agent& agent) override {
        static_cast<TestAgent&>(agent).Note(name_);
        // Past the end the index stays on the last letter: "RRS" plays positions 0, 1, 2, and a
        // lone "R" runs for ever. The script needs at least one letter, since size() - 1 wraps
        // round on an empty one.
        const char c = script_[std::min(pos_, script_.size() - 1)];
        ++pos_;
        if (c == 'R') return Status::Running;
        pos_ = 0;
        return c == 'S' ? Status::Success : Status::Failure;
    }
    void Abort(Agent& agent) override {
        // A position other than 0 means the leaf was left running, as an ending sets it back. The
        // "!" therefore appears only when a running leaf was stopped, and an abort of an idle leaf
        // leaves no mark.
        if (pos_ != 0) static_cast<TestAgent&>(agent).Note(name_ + "!");
        pos_ = 0;
    }
    void AppendState(const Agent&, std::vector<int64_t>& out) const override {
        out.push_back(static_cast<int64_t>(pos_));
    }

  private:
    std::string name_;
    std::string script_;
    // This lives in the leaf, and Layout keeps the base's false, so a tree holding such a leaf is
    // built anew for each agent.
    size_t pos_ = 0;
};

NodePtr Leaf(std::string name, std::string script) {
    return std::make_unique<Scripted>(std::move(name), std::move(script));
}
T::Pred Flag(std::string name) {
    // A flag that no test has set is created as false here. Unlike FlagLeaf, a guard leaves
    // nothing in the log.
    return [name = std::move(name)](TestAgent& a) { return a.flags[name]; };
}
NodePtr FlagLeaf(std::string name) {
    return T::Condition([name](TestAgent& a) {
        a.Note(name);
        return a.flags[name];
    });
}

char Letter(Status s) {
    switch (s) {
        case Status::Success:
            return 'S';
        case Status::Failure:
            return 'F';
        case Status::Running:
            return 'R';
        default:
            // No row expects this letter, so a tree that returned Invalid fails its comparison.
            return 'I';
    }
}

struct Case {
    const char* name;
    std::function<NodePtr()> build;
    // One letter per tick: the tree's status.
    std::string statuses;
    // What ran, ticks separated by "|".
    std::string log;
    // Before each tick (0-based): flags to set.
    std::function<void(TestAgent&, int)> before = nullptr;
    // Frames between ticks (the battle's AI ticks are ten frames apart).
    int64_t frameStep = 10;
};

// GoogleTest finds this by its name and argument type and prints the row's name in failure
// messages in place of the object's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

struct Played {
    std::string statuses;
    std::string log;
};

Played Play(const Case& c) {
    Workspace ws;
    ws.Register("t", c.build);
    TestAgent agent;
    agent.BindWorkspace(&ws);
    EXPECT_TRUE(agent.LoadTree("t"));
    Played run;
    // The expected statuses also set how many ticks are played.
    for (int i = 0; i < static_cast<int>(c.statuses.size()); ++i) {
        // Starting at 7 and not at 0 exposes a start frame that was never stored: a wait of 5
        // would then see 7 + 1 - 0 = 8 and end at once, where the table expects it to run.
        ws.SetFrame(7 + c.frameStep * i);
        if (c.before) c.before(agent, i);
        // Written before every tick but the first, even if nothing runs: three silent ticks give
        // "||".
        if (i > 0) agent.log += '|';
        run.statuses += Letter(agent.ExecTree());
    }
    run.log = agent.log;
    return run;
}

void SetFrom(TestAgent& a, const char* flag, const std::string& pattern, int tick) {
    // The pattern needs a character for every tick played; '1' sets the flag and anything else
    // clears it.
    a.flags[flag] = pattern[static_cast<size_t>(tick)] == '1';
}

// In the resuming sequence, b plays "RRS": tick 0 runs a and b, tick 1 only b, tick 2 b and then
// c, which succeeds, and tick 3 begins again at a. That reads "RRSR" and "a b|b|b c|a b".
const Case kCases[] = {
    // ---- sequence
    {"SequenceRunsAllInOneTick", [] { return T::Sequence(Leaf("a", "S"), Leaf("b", "S")); }, "SS", "a b|a b"},
    {"SequenceStopsAtFirstFailure",
     [] { return T::Sequence(Leaf("a", "S"), Leaf("b", "F"), Leaf("c", "S")); }, "F", "a b"},
    {"SequenceResumesTheRunningChild",
     [] { return T::Sequence(Leaf("a", "S"), Leaf("b", "RRS"), Leaf("c", "S")); }, "RRSR", "a b|b|b c|a b"},
    // ---- selector
    {"SelectorStopsAtFirstSuccess",
     [] { return T::Selector(Leaf("a", "F"), Leaf("b", "S"), Leaf("c", "S")); }, "S", "a b"},
    {"SelectorFailsWhenAllFail", [] { return T::Selector(Leaf("a", "F"), Leaf("b", "F")); }, "F", "a b"},
    {"SelectorResumesTheRunningChild",
     [] { return T::Selector(Leaf("a", "F"), Leaf("b", "RF"), Leaf("c", "S")); }, "RS", "a b|b c"},
    // ---- priority selector
    {"PriorityTakesTheFirstTrueGuard",
     [] { return T::Priority(T::Branch(Flag("g1"), Leaf("a", "S")), T::Branch(Flag("g2"), Leaf("b", "S"))); },
     "SS", "b|a",
     [](TestAgent& a, int t) {
         // On tick 1 both guards hold, and the earlier branch wins.
         SetFrom(a, "g1", "01", t);
         a.flags["g2"] = true;
     }},
    {"PriorityContinuesTheBranchChosenAgain",
     [] { return T::Priority(T::Branch(Flag("g1"), Leaf("a", "RRS"))); }, "RRS", "a|a|a",
     [](TestAgent& a, int) { a.flags["g1"] = true; }},
    {"PriorityHigherGuardAbortsTheRunningBranch",
     [] {
         return T::Priority(T::Branch(Flag("g1"), Leaf("a", "S")), T::Branch(Flag("g2"), Leaf("b", "RRRS")));
     },
     "RSR", "b|b! a|b",
     [](TestAgent& a, int t) {
         // On tick 1 the first guard turns true: b is stopped before a is ticked, hence "b! a". On
         // tick 2 b is chosen again and starts its script from the first R.
         SetFrom(a, "g1", "010", t);
         a.flags["g2"] = true;
     }},
    {"PriorityRunningBranchWhoseGuardTurnsFalseIsAborted",
     [] {
         return T::Priority(T::Branch(Flag("g1"), Leaf("a", "RRS")), T::Branch(Flag("g2"), Leaf("b", "S")));
     },
     "RS", "a|a! b",
     [](TestAgent& a, int t) {
         // With g1 false on tick 1 the running branch is no longer chosen, although its script had
         // not ended.
         SetFrom(a, "g1", "10", t);
         a.flags["g2"] = true;
     }},
    {"PriorityFailedBranchLetsTheNextTrueGuardTry",
     [] {
         return T::Priority(T::Branch(Flag("g1"), Leaf("a", "F")), T::Branch(Flag("g2"), Leaf("b", "S")),
                            T::Branch(Flag("g3"), Leaf("c", "S")));
     },
     "S", "a c",
     [](TestAgent& a, int) {
         // g2 stays unset and reads false, so after a fails the second branch is passed over and c
         // gets its try in the same tick.
         a.flags["g1"] = true;
         a.flags["g3"] = true;
     }},
    {"PriorityAbortedBranchTriedAgainStartsAfresh",
     [] {
         return T::Priority(T::Branch(Flag("g1"), Leaf("a", "F")), T::Branch(Flag("g2"), Leaf("b", "RS")));
     },
     "RRS", "b|b! a b|b",
     [](TestAgent& a, int t) {
         // Tick 1 stops b, lets a fail and then reaches b again. The fresh b plays its R once
         // more, so the status is R; a b that had kept its place would have given S.
         SetFrom(a, "g1", "010", t);
         a.flags["g2"] = true;
     }},
    {"PriorityWithoutARunnableBranchFailsAndAbortsTheRunningOne",
     [] {
         return T::Priority(T::Branch(Flag("g1"), Leaf("a", "RS")), T::Branch(Flag("g2"), Leaf("b", "F")));
     },
     "RF", "a|a! b",
     [](TestAgent& a, int t) {
         // Tick 1 chooses b, which fails, and nothing is left to try: the selector fails with a
         // already stopped.
         SetFrom(a, "g1", "10", t);
         a.flags["g2"] = true;
     }},
    // ---- parallel (the trees' form: fail on one, succeed on all, loop)
    {"ParallelSucceedsWhenAllSucceedInOneTick",
     [] { return T::ParallelLoop(Leaf("a", "S"), Leaf("b", "S")); }, "S", "a b"},
    {"ParallelFailsOnOneAndAbortsTheRunning",
     [] { return T::ParallelLoop(Leaf("a", "RRS"), Leaf("b", "F"), Leaf("c", "RS")); }, "F", "a b c a! c!"},
    {"ParallelRestartsFinishedChildrenNextTick",
     [] { return T::ParallelLoop(Leaf("a", "S"), Leaf("b", "RRS")); }, "RRSR", "a b|a b|a b|a b"},
    {"ParallelOnceKeepsAFinishedChildsResult",
     [] {
         // The success of a is remembered, so ticks 1 and 2 run b alone. Once b succeeds too the
         // parallel ends and forgets both results, and tick 3 runs both again.
         return std::make_unique<Parallel>(Parallel::FailurePolicy::FailOnOne,
                                           Parallel::SuccessPolicy::SucceedOnAll, Parallel::ChildFinish::Once,
                                           T::List(Leaf("a", "S"), Leaf("b", "RRS")));
     },
     "RRSR", "a b|b|b|a b"},
    {"ParallelSucceedOnOneFailOnAll",
     [] {
         // One failure is not enough on tick 0. On tick 1 b succeeds, yet c still gets its tick,
         // because the outcome is decided after the last child; only then is c stopped.
         return std::make_unique<Parallel>(Parallel::FailurePolicy::FailOnAll,
                                           Parallel::SuccessPolicy::SucceedOnOne, Parallel::ChildFinish::Once,
                                           T::List(Leaf("a", "F"), Leaf("b", "RS"), Leaf("c", "RRS")));
     },
     "RS", "a b c|b c c!"},
    // ---- repeat and loop
    {"RepeatForeverNeverEnds", [] { return T::RepeatForever(Leaf("a", "S")); }, "RRR", "a|a|a"},
    {"RepeatResumesItsRunningChild", [] { return T::RepeatForever(Leaf("a", "RF")); }, "RRRR", "a|a|a|a"},
    {"RepeatCountSucceedsAfterThatManyEnds", [] { return std::make_unique<Repeat>(2, Leaf("a", "S")); },
     "RSR", "a|a|a"},
    {"LoopUntilSuccess", [] { return T::LoopUntilSuccess(FlagLeaf("g")); }, "RRSR", "g|g|g|g",
     [](TestAgent& a, int t) { SetFrom(a, "g", "0010", t); }},
    {"LoopUntilCountRunsOut", [] { return std::make_unique<LoopUntil>(2, Status::Success, FlagLeaf("g")); },
     "RF", "g|g"},
    // ---- timer
    {"TimerTicksItsChildUntilTheTimeIsUp", [] { return T::Timer(3, Leaf("a", "S")); }, "RRSR", "a|a|a|a",
     nullptr, 1},
    {"TimerAbortsItsRunningChildAtTheEnd", [] { return T::Timer(2, Leaf("a", "RRRS")); }, "RS", "a|a a!",
     nullptr, 1},
    {"TimerNegativeFailsAtOnce", [] { return T::Timer(-1, Leaf("a", "S")); }, "F", ""},
    // ---- wait: f + 1 - s >= N
    {"WaitOfOneEndsOnTheTickItStarts", [] { return T::Wait(1); }, "SS", "|"},
    {"WaitOfZeroEndsAtOnce", [] { return T::Wait(0); }, "S", ""},
    {"WaitNegativeFailsAtOnce", [] { return T::Wait(-1); }, "F", ""},
    {"WaitOfFiveEndsOnTheNextAiTick", [] { return T::Wait(5); }, "RSR", "||"},
    {"WaitOfTwelveTakesTwoAiTicks", [] { return T::Wait(12); }, "RRS", "||"},
    {"WaitCountsSingleFrames", [] { return T::Wait(3); }, "RRSR", "|||", nullptr, 1},
    {"WaitOfFiveHundredEndsAfterFiftyAiTicks", [] { return T::Wait(500); }, std::string(50, 'R') + "S",
     std::string(50, '|')},
    {"WaitGuardFalseAtTheStartFails", [] { return T::Wait(5, {Flag("g")}); }, "F", ""},
    {"WaitGuardsAreAndCombinedWhileRunning",
     [] {
         return T::Wait(30, {Flag("g"), Flag("h")});
     },
     "RRFRR", "||||",
     [](TestAgent& a, int t) {
         a.flags["g"] = true;
         // On tick 2, frame 27, h is false and the wait fails. Tick 3 at frame 37 must start a new
         // wait and count 1; with the old start it would count 37 + 1 - 7 = 31 and succeed.
         SetFrom(a, "h", "11011", t);
     }},
    {"WaitReadsItsLengthWhenItStarts",
     [] {
         // The length 21 is read at frame 7, and 27 + 1 - 7 = 21 ends the wait on tick 2 although
         // count is 1000 by then. The wait begun on tick 3 reads 1000 and keeps running.
         return T::Sequence(T::WaitFor([](TestAgent& a) { return a.count; }),
                            T::Action([](TestAgent& a) { a.Note("done"); }));
     },
     "RRSRR", "||done||", [](TestAgent& a, int t) { a.count = t == 0 ? 21 : 1000; }},
    // ---- leaves
    {"ConditionActionAssignNoop",
     [] {
         // The value starts at 0 and survives between ticks: it is 1 on the first, which passes
         // the condition, and 2 on the second, which fails it.
         return T::Sequence(T::Noop(), T::Assign(&TestAgent::value, [](TestAgent& a) { return a.value + 1; }),
                            T::Action([](TestAgent& a) { a.Note("act"); }),
                            T::Condition([](TestAgent& a) { return a.value < 2; }));
     },
     "SF", "act|act"},
    {"ReturnsPassesTheOperationsStatus",
     [] {
         return T::Returns([](TestAgent& a) {
             a.Note("op");
             return a.flags["done"] ? Status::Success : a.flags["fail"] ? Status::Failure : Status::Running;
         });
     },
     "RSF", "op|op|op",
     [](TestAgent& a, int t) {
         SetFrom(a, "done", "010", t);
         SetFrom(a, "fail", "001", t);
     }},
};

class NodeCases : public ::testing::TestWithParam<Case> {};

TEST_P(NodeCases, StatusesAndWhatRan) {
    const Case& c = GetParam();
    const Played run = Play(c);
    EXPECT_EQ(run.statuses, c.statuses);
    EXPECT_EQ(run.log, c.log);
}

INSTANTIATE_TEST_SUITE_P(BehaviorTreeNodes, NodeCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest makes this the end of the test's name, so row names must
                             // be unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// A tree with every kind of state in it, all of it running after a few ticks.
NodePtr EveryKind() {
    // The endless repeat keeps the outer sequence on its second child, so "once" runs only on the
    // first tick after a load or a reset and shows in the log that the tree began again.
    return T::Sequence(
        Leaf("once", "S"),
        T::RepeatForever(T::ParallelLoop(
            T::Sequence(Leaf("shop", "S"), T::Wait(50)),
            T::Priority(T::Branch(Flag("g1"), T::Sequence(Leaf("a", "S"), T::Wait(1000, {Flag("h")}))),
                        T::Branch(Flag("g2"), T::Selector(Leaf("b", "F"), Leaf("c", "RRRRRRRRS")))),
            T::Timer(400, Leaf("d", "RRRS")),
            T::LoopUntilSuccess(
                T::Sequence(T::WaitFor([](TestAgent& a) { return a.count; }), FlagLeaf("until"))),
            std::make_unique<Repeat>(3, Leaf("e", "RS")))));
}

void Drive(TestAgent& agent, Workspace& ws, int ticks, int64_t& frame) {
    for (int i = 0; i < ticks; ++i) {
        ws.SetFrame(frame);
        // The caller's frame moves along, so its next ticks carry on ten frames after the last one
        // here.
        frame += 10;
        agent.ExecTree();
    }
}

std::vector<int64_t> State(const Agent& agent) {
    // Goes through the nodes' AppendState, which works for trees with scripted leaves as well,
    // where TreeStateBlock gives null.
    std::vector<int64_t> out;
    agent.AppendTreeState(out);
    return out;
}

TEST(BehaviorTreeNodes, ResetDropsEveryRunningStateAndPlaysLikeAFreshInstance) {
    Workspace ws;
    ws.Register("every", EveryKind);
    TestAgent used, fresh;
    for (TestAgent* a : {&used, &fresh}) {
        a->BindWorkspace(&ws);
        ASSERT_TRUE(a->LoadTree("every"));
        a->flags["g1"] = true;
        a->flags["g2"] = true;
        a->flags["h"] = true;
        a->count = 300;
    }
    int64_t frame = 3;
    Drive(used, ws, 7, frame);
    // This agent has loaded the tree but never ticked it, so its state is the starting one.
    const std::vector<int64_t> initial = State(fresh);
    const std::vector<int64_t> running = State(used);
    ASSERT_EQ(running.size(), initial.size());
    // Guards the test itself: if the seven ticks had changed nothing, the reset below would prove
    // nothing.
    EXPECT_NE(running, initial);

    used.ResetTree();
    EXPECT_EQ(State(used), initial);
    // From here both behave alike, tick for tick, whatever branch they take.
    used.log.clear();
    for (int i = 0; i < 120; ++i) {
        for (TestAgent* a : {&used, &fresh}) {
            // The periods 17, 23 and 31 share no factor, so the flags keep meeting in new
            // combinations.
            a->flags["g1"] = i % 17 < 9;
            a->flags["h"] = i % 23 != 5;
            // The 300-frame wait begun on tick 0 ends on tick 30, as 30 * 10 + 1 is 301 and tick
            // 29 gives only 291. The flag holds on that very tick, so the loop gets its success.
            a->flags["until"] = i % 31 == 30;
        }
        ws.SetFrame(frame);
        frame += 10;
        ASSERT_EQ(used.ExecTree(), fresh.ExecTree()) << "tick " << i;
        // Comparing after every tick names the first one on which the two part.
        ASSERT_EQ(State(used), State(fresh)) << "tick " << i;
    }
    EXPECT_EQ(used.log, fresh.log);
}

TEST(BehaviorTreeNodes, TheStateShowsWaitStartsAndRunningChildren) {
    Workspace ws;
    ws.Register("w", [] { return T::Sequence(Leaf("a", "S"), T::Wait(30)); });
    TestAgent agent;
    agent.BindWorkspace(&ws);
    ASSERT_TRUE(agent.LoadTree("w"));
    // Sequence: running child; leaf a: script position; wait: started, start frame, length.
    EXPECT_EQ(State(agent), (std::vector<int64_t>{-1, 0, 0, 0, 0}));
    ws.SetFrame(40);
    EXPECT_EQ(agent.ExecTree(), Status::Running);
    // Child 1 is running; the leaf ended, so its position is back at 0; the wait has started at
    // frame 40 with length 30.
    EXPECT_EQ(State(agent), (std::vector<int64_t>{1, 0, 1, 40, 30}));
    // 69 + 1 - 40 is exactly 30, the first frame on which this wait can end.
    ws.SetFrame(69);
    EXPECT_EQ(agent.ExecTree(), Status::Success);
    EXPECT_EQ(State(agent), (std::vector<int64_t>{-1, 0, 0, 0, 0}));
}

// Whatever may change a shared tree's state block moves the agent's write count: a hash kept
// while the count stays is the block's. Reading the block moves nothing.
TEST(BehaviorTreeNodes, EveryChangeOfTheStateBlockMovesItsWriteCount) {
    Workspace ws;
    ws.Register("w", [] { return T::Sequence(FlagLeaf("a"), T::Wait(30)); });
    ws.Register("v", [] { return T::Sequence(T::Wait(5), FlagLeaf("b")); });
    TestAgent agent;
    agent.BindWorkspace(&ws);
    // Without this the sequence would fail at its first leaf and never start the wait.
    agent.flags["a"] = true;
    ASSERT_TRUE(agent.LoadTree("w"));
    // Both trees use only nodes that keep their state in the block, so the agent runs a shared
    // instance and has a block to show.
    ASSERT_NE(agent.TreeStateBlock(), nullptr);
    ws.SetFrame(40);
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a tick that starts the wait", [&] { EXPECT_EQ(agent.ExecTree(), Status::Running); }},
        {"a reset of the running tree", [&] { agent.ResetTree(); }},
        {"a write through the block", [&] { *agent.TreeState(0) += 1; }},
        {"another tree", [&] { ASSERT_TRUE(agent.LoadTree("v")); }},
        {"the same tree again", [&] { ASSERT_TRUE(agent.LoadTree("v")); }},
    };
    // The changes build on each other in this order: the reset needs the wait that the first one
    // left running.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t writes = agent.TreeStateWrites();
        c.change();
        EXPECT_NE(agent.TreeStateWrites(), writes);
        const uint64_t moved = agent.TreeStateWrites();
        // The const reference selects the reading TreeState. Called on agent itself, the writable
        // one would be taken and the last check would see the count move.
        const Agent& reader = agent;
        EXPECT_EQ(State(reader).size(), reader.TreeStateBlock()->size());
        EXPECT_EQ(*reader.TreeState(0), (*reader.TreeStateBlock())[0]);
        EXPECT_EQ(agent.TreeStateWrites(), moved);
    }
}

// Trees of the runtime's nodes are built once per workspace and run by every agent that loads
// them; each agent keeps its own running state. Two agents interleaved on the shared instance
// play exactly as each would on an instance of its own (the tree below is the same with a leaf
// that keeps its state in itself, which the workspace builds anew for every agent).
TEST(BehaviorTreeNodes, AgentsSharingATreeKeepTheirOwnRunningState) {
    // Counts calls of shape, which tells a shared instance from one built per agent.
    int builds = 0;
    const auto shape = [&builds](bool ownLeaf) {
        ++builds;
        return T::RepeatForever(T::ParallelLoop(
            T::Sequence(FlagLeaf("s"), T::Wait(30)),
            T::Priority(T::Branch(Flag("g1"), T::Sequence(FlagLeaf("a"), T::Wait(70, {Flag("h")}))),
                        T::Branch(Flag("g2"), ownLeaf ? Leaf("c", "RRRS") : T::Wait(20))),
            T::Timer(90, T::LoopUntilSuccess(
                             T::Sequence(T::WaitFor([](TestAgent& a) { return a.count; }), FlagLeaf("u")))),
            std::make_unique<Repeat>(3, T::Sequence(T::Wait(15), FlagLeaf("e")))));
    };
    Workspace shared, alone;
    shared.Register("t", [&] { return shape(false); });
    TestAgent a, b;
    for (TestAgent* x : {&a, &b}) {
        x->BindWorkspace(&shared);
        ASSERT_TRUE(x->LoadTree("t"));
    }
    // Two loads, one build: the second agent was given the first one's instance.
    EXPECT_EQ(builds, 1);
    // References: each agent alone on a fresh workspace of its own.
    Workspace wsA, wsB;
    wsA.Register("t", [&] { return shape(false); });
    wsB.Register("t", [&] { return shape(false); });
    TestAgent refA, refB;
    refA.BindWorkspace(&wsA);
    refB.BindWorkspace(&wsB);
    ASSERT_TRUE(refA.LoadTree("t"));
    ASSERT_TRUE(refB.LoadTree("t"));
    const auto flags = [](TestAgent& x, int i, int phase) {
        // The phase shifts the flag patterns, so that at the same tick the two agents stand in
        // different branches and waits of the one tree.
        x.flags["s"] = (i + phase) % 5 != 0;
        x.flags["g1"] = (i + phase) % 13 < 7;
        x.flags["g2"] = true;
        x.flags["h"] = (i + phase) % 11 != 3;
        x.flags["u"] = (i + phase) % 7 == 6;
        x.flags["e"] = (i + phase) % 3 != 1;
        x.count = 10 + phase;
    };
    for (int i = 0; i < 150; ++i) {
        const int64_t frame = 5 + 10 * i;
        shared.SetFrame(frame);
        wsA.SetFrame(frame);
        wsB.SetFrame(frame);
        flags(a, i, 0);
        flags(refA, i, 0);
        flags(b, i, 4);
        flags(refB, i, 4);
        ASSERT_EQ(a.ExecTree(), refA.ExecTree()) << i;
        ASSERT_EQ(b.ExecTree(), refB.ExecTree()) << i;
        ASSERT_EQ(State(a), State(refA)) << i;
        ASSERT_EQ(State(b), State(refB)) << i;
        // Only a and its reference are reset in mid-run. The ticks after this show that b, on the
        // same nodes, was not disturbed.
        if (i == 70) {
            a.ResetTree();
            refA.ResetTree();
        }
    }
    EXPECT_EQ(a.log, refA.log);
    EXPECT_EQ(b.log, refB.log);
    // Had both agents taken the same path, state leaking from one to the other could have gone
    // unseen.
    EXPECT_NE(a.log, b.log);
    // A leaf keeping its own state: every agent gets an instance of its own.
    Workspace mixed;
    // The reference workspaces built the shape too, so counting starts over.
    builds = 0;
    mixed.Register("m", [&] { return shape(true); });
    for (TestAgent* x : {&a, &b}) {
        x->BindWorkspace(&mixed);
        ASSERT_TRUE(x->LoadTree("m"));
    }
    EXPECT_EQ(builds, 2);
    // A tree registered anew under the same name is built anew.
    shared.Register("t", [&] { return T::Sequence(FlagLeaf("new")); });
    // refA moves to the workspace where the name now stands for another tree, and its load must
    // bring the new one.
    refA.BindWorkspace(&shared);
    ASSERT_TRUE(refA.LoadTree("t"));
    refA.log.clear();
    refA.ExecTree();
    EXPECT_EQ(refA.log, "new");
}

TEST(BehaviorTreeNodes, AnAgentOfAnotherTypeCallsNothing) {
    Workspace ws;
    int calls = 0;
    // If it were called, this would return true and the tree would succeed, so a failure tells
    // that the agent's type was turned away.
    ws.Register("cond", [&] { return T::Condition([&](TestAgent&) { return ++calls > 0; }); });
    ws.Register("act", [&] { return T::Action([&](TestAgent&) { ++calls; }); });
    ws.Register("wait", [] { return T::WaitFor([](TestAgent&) { return int64_t{1}; }); });
    ws.Register("guard", [] { return T::Wait(5, {[](TestAgent&) { return true; }}); });
    OtherAgent other;
    other.BindWorkspace(&ws);
    for (const char* tree : {"cond", "act", "wait", "guard"}) {
        ASSERT_TRUE(other.LoadTree(tree));
        // For a TestAgent the first three trees would succeed at once and the guarded wait would
        // be running, so a failure cannot come from the operations themselves.
        EXPECT_EQ(other.ExecTree(), Status::Failure) << tree;
    }
    EXPECT_EQ(calls, 0);
}

TEST(BehaviorTreeNodes, AFinalAgentTypeIsFoundAndNoOtherIsTakenForIt) {
    using F = Typed<FinalAgent>;
    Workspace ws;
    ws.Register("t", [] {
        // Reads a field of the agent and one of its first base, which are both right only if the
        // cast arrived at the complete object.
        return F::Sequence(F::Condition([](FinalAgent& a) { return a.value == 41 && a.padding == 7; }),
                           F::Action([](FinalAgent& a) { ++a.value; }));
    });
    FinalAgent agent;
    agent.value = 41;
    agent.BindWorkspace(&ws);
    ASSERT_TRUE(agent.LoadTree("t"));
    EXPECT_EQ(agent.ExecTree(), Status::Success);
    EXPECT_EQ(agent.value, 42);
    EXPECT_EQ(agent.ExecTree(), Status::Failure);  // 42 now
    TestAgent test;
    test.BindWorkspace(&ws);
    ASSERT_TRUE(test.LoadTree("t"));
    // A TestAgent also has a value field, but it is not the type these operations were written
    // for: the condition fails and the increment is not reached.
    EXPECT_EQ(test.ExecTree(), Status::Failure);
    EXPECT_EQ(agent.value, 42);
}

TEST(BehaviorTreeNodes, WaitsWithoutAWorkspaceFail) {
    Workspace ws;
    // Both lengths are 1, so with a workspace each ends on the tick it starts and the whole
    // sequence succeeds in one.
    ws.Register("w", [] { return T::Sequence(T::Wait(1), T::Timer(1, T::Noop())); });
    TestAgent agent;
    agent.BindWorkspace(&ws);
    ASSERT_TRUE(agent.LoadTree("w"));
    EXPECT_EQ(agent.ExecTree(), Status::Success);
    // The loaded tree stays with the agent and ws is still alive, so the next tick runs the same
    // nodes without a frame to read; the wait fails first and ends the sequence.
    agent.BindWorkspace(nullptr);
    EXPECT_EQ(agent.ExecTree(), Status::Failure);
}

}  // namespace
}  // namespace naval::bt
