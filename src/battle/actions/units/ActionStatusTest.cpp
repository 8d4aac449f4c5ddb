/*
 * Drives the action state machine of a unit tick by tick over small action groups built in memory,
 * and checks which action runs, at what time and key, and which attack events fired. Builder
 * functions append actions, events and link rules to a group; two fixtures feed those groups to
 * the machine through a static lookup hook. The first fixture uses a bare unit and steps the
 * machine directly, the second puts roles with bodies into a test world. Links name their target
 * by index in the group, so the order in which a test adds its actions decides where its links
 * lead. The hooks are static and capture the running fixture, so TearDown has to clear them.
 */
#include "battle/actions/units/ActionStatus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/actions/ActionManager.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/testing/FakeUnitRole.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "battle/space/BodyBehaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using TAction::Action;
using TAction::ActionGroup;
using TAction::ActionInterrupt;
using TAction::EventType;
using TAction::UnitActionInfo;

// ---- Hand-built action files ---------------------------------------------------------

Action& AddAction(ActionGroup& g, const std::string& id, int anim = 1000, int pose = 0, int next = 0) {
    // The index is taken before the push, so it equals the action's position in the group. Both
    // fixtures put N0000 at 0, which makes the first action a test adds to the unit's file number
    // 1, the next number 2; `next` and rule targets count the same way.
    auto a = std::make_unique<Action>();
    a->id = id;
    a->name = id;
    a->animTime = anim;
    a->poseTime = pose;
    a->actionCache = static_cast<int32_t>(g.actions.size());
    a->nextActionCache = next;
    g.actions.push_back(std::move(a));
    // The action lives on the heap behind a unique_ptr, so this reference stays valid when later
    // additions make the vector grow. Tests rely on that when they keep adding actions, rules and
    // events.
    return *g.actions.back();
}

TAction::Event& AddEvent(Action& a, int key, EventType type) {
    auto e = std::make_unique<TAction::Event>();
    e->triggerTime = key;
    // The type has to be set before a test calls Detail on the event, which dereferences the
    // detail data at once.
    e->EventType(type);
    a.events.push_back(std::move(e));
    return *a.events.back();
}

// An unchecked cast: T must be the detail class that belongs to the type given to AddEvent, and
// the detail data must not be null.
template <class T>
T& Detail(TAction::Event& e) {
    return *static_cast<T*>(e.eventDetailData.get());
}

// An attack event at `key` counts its firings through the hit-define hook (by damage value).
void AddCountedAttack(Action& a, int key, int tag) {
    // The tag travels as the damage value, so the list the fixture's hook collects shows both
    // which attacks fired and in what order.
    Detail<TAction::EventAttackDef>(AddEvent(a, key, EventType::AttackDef)).attackDef->damage = tag;
}

// Adds a link rule to the action at index `target` of the group. Its single condition holds on
// each test, so a test that wants the rule quiet has to clear senseTarget or enabled.
ActionInterrupt& AddRule(Action& a, int target) {
    auto r = std::make_unique<ActionInterrupt>();
    r->actionCache = target;
    r->senseTarget = true;  // holds in any-mode
    a.actionInterrupts.push_back(std::move(r));
    return *a.actionInterrupts.back();
}

// Builds a file with one empty group of id 0. Group0 relies on that group being there, and
// ChangeActionGroup(0) finds it by this id.
std::unique_ptr<UnitActionInfo> File(int id) {
    auto f = std::make_unique<UnitActionInfo>();
    f->ID = id;
    auto g = std::make_unique<ActionGroup>();
    g->groupID = 0;
    f->ActionGroups.push_back(std::move(g));
    return f;
}

ActionGroup& Group0(UnitActionInfo& f) {
    return *f.ActionGroups[0];
}

// A unit of id 500 without role or body, its action machine on hand-built files.
class ActionStatusTest : public ::testing::Test {
  protected:
    // File 1 serves as the public file and file 500 as the unit's own. Both own an N0000, but only
    // the public one has P0001, so asking for P0001 exercises the fallback. One test calls this
    // again in a loop to get fresh files.
    void SetUp() override {
        pub = File(1);
        ActionGroup& p = Group0(*pub);
        AddAction(p, "N0000");
        AddAction(p, "P0001");
        own = File(500);
        AddAction(Group0(*own), "N0000");
        ActionStatus::SetActionFileLookup([this](int32_t id) -> const UnitActionInfo* {
            // Counted so that a test can prove a missing file is not looked up again on later
            // ticks.
            ++lookups;
            if (id == 1) return pub.get();
            if (id == 500) return own.get();
            return nullptr;
        });
        ActionStatus::SetHitDefineHook([this](ActionStatus&, const TAction::AttackDef& d) {
            // Records the damage tag of each attack in firing order and reports success to the
            // machine.
            attacks.push_back(d.damage);
            return true;
        });
        unit.unitID = 500;
    }
    void TearDown() override {
        // The machine goes first, while the unit and the files it points into still exist; then
        // the hooks that capture this fixture are cleared, since they are static and would outlive
        // it.
        status.reset();
        ActionStatus::SetActionFileLookup({});
        ActionStatus::SetHitDefineHook({});
    }
    ActionGroup& G() { return Group0(*own); }
    // The machine on its group, playing N0000, with the initial hit stop gone.
    ActionStatus& Start() {
        // The machine keeps working on the unit and on the live group: actions added after Start
        // can still be played.
        status = std::make_unique<ActionStatus>(&unit);
        status->ChangeActionGroup(0);
        // A new machine begins with a hit stop that would swallow the first tick. Clearing it
        // makes the first Step advance the timeline, so tick counts in the tests start at 33 ms.
        status->straightTime = FInt::Zero;
        return *status;
    }
    // Steps only this fixture's machine by the fixed tick length; Step(0) does nothing, which one
    // of the window cases uses.
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) status->FixedUpdate(Global::detalTime);
    }
    // Gives a readable placeholder when no action plays, so a failed comparison prints text rather
    // than dereferencing null.
    std::string Current() const {
        return status->ActiveAction() ? status->ActiveAction()->id.str() : std::string("<none>");
    }

    testing::LogCapture log;
    // Declared before the machine and therefore destroyed after it, as is the unit.
    std::unique_ptr<UnitActionInfo> pub, own;
    int lookups = 0;
    std::vector<int> attacks;
    Unit unit;
    std::unique_ptr<ActionStatus> status;
};

TEST_F(ActionStatusTest, ANewUnitsFirstStepOnlyEndsTheInitialHitStop) {
    status = std::make_unique<ActionStatus>(&unit);
    // The initial stop is shorter than a tick, so a single step is enough to use it up, but that
    // step moves no time.
    EXPECT_EQ(status->straightTime, FInt::One);
    status->ChangeActionGroup(0);
    EXPECT_EQ(Current(), "N0000");
    Step();
    EXPECT_EQ(status->actionTime, 0);
    // Key -1 means that nothing has been passed yet, which lets an event at key 0 fire on the
    // first advancing tick.
    EXPECT_EQ(status->actionKey, -1);
    EXPECT_LE(status->straightTime, FInt::Zero);
    Step();
    EXPECT_EQ(status->actionTime, 33);
    // 33 ms of a 1000 ms animation is 33 * 100 / 1000 = 3.3, truncated to key 3.
    EXPECT_EQ(status->actionKey, 3);
}

TEST_F(ActionStatusTest, PlainStepsAdd33MsAndThe31stTickFinishesA1000MsAction) {
    // The default link is index 2, A0002: N0000 is 0 and A0001 itself is 1.
    Action& a = AddAction(G(), "A0001", 1000, 0, 2);
    AddCountedAttack(a, 100, 1);
    AddCountedAttack(a, 150, 2);  // above 100 with no pose phase: never fires
    AddAction(G(), "A0002");
    Start();
    status->ChangeAction("A0001", 0);
    std::vector<int> keys;
    for (int i = 0; i < 30; ++i) {
        Step();
        keys.push_back(status->actionKey);
    }
    // The keys come from the total time, not from adding 3 per tick: 33, 66, 99 and 132 ms give 3,
    // 6, 9 and 13, so rounding losses do not pile up.
    EXPECT_EQ((std::vector<int>{keys[0], keys[1], keys[2], keys[3], keys[4], keys[5]}),
              (std::vector<int>{3, 6, 9, 13, 16, 19}));
    EXPECT_EQ(keys.back(), 99);
    // 30 * 33 = 990 ms. A further full tick would give 1023, but without a pose phase the time
    // stops at 1000.
    EXPECT_EQ(status->actionTime, 990);
    EXPECT_TRUE(attacks.empty());
    Step();  // adds 10 ms, reaches key 100, fires its event and finishes
    EXPECT_EQ(attacks, std::vector<int>{1});
    EXPECT_EQ(Current(), "A0002");
    // The new action starts from 0: the part of the tick beyond the end of A0001 is not carried
    // over, unlike the switch of a queued rule.
    EXPECT_EQ(status->actionTime, 0);
}

TEST_F(ActionStatusTest, ThePoseTimeNoticeComesWithTheTickThatEntersThePosePhase) {
    AddAction(G(), "A0001", 1000, 500, 0);
    Start();
    status->ChangeAction("A0001", 0);
    testing::FakeAnimationState clip("x");
    // The unit holds a bare pointer to this local clip, so it has to be set back to null before
    // the test returns.
    unit.cachedAnimationState = &clip;
    Step(30);
    EXPECT_FLOAT_EQ(clip.speed(), 1.0f);
    Step();  // 990 -> 1023 ms
    // Keys 0 to 100 cover the animation and 100 to 200 the pose. At 1023 ms, 23 of 500 pose ms are
    // used: 100 + 23 * 100 / 500 = 104.6, truncated to 104.
    EXPECT_EQ(status->actionKey, 104);
    // Entering the pose phase all but freezes the clip, while the action's own time runs on.
    EXPECT_FLOAT_EQ(clip.speed(), 0.001f);
    int steps = 0;
    // The count of 100 is a guard against an endless loop when the action never ends. From 1023 ms
    // to 1500 ms there are 477 ms left, which is 15 ticks.
    while (Current() == "A0001" && steps++ < 100) {
        if (status->actionKey >= 0) {
            EXPECT_LE(status->actionKey, 200);
        }
        Step();
    }
    EXPECT_EQ(Current(), "N0000");
    EXPECT_LE(steps, 16);
    unit.cachedAnimationState = nullptr;
}

TEST_F(ActionStatusTest, AnActionOfNoAnimationTimeDividesByNothing) {
    // An animation time of 0 would be the divisor in the time-to-key formula, so it needs a path
    // of its own: the animation phase counts as complete and the key goes straight to 100.
    Action& a = AddAction(G(), "A0000", 0, 0, 0);
    AddCountedAttack(a, 0, 7);
    AddCountedAttack(a, 100, 8);
    Start();
    status->ChangeAction("A0000", 0);
    EXPECT_EQ(status->GetNextKey(0), 100);
    Step();
    // One tick covers the keys from -1 to 100, so both events fire before the action finishes and
    // its link leads to N0000.
    EXPECT_EQ(attacks, (std::vector<int>{7, 8}));
    EXPECT_EQ(Current(), "N0000");
    // With a pose phase the animation phase counts as over from time 0.
    AddAction(G(), "A0003", 0, 500, 0);
    status->ChangeAction("A0003", 0);
    EXPECT_EQ(status->GetNextKey(0), 100);
    // 250 of 500 pose ms is half of the pose phase: 100 + 50 = 150. KeyToTime is the inverse and
    // leads back to 250.
    EXPECT_EQ(status->GetNextKey(250), 150);
    EXPECT_EQ(status->KeyToTime(150), 250);
}

TEST_F(ActionStatusTest, EventsFireInListOrderOnceEach) {
    Action& a = AddAction(G(), "A0001", 1000, 0, 0);
    AddCountedAttack(a, 6, 2);
    AddCountedAttack(a, 0, 1);
    AddCountedAttack(a, 3, 3);
    AddCountedAttack(a, 201, 9);  // never
    AddCountedAttack(a, -1, 9);   // never
    Start();
    status->ChangeAction("A0001", 0);
    Step();  // keys -1 -> 3
    // The first tick covers the keys after -1 up to 3. The list is walked in order, so the event
    // at 6 is passed over for now and those at 0 and 3 fire, giving tags 1 and 3.
    EXPECT_EQ(attacks, (std::vector<int>{1, 3}));
    Step();
    EXPECT_EQ(attacks, (std::vector<int>{1, 3, 2}));
    // The index counts fired events rather than marking a list position: three have fired although
    // the list has five entries.
    EXPECT_EQ(status->eventIndex, 3);
    // 40 more ticks run past the end at 1000 ms, so this also shows that the finishing tick fires
    // neither the event at 201 nor the one at -1.
    Step(40);
    EXPECT_EQ(attacks.size(), 3u);
}

TEST_F(ActionStatusTest, LinkRulesZeroAndThirtyTwoShareAnEnableBit) {
    Action& a = AddAction(G(), "A0001");
    AddAction(G(), "B0001");
    // Target 2 is B0001. The rule itself is disabled, so it can only link through a bit that
    // another rule sets.
    ActionInterrupt& r0 = AddRule(a, 2);
    r0.enabled = false;
    // Rules 1 to 31 take up the other bits of the 32-bit mask, disabled and without a condition,
    // so that the next rule has number 32 and wraps round to bit 0.
    for (int i = 1; i < 32; ++i) {
        ActionInterrupt& filler = AddRule(a, 0);
        filler.enabled = false;
        filler.senseTarget = false;
    }
    ActionInterrupt& r32 = AddRule(a, 0);
    r32.enabled = true;
    r32.conditionInterrupte = false;  // enables bit 0 but is never tested itself
    Start();
    status->ChangeAction("A0001", 0);
    // Only bit 0 is set, and it came from rule 32, as rule 0 starts disabled.
    EXPECT_EQ(status->actionInterruptEnabled, 1);
    Step();  // rule 0 is tested on rule 32's bit and links
    EXPECT_EQ(Current(), "B0001");
}

TEST_F(ActionStatusTest, EnableWindowsOpenAndCloseByKey) {
    Action& a = AddAction(G(), "A0001");
    AddAction(G(), "B0001");
    AddAction(G(), "C0001");
    // Opens and closes inside the first tick (keys -1..3): ends up disabled, never tested.
    ActionInterrupt& same = AddRule(a, 2);
    same.enabled = false;
    same.enableBegin = 1;
    same.enableEnd = 2;
    // Never enabled: enableBegin 0 does not open a window.
    ActionInterrupt& never = AddRule(a, 2);
    never.enabled = false;
    never.enableBegin = 0;
    // Opens at key 50 and stays enabled to the end.
    ActionInterrupt& late = AddRule(a, 3);
    late.enabled = false;
    late.enableBegin = 50;
    Start();
    status->ChangeAction("A0001", 0);
    // 15 * 33 = 495 ms is key 49, one short of the opening; the 16th tick reaches 528 ms, key 52,
    // and the rule links in that same tick.
    Step(15);  // keys up to 49
    EXPECT_EQ(Current(), "A0001");
    EXPECT_EQ(status->actionInterruptEnabled, 0);
    Step();  // reaches key 52
    EXPECT_EQ(Current(), "C0001");
}

// A tick is passed by only on the rules of the action that runs: after a switch the new action's
// windows open at their keys, the first and the last of them included.
TEST_F(ActionStatusTest, TheRulesOfTheActionThatRunsOpenTheirWindows) {
    struct Case {
        int begin;  // the window of B0001's rule to C0001, beside one opening at 4 and one at 60
        int ticks;  // of B0001 until C0001 runs
    } const cases[] = {{3, 1}, {4, 2}, {6, 2}, {60, 19}, {70, 22}};
    // The tick counts follow from the keys: 18 ticks are 594 ms, key 59, and 19 are 627 ms, key
    // 62, so a window at 60 opens on tick 19. For 70, tick 21 gives key 69 and tick 22 key 72.
    for (const Case& c : cases) {
        // The old machine points into the files that SetUp replaces, so it has to go before they
        // do.
        status.reset();
        SetUp();
        Action& a = AddAction(G(), "A0001");
        Action& b = AddAction(G(), "B0001");
        AddAction(G(), "C0001");
        // Its opening key of 90 lies beyond the keys the test plays. If the machine still went by
        // A0001's rules after the switch, B0001's windows would open late or not at all.
        ActionInterrupt& early = AddRule(a, 3);  // A0001's own window, far off
        early.enabled = false;
        early.enableBegin = 90;
        for (const int key : {4, 60}) {
            ActionInterrupt& idle = AddRule(b, 3);
            idle.enabled = false;
            idle.enableBegin = key;
            idle.senseTarget = false;  // opens, but never holds
        }
        ActionInterrupt& link = AddRule(b, 3);
        link.enabled = false;
        link.enableBegin = c.begin;
        Start();
        status->ChangeAction("A0001", 0);
        // Two ticks bring A0001 to key 6, so the switch to B0001 happens with a timeline that has
        // already moved and must start over.
        Step(2);
        ASSERT_EQ(Current(), "A0001");
        status->ChangeAction("B0001", 0);
        // One tick short of the expected one B0001 must still run, which pins the exact tick and
        // not just an upper bound.
        Step(c.ticks - 1);
        EXPECT_EQ(Current(), "B0001") << c.begin;
        Step();
        EXPECT_EQ(Current(), "C0001") << c.begin;
    }
}

TEST_F(ActionStatusTest, AModeOneRuleQueuesAndSwitchesAtItsConnectMomentWithoutRefiringEvents) {
    Action& a = AddAction(G(), "A0001");
    AddCountedAttack(a, 0, 1);
    Action& b = AddAction(G(), "B0001");
    AddCountedAttack(b, 0, 2);
    ActionInterrupt& rule = AddRule(a, 2);
    // Mode 1 does not switch when the rule holds but waits for the connect time, given as a key:
    // 50 of a 1000 ms animation is 500 ms.
    rule.connectMode = 1;
    rule.connectTime = 50;  // 500 ms
    Start();
    status->ChangeAction("A0001", 0);
    Step();  // fires the key-0 event, queues the rule; the timeline stays
    EXPECT_EQ(status->queuedInterrupt, &rule);
    // The queuing tick does not move time or key. The next tick therefore covers the same keys
    // again, and the machine has to remember that the event at key 0 already fired.
    EXPECT_EQ(status->actionTime, 0);
    EXPECT_EQ(status->actionKey, -1);
    EXPECT_EQ(attacks, std::vector<int>{1});
    Step();  // the same window again: its events do not fire a second time
    EXPECT_EQ(attacks, std::vector<int>{1});
    EXPECT_EQ(status->actionTime, 33);
    while (Current() == "A0001") Step();
    // 16 plain ticks after the queuing one reach 495..528: the switch starts B at 28 ms.
    EXPECT_EQ(Current(), "B0001");
    // The switch point is 500 ms and the tick reached 528, so the 28 ms beyond it carry over into
    // B0001. Its event at key 0 lies before that time and fires within the switch.
    EXPECT_EQ(status->actionTime, 28);
    EXPECT_EQ(attacks, (std::vector<int>{1, 2}));
    // The queue must be emptied by the switch, as the pointer refers to a rule of the action that
    // has just been left.
    EXPECT_EQ(status->queuedInterrupt, nullptr);
}

TEST_F(ActionStatusTest, AModeOneRuleWhoseMomentHasPassedSwitchesAtOnce) {
    Action& a = AddAction(G(), "A0001");
    AddAction(G(), "B0001");
    ActionInterrupt& rule = AddRule(a, 2);
    rule.connectMode = 1;
    // The connect moment is 200 ms, but the rule opens only at key 60, about 600 ms. Waiting for a
    // moment already behind would never end, so the rule links in the tick that opens it.
    rule.connectTime = 20;
    rule.enabled = false;
    rule.enableBegin = 60;
    // Its condition holds from the start and it targets N0000, so the 18 ticks in A0001 show that
    // mode 2 does not switch.
    ActionInterrupt& ignored = AddRule(a, 0);
    ignored.connectMode = 2;  // counts as not fired
    Start();
    status->ChangeAction("A0001", 0);
    // 18 * 33 = 594 ms, key 59; the next tick reaches 627 ms, key 62, and opens the window.
    Step(18);  // keys up to 59
    EXPECT_EQ(Current(), "A0001");
    Step();
    EXPECT_EQ(Current(), "B0001");
    EXPECT_EQ(status->queuedInterrupt, nullptr);
}

TEST_F(ActionStatusTest, ConditionModes) {
    Action& a = AddAction(G(), "A0001");
    AddAction(G(), "B0001");
    ActionInterrupt& all = AddRule(a, 2);
    all.senseTarget = false;
    // In this mode each flagged condition has to hold together: on the ground alone is not enough,
    // and the link comes once the unit is dead as well.
    all.checkAllCondition = true;
    all.touchGround = true;
    all.unitDead = true;
    Start();
    status->ChangeAction("A0001", 0);
    unit.onGround = true;
    Step();
    EXPECT_EQ(Current(), "A0001");  // not dead
    unit.dead = true;
    Step();
    EXPECT_EQ(Current(), "B0001");
    // Both states are put back, so that neither the conditions above nor the death handling can
    // affect the second half.
    unit.dead = false;
    unit.onGround = false;
    // Any-mode with no flag set does not hold; all-mode with checkInput1 fails.
    Action& c = AddAction(G(), "C0001");
    // With no flag set, any-mode has nothing that could hold, so an empty rule never links,
    // although its target exists.
    ActionInterrupt& none = AddRule(c, 2);
    none.senseTarget = false;
    ActionInterrupt& input = AddRule(c, 2);
    input.checkAllCondition = true;
    input.checkInput1 = true;
    status->ChangeAction("C0001", 0);
    Step(5);
    EXPECT_EQ(Current(), "C0001");
}

TEST_F(ActionStatusTest, AFallbackActionFollowsItsLinksInThePublicGroup) {
    ActionGroup& p = Group0(*pub);
    // X0001 is public index 2 and Q0001 index 3. Index 1 exists in both groups, P0001 here and
    // U0001 in the unit's own, so the resulting id tells which group was followed.
    Action& x = AddAction(p, "X0001", 100, 0, 1);  // default link: public index 1 (P0001)
    AddRule(x, 3).connectMode = 2;                 // present, not fired
    AddAction(p, "Q0001", 100, 0, 0);
    AddAction(G(), "U0001");  // the unit's index 1: not the one to follow
    Start();
    status->ChangeAction("X0001", 0);
    EXPECT_EQ(Current(), "X0001");
    EXPECT_EQ(status->CurrentActionGroup(), ActionStatus::PublicGroup());
    // A 100 ms action takes 4 ticks: 33, 66 and 99 ms, then the last one stops at 100 and
    // finishes.
    Step(4);
    EXPECT_EQ(Current(), "P0001");
    // The whole chain stays in the public group: the link does not bring the unit back to its own.
    EXPECT_EQ(status->CurrentActionGroup(), ActionStatus::PublicGroup());
    // Its interrupts link in the public group too.
    Action& y = AddAction(p, "Y0001", 1000, 0, 0);
    // The unit's own group has only two actions, so index 3 can be resolved in the public group
    // alone.
    AddRule(y, 3);  // public index 3: Q0001
    status->ChangeAction("Y0001", 0);
    Step();
    EXPECT_EQ(Current(), "Q0001");
}

TEST_F(ActionStatusTest, AMissingFilePutsTheUnitOnThePublicGroupOnce) {
    unit.unitID = 501;  // the lookup has no file for it
    status = std::make_unique<ActionStatus>(&unit);
    status->ChangeActionGroup(0);
    EXPECT_EQ(status->ActionGroup(), ActionStatus::PublicGroup());
    EXPECT_TRUE(status->OnFallbackGroup());
    // Falling back settles the request. Were it left pending, each tick would ask the lookup
    // again.
    EXPECT_FALSE(status->ChangeGroupPending());
    EXPECT_EQ(Current(), "N0000");
    const int before = lookups;
    Step(10);
    EXPECT_EQ(lookups, before);  // not retried
    // A file without the group is the same, with one warning.
    unit.unitID = 500;
    auto other = std::make_unique<ActionStatus>(&unit);
    // Unit 500 has a file, but it holds only group 0, so this takes the path where the file exists
    // and the group does not.
    other->ChangeActionGroup(3);
    EXPECT_EQ(other->ActionGroup(), ActionStatus::PublicGroup());
    EXPECT_TRUE(log.Has(LogType::Warning, "动作组[3]"));
    // Without even the public group nothing plays, and nothing throws.
    ActionStatus::SetActionFileLookup([](int32_t) -> const UnitActionInfo* { return nullptr; });
    auto none = std::make_unique<ActionStatus>(&unit);
    none->ChangeActionGroup(0);
    // With no group there is no action either, so the tick has to cope with a null action and
    // still regard the group change as done.
    EXPECT_EQ(none->ActiveAction(), nullptr);
    for (int i = 0; i < 5; ++i) none->FixedUpdate(Global::detalTime);
    EXPECT_FALSE(none->ChangeGroupPending());
}

TEST_F(ActionStatusTest, MissingIdsAndIndicesSelectNothing) {
    AddAction(G(), "A0001");
    Start();
    status->ChangeAction("Z9999", 0);
    EXPECT_EQ(Current(), "N0000");
    EXPECT_TRUE(log.Has(LogType::Warning, "当前动作ID"));
    // The group has two actions, so -1 lies below the valid indices and 7 above them; both leave
    // the running action alone.
    status->ChangeAction(-1, 0);
    status->ChangeAction(7, 0);
    EXPECT_EQ(Current(), "N0000");
    EXPECT_EQ(status->GetNextAction("A00"), nullptr);  // exact ids only
    // The level test of a missing id compares with the group's last action (A0001).
    G().actions.front()->actionLevel = 10;  // the running N0000
    G().actions.back()->actionLevel = 5;
    // Level 5 against the running action's 10 is refused. Below, an equal 10 passes, and so does
    // -1, which shows that a negative level is not compared as a plain number.
    EXPECT_FALSE(status->CompareActionLevel("Z9999"));
    G().actions.back()->actionLevel = -1;
    EXPECT_TRUE(status->CompareActionLevel("Z9999"));
    G().actions.back()->actionLevel = 10;
    EXPECT_TRUE(status->CompareActionLevel("Z9999"));
}

TEST_F(ActionStatusTest, ADeadUnitPassesIntoItsDeathActionAndThenItsDefaultLink) {
    AddAction(G(), "A0001", 100, 0, 0);
    // H1000 is index 2 and H1001 index 3, and they link to each other. A0001 links to N0000, so
    // arriving at H1000 can only come from the death rule.
    AddAction(G(), "H1000", 100, 0, 3);
    AddAction(G(), "H1001", 100, 0, 2);
    G().normalDeath = "H1000";
    Start();
    status->ChangeAction("A0001", 0);
    unit.dead = true;
    Step(4);
    // The death rule acts when the running action ends, 4 ticks for 100 ms, and not at the moment
    // the unit dies.
    EXPECT_EQ(Current(), "H1000");
    Step(4);
    // The death action is exempt from the rule when it ends itself; otherwise it would restart for
    // ever and its link to H1001 would never be followed.
    EXPECT_EQ(Current(), "H1001");
    Step(4);
    EXPECT_EQ(Current(), "H1000");  // from any other action back into the death action
    // A base follows the default link.
    unit.subType = UnitSubType::Base;
    status->ChangeAction("A0001", 0);
    Step(4);
    EXPECT_EQ(Current(), "N0000");
    // A normalDeath that names no action passes into the group's last action.
    unit.subType = UnitSubType::Soldier;
    G().normalDeath = "H9999";
    status->ChangeAction("A0001", 0);
    Step(4);
    // H1001 is the last action of the group, which is where a search that finds nothing ends up.
    EXPECT_EQ(Current(), "H1001");
    Step(4);
    // The exemption goes by the action the search gave, so H1001 now plays the part of the death
    // action and links on to index 2.
    EXPECT_EQ(Current(), "H1000");  // the last action ending follows its default link
}

TEST_F(ActionStatusTest, HitReactions) {
    TAction::AttackDef hit;
    Start();
    hit.hitResult = TAction::HitResultType::NormalHit;
    EXPECT_TRUE(status->OnHit(hit, false));
    hit.hitResult = static_cast<TAction::HitResultType>(3);
    // True means that the hit result was one the machine handles, not that an action changed;
    // result 6 below is not handled and gives false.
    EXPECT_TRUE(status->OnHit(hit, false));  // empty normalHit: no change
    EXPECT_EQ(Current(), "N0000");
    hit.hitResult = static_cast<TAction::HitResultType>(6);
    EXPECT_FALSE(status->OnHit(hit, false));
    AddAction(G(), "H0000");
    G().normalHit = "H0000";
    hit.hitResult = static_cast<TAction::HitResultType>(1);
    EXPECT_TRUE(status->OnHit(hit, false));
    EXPECT_EQ(Current(), "H0000");
    // A hurt link rule of the running action comes first; remote-only rules need a ranged hit.
    Action& a = AddAction(G(), "A0001");
    AddAction(G(), "B0001");
    ActionInterrupt& remote = AddRule(a, 3);
    remote.hurted = true;
    // The hurt type is a bit mask over the hit results: bit 2 matches the hit result 2 used below.
    remote.hurtType = 1 << 2;
    remote.remoteOnly = true;
    // Keeps the rule out of the tick's own condition tests, so only a hit can trigger it.
    remote.conditionInterrupte = false;
    status->ChangeAction("A0001", 0);
    hit.hitResult = static_cast<TAction::HitResultType>(2);
    EXPECT_TRUE(status->OnHit(hit, false));
    // The same hit without the ranged flag skips the remote-only rule and ends in the group's
    // reaction; with the flag the rule wins and leads to index 3, B0001.
    EXPECT_EQ(Current(), "H0000");  // the group's normalHit
    status->ChangeAction("A0001", 0);
    EXPECT_TRUE(status->OnHit(hit, true));
    EXPECT_EQ(Current(), "B0001");
    EXPECT_TRUE(log.Has(LogType::Log, "OnHit Link Action: "));
}

TEST_F(ActionStatusTest, HitStopsAndTheAmmunitionOwner) {
    AddAction(G(), "A0001");
    Start();
    Unit owner;
    owner.unitID = 500;
    // The owner needs a machine of its own, because the stop set on the ammunition is passed on to
    // it and read back there.
    owner.m_ActionStatus = std::make_unique<ActionStatus>(&owner);
    status->AmmunitionOwner = &owner;
    status->SetStraightTime(100, true);
    EXPECT_EQ(owner.GetActionStatus()->straightTime, FInt(100));
    const int32_t t = status->actionTime;
    Step(3);  // 99.99 ms of stop: 3 ticks, the third ends it without advancing
    EXPECT_EQ(status->actionTime, t);
    // The stop is over, so a normal tick of 33 ms follows with nothing left over from the stop.
    Step();
    EXPECT_EQ(status->actionTime, t + 33);
}

TEST_F(ActionStatusTest, ResetTakesTheActionsValues) {
    Action& a = AddAction(G(), "A0001");
    a.camHurt = false;
    a.boundingWidthRadio = 150;
    a.heightStatus = 2;
    a.rotateOnHit = 2;
    G().boundingWidth = 300;
    G().defaultActionLevel = 12;
    Start();
    unit.hitTarget = &unit;
    status->skillItem = reinterpret_cast<SkillItem*>(&unit);
    status->ChangeAction("A0001", 0);
    EXPECT_FALSE(status->CanHurt());
    // The action's width is scaled by the group's: 150 * 300 = 45000, divided by 10000 is 4.5, and
    // the fraction is dropped.
    EXPECT_EQ(status->Bounding().x, FInt(4));  // 150 * 300 / 10000, truncated
    EXPECT_EQ(status->HeightState(), 4);
    EXPECT_FALSE(status->RotateOnHit());
    // The action sets no level of its own, so the group's default applies.
    EXPECT_EQ(status->ActionLevel(), 12);
    // Starting an action clears the hit target, whatever the action; the skill item goes only when
    // an N action starts.
    EXPECT_EQ(unit.hitTarget, nullptr);
    EXPECT_NE(status->skillItem, nullptr);  // not an N action
    status->ChangeAction("N0000", 0);
    EXPECT_EQ(status->skillItem, nullptr);
}

TEST_F(ActionStatusTest, VelocityEventsAndPushBack) {
    Action& a = AddAction(G(), "A0001");
    auto& v1 = Detail<TAction::EventSetVelocity>(AddEvent(a, 0, EventType::SetVelocity));
    v1.velocityX = 250;
    auto& v2 = Detail<TAction::EventSetVelocity>(AddEvent(a, 10, EventType::SetVelocity));
    v2.velocityY = 300;
    a.resetVelocity = true;
    Start();
    // With the push-back time at zero no timer can run out and clear the velocity that the events
    // set.
    status->lashTime = FInt::Zero;
    status->ChangeAction("A0001", 0);
    Step();
    // Event velocities are in hundredths, and x also changes sign: 250 becomes -2.5. The expected
    // value is built with the same fixed-point division, so the comparison can be exact.
    EXPECT_EQ(status->Velocity(), Vector2d(FInt(250) / FInt(-100), FInt::One));
    EXPECT_EQ(status->Velocity().x.ToDouble(), -2.5);
    Step(3);
    // Four ticks reach 132 ms, key 13, so the event at key 10 has fired: 300 gives y = 3, and x
    // stays at -2.5.
    EXPECT_EQ(status->Velocity(), Vector2d(FInt(250) / FInt(-100), FInt(3)));  // x kept
    // A push-back of 0 ms is never cleared by the timer.
    status->SetLashVelocity(FInt(2), FInt(9), FInt(3), 0);
    EXPECT_EQ(status->lashTime, FInt::Zero);
    Step(5);
    // The velocity is made of the first and third arguments; the 9 does not show up in it.
    EXPECT_EQ(status->Velocity(), Vector2d(FInt(2), FInt(3)));
    status->SetLashVelocity(FInt(2), FInt(9), FInt(3), 50);
    // 50 ms are used up during the second tick, and running out sets the velocity back to zero.
    Step(2);
    EXPECT_EQ(status->Velocity(), Vector2d::zero());
}

TEST_F(ActionStatusTest, StatusAndLevelEventsLastUntilTheNextActionStarts) {
    Action& a = AddAction(G(), "A0001");
    // Status names are matched exactly, including case, so this event changes nothing while the
    // one at key 10 does.
    Detail<TAction::EventStatusOff>(AddEvent(a, 0, EventType::StatusOff)).statusName = "CanHurt";
    Detail<TAction::EventStatusOff>(AddEvent(a, 10, EventType::StatusOff)).statusName = "canHurt";
    Detail<TAction::EventActionLevel>(AddEvent(a, 10, EventType::ActionLevel)).level = 55;
    Start();
    status->ChangeAction("A0001", 0);
    Step();
    EXPECT_TRUE(status->CanHurt());  // "CanHurt" is not the name
    Step(3);
    EXPECT_FALSE(status->CanHurt());
    EXPECT_EQ(status->ActionLevel(), 55);
    // Overrides made by events are not kept anywhere: starting an action takes the values afresh,
    // which brings back CanHurt and the default level of 10.
    status->ChangeAction("N0000", 0);
    EXPECT_TRUE(status->CanHurt());
    EXPECT_EQ(status->ActionLevel(), 10);
}

TEST_F(ActionStatusTest, MalformedAndMismatchedRecordsAreLoggedAndSkipped) {
    Action& a = AddAction(G(), "A0001");
    TAction::Event& bad = AddEvent(a, 0, EventType::SetVelocity);
    // The type still says SetVelocity but the record is another class, so a cast by type alone
    // would read foreign memory. The machine has to check the class first.
    bad.eventDetailData = std::make_unique<TAction::EventFlashMove>();  // the wrong class
    TAction::Event& none = AddEvent(a, 0, EventType::AttackDef);
    none.eventDetailData.reset();
    // The time is stored as text, so it can fail to parse; the log then quotes the text in
    // brackets.
    Detail<TAction::EventSetTweenOrientation>(AddEvent(a, 0, EventType::SetTweenOrientation)).mTime = "abc";
    Start();
    status->ChangeAction("A0001", 0);
    Step();
    EXPECT_EQ(status->Velocity(), Vector2d::zero());
    EXPECT_TRUE(attacks.empty());
    EXPECT_TRUE(log.Has(LogType::Error, "动作事件记录缺失或类型不符"));
    EXPECT_TRUE(log.Has(LogType::Error, "[abc]"));
}

TEST_F(ActionStatusTest, TheNoticeOfTheDeathShowEndsIt) {
    Action& a = AddAction(G(), "A0001");
    AddEvent(a, 100, EventType::OnDead);
    Start();
    status->ChangeAction("A0001", 0);
    // 30 ticks give key 99. The event sits at 100, so it fires in the 31st tick, the same one that
    // finishes the action.
    Step(30);
    EXPECT_FALSE(unit.DeadEnd());
    Step();
    EXPECT_TRUE(unit.DeadEnd());
}

TEST_F(ActionStatusTest, TheHashSeesTheTimelineAndTheVelocity) {
    AddAction(G(), "A0001");
    Start();
    const auto hash = [this] {
        // A fresh hasher each time, so that two results depend only on the machine's state and can
        // be compared.
        StateHasher h;
        status->Hash(h);
        return h.Value();
    };
    const uint64_t h0 = hash();
    Step();
    const uint64_t h1 = hash();
    EXPECT_NE(h0, h1);
    status->velocity = Vector2d(FInt(1), FInt(0));
    EXPECT_NE(hash(), h1);
    status->velocity = Vector2d::zero();
    // Setting the velocity back gives the old hash again: the hash follows the values and not the
    // number of writes.
    EXPECT_EQ(hash(), h1);
    status->ChangeAction("A0001", 0);
    EXPECT_NE(hash(), h1);
}

// The group and action played are kept as a run of the hash: every way they change reaches it,
// so the hash after the change is the one its values give, never the kept one.
TEST_F(ActionStatusTest, EveryChangeOfTheGroupOrActionPlayedReachesTheHash) {
    AddAction(G(), "A0001");
    struct Case {
        const char* what;
        std::function<void()> start, change;
    } cases[] = {
        {"an action by id", [this] { Start(); }, [this] { status->ChangeAction("A0001", 0); }},
        {"an action by index", [this] { Start(); }, [this] { status->ChangeAction(1, 0); }},
        {"an action of the public group", [this] { Start(); }, [this] { status->ChangeAction("P0001", 0); }},
        {"a group found with no action to play",
         [this] {
             status = std::make_unique<ActionStatus>(&unit);
             // Names no action in either group, so ChangeActionGroup sets the group while nothing
             // starts to play. The group alone then has to reach the hash.
             status->normalAction = "Z0000";
         },
         [this] { status->ChangeActionGroup(0); }},
    };
    const auto hash = [this](StateHasher& h) { status->Hash(h); };
    for (const Case& c : cases) {
        c.start();
        // The helper's fatal failures would only leave the helper; this macro ends the test at the
        // first case that fails.
        ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, hash, c.change));
    }
}

// The timeline's progress (events fired, rule windows, the finish) is hashed at its places among
// the kept seldom-changing fields: whichever of them moves, alone or with a kept field, the hash
// is the one the whole walk gives.
TEST_F(ActionStatusTest, TheProgressReachesTheHashAtItsPlacesBesideTheKeptFields) {
    Action& a = AddAction(G(), "A0001");
    AddCountedAttack(a, 6, 1);
    // No tick reaches key 201, so one event is always left to fire and the walk over the events
    // does not end early.
    AddCountedAttack(a, 201, 2);  // keeps the event walk going
    ActionInterrupt& rule = AddRule(a, 0);
    rule.enabled = false;
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a step that moves the fired key", [this] { Step(); }},
        {"a step that fires an event", [this] { Step(2); }},
        {"the event index", [this] { status->eventIndex = status->eventIndex + 1; }},
        {"the rule windows", [this] { status->actionInterruptEnabled = status->actionInterruptEnabled ^ 1; }},
        {"the finish", [this] { status->thisActionIsFinished = !status->thisActionIsFinished; }},
        {"a kept field with the progress",
         [this] {
             status->canHurt = !status->canHurt;
             status->eventIndex = status->eventIndex + 1;
         }},
        {"a kept field alone", [this] { status->actionLevel = status->actionLevel + 1; }},
    };
    const auto hash = [this](StateHasher& h) { status->Hash(h); };
    for (const Case& c : cases) {
        // Each case gets a new machine one tick into A0001, so no change from an earlier case can
        // hide or cause a difference.
        Start();
        status->ChangeAction("A0001", 0);
        Step();
        ASSERT_NO_FATAL_FAILURE(testing::ExpectWriteReachesHash(c.what, hash, c.change));
    }
}

TEST_F(ActionStatusTest, OnlyAllowedScriptCommandsAreNamed) {
    EXPECT_TRUE(ActionStatus::IsAllowedScriptCommand("OnExternalSkill"));
    EXPECT_TRUE(ActionStatus::IsAllowedScriptCommand("ShowSkillTip"));
    EXPECT_TRUE(ActionStatus::IsAllowedScriptCommand("ShowTip"));
    EXPECT_TRUE(ActionStatus::IsAllowedScriptCommand("PlayCheer"));
    EXPECT_FALSE(ActionStatus::IsAllowedScriptCommand("Destroy"));
    // Names are compared with their case, so the lower-case form of an allowed command is refused.
    EXPECT_FALSE(ActionStatus::IsAllowedScriptCommand("showtip"));
    EXPECT_FALSE(ActionStatus::IsAllowedScriptCommand(""));
}

// ---- With roles and bodies ------------------------------------------------------------------

class ScriptReceiver : public Component {
  public:
    // Listens to Destroy as well, although it is not an allowed command: if it were passed on by
    // mistake, it would show up in the list instead of vanishing unheard.
    ScriptReceiver() {
        for (const char* m : {"OnExternalSkill", "ShowSkillTip", "Destroy"})
            OnMessage(m, [this, m](const std::any& arg) {
                // The pointer form of any_cast gives null for another type rather than throwing,
                // and the message is then recorded with a question mark.
                const auto* s = std::any_cast<std::string>(&arg);
                received.push_back(std::string(m) + ":" + (s ? *s : "?"));
            });
    }
    std::vector<std::string> received;
};

// Places real roles in a world and swaps in a hand-built file for unit 1003 alone; other ids still
// get their files from the ActionManager, so the public group is the real one.
class ActionStatusWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        world = std::make_unique<testing::UnitWorld>();
        file = File(1003);
        auto* real = ActionManager::Instance().GetUnitActionInfo(1);
        // A fatal failure here keeps the test body from running, as the fallback would have no
        // public file to work with.
        ASSERT_NE(real, nullptr);
        ActionStatus::SetActionFileLookup([this](int32_t id) -> const UnitActionInfo* {
            if (id == 1003) return file.get();
            return ActionManager::Instance().GetUnitActionInfo(id);
        });
        AddAction(Group0(*file), "N0000");
        side = &AddAction(Group0(*file), "E0000");
        // This flag makes E0000 a side action: it is carried out beside the running action instead
        // of replacing it.
        side->influence = false;
    }
    void TearDown() override {
        // The world goes first, since its units play actions owned by the file, which is still
        // alive at this point.
        world.reset();
        ActionStatus::SetActionFileLookup({});
        ActionStatus::SetHitDefineHook({});
    }

    testing::LogCapture log;
    std::unique_ptr<testing::UnitWorld> world;
    std::unique_ptr<UnitActionInfo> file;
    Action* side = nullptr;
};

TEST_F(ActionStatusWorldTest, ScriptCommandsRunOnlyFromTheClosedTable) {
    Action& a = AddAction(Group0(*file), "A0001");
    // A valid command is a name, an opening bracket, an argument and a closing bracket. The list
    // has two good ones, one well-formed but not allowed, and three that lack the brackets, the
    // closing one or the name.
    for (const char* cmd :
         {"OnExternalSkill(1)", "Destroy(x)", "ShowSkillTip", "ShowSkillTip(", "(3)", "ShowSkillTip(1001)"})
        Detail<TAction::EventExeScript>(AddEvent(a, 0, EventType::ExeScript)).scriptCmd = cmd;
    testing::FakeUnitRole& r = world->AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    auto* receiver = r.object->AddComponent<ScriptReceiver>();
    r.unit->PlayAction("A0001");
    ActionStatus* st = r.unit->GetActionStatus();
    // Without this the single world step would only use up the initial hit stop, and no event
    // would fire.
    st->straightTime = FInt::Zero;
    world->Step();
    // The commands share key 0 and run in list order in one tick; a refused one is logged and does
    // not stop those after it.
    EXPECT_EQ(receiver->received, (std::vector<std::string>{"OnExternalSkill:1", "ShowSkillTip:1001"}));
    EXPECT_TRUE(log.Has(LogType::Error, "动作脚本命令不在允许列表中，已跳过: [Destroy(x)]"));
    EXPECT_TRUE(log.Has(LogType::Error, "动作脚本命令格式错误，已跳过: [ShowSkillTip]"));
    EXPECT_TRUE(log.Has(LogType::Error, "动作脚本命令格式错误，已跳过: [ShowSkillTip(]"));
    EXPECT_TRUE(log.Has(LogType::Error, "动作脚本命令格式错误，已跳过: [(3)]"));
}

TEST_F(ActionStatusWorldTest, ASideActionFiresAllAtOnceAndOnlyItsFlashMovesAct) {
    // The key of 150 would not be reached on a timeline without a pose phase. A side action has no
    // timeline and goes through its events at once, so this one acts too.
    Detail<TAction::EventFlashMove>(AddEvent(*side, 150, EventType::FlashMove)).distance = 2500;
    Detail<TAction::EventFlashMove>(AddEvent(*side, 0, EventType::FlashMove)).distance = 999;
    AddEvent(*side, 0, EventType::OnDead);  // not in a side action
    side->attackDefs.push_back(std::make_unique<TAction::AttackDef>());
    side->attackDefs.push_back(std::make_unique<TAction::AttackDef>());
    int started = 0;
    // Counts the attacks and always reports success, as the count is at least 1 by the time it is
    // compared.
    ActionStatus::SetHitDefineHook([&](ActionStatus&, const TAction::AttackDef&) { return ++started > 0; });
    testing::FakeUnitRole& r = world->AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    ActionStatus* st = r.unit->GetActionStatus();
    const int32_t time = st->actionTime;
    InputData input;
    input.Angle = FInt::Zero;  // the aim, counter-clockwise from +x: body angle 90, facing +x
    // No step follows: the checks below see what the call itself did, so the initial hit stop
    // plays no part.
    r.unit->PlayAction("E0000", &input);
    EXPECT_EQ(st->ActiveAction()->id, "N0000");
    EXPECT_EQ(st->actionTime, time);
    // One for each of the two attack definitions attached to the action itself, not to events.
    EXPECT_EQ(started, 2);
    EXPECT_FALSE(r.unit->DeadEnd());
    // Whole thousands give this result: 2500 / 1000 = 2 and 999 / 1000 = 0, so the two moves add
    // up to 2 along +x.
    EXPECT_NEAR(r.unit->Bounding->Position().x.ToDouble(), 2.0, 1e-6);
    EXPECT_NEAR(r.unit->Bounding->Position().y.ToDouble(), 0.0, 1e-6);
    EXPECT_TRUE(log.Has(LogType::Log, "同时执行其他技能逻辑,id= E0000"));
    EXPECT_FALSE(st->ActionInfluence("E0000"));
    EXPECT_TRUE(st->ActionInfluence("N0000"));
    // An id found nowhere counts as influencing, so only an action that says otherwise is treated
    // as a side action.
    EXPECT_TRUE(st->ActionInfluence("Q1234"));
}

TEST_F(ActionStatusWorldTest, TheMoveActionRunsAtTheCurrentOverTheBaseMoveSpeed) {
    // Drops the fixture's lookup, as the hand-built file has no N0010 and the test needs the
    // role's real move action.
    ActionStatus::SetActionFileLookup({});
    testing::FakeUnitRole& r = world->AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero);
    ActionStatus* st = r.unit->GetActionStatus();
    r.unit->PlayAction("N0010");
    EXPECT_EQ(st->ActiveAction()->id, "N0010");
    EXPECT_EQ(st->actionScale, FInt::One);  // current and base move speed alike
    const FInt base =
        r.attrib->GetAttribValue(AttribType::Base, AttributeTarget::MoveSpeed, ValueType::Final);
    r.attrib->SetCurrent(AttributeTarget::MoveSpeed, FInt(300));
    // The action is played again after each change of speed, so that the scale is taken from the
    // new value.
    r.unit->PlayAction("N0010");
    EXPECT_EQ(st->actionScale, FInt(300) / base);
    r.attrib->SetCurrent(AttributeTarget::MoveSpeed, FInt::Zero);
    r.unit->PlayAction("N0010");
    EXPECT_EQ(st->actionScale, FInt::Zero);
    const int32_t t = st->actionTime;
    // Several steps, because the initial hit stop could account for the first one standing still,
    // but not for five.
    world->Steps(5);
    EXPECT_EQ(st->actionTime, t);  // stands still
}

}  // namespace
}  // namespace naval
