#pragma once

// A battle without its scene drivers, for the role tests: the engine on the
// sample data with a loaded scene, the physics world, the attribute pool, a
// battle session, a role registry and its services installed. Roles are made
// the way the battle makes them (RoleFactory::CreatRole):
//
//   naval::testing::RoleWorld world;
//   WarRole* hero = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(2), FInt(3)});
//   hero->Logic(false);
//
// Header-only, for the role and loop tests.

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "battle/actions/skills/SkillManager.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/PubAttributeManager.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/LockStepTools.h"
#include "battle/roles/HeroReviveMgr.h"
#include "battle/roles/LoadingAdvanceObjMgr.h"
#include "battle/roles/RoleCreation.h"
#include "battle/roles/RoleUnitServices.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/TriggerManager.h"
#include "battle/space/VantrelManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

namespace naval::testing {

inline std::filesystem::path RoleSourceDir() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return s != nullptr ? std::filesystem::path(s) : std::filesystem::path(".");
}

class RoleWorld {
  public:
    explicit RoleWorld(int32_t seed = 7) {
        engine = std::make_unique<Engine>(EngineConfig{RoleSourceDir() / "data"});
        engine->sceneManager().RegisterScene("Battle", [](Scene&) {});
        engine->sceneManager().LoadScene("Battle");
        engine->Tick(0.0f);
        VantrelManager::Init(0);
        AttributePool::Instance().Init();
        BattleSession::Begin(seed);
        services = std::make_unique<RoleUnitServices>(WarRoleMgr::GetInstance());
        UnitServices::Install(services.get());
        TriggerManager::SetHeroRegistry(services.get());
    }
    ~RoleWorld() {
        WarRole::Parts() = RoleParts{};
        HeroReviveMgr::Clear();
        WarAPI::Clear();
        LoadingAdvanceObjMgr::GetInstance().Clear();
        WarRoleMgr::Clear();
        // The skill records its roles left, as a battle's end drops them: a later battle in the
        // process reuses their indices.
        SkillManager::Instance().Clear();
        engine->Tick(0.0f);
        TriggerManager::SetHeroRegistry(nullptr);
        UnitServices::Install(nullptr);
        services.reset();
        AttributePool::Instance().Clear();
        PubAttributeManager::Clear();
        LockStepTools::ClearPlayerInfo();
        BattleSession::End();
        VantrelManager::Release();
        TriggerManager::Clear();
        engine.reset();
    }
    RoleWorld(const RoleWorld&) = delete;
    RoleWorld& operator=(const RoleWorld&) = delete;

    WarRoleMgr& Registry() { return WarRoleMgr::GetInstance(); }

    // A registered role, or null when its creation failed.
    WarRole* Create(int32_t roleId, WarRoleOwn own, WarRoleType type, Vector2d at = {}, int32_t playerId = -1,
                    bool protagonist = false, WarRoleOtherType other = WarRoleOtherType::OtherType_Ordinary) {
        RoleCreation c;
        c.own = own;
        c.type = type;
        c.roleId = roleId;
        c.position = at;
        c.playerId = playerId;
        c.protagonist = protagonist;
        c.otherType = other;
        return Registry().GetWarRole(RoleFactory::CreatRole(c));
    }

    // One logic frame of the roles alone: their logic in registry order, the counter and the clock.
    void Step() {
        BattleSession& s = BattleSession::Current();
        const bool sight = s.StepCount % static_cast<uint32_t>(Global::stepOver) == 0;
        Registry().ForEachRoleIndex([&](int32_t index) {
            if (WarRole* r = Registry().GetWarRole(index)) r->Logic(sight);
        });
        ++s.StepCount;
        Global::SetCombatTime(s.StepCount);
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<RoleUnitServices> services;
};

}  // namespace naval::testing
