#pragma once

// Test doubles for units: a battle role, an AI, the battle services, recording
// animation players and model fades, and UnitWorld, which starts the engine on
// the sample data with a physics world and a battle session and builds units
// with bodies in it:
//
//   naval::testing::UnitWorld world;                       // engine, physics, session (seed 7)
//   FakeUnitRole& hero = world.AddRole(1003, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(2), FInt(3)});
//   FakeUnitAI ai;
//   hero.ai = &ai;
//   world.Step();                                           // every role's unit, in creation order
//   world.AddSkills(hero).ProcessSkill(2004, &input);       // a skill module for the role
//   hero.unit->Position ...
//
// Header-only, for this library's tests and the lead's sandbox battle test.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/skills/SkillManager.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/objects/SkillObjectHooks.h"
#include "battle/actions/units/IAnimationPlayer.h"
#include "battle/actions/units/IUnitAI.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/actions/units/UnitViewSeams.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/IPlayerControl.h"
#include "battle/space/TriggerManager.h"
#include "battle/space/VantrelManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

namespace naval::testing {

// The repository's folder (NAVAL_SOURCE_DIR, set by ctest), else the working folder.
inline std::filesystem::path UnitSourceDir() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return s != nullptr ? std::filesystem::path(s) : std::filesystem::path(".");
}

class FakeAnimationState : public IAnimationState {
  public:
    explicit FakeAnimationState(std::string clip, float len = 1.0f)
        : name(std::move(clip)), clipLength(len) {}
    float length() const override { return clipLength; }
    float speed() const override { return clipSpeed; }
    void setSpeed(float s) override { clipSpeed = s; }
    void setNormalizedTime(float t) override { normalizedTime = t; }

    std::string name;
    float clipLength;
    float clipSpeed = 1.0f;
    float normalizedTime = 0.0f;
};

// Holds named clips; records "Play clip" and "CrossFade clip 0.1".
class FakeAnimationPlayer : public IAnimationPlayer {
  public:
    FakeAnimationState* AddClip(const std::string& name, float length = 1.0f) {
        clips[name] = std::make_unique<FakeAnimationState>(name, length);
        return clips[name].get();
    }
    IAnimationState* GetState(std::string_view clip) override {
        const auto it = clips.find(std::string(clip));
        return it == clips.end() ? nullptr : it->second.get();
    }
    void Play(IAnimationState* state) override {
        calls.push_back("Play " + static_cast<FakeAnimationState*>(state)->name);
    }
    void CrossFade(IAnimationState* state, float fadeSeconds) override {
        calls.push_back("CrossFade " + static_cast<FakeAnimationState*>(state)->name + " " +
                        std::to_string(fadeSeconds));
    }

    std::map<std::string, std::unique_ptr<FakeAnimationState>> clips;
    std::vector<std::string> calls;
};

// A model fade that records its calls.
class FakeModelInvisible : public ModelInvisible {
  public:
    void ChangeStatus(bool invisible, int durationMs) override {
        calls.push_back(std::string(invisible ? "in " : "out ") + std::to_string(durationMs));
    }
    void Stop() override { calls.push_back("stop"); }
    std::vector<std::string> calls;
};

class FakeUnitAI : public IUnitAI {
  public:
    void Tick() override { ticks.push_back(BattleSession::Current().StepCount); }
    const std::vector<Unit*>& GetFireTargetList() override { return targets; }
    std::vector<uint32_t> ticks;
    std::vector<Unit*> targets;
};

// A path follower's speed, as the unit writes it.
class FakeUnitControl : public IPlayerControl {
  public:
    bool startMove() const override { return moving; }
    void setStartMove(bool m) override { moving = m; }
    bool btargetReached() const override { return reached; }
    void setTargetReached(bool r) override { reached = r; }
    FInt speed() const override { return moveSpeed; }
    FInt endReachedDistance2d() const override { return FInt::One; }
    IPathFollower* GetPathL() override { return nullptr; }
    void OnTargetReached() override {}
    bool moving = false;
    bool reached = false;
    FInt moveSpeed = FInt::Zero;
};

// A battle role: its unit, attribute module and scene object belong to it.
class FakeUnitRole : public IUnitRole {
  public:
    Unit* GetUnit() const override { return unit.get(); }
    WarRoleOwn Own() const override { return own; }
    WarRoleType RoleType() const override { return type; }
    bool IsProtagonist() const override { return protagonist; }
    bool ShowLog() const override { return showLog; }
    bool Drawn() const override { return drawn; }
    int32_t GetRoleIndex() const override { return index; }
    int32_t GetRoleId() const override { return roleId; }
    std::string Name() const override { return name; }
    AttributeModule* Attrib() const override { return attrib.get(); }
    SkillModule* Skill() const override { return skill.get(); }
    bool HasExp() const override { return hasExp; }
    int32_t Level() const override { return level; }
    FInt MaxAttackRange() const override { return maxAttackRange; }
    void VisitItemUnitBonuses(const std::function<void(const AttributeInfo&)>& visit) const override {
        for (const AttributeInfo* bonus : bonuses)
            if (bonus != nullptr) visit(*bonus);
    }
    const std::vector<int32_t>* ItemIds() const override { return items ? &*items : nullptr; }
    void BackBaseInterrupt() override { ++backBaseInterrupts; }
    Vector2d GetPoint2d() const override {
        return unit && unit->Bounding ? unit->Bounding->Position() : Vector2d::zero();
    }
    TRoleMirror* RoleMirror() const override { return mirror; }
    IPlayerControl* GetPlayerControl() const override { return control; }
    void SetPlayerControlSpeed(FInt s) override {
        if (control != nullptr) control->moveSpeed = s;
    }
    GameObject* RoleObject() const override { return object; }
    float OffsetY() const override { return offsetY; }
    std::vector<IAnimationPlayer*> GetAnimation() const override { return players; }
    void InvisibleState(bool on) override { invisibleStates.push_back(on); }
    void ShowWeaponTip() override { ++weaponTips; }
    int32_t PlayerID() const override { return playerId; }
    bool HasSkill(int32_t id) const override {
        for (const int32_t s : skills)
            if (s == id) return true;
        return IUnitRole::HasSkill(id);
    }
    void StopSkill(int32_t id) override {
        calls.push_back("StopSkill " + std::to_string(id));
        IUnitRole::StopSkill(id);
    }
    void ResetEquip() override { calls.push_back("ResetEquip"); }
    void AddCoin(int32_t value) override { coins += value; }
    void AddDeadNumber() override { ++deadNumber; }
    void ShowHpNum(float value, bool cirt, bool tip) override {
        if (recordHp)
            calls.push_back("ShowHpNum " + std::to_string(static_cast<int>(value)) + (cirt ? " crit" : "") +
                            (tip ? " tip" : ""));
    }
    void StopEff(int32_t skillId) override { stoppedEffects.push_back(skillId); }
    void ShowEff(std::string_view effect, bool) override { shownEffects.emplace_back(effect); }
    bool FountainStateOn() const override { return fountainOn; }
    void SetFountainState(bool on) override { fountainOn = on; }
    void SetAIForceTarget(Unit* target) override { aiForceTarget = target; }
    void SetFocusTip(Unit* target, float) override { focusTip = target; }
    void HideFocusTip() override { focusTip = nullptr; }

    WarRoleOwn own = WarRoleOwn::RedTeam;
    WarRoleType type = WarRoleType::Hero;
    bool protagonist = false;
    bool showLog = false;
    bool drawn = true;
    int32_t index = 1;
    int32_t roleId = 0;
    std::string name = "role";
    bool hasExp = false;
    int32_t level = 1;
    FInt maxAttackRange = FInt::Zero;
    TRoleMirror* mirror = nullptr;
    FakeUnitControl* control = nullptr;
    GameObject* object = nullptr;
    float offsetY = 0.0f;
    std::vector<IAnimationPlayer*> players;
    std::vector<bool> invisibleStates;
    int weaponTips = 0;
    int32_t playerId = 0;
    // The skill ids the role's skill module holds (HasSkill).
    std::vector<int32_t> skills;
    int32_t coins = 0;
    int deadNumber = 0;
    bool recordHp = false;
    // What the unit asked of its role, in order.
    std::vector<std::string> calls;
    std::vector<const AttributeInfo*> bonuses;
    // The bag's item ids; none: no bag.
    std::optional<std::vector<int32_t>> items;
    int backBaseInterrupts = 0;
    std::vector<int32_t> stoppedEffects;
    std::vector<std::string> shownEffects;
    bool fountainOn = false;
    Unit* aiForceTarget = nullptr;
    Unit* focusTip = nullptr;
    IUnitAI* ai = nullptr;
    // The buff ids the unit was asked to take since its Init, in order.
    std::vector<int32_t> buffAdds;
    std::unique_ptr<Unit> unit;
    std::unique_ptr<AttributeModule> attrib;
    std::unique_ptr<SkillModule> skill;
};

// The battle around the units: the local team, a role registry and per-side vision lists.
class FakeUnitServices : public UnitServices {
  public:
    WarRoleOwn MyTeam() const override { return myTeam; }
    const std::vector<int32_t>& GetNoSelfTeamList(WarRoleOwn own) const override {
        const auto it = seen.find(own);
        return it == seen.end() ? none_ : it->second;
    }
    IUnitRole* GetWarRole(int32_t index) const override {
        const auto it = roles.find(index);
        return it == roles.end() ? nullptr : it->second;
    }
    void AddSeaMan(IUnitRole* role) override {
        for (IUnitRole* r : seaMen)
            if (r == role) return;
        seaMen.push_back(role);
    }
    const std::vector<int32_t>& GetRoleList() const override { return roleList; }
    // What the units asked of the battle, in order: "KillEvent 1>2", "AddCoin 1>2", ...
    void KillEvent(IUnitRole* killer, const std::vector<IUnitRole*>& assists, IUnitRole* target) override {
        calls.push_back("KillEvent " + Pair(killer, target) + Assists(assists));
    }
    int32_t AddCoinToTeamPlayer(IUnitRole* killer, const std::vector<IUnitRole*>& assists,
                                IUnitRole* target) override {
        calls.push_back("AddCoin " + Pair(killer, target) + Assists(assists));
        return killGold;
    }
    void AddExpToTeamPlayer(IUnitRole* killer, IUnitRole* target) override {
        calls.push_back("AddExp " + Pair(killer, target));
    }
    void OneRoleDie(IUnitRole* role) override { calls.push_back("OneRoleDie " + Index(role)); }
    void RoleOnDead(IUnitRole* role) override { calls.push_back("RoleOnDead " + Index(role)); }
    void GameOver() override { calls.push_back("GameOver"); }
    void ShowBox(Vector2d pos, UnitMainType attacked, UnitMainType attacker) override {
        calls.push_back("ShowBox " + std::to_string(pos.x.ToInt()) + "," + std::to_string(pos.y.ToInt()) +
                        " " + std::to_string(static_cast<int>(attacked)) + " " +
                        std::to_string(static_cast<int>(attacker)));
    }
    void StopProtucts(Unit* unit) override {
        calls.push_back("StopProtucts");
        UnitServices::StopProtucts(unit);
    }
    Vector2d ProtagonistPos(WarRoleOwn own) const override {
        return own == WarRoleOwn::RedTeam ? redSpawn : blueSpawn;
    }
    int32_t MyPlayerId() const override { return myPlayerId; }
    void PlayerDeadSignal() override { calls.push_back("PlayerDeadSignal"); }

    static std::string Index(const IUnitRole* r) {
        return r != nullptr ? std::to_string(r->GetRoleIndex()) : "-";
    }
    static std::string Pair(const IUnitRole* a, const IUnitRole* b) { return Index(a) + ">" + Index(b); }
    static std::string Assists(const std::vector<IUnitRole*>& a) {
        return a.empty() ? std::string() : " +" + std::to_string(a.size());
    }

    WarRoleOwn myTeam = WarRoleOwn::RedTeam;
    std::map<WarRoleOwn, std::vector<int32_t>> seen;
    std::map<int32_t, IUnitRole*> roles;
    // Registration order.
    std::vector<int32_t> roleList;
    std::vector<IUnitRole*> seaMen;
    std::vector<std::string> calls;
    int32_t killGold = 0;
    int32_t myPlayerId = -1;
    Vector2d redSpawn;
    Vector2d blueSpawn;

  private:
    std::vector<int32_t> none_;
};

// The engine on the sample data (data/), a physics world, the attribute pool, a battle
// session and installed services. Roles are kept in creation order; Step ticks them.
class UnitWorld {
  public:
    explicit UnitWorld(int32_t seed = 7, std::filesystem::path dataDir = UnitSourceDir() / "data") {
        engine = std::make_unique<Engine>(EngineConfig{std::move(dataDir), {}, nullptr});
        engine->sceneManager().RegisterScene("Battle", [](Scene&) {});
        engine->sceneManager().LoadScene("Battle");
        engine->Tick(0.0f);
        VantrelManager::Init(0);
        AttributePool::Instance().Init();
        HitDefinitionManager::Instance().Clear();
        SkillManager::Instance().Clear();
        BuffManager::Instance().Clear();
        InstallSkillObjectHooks(BuffManager::Instance().ObjectHooks());
        BattleSession::Begin(seed);
        Global::CombatTime = 0;
        Global::PauseAll = false;
        Global::DefeatOwn = WarRoleOwn::Neutral;
        UnitServices::Install(&services);
    }
    // startBuffs false: see the member.
    UnitWorld(int32_t seed, bool withStartBuffs) : UnitWorld(seed) { startBuffs = withStartBuffs; }
    ~UnitWorld() {
        // Buff items first, as the battle's teardown does (a test's buff table may be gone by now,
        // and the objects' ends stop buffs); then volumes and skill objects, which hold attribute
        // sets of the pool and handles of the roles.
        BuffManager::Instance().Clear();
        services.Protucts().Clear();
        HitDefinitionManager::Instance().Clear();
        UnitServices::Install(nullptr);
        SkillManager::Instance().Clear();
        roles.clear();
        Global::PauseAll = false;
        Global::DefeatOwn = WarRoleOwn::Neutral;
        AttributePool::Instance().Clear();
        BattleSession::End();
        VantrelManager::Release();
        TriggerManager::Clear();
        VantrelManager::ResetConfigCache();
        engine.reset();
    }
    UnitWorld(const UnitWorld&) = delete;
    UnitWorld& operator=(const UnitWorld&) = delete;

    // A role with a scene object, its unit constructed (one battle draw), its attribute
    // module, and Init(pos, creat) with the body placed at pos first.
    FakeUnitRole& AddRole(int32_t unitId, WarRoleOwn own, WarRoleType type, Vector2d pos = {},
                          bool init = true) {
        auto role = std::make_unique<FakeUnitRole>();
        role->own = own;
        role->type = type;
        role->index = static_cast<int32_t>(roles.size()) + 1;
        role->roleId = unitId;
        role->name = "role" + std::to_string(role->index) + "_" + std::to_string(unitId);
        role->object = GameObject::Create(role->name);
        FakeUnitRole& r = *role;
        roles.push_back(std::move(role));
        services.roles[r.index] = &r;
        services.roleList.push_back(r.index);
        r.unit = std::make_unique<Unit>(&r, unitId);
        r.attrib = std::make_unique<AttributeModule>(&r);
        if (init) {
            // The role places the body before Init (creat): a body made here at pos.
            auto* body = r.object->AddComponent<BodyBehaviour>();
            body->Initialize(
                pos, type == WarRoleType::Hero ? PhysicsLayer::WarRoleHero : PhysicsLayer::WarRoleOther,
                static_cast<int16_t>(static_cast<int>(own) + 1), true);
            initResult = r.unit->Init(pos, true);
            if (r.unit->Buff) {
                if (!startBuffs) r.unit->Buff->DropAll();
                r.unit->Buff->AddRequested.Add([&r](int32_t id) { r.buffAdds.push_back(id); });
            }
        }
        return r;
    }

    // The role's skill module (built now, from the tables).
    SkillModule& AddSkills(FakeUnitRole& r) {
        r.skill = std::make_unique<SkillModule>(&r);
        if (!startBuffs && r.unit && r.unit->Buff) r.unit->Buff->DropAll();
        return *r.skill;
    }

    // One logic step: every role's unit step, skill and attribute modules in creation order, the
    // managers' steps (buffs, skill items), the skill objects, then the step count and clock.
    void Step() {
        for (auto& r : roles) {
            if (r->unit) r->unit->FixedUpdate(Global::detalTime, r->ai);
            if (r->skill) r->skill->LogicUpdate();
            if (r->attrib && stepAttributes) r->attrib->LogicUpdate();
        }
        BuffManager::Instance().Update(Global::detalTime);
        SkillManager::Instance().Update(Global::detalTime);
        BuffManager::Instance().FixedUpdate(Global::detalTime);
        SkillManager::Instance().FixedUpdate(Global::detalTime);
        services.Protucts().FixedUpdate();
        BattleSession& s = BattleSession::Current();
        ++s.StepCount;
        Global::SetCombatTime(s.StepCount);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) Step();
    }

    uint64_t Hash() const {
        StateHasher h;
        for (const auto& r : roles) {
            if (r->unit) r->unit->Hash(h);
            if (r->attrib) r->attrib->Hash(h);
            if (r->skill) r->skill->Hash(h);
        }
        HitDefinitionManager::Instance().Hash(h);
        SkillManager::Instance().Hash(h);
        BuffManager::Instance().Hash(h);
        services.Protucts().Hash(h);
        BattleSession::Current().Hash(h);
        return h.Value();
    }

    std::unique_ptr<Engine> engine;
    FakeUnitServices services;
    std::vector<std::unique_ptr<FakeUnitRole>> roles;
    bool initResult = false;
    // Whether Step runs the attribute modules' regeneration (off where a test steps them itself).
    bool stepAttributes = false;
    // Whether units keep the buffs their set-up gives (spawn protection, their skills' buffs); off
    // where a test drives a mechanic's flags itself and no buff may fold them meanwhile.
    bool startBuffs = true;
};

}  // namespace naval::testing
