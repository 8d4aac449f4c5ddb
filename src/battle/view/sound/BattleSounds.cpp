/*
 * Turns the battle's sound requests into calls on the game-music and narrator managers. A role is
 * first reduced to a plain SoundRole value or to a position and an index, so those managers are
 * not handed the role itself. Install puts one shared object behind the IBattleSounds seam and
 * fills the SoundServices callbacks, which look up the running battle at the moment they are
 * called. Uninstall empties the same slots.
 */
#include "battle/view/sound/BattleSounds.h"

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/audio/GameMusicMgr.h"
#include "foundation/audio/NarratorMgr.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {

// Built on first use and at the same address from then on, which is what lets Uninstall recognise
// its own object.
BattleSounds& Sounds() {
    static BattleSounds sounds;
    return sounds;
}

// Where a role is heard: its scene object, or its unit's point on the sea without one.
Vector3 PlaceOf(const IUnitRole& role) {
    if (const GameObject* object = role.RoleObject()) return object->transform()->position();
    const Vector2d p = role.GetPoint2d();
    // The simulation is flat: its y becomes the scene's z, and the height comes from the role's
    // offset.
    return {p.x.ToFloat(), role.OffsetY(), p.y.ToFloat()};
}

}  // namespace

SoundRole BattleSounds::SoundRoleOf(const IUnitRole& role) {
    SoundRole s;
    s.Index = role.GetRoleIndex();
    s.PlayerID = role.PlayerID();
    s.Camp = static_cast<int>(role.Own());
    const Unit* unit = role.GetUnit();
    s.HasUnit = unit != nullptr;
    // Without a unit, SubType and Quality keep SoundRole's defaults, so HasUnit has to be checked
    // before reading them.
    if (unit != nullptr) {
        s.SubType = static_cast<int>(unit->SubType());
        s.Quality = unit->Quality();
    }
    s.Position = PlaceOf(role);
    return s;
}

void BattleSounds::Install() {
    IBattleSounds::Install(&Sounds());
    LockStepSDKManager::EndHooks().MusicGameOver = [] { GameMusicMgr::GetInstance().GameOver(); };
    SoundServices& services = SoundServices::Instance();
    services.findRole = [](int roleIndex) -> std::optional<SoundRole> {
        // Asked for on each call and not captured, so the callback follows a change of battle;
        // with no registry or no such role it gives nullopt.
        const WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
        const WarRole* role = roles != nullptr ? roles->GetWarRole(roleIndex) : nullptr;
        if (role == nullptr) return std::nullopt;
        return SoundRoleOf(*role);
    };
    services.localPlayerId = [] { return static_cast<int>(UnitServices::Current().MyPlayerId()); };
    services.localCamp = [] { return static_cast<int>(UnitServices::Current().MyTeam()); };
    services.battleResult = [] { return static_cast<int>(WarAPI::GetResult()); };
}

void BattleSounds::Uninstall() {
    // Another implementation installed since then stays in place; the callbacks below are cleared
    // in either case.
    if (&IBattleSounds::Current() == &Sounds()) IBattleSounds::Install(nullptr);
    LockStepSDKManager::EndHooks().MusicGameOver = nullptr;
    SoundServices& services = SoundServices::Instance();
    services.findRole = nullptr;
    services.localPlayerId = nullptr;
    services.localCamp = nullptr;
    services.battleResult = nullptr;
}

void BattleSounds::Effect(int32_t row, bool onlySelf, const IUnitRole* role) {
    if (role == nullptr) {
        GameMusicMgr::effect(row, onlySelf, nullptr);
        return;
    }
    const SoundRole who = SoundRoleOf(*role);
    // The pointer is to a local, so it is valid only until this call returns.
    GameMusicMgr::effect(row, onlySelf, &who);
}

void BattleSounds::EffectAt(int32_t row, const IUnitRole& role) {
    const Vector3 at = PlaceOf(role);
    GameMusicMgr::effect3D(row, at.x, at.y, at.z, role.GetRoleIndex());
}

void BattleSounds::EffectAt(int32_t row, Vector2d point, int32_t roleIndex) {
    // A bare point has no role to take a height from, so it is heard at height 0.
    GameMusicMgr::effect3D(row, point.x.ToFloat(), 0.0f, point.y.ToFloat(), roleIndex);
}

void BattleSounds::StopEffect(int32_t row, int32_t roleIndex) {
    GameMusicMgr::Stop_effect(row, roleIndex);
}

void BattleSounds::RoleDieTrigger(const IUnitRole& role) {
    GameMusicMgr::GetInstance().RoleDieTrigger(SoundRoleOf(role));
}

void BattleSounds::NarratorInit() {
    NarratorMgr::GetInstance().Init();
}

void BattleSounds::NarratorLogic() {
    NarratorMgr::GetInstance().Logic();
}

void BattleSounds::NarratorRelease() {
    NarratorMgr::GetInstance().Release();
}

void BattleSounds::MusicLogic() {
    GameMusicMgr::GetInstance().Logic();
}

}  // namespace naval
