/*
 * Checks signals through their typed and boxed faces: the order of listeners, changes made in the
 * middle of a dispatch, and the checks on type-erased arguments. Listeners write to locals
 * captured by reference, which can be compared right after a dispatch because it is synchronous. A
 * log capture shows what a rejected dispatch reports.
 */
#include "platform/di/Signal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

class ScoreSignal : public Signal<int, bool> {};

TEST(SignalTest, ListenersRunInOrderAndChangesDuringADispatchApplyAfterIt) {
    Signal<int> s;
    std::vector<std::string> seen;
    // Captured by reference, since the id is known only after the listener that uses it has been
    // added.
    ListenerId second = 0;
    s.AddListener([&](int v) { seen.push_back("a" + std::to_string(v)); });
    s.AddListener([&](int v) {
        seen.push_back("b" + std::to_string(v));
        s.RemoveListener(second);  // removed before its turn: does not run
        s.AddListener([&](int w) { seen.push_back("late" + std::to_string(w)); });
    });
    second = s.AddListener([&](int v) { seen.push_back("c" + std::to_string(v)); });
    s.AddOnce([&](int v) { seen.push_back("once" + std::to_string(v)); });

    s.Dispatch(1);
    // The walk covers the four entries present at its start. The third is marked dead by the
    // second, and "late" is a fifth entry beyond the range.
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "once1"}));
    seen.clear();
    s.Dispatch(2);
    // The second listener adds another "late" on this run as well, but that one would first run on
    // a third dispatch, so "late2" appears once.
    EXPECT_EQ(seen, (std::vector<std::string>{"a2", "b2", "late2"}));
    s.RemoveAllListeners();
    EXPECT_EQ(s.listenerCount(), 0u);
}

TEST(SignalTest, TypedDispatchReachesBoxedListenersWithTheSameValues) {
    ScoreSignal s;
    ArgList got;
    s.AddBoxedListener([&](const ArgList& args) { got = args; });
    s.Dispatch(42, true);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(*got[0].As<int>(), 42);
    EXPECT_EQ(*got[1].As<bool>(), true);
    EXPECT_EQ(got[0].As<bool>(), nullptr) << "a box answers only for its exact type";
}

TEST(SignalTest, UntypedDispatchChecksCountAndExactTypes) {
    struct Case {
        const char* what;
        ArgList args;
        bool accepted;
        const char* error;
    };
    // Each rejected row breaks one rule. Nothing is converted, so even a long holding 7 is refused
    // where an int is expected.
    const std::vector<Case> cases = {
        {"matching", {Boxed::Of(7), Boxed::Of(false)}, true, ""},
        {"too few", {Boxed::Of(7)}, false, "dispatch with 1 argument(s), the signal takes 2"},
        {"too many", {Boxed::Of(7), Boxed::Of(true), Boxed::Of(1)}, false, "takes 2"},
        {"int for bool", {Boxed::Of(7), Boxed::Of(1)}, false, "argument 2 is int, expected bool"},
        {"long for int", {Boxed::Of(7L), Boxed::Of(true)}, false, "argument 1 is long int, expected int"},
        {"text for int", {Boxed::Of("7"), Boxed::Of(true)}, false, "argument 1 is std::"},
        {"empty box", {Boxed(), Boxed::Of(true)}, false, "argument 1 is (none), expected int"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture and signal for each case keep errors and run counts from carrying over.
        testing::LogCapture log;
        ScoreSignal s;
        s.SetName("naval::ScoreSignal");
        int runs = 0;
        int value = 0;
        s.AddListener([&](int v, bool) {
            ++runs;
            value = v;
        });
        s.AddBoxedListener([&](const ArgList&) { ++runs; });
        EXPECT_EQ(s.DispatchBoxed(c.args), c.accepted);
        if (c.accepted) {
            // One run from the typed listener and one from the boxed listener.
            EXPECT_EQ(runs, 2);
            EXPECT_EQ(value, 7);
            EXPECT_EQ(log.Count(LogType::Error), 0);
        } else {
            EXPECT_EQ(runs, 0) << "no listener runs on a rejected dispatch";
            EXPECT_TRUE(log.Has(LogType::Error, "naval::ScoreSignal")) << "the error names the signal";
            EXPECT_TRUE(log.Has(LogType::Error, c.error));
        }
    }
}

TEST(SignalTest, TextLiteralsBoxAsStrings) {
    Signal<std::string> s;
    std::string got;
    s.AddListener([&](const std::string& v) { got = v; });
    // The literal has to be boxed as std::string, or the exact type check would reject it.
    EXPECT_TRUE(s.DispatchBoxed({Boxed::Of("MainIslands")}));
    EXPECT_EQ(got, "MainIslands");
}

}  // namespace
}  // namespace naval
