// The unit's construction, Init, ReSet, teardown and properties.

#include "battle/actions/units/Unit.h"

#include <algorithm>
#include <cstddef>

#include <string>
#include <type_traits>

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/UnitViewSeams.h"
#include "battle/attributes/AttributeManager.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/common/BattleSession.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/FSTransform2D.h"
#include "foundation/tables/FullAttribute.h"
#include "foundation/tables/UnitBase.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsLayer.h"

namespace naval {

namespace {

// A view-local seed: the slot pick of the animations is presentation, so it
// never touches the battle random, and two runs show the same clips.
uint32_t ViewSeed(int32_t unitId) {
    return static_cast<uint32_t>(unitId) * 2654435761u + 12345u;
}

bool IsStructure(UnitSubType t) {
    return t == UnitSubType::Tower || t == UnitSubType::Port || t == UnitSubType::Base ||
           t == UnitSubType::Fountain;
}

// The child of root at a path of names ("Model_P/EffPos/Wave"), or null.
GameObject* ChildAtPath(GameObject* root, std::string_view path) {
    GameObject* at = root;
    while (at != nullptr && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        GameObject* next = nullptr;
        for (size_t i = 0; i < at->childCount(); ++i) {
            if (at->child(i)->name() == name) {
                next = at->child(i);
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

void ChangeLayerBelow(GameObject* obj, int32_t layer, bool releaseTip) {
    for (size_t i = 0; i < obj->childCount(); ++i) {
        GameObject* child = obj->child(i);
        if (releaseTip || child->GetComponent<ReleaseTip>() == nullptr) child->SetLayer(layer);
        ChangeLayerBelow(child, layer, releaseTip);
    }
}

void CollectEffects(GameObject* obj, std::vector<GameObject*>& out) {
    for (size_t i = 0; i < obj->childCount(); ++i) {
        GameObject* child = obj->child(i);
        if (child->GetComponent<EffectDetection>() != nullptr) {
            out.push_back(child);
            continue;  // the effect goes with its own children
        }
        CollectEffects(child, out);
    }
}

}  // namespace

// ---- Construction -----------------------------------------------------------

Unit::Unit(IUnitRole* warrole, int32_t unitId) : viewRandom_(ViewSeed(unitId)) {
    if (warrole == nullptr) return;
    m_pWarRole = warrole;
    unitID = unitId;
    UnitBaseData = UnitBaseManager::Instance().GetItem(unitId);
    if (UnitBaseData == nullptr) {
        Debug::LogError("单元[" + std::to_string(unitId) + "]数据出错");
        return;
    }
    // The unit's one draw from the battle random at construction.
    m_pUnitAIIndex = LockStepTools::RandomNum_Int(0, 10, 90);
    serial_ = BattleSession::Current().NewUnitSerial();
    switch (warrole->RoleType()) {
        case WarRoleType::Hero:
            mainType = UnitMainType::Hero;
            subType = warrole->IsProtagonist() ? UnitSubType::LocalHero : UnitSubType::OtherHero;
            break;
        case WarRoleType::Soldier:
            mainType = UnitMainType::Soldier;
            break;
        case WarRoleType::Monster:
            mainType = UnitMainType::Wild;
            break;
    }
    if (mainType != UnitMainType::Hero) subType = UnitBaseData->SubType();
    if (IsStructure(subType)) {
        mainType = UnitMainType::Architecture;
        if (subType == UnitSubType::Base) HitRange = Global::RangeConversion(FInt(500));
    }
}

Unit::~Unit() {
    // The modules go first, in the order they always went: they may still reach the handlers
    // and lists that are declared after them (Hash reads them near the unit's start).
    Adsorb.reset();
    Invisible.reset();
    Grass.reset();
    Buff.reset();
}

// ---- Life cycle -------------------------------------------------------------

void Unit::AddModules() {
    Buff = std::make_unique<BuffModule>(this);
    Grass = std::make_unique<GrassModule>(this);
    Invisible = std::make_unique<InvisibleModule>(this);
    Adsorb = std::make_unique<AdsorbModule>(this);
}

bool Unit::Init(Vector2d pos, bool creat) {
    if (m_pWarRole == nullptr || UnitBaseData == nullptr) {
        // The constructor stopped early: such a unit must not be initialised.
        Debug::LogError("单元[" + std::to_string(unitID) + "]未完成创建，不能初始化");
        return false;
    }
    IUnitRole* role = m_pWarRole;
    AddModules();

    const WarRoleOwn own = role->Own();
    if (own == WarRoleOwn::Neutral)
        camp = UnitCamp::NeutralTeam;
    else
        camp = own == UnitServices::Current().MyTeam() ? UnitCamp::SelfTeam : UnitCamp::EnemyTeam;

    if (subType == UnitSubType::Fountain) {
        Invincible = true;
        Invisible->FountainInvisible();
    }
    quality = UnitBaseData->Quality;
    startPos = pos;
    prePosition = pos;

    m_ActionStatus = std::make_unique<ActionStatus>(this);
    cachedAnimation = role->GetAnimation();
    m_ActionStatus->ChangeActionGroup(actionGroup);

    if (role->HasExp()) UpLevel(role->Level());

    dead = false;
    ClearAllEffect();
    onGround = false;
    onTouchWall = false;
    onHighest = false;
    hitTarget = nullptr;

    bool bodyReady = CheckBodyComponent();
    if (Bounding != nullptr) {
        if (creat)
            Position = Bounding->Position();
        else
            Bounding->SetPosition(Position);
        Orientation = FInt(90) - Bounding->Angle();
    } else {
        bodyReady = false;
    }

    // View: camp colours of the models below 1000.
    if (unitID < 1000) {
        if (NPCCamp.empty()) {
            if (GameObject* go = role->RoleObject())
                go->GetComponentsInChildren<CampRenderSet>(NPCCamp, true);
        }
        for (CampRenderSet* part : NPCCamp)
            if (part != nullptr) part->ChangeMesh(own);
    }

    if (state == UnitState::Normal) OutBattleState();
    if (unitID == 1002) UnitServices::Current().AddSeaMan(role);
    if (unitID == 1001 || unitID == 1004) Ntarget = UnitServices::Current().CreateNTarget(role, 2);

    PlayAction("N0000");
    HideUnit(false);
    if (creat && mainType == UnitMainType::Hero) Buff->AddBuff(1000);

    // View: a tower standing above -2 hides its wave.
    if (subType == UnitSubType::Tower && role->OffsetY() > -2.0f) {
        if (GameObject* wave = ChildAtPath(role->RoleObject(), "Model_P/EffPos/Wave")) wave->SetActive(false);
    }
    if (!bodyReady) Debug::LogError("单元[" + std::to_string(unitID) + "]物理体设置失败");
    return bodyReady;
}

bool Unit::CheckBodyComponent() {
    IUnitRole* role = m_pWarRole;
    GameObject* go = role != nullptr ? role->RoleObject() : nullptr;
    Bounding = go != nullptr ? go->GetComponent<BodyBehaviour>() : nullptr;
    if (Bounding == nullptr && go != nullptr) {
        Bounding = go->AddComponent<BodyBehaviour>();
        const PhysicsLayer layer =
            mainType == UnitMainType::Hero ? PhysicsLayer::WarRoleHero : PhysicsLayer::WarRoleOther;
        const int16_t collisionGroup = static_cast<int16_t>(static_cast<int>(role->Own()) + 1);
        Bounding->Initialize(startPos, layer, collisionGroup, true);
    }
    // A unit without a body is not set up: say so rather than report success.
    if (Bounding == nullptr || Bounding->fsTransform2D() == nullptr) return false;
    if (UnitBaseData == nullptr || UnitBaseData->FullAttribID < 0 ||
        FullAttributeManager::Instance().GetItem(UnitBaseData->FullAttribID) == nullptr)
        return false;

    const auto atLeastOne = [](FInt v) { return v <= FInt::Zero ? FInt::One : v; };
    const FInt mass = atLeastOne(AttributeManager::GetCurrentAttribute(role, AttributeTarget::Mass));
    const FInt moveSpeed =
        atLeastOne(AttributeManager::GetCurrentAttribute(role, AttributeTarget::MoveSpeed));
    const FInt turning =
        atLeastOne(AttributeManager::GetCurrentAttribute(role, AttributeTarget::TurningSpeed));
    Bounding->Mass = FInt(mass.ToInt());
    Bounding->RotationDelta = turning;
    if (IPlayerControl* control = role->GetPlayerControl()) {
        if (Bounding->PlayerControl() == nullptr) Bounding->SetPlayerControl(control);
        role->SetPlayerControlSpeed(Global::RangeConversion(moveSpeed));
    }
    return true;
}

void Unit::ReSet() {
    ChangeShipEvent.Raise();
    EnterBattle.Clear();
    OutBattle.Clear();
    ChangeShipEvent.Clear();
    MoveEvent.Clear();
    ProcessSkillEvent.Clear();
    BeHitEvent.Clear();
    BeHurtEvent.Clear();
    if (Buff) Buff->StopAllBuff();
    UnitLevelUp.Clear();
    DeadDelegate.Clear();
    m_pWarRole = nullptr;
    Owner = nullptr;
    hitTarget = nullptr;
    Ntarget.reset();
    Controller.reset();
    Controlled.reset();
    state = UnitState::Normal;
    OutBattleState();
    peaceTime = FInt::Zero;
    Dizzy = false;
    CanMove = true;
    joyCanMove = true;
    BanSkill = false;
    NoBanSkills.clear();
    UnitBaseData = nullptr;
    m_ActionStatus.reset();
    cachedAnimation.clear();
    cachedAnimationState = nullptr;
    OnHurtFunc = nullptr;
    ReleaseSkill = false;
    WeaponStopOnBuff = false;
    WeaponStopOnSkill = false;
    WeaponStopOnGrass = false;
    WeaponOpenOnWild = false;
    FireTargetList.clear();
    ForceTargetList.clear();
    TowerTargetSet.clear();
    LastFireTarget = nullptr;
    LastFiredTime = 0;
    HitRange = FInt::Zero;
}

void Unit::OnDestroy() {
    // The unit leaves the battle: its buffs go with it (their sets back to the pool).
    if (Buff) Buff->DropAll();
    Bounding = nullptr;
    if (fountainTriggerBody != nullptr) {
        if (GameObject* go = fountainTriggerBody->gameObject()) Object::Destroy(go);
        fountainTriggerBody = nullptr;
    }
}

void Unit::HideUnit(bool hide) {
    ChangeLayer(UScenode(), hide ? 8 : 0, hide);
}

void Unit::ChangeLayer(GameObject* target, int32_t layer, bool releaseTip) {
    if (target == nullptr) return;
    target->SetLayer(layer);
    ChangeLayerBelow(target, layer, releaseTip);
}

void Unit::ClearAllEffect() {
    GameObject* go = UScenode();
    if (go == nullptr || go->childCount() == 0) return;
    std::vector<GameObject*> effects;
    CollectEffects(go, effects);
    for (GameObject* e : effects) Object::Destroy(e);
}

// ---- Properties -------------------------------------------------------------

void Unit::SetDead(bool value) {
    dead = value;
    ClearAllEffect();
}

const AttributeInfo* Unit::CurrentAttrib() const {
    if (m_pWarRole == nullptr || m_pWarRole->Attrib() == nullptr) return nullptr;
    return m_pWarRole->Attrib()->CurrentAttrib();
}

bool Unit::WeaponAtk() const {
    if (mainType == UnitMainType::Wild) return WeaponOpenOnWild && !WeaponStopOnBuff;
    return state != UnitState::Dead && !WeaponStopOnSkill && !WeaponStopOnGrass && !WeaponStopOnBuff;
}

GameObject* Unit::UScenode() const {
    return m_pWarRole != nullptr ? m_pWarRole->RoleObject() : nullptr;
}

Transform* Unit::GetTransform() const {
    GameObject* go = UScenode();
    return go != nullptr ? go->transform() : nullptr;
}

FInt Unit::GetAttribValue(AttribType type, AttributeTarget target, ValueType valeType) const {
    if (m_pWarRole == nullptr || m_pWarRole->Attrib() == nullptr) return FInt::Zero;
    return m_pWarRole->Attrib()->GetAttribValue(type, target, valeType);
}

void Unit::ReplyAttrib(AttributeTarget attrib, FInt interval, FInt replyPercent, FInt replyValue,
                       int32_t duration, int32_t& useIndex, bool tip) {
    if (m_pWarRole == nullptr || m_pWarRole->Attrib() == nullptr) return;
    m_pWarRole->Attrib()->ReplyAttrib(attrib, interval, replyPercent, replyValue, duration, useIndex, tip);
}

void Unit::StopReply(int32_t index) {
    if (m_pWarRole == nullptr || m_pWarRole->Attrib() == nullptr) return;
    m_pWarRole->Attrib()->StopReply(index);
}

bool Unit::LogSwitch() const {
    return m_pWarRole != nullptr && m_pWarRole->ShowLog();
}

// ---- Hash -------------------------------------------------------------------

void Unit::Hash(StateHasher& h) const {
    // The steady run fits its kept copy (else it would be walked at every hash). The members lie
    // in declaration order, which offsetof measures on every compiler the battle builds with.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    static_assert(offsetof(Unit, serial_) + sizeof(serial_) - offsetof(Unit, SkillPos) <= 224);
#pragma GCC diagnostic pop
    // The fields a frame seldom changes, as one kept hash over their runs of members; what moves
    // every frame (the pose, the battle timer, the forces) and the lists follow one by one.
    const auto steady = [this](StateHasher& f) { HashSteady(f); };
    h.AddFolded(steadyRun_.Get(h, keptRuns_, steady, MemberRunOf<&Unit::SkillPos, &Unit::serial_>(*this)),
                steady);
    // What moves every frame, one walk for the dump and, untapped, mixed in registers.
    const auto moving = [this](auto& s) {
        // The body's pose in one look at its transform (Position(), Angle() and OffsetY() each
        // look it up): zero without one, as they give.
        Vector2d position = Vector2d::zeroVector, velocity = Vector2d::zeroVector;
        FInt degrees = FInt::Zero, offsetY = FInt::Zero;
        if (Bounding != nullptr) {
            if (const FSTransform2D* t = Bounding->fsTransform2D()) {
                t->pose(position, degrees);
                offsetY = t->offsetY;
            }
            velocity = Bounding->Velocity();
        }
        const bool atPeace = peaceTime == FInt::Zero && NoBanSkills.empty() && FireTargetList.empty() &&
                             ForceTargetList.empty() && nowTargets.empty() && _dueList.empty();
        if constexpr (std::is_same_v<std::decay_t<decltype(s)>, StateHasher::Run>) {
            // A body at rest at peace with empty lists (about half the units, hash after hash):
            // its pose as the terms kept of it while it and the place stay, then eight zeros
            // (the velocity and the rest). The dump lists them one by one.
            if (Bounding != nullptr && velocity.x == FInt::Zero && velocity.y == FInt::Zero && atPeace) {
                using B = StateHasher;
                s.AddTerms(stillTerms_,
                           {B::Bits(Position.x), B::Bits(Position.y), B::Bits(Orientation),
                            B::Bits(position.x), B::Bits(position.y), B::Bits(degrees), B::Bits(offsetY)});
                return;
            }
        }
        s.Label("Position");
        s.Add(Position);
        s.Label("Orientation");
        s.Add(Orientation);
        if (Bounding != nullptr) {
            s.Label("Bounding.Position");
            s.Add(position);
            s.Label("Bounding.Angle");
            s.Add(degrees);
            s.Label("Bounding.OffsetY");
            s.Add(offsetY);
            s.Label("Bounding.Velocity");
            s.Add(velocity);
        } else {
            s.Label("Bounding");
            s.Add(static_cast<uint64_t>(0xB0D1));
        }
        // At peace with empty lists (nearly every unit, hash after hash) the rest is six zeros,
        // their terms kept for the place they start at. The dump lists them one by one.
        if constexpr (std::is_same_v<std::decay_t<decltype(s)>, StateHasher::Run>) {
            if (atPeace) {
                s.AddZeros(restZeros_);
                return;
            }
        }
        s.Label("peaceTime");
        s.Add(peaceTime);
        s.Label("NoBanSkills");
        s.Add(static_cast<uint64_t>(NoBanSkills.size()));
        for (const int32_t id : NoBanSkills) s.Add(id);
        // Target lists by their roles' indices (0 for a unit without a role).
        const auto roles = [&s](const char* label, const std::vector<Unit*>& list) {
            s.Label(label);
            s.Add(static_cast<uint64_t>(list.size()));
            for (const Unit* u : list)
                s.Add(u != nullptr && u->m_pWarRole != nullptr ? u->m_pWarRole->GetRoleIndex() : 0);
        };
        roles("FireTargetList", FireTargetList);
        roles("ForceTargetList", ForceTargetList);
        roles("nowTargets", nowTargets);
        roles("_dueList", _dueList);
    };
    StateHasher::OneWalk(h, moving);
    h.Label("m_ActionStatus");
    if (!m_ActionStatus) h.Add(static_cast<uint64_t>(0xAC71));
    // The parts in order; a name only for the dump, so that an untapped walk tests for a tap
    // once, not around every part (written out twice: the small modules' hashes stay inline).
    if (!h.Tapped()) {
        if (m_ActionStatus) m_ActionStatus->Hash(h);
        if (Buff) Buff->Hash(h);
        // The modules' kept hashes and, without a shield, its zero, added here.
        if (Grass) h.Add(Grass->KeptHash(h, Grass.kept()));
        if (Invisible) h.Add(Invisible->KeptHash(h, Invisible.kept()));
        if (Adsorb == nullptr) return;
        if (Adsorb->Unshielded()) {
            h.Add(uint64_t{0});
            return;
        }
        Adsorb->Hash(h);
        return;
    }
    const auto part = [&h](const char* name, const auto& p) {
        const StateHasher::Named named(h, name);
        p.Hash(h);
    };
    if (m_ActionStatus) part("m_ActionStatus", *m_ActionStatus);
    if (Buff) part("Buff", *Buff);
    const auto kept = [&h](const char* name, const auto& module) {
        const StateHasher::Named named(h, name);
        module->Hash(h, module.kept());
    };
    if (Grass) kept("Grass", Grass);
    if (Invisible) kept("Invisible", Invisible);
    if (Adsorb) part("Adsorb", *Adsorb);
}

void Unit::HashSteady(StateHasher& h) const {
    h.Label("unitID");
    h.Add(unitID);
    h.Label("serial");
    h.Add(serial_);
    h.Label("mainType");
    h.Add(static_cast<int32_t>(mainType.get()));
    // LocalHero and OtherHero differ between clients: one value for both.
    const UnitSubType sub = subType == UnitSubType::LocalHero ? UnitSubType::OtherHero : subType.get();
    h.Label("subType");
    h.Add(static_cast<int32_t>(sub));
    h.Label("state");
    h.Add(static_cast<int32_t>(state.get()));
    h.Label("level");
    h.Add(level);
    h.Label("m_pUnitAIIndex");
    h.Add(m_pUnitAIIndex);
    h.Label("SkillPos");
    h.Add(SkillPos);
    h.Label("InterF");
    h.Add(InterF);
    h.Label("NoInterF");
    h.Add(NoInterF);
    h.Label("jostleRota");
    h.Add(jostleRota);
    // Flags, one bit each, in declaration order.
    const bool flags[] = {dead,
                          onDead,
                          onGround,
                          onTouchWall,
                          onHighest,
                          WeaponStopOnBuff,
                          WeaponStopOnSkill,
                          WeaponStopOnGrass,
                          WeaponOpenOnWild,
                          immuneHurt,
                          immuneControl,
                          immuneWeapon,
                          immuneSkill,
                          ReleaseSkill,
                          CannotDead,
                          Invincible,
                          Dizzy,
                          CanMove,
                          joyCanMove,
                          BanSkill,
                          ChainShot,
                          FocusFire,
                          Ghost,
                          DevourGhost,
                          DevourGhosted,
                          OnDuel,
                          jostle,
                          onFloat};
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(flags) / sizeof(flags[0]); ++i)
        if (flags[i]) bits |= uint64_t{1} << i;
    h.Label(
        "flags(dead,onDead,onGround,onTouchWall,onHighest,WeaponStopOnBuff,WeaponStopOnSkill,"
        "WeaponStopOnGrass,WeaponOpenOnWild,immuneHurt,immuneControl,immuneWeapon,immuneSkill,"
        "ReleaseSkill,CannotDead,Invincible,Dizzy,CanMove,joyCanMove,BanSkill,ChainShot,FocusFire,"
        "Ghost,DevourGhost,DevourGhosted,OnDuel,jostle,onFloat)");
    h.Add(bits);
    h.Label("curFloatV");
    h.Add(curFloatV);
    h.Label("floatTime");
    h.Add(floatTime);
    h.Label("HitRange");
    h.Add(HitRange);
    h.Label("SkillOrientation");
    h.Add(SkillOrientation);
    // The mechanics: focus, push, ghost phase, devour, duel.
    h.Label("FocusFireRadius");
    h.Add(FocusFireRadius);
    h.Label("curFocusTarget.roleIndex");
    h.Add(curFocusTarget->roleIndex);
    h.Label("curFocusTarget.serial");
    h.Add(curFocusTarget->serial);
    h.Label("jostleSpeed");
    h.Add(jostleSpeed);
    h.Label("jostleTime");
    h.Add(jostleTime);
    h.Label("jostleMoveTime");
    h.Add(jostleMoveTime);
    h.Label("jostlePosBuffId");
    h.Add(jostlePosBuffId);
    h.Label("jostlePosSkillId");
    h.Add(jostlePosSkillId);
    h.Label("_jostleEnd");
    h.Add(_jostleEnd);
    h.Label("_toStopJost");
    h.Add(_toStopJost);
    h.Label("_stopJostTime");
    h.Add(_stopJostTime);
    h.Label("_onGhost");
    h.Add(_onGhost);
    h.Label("_ghostStartTime");
    h.Add(_ghostStartTime);
    h.Label("_ghostEndTime");
    h.Add(_ghostEndTime);
    h.Label("_devourGhost");
    h.Add(_devourGhost != nullptr);
    h.Label("_devourTime");
    h.Add(_devourTime);
    h.Label("DuelSkillId");
    h.Add(DuelSkillId);
}

}  // namespace naval
