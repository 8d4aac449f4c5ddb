#pragma once

// The battle conditions a tutorial step can wait for (the player has sailed
// home, healed up, fought, sunk the enemy base, ...). A wait polls its
// condition every 500 ms of real time, so it is tested while the battle is
// paused too, and ends the waiting event when the condition holds.

#include <map>

#include "foundation/TimerHandle.h"

namespace naval {

class WarRole;

class GuideDetection {
  public:
    enum DetectionType : int {
        ProtagonistCreat = 0,
        InFountain = 1,
        Full_Hp = 2,
        EnemyBase = 3,
        Play_Battle = 4,
        Detection_Ship = 5,
        R_B_HeroDistance = 6,
        Play_NoBattle = 7,
    };

    static GuideDetection& Instance();

    // Registers a wait of this event on the condition.
    void OpenOnProtagonist(int eventId, int type);
    void AddDetection(DetectionType type, int eventId);
    // Stores the condition's polling timer; an earlier timer of the type is stopped.
    void AddTimer(DetectionType type, TimerHandle timer);
    // A started polling timer for a defined type; an empty handle otherwise.
    TimerHandle GetTimer(int type);
    void OneDetectionOver(DetectionType type, bool bDeleTimer);
    // 1: notes the protagonist's ship (unit id) for the ship-change condition.
    void RecordPlayAttribute(int type);
    // Forgets every wait and stops their timers.
    void Release();
    // A new battle: the cached roles and the noted ship belong to the old one.
    void StartRun();

    // Whether the condition holds now (the polls' test).
    bool Holds(DetectionType type);
    // One poll of the type: ends the wait when the condition holds.
    void Poll(DetectionType type);

    bool IsWaiting(DetectionType type) const { return DetectionDic.count(type) != 0; }

    std::map<DetectionType, int> DetectionDic;
    std::map<DetectionType, TimerHandle> DetectionTimerDic;
    // Registry indices of the cached enemy base and enemy hero (0 none); a
    // cached index is checked again on every use.
    int EnemyBaseRole = 0;
    int B_Hero = 0;
    int Play_roleId = -1;

  private:
    WarRole* EnemyBase_();
    WarRole* EnemyHero_();
};

}  // namespace naval
