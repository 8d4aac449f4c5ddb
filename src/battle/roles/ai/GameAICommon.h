#pragma once

// The battle's scene-wide AI agent and the AI start-up of a battle: added by
// the battle scene driver before any role is made, it owns the battle's tree
// workspace (its frame counter follows the lockstep step count), has the
// runtime's trees registered into it, installs the AI forms into role creation
// and keeps each camp's lane soldiers for their spreading out. Its own tree
// ("GameBT") runs once per rendered frame and changes nothing.
//
//   sceneRoot->AddComponent<GameAICommon>();   // before the room set-up
//   ... roles made now get their AI form and load their trees here ...

#include <array>
#include <cstdint>
#include <vector>

#include "foundation/tables/WarRoleOwn.h"
#include "platform/bt/BehaviorTree.h"
#include "platform/engine/Component.h"

namespace naval {

class SoldierAI;
class StateHasher;
class TreviqSystem;

class GameAICommon final : public Component, public bt::Agent {
  public:
    static GameAICommon* Instance() { return instance_; }

    // Camp lists of the soldier agents; the neutral camp and anything beyond share the last.
    static void AddSoldierAI(SoldierAI* ai, WarRoleOwn own);
    static void RemoveSoldierAI(SoldierAI* ai, WarRoleOwn own);
    static const std::vector<SoldierAI*>& GetSoldierAIList(WarRoleOwn own);

    GameAICommon();
    ~GameAICommon() override;

    bt::Workspace& Workspace() { return workspace_; }
    void InitTreviq();
    void InitData();
    bool LoadBT();

    // The soldier lists by role index (the tree of this agent is not simulation: it runs on
    // rendered frames).
    void Hash(StateHasher& h) const;

    TreviqSystem* treviqSystem = nullptr;
    std::array<std::vector<SoldierAI*>, 3> allSoldierAIList;
    bool btloadResult = false;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static size_t CampSlot(WarRoleOwn own);
    static inline GameAICommon* instance_ = nullptr;
    bt::Workspace workspace_;
};

}  // namespace naval
