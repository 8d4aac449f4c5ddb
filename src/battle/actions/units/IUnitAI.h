#pragma once

#include <string_view>
#include <vector>

namespace naval {

class StateHasher;
class Unit;
struct BuffCheckInfo;

// The role's AI as the unit sees it (the role system's UnitAI implements it).
class IUnitAI {
  public:
    virtual ~IUnitAI() = default;
    // One think of the role's behaviour tree.
    virtual void Tick() = 0;
    // The weapon targets chosen by the last think.
    virtual const std::vector<Unit*>& GetFireTargetList() = 0;
    // Told by the role: a hurt of the unit, a forced target, the back-to-base skill's end and
    // a stay in a fountain.
    virtual void OnHurt(const BuffCheckInfo*) {}
    virtual void SetForceTarget(Unit*) {}
    virtual void SetUsingBackBaseSkill(bool) {}
    virtual void SetEnterFountain(bool) {}
    // A sight step's alert of the enemies in range (a tower's agent answers).
    virtual void RangeAlert() {}
    // The role's start-up: the tree of its kind (empty: none) and whether that tree thinks
    // (a human player's hero keeps its tree but does not run it).
    virtual void Start(std::string_view /*treeName*/) {}
    virtual void SetAiEnabled(bool) {}
    // The role is released: the agent stops and forgets its targets.
    virtual void Clear() {}
    // The agent's share of the battle state.
    virtual void Hash(StateHasher&) const {}
};

}  // namespace naval
