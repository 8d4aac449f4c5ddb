#pragma once

// The behaviour trees of the battle, built in code: "SoldierBT2" (lane
// soldiers), "MonsterBT" (wild monsters), "PlayerBT2" (robot heroes),
// "GameBT" (the scene agent) and "TowerBT". Each is a template over its agent
// type, whose operations and properties the leaves call by name, so the same
// tree runs on the battle's AI forms and on the test agents.
//
// The scratch values that name a role or a skill (NearestEnemyHero,
// tempSkillItem) are read and written through the agent's accessors, so one
// that went away reads as none. Ranges are table distances; waits count logic frames, and roles tick their
// trees only every tenth frame, so a wait of 5 ends on the next tick. Every
// random number is drawn by the agent (GenerateRandom, min inclusive, max
// exclusive) in the order the tree visits its nodes.

#include <cstdint>
#include <type_traits>

#include "platform/bt/BehaviorTree.h"
#include "platform/bt/Typed.h"

namespace naval::trees {

// The enumerator `name` of the type of the property `prop` of an agent.
#define NAVAL_BT_ENUM(agent, prop, name) std::remove_cvref_t<decltype((agent).prop)>::name

template <class Soldier>
bt::NodePtr SoldierBT2() {
    using T = bt::Typed<Soldier>;
    auto fixedRotation = [](bool on) { return T::Action([on](Soldier& a) { a.SetFixedRotation(on); }); };
    auto idle = [&] { return T::Sequence(fixedRotation(false), T::Action([](Soldier& a) { a.Idle(); })); };
    auto canFire = [] { return T::Condition([](Soldier& a) { return a.IsTargetCanFired(); }); };
    auto inAttackRange = [] { return T::Condition([](Soldier& a) { return a.IsTargetInMaxAttackRange(); }); };
    auto aim = [] { return T::Action([](Soldier& a) { a.AimTarget(); }); };
    return T::Sequence(
        T::Sequence(T::Action([](Soldier& a) { a.SetFindTargetRange(1500); }),
                    T::Action([](Soldier& a) { a.SetChaseRange(2000); })),
        T::RepeatForever(T::Selector(
            // Keep shooting the target while it stays in the attack test.
            T::Sequence(canFire(), inAttackRange(), fixedRotation(true), aim(), T::Action([](Soldier& a) {
                            a.SoldierStatus = NAVAL_BT_ENUM(a, SoldierStatus, Aim);
                        })),
            // A new target: shoot it, chase it, or walk back to the march line.
            T::Sequence(
                T::Action([](Soldier& a) { a.FindNewTarget(); }), canFire(),
                T::Selector(T::Sequence(inAttackRange(), fixedRotation(true), aim()),
                            T::Sequence(T::Condition([](Soldier& a) { return a.IsTargetInChaseRange(); }),
                                        fixedRotation(false), T::Action([](Soldier& a) { a.ChaseTarget(); })),
                            idle())),
            idle())));
}

template <class Monster>
bt::NodePtr MonsterBT() {
    using T = bt::Typed<Monster>;
    auto status = [](auto pick) {
        return T::Condition([pick](Monster& a) { return a.MonsterStatus == pick(a); });
    };
    return T::Sequence(
        T::Sequence(T::Action([](Monster& a) { a.SetChaseRange(1500); }),
                    T::Action([](Monster& a) { a.SetAssistRange(700); })),
        T::RepeatForever(T::Selector(
            // An idle monster waits to be hurt or alerted.
            status([](Monster& a) { return NAVAL_BT_ENUM(a, MonsterStatus, Idle); }),
            T::Sequence(status([](Monster& a) { return NAVAL_BT_ENUM(a, MonsterStatus, Fight); }),
                        T::Selector(
                            // The chase test is the leash around the monster's home.
                            T::Sequence(T::Condition([](Monster& a) { return a.IsTargetCanFired(); }),
                                        T::Condition([](Monster& a) { return a.IsTargetInChaseRange(); }),
                                        T::Selector(T::Sequence(T::Condition([](Monster& a) {
                                                                    return a.IsTargetInMaxAttackRange();
                                                                }),
                                                                T::Action([](Monster& a) { a.AimTarget(); })),
                                                    T::Action([](Monster& a) { a.ChaseTarget(); }))),
                            T::Action([](Monster& a) { a.ReturnBase(); }))),
            T::Sequence(status([](Monster& a) { return NAVAL_BT_ENUM(a, MonsterStatus, Return); }),
                        T::Action([](Monster& a) { a.CheckReturnStatus(); })))));
}

// The robot heroes' measures: hit points (hundredths of a percent) at which they turn for home,
// the share of the enemy's strength below which an unguarded robot flees, the reach (table
// distance) and strength share of the hunt for enemy heroes, and the frames a robot keeps to a
// hunt or to firing before it thinks again. A robot turns for home at 22%: at 15% a wounded robot
// seldom got away, and a battle's fountains and homeward reads often went unused.
inline constexpr int32_t kRobotLowHp = 2200;
inline constexpr int32_t kRobotFleeRate = 50;
inline constexpr int32_t kRobotHuntRange = 3000;
inline constexpr int32_t kRobotHuntRate = 100;
inline constexpr int64_t kRobotHuntWait = 30;
inline constexpr int64_t kRobotAimWait = 300;
// The frames between a robot's looks for a skill, and its pause after a cast.
inline constexpr int32_t kRobotLookMin = 30;
inline constexpr int32_t kRobotLookMax = 60;
inline constexpr int32_t kRobotCastPauseMin = 60;
inline constexpr int32_t kRobotCastPauseMax = 150;

template <class Player>
bt::NodePtr PlayerBT2() {
    using T = bt::Typed<Player>;
    using Pred = typename T::Pred;
    auto is = [](auto pick) { return Pred([pick](Player& a) { return a.PlayerStatus == pick(a); }); };
    auto isIdle = [](Player& a) { return a.PlayerStatus == NAVAL_BT_ENUM(a, PlayerStatus, Idle); };
    auto become = [](auto pick) { return T::Action([pick](Player& a) { a.PlayerStatus = pick(a); }); };
    auto toIdle = [&] { return become([](Player& a) { return NAVAL_BT_ENUM(a, PlayerStatus, Idle); }); };
    auto toFlee = [&] { return become([](Player& a) { return NAVAL_BT_ENUM(a, PlayerStatus, Flee); }); };
    auto toRoam = [&] { return become([](Player& a) { return NAVAL_BT_ENUM(a, PlayerStatus, Roam); }); };
    auto toWait = [&] { return become([](Player& a) { return NAVAL_BT_ENUM(a, PlayerStatus, Wait); }); };
    // `into` points to an int32_t member of the agent or of a base, plain or logged (SteadyField).
    auto random = [](int32_t min, int32_t max, auto into) {
        return T::Action([=](Player& a) { a.*into = a.GenerateRandom(min, max); });
    };
    auto fallBack = [] { return T::Action([](Player& a) { a.FallBack(); }); };
    auto atFront = [] { return T::Condition([](Player& a) { return a.IsAtFront(0); }); };
    auto notAtFront = [] { return T::Condition([](Player& a) { return !a.IsAtFront(0); }); };
    auto tempBelow = [](int32_t v) { return T::Condition([v](Player& a) { return a.tempValue < v; }); };
    // A wait that a false guard cuts short without failing the robot's parallel (whose restart
    // would start the skills' wait over).
    auto pause = [](int64_t frames, std::vector<Pred> guards) {
        return T::Selector(T::Wait(frames, std::move(guards)), T::Noop());
    };
    // An enemy hero in the hunt's reach, and the side the stronger around.
    static constexpr auto canHunt = [](Player& a) {
        return a.FindHuntTarget(kRobotHuntRange) &&
               a.IsAroundTeamStrongThanEnemy(kRobotHuntRange, kRobotHuntRate);
    };
    auto huntable = [] { return T::Condition(canHunt); };
    // 0: wait; below 3: roam; else idle.
    auto nextMood = [&] {
        return T::Selector(T::Sequence(T::Condition([](Player& a) { return a.tempValue == 0; }), toWait()),
                           T::Sequence(tempBelow(3), toRoam()), toIdle());
    };

    auto mood = T::Priority(
        // Recovering in the fountain until the hit points are full.
        T::Branch([](Player& a) { return a.IsEnterFountain; },
                  T::Sequence(random(1, 5, &Player::RouteLineId),
                              T::Returns([](Player& a) { return a.WaitForHpRecovery(); }),
                              T::Action([](Player& a) { a.IsEnterFountain = false; }), toIdle(),
                              T::Action([](Player& a) { a.Idle(); }), T::Wait(500))),
        // Low on hit points: back to base when safe, else fall back.
        T::Branch([](Player& a) { return a.HpPercent <= kRobotLowHp; },
                  T::Selector(T::Sequence(T::Condition([](Player& a) { return a.IsInSafety(); }),
                                          T::Action([](Player& a) { a.UseBackBaseSkill(); }),
                                          T::Returns([](Player& a) { return a.WaitForBackBase(); }),
                                          T::Condition([](Player& a) { return !a.IsEnterFountain; }),
                                          fallBack(), T::Wait(1)),
                              T::Sequence(fallBack(), T::Wait(1),
                                          T::Action([](Player& a) { a.ShowMessage("FallBack"); })))),
        T::Branch(
            isIdle,
            T::Selector(
                T::Sequence(T::Condition([](Player& a) {
                                return !a.IsAroundTeamStrongThanEnemy(1300, kRobotFleeRate);
                            }),
                            T::Condition([](Player& a) { return !a.IsInTeamGuard(); }), toFlee()),
                // The hunt: an enemy hero in reach, out of its towers' cover, and the side the
                // stronger around: sail at it, and think again soon.
                T::Sequence(huntable(), T::Action([](Player& a) { a.ChaseHuntTarget(); }),
                            pause(kRobotHuntWait, {[](Player& a) { return a.HpPercent > kRobotLowHp; }})),
                T::Sequence(T::Condition([](Player& a) { return a.IsTargetCanFired(); }),
                            T::Action([](Player& a) { a.AimTarget(); }),
                            pause(kRobotAimWait, {[](Player& a) { return a.HpPercent > kRobotLowHp; },
                                                  [](Player& a) { return !canHunt(a); }})),
                T::Sequence(atFront(), T::Condition([](Player& a) { return a.GenerateRandom(0, 4) == 0; }),
                            toRoam()),
                // Back to the march, on the line where the side sees the enemy heroes.
                T::Sequence(T::Action([](Player& a) { a.RouteLineId = a.LineOfSeenEnemyHeroes(); }),
                            T::Action([](Player& a) { a.Idle(); }),
                            pause(500, {[](Player& a) { return !a.IsTargetCanFired(); },
                                        [](Player& a) { return !canHunt(a); }})))),
        T::Branch(
            is([](Player& a) { return NAVAL_BT_ENUM(a, PlayerStatus, Wait); }),
            T::Sequence(random(300, 900, &Player::tempValue),
                        T::WaitFor([](Player& a) { return static_cast<int64_t>(a.tempValue); }),
                        random(0, 10, &Player::tempValue),
                        T::Selector(T::Sequence(T::Condition([](Player& a) { return a.HpPercent <= 4000; }),
                                                toFlee()),
                                    T::Sequence(tempBelow(3), notAtFront(), toIdle()),
                                    T::Sequence(tempBelow(4), toFlee()), toIdle()))),
        T::Branch(
            is([](Player& a) { return NAVAL_BT_ENUM(a, PlayerStatus, Flee); }),
            T::Sequence(fallBack(), T::Wait(500), T::Condition([](Player& a) { return a.IsInTeamGuard(); }),
                        T::Condition([](Player& a) { return a.IsAroundTeamStrongThanEnemy(1500, 100); }),
                        random(0, 10, &Player::tempValue), nextMood())),
        T::Branch(is([](Player& a) { return NAVAL_BT_ENUM(a, PlayerStatus, Roam); }),
                  T::Sequence(T::Action([](Player& a) { a.Roam(); }), T::Wait(500),
                              random(0, 10, &Player::tempValue), nextMood())));

    return T::Sequence(
        T::Sequence(random(2, 8, &Player::WaitForGo), random(1, 5, &Player::RouteLineId),
                    T::WaitFor([](Player& a) { return static_cast<int64_t>(a.WaitForGo); })),
        T::RepeatForever(T::ParallelLoop(
            // Shopping.
            T::Sequence(T::Action([](Player& a) { a.TryBuyEquipment(); }), T::Wait(5)),
            T::Action([](Player& a) { a.HpPercent = a.GetHpPercent(); }),
            T::Sequence(std::move(mood), T::Noop()),
            // Skills: every second or two the robot looks for a usable skill at the nearest enemy
            // hero, so that a skill is cast while that hero is inside its band, and when only its bag's
            // skills reach that hero, at the nearest enemy soldier or monster its ship's skills reach;
            // after a cast it thinks a while before the next. A look that finds nothing never fails the parallel (whose
            // restart would cut the mood's waits short).
            T::Sequence(
                random(kRobotLookMin, kRobotLookMax, &Player::tempValue2),
                T::WaitFor([](Player& a) { return static_cast<int64_t>(a.tempValue2); }),
                T::Action([](Player& a) { a.PickSkillAim(); }),
                T::Selector(
                    T::Sequence(T::Condition([](Player& a) { return a.tempSkillItem() != nullptr; }),
                                T::Action([](Player& a) { a.UseSkillItem(a.tempSkillItem(), a.NearestEnemyHero()); }),
                                random(kRobotCastPauseMin, kRobotCastPauseMax, &Player::tempValue2),
                                T::WaitFor([](Player& a) { return static_cast<int64_t>(a.tempValue2); })),
                    T::Noop())))));
}

// The scene agent's tree waits and changes nothing.
template <class Game>
bt::NodePtr GameBT() {
    using T = bt::Typed<Game>;
    return T::LoopUntilSuccess(T::Timer(1000000, T::Noop()));
}

inline bt::NodePtr TowerBT() {
    return bt::Typed<bt::Agent>::Sequence(bt::Typed<bt::Agent>::Noop(), bt::Typed<bt::Agent>::Noop());
}

// Registers the trees the battle loads, by their names.
template <class Soldier, class Monster, class Player, class Game>
void RegisterBattleTrees(bt::Workspace& ws) {
    ws.Register("SoldierBT2", &SoldierBT2<Soldier>);
    ws.Register("MonsterBT", &MonsterBT<Monster>);
    ws.Register("PlayerBT2", &PlayerBT2<Player>);
    ws.Register("GameBT", &GameBT<Game>);
    ws.Register("TowerBT", &TowerBT);
}

#undef NAVAL_BT_ENUM

}  // namespace naval::trees
