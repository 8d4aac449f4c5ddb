#pragma once

// A battle for the guide's event and watcher tests: the role world with a
// room whose local player (16) sails the red hero, an enemy hero (70000), the
// real-time timer manager, the event catalogue and fake windows and set
// pieces. Steps are run as the step driver runs them, from one-row scripts.

#include <cstdint>

#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/common/RoomInformation.h"
#include "battle/roles/testing/RoleWorld.h"
#include "foundation/TimerMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"
#include "ui/guide/GuideEvents.h"
#include "ui/guide/testing/GuideTestSupport.h"

namespace naval::testing {

class GuideBattle {
  public:
    static constexpr int32_t kHeroShip = 1002;
    static constexpr int32_t kEnemyShip = 1001;

    GuideBattle() {
        TeaMemberInfo a, b;
        a.PlayerId = 16;
        b.PlayerId = 70000;
        room.SetData(16, 9, 1, {a}, {b});
        LockStepTools::SetPlayerInfo(&room);
        timers = GameObject::Create("Timers")->AddComponent<TimerMgr>();
        RegisterGuideEvents();
        hero = world.Create(kHeroShip, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(2), FInt(3)}, 16, true);
        enemy = world.Create(kEnemyShip, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(40), FInt(3)}, 70000);
        Global::PauseAll = false;
    }
    ~GuideBattle() {
        Global::PauseAll = false;
        LockStepTools::ClearPlayerInfo();
    }
    GuideBattle(const GuideBattle&) = delete;
    GuideBattle& operator=(const GuideBattle&) = delete;

    // Runs the rows as the script of the skill panel's window.
    void Script(std::vector<NoviceGuideItem> rows) {
        seams.rows = std::move(rows);
        NoviceGuideMgr::AddGuideList("NRightDown");
    }
    bool Running(int id) const { return GuideEventFactoryMgr::GetInstance().IsRegistered(id); }
    // Rendered frames of `ms` real milliseconds in steps of 50 ms.
    void RealTime(int ms) {
        for (int t = 0; t < ms; t += 50) world.engine->Tick(0.05f);
    }

    LogCapture log;
    RoleWorld world;
    RoomInformation room;
    GuideSeamsScope seams;
    TimerMgr* timers = nullptr;
    WarRole* hero = nullptr;
    WarRole* enemy = nullptr;
};

}  // namespace naval::testing
