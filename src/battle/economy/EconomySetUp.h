#pragma once

// The economy managers of a battle scene and their start-up order. The room
// set-up adds them to the scene, runs Init before the heroes are made and
// InitAfterHeroes once they are; the battle hash takes EconomySetUp::Hash.
//
//   EconomySetUp::AddManagers(*sceneRoot);
//   EconomySetUp::InitBeforeHeroes();
//   ... create the heroes ...
//   EconomySetUp::InitAfterHeroes();

namespace naval {

class GameObject;
class StateHasher;

class EconomySetUp {
  public:
    // Adds the store, gold, experience, kill-note and build managers as components of the object.
    static void AddManagers(GameObject& sceneRoot);
    // The level table, the gold rules and the store's catalogue.
    static void InitBeforeHeroes();
    // The local player's builds.
    static void InitAfterHeroes();
    // The managers' battle state: the store's stock, the kill counters, the salary switch.
    static void Hash(StateHasher& h);
};

}  // namespace naval
