// The unit's battle events: the hit it gave, the hurt it took (damage through
// the attribute module, then death with its payouts), the physical reaction to
// a hit record, death, the end of the death show, revival, level up, and the
// triggers of skill release, control and other units' deaths.

#include <string>
#include <vector>

#include "battle/actions/hits/HitData.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/attributes/buffs/BuffTriggerRecords.h"
#include "battle/common/Global.h"
#include "battle/space/BodyBehaviour.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "foundation/OccupyMessage.h"
#include "foundation/tables/SkillShake.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {

// Carries a unit through being hit, dying, being shown dead and coming back, and feeds its buffs
// the matching triggers. OnHurt lets ProcessHurt apply the damage and acts on the result: a fatal
// one pays the killer's side, stores Killrole and calls OnDead, a survived one fires the hurt
// trigger and view shakes. OnDead raises dead and does the battle bookkeeping, and OnDeadShowEnd
// later raises onDead and parks the body. Revive lowers both flags, which makes the unit able to
// die again. The two flags must stay separate, because the death show runs between them.
constexpr int32_t kChainShotBuff = 201802;
constexpr int32_t kGhostShipDeathBuff = 200004;
constexpr int32_t kHeroBuff = 1000;
constexpr int32_t kSeaManGoldBuff = 500210;
// Compared with unitID, while kHeroBuff above is a buff id; the equal numbers are unrelated.
constexpr int32_t kGhostShip = 1000;
constexpr int32_t kSeaMan = 1002;
constexpr int32_t kTutorialLevel = 2;
constexpr std::string_view kDeathAction = "H1000";
// Where a unit whose death show ended is parked, off the battlefield.
const Vector2d kParking{FInt(1000), FInt::Zero};

int32_t Trigger(BuffTriggerMainCondition c) {
    return static_cast<int32_t>(c);
}

// Quality 2 picks mid and 3 picks max; every other value, 0 included, falls back to min.
std::string_view BySize(int32_t quality, std::string_view min, std::string_view mid, std::string_view max) {
    return quality == 2 ? mid : (quality == 3 ? max : min);
}

bool IsTowerOrPort(UnitSubType t) {
    return t == UnitSubType::Tower || t == UnitSubType::Port;
}

}  // namespace

// ---- Hit and hurt ------------------------------------------------------------------

void Unit::OnHit(const BuffCheckInfo* hitInfo) {
    SetBattleState();
    ChangeAdsorbValue.Raise(hitInfo);
    if (Buff) Buff->ProcessCheckBuff(Trigger(BuffTriggerMainCondition::TriggerOnHit), hitInfo);
    // Chain shot marks victims of weapon hits only, so skill hits never add the buff. Dead units
    // and buildings are left out.
    if (hitInfo != nullptr && hitInfo->DamageSource == DamageSource::Weapon && ChainShot) {
        Unit* victim = hitInfo->Attackee;
        if (victim != nullptr && !victim->dead && victim->mainType != UnitMainType::Architecture &&
            victim->Buff)
            victim->Buff->AddBuff(kChainShotBuff);
    }
}

void Unit::OnHurt(BuffCheckInfo* hitInfo) {
    if (hitInfo == nullptr) return;
    // Runs before the damage is applied and gets the mutable record, also when this unit is
    // already dead.
    if (OnHurtFunc) OnHurtFunc(hitInfo);
    // The result is 0 when nothing was applied or the unit is already dead, 1 when it survived and
    // 2 when its HP ran out. A 0 ends the handling here without payout or trigger.
    const int32_t r = ProcessHurt(*hitInfo);
    if (r == 2) {
        UnitServices& services = UnitServices::Current();
        Unit* attacker = hitInfo->Attacker;
        IUnitRole* killer = attacker != nullptr ? attacker->m_pWarRole : nullptr;
        if (mainType != UnitMainType::None) {
            // No battle rule keeps assists: the list stays empty.
            static const std::vector<IUnitRole*> noAssists;
            // Only a hero killed by a hero counts as a kill event; gold and experience below are
            // handed out for every main type but None, even with a null killer.
            if (mainType == UnitMainType::Hero && attacker != nullptr &&
                attacker->mainType == UnitMainType::Hero)
                services.KillEvent(killer, noAssists, m_pWarRole);
            const int32_t gold = services.AddCoinToTeamPlayer(killer, noAssists, m_pWarRole);
            // View: the local hero sees the gold it earned over its victim.
            if (attacker != nullptr && attacker->subType == UnitSubType::LocalHero && !attacker->dead &&
                m_pWarRole != nullptr) {
                m_pWarRole->ShowGoldNum(gold);
                m_pWarRole->ShowEff("Unit_Public_Gold", false);
            }
            services.AddExpToTeamPlayer(killer, m_pWarRole);
            if (m_pWarRole != nullptr) m_pWarRole->ResetEquip();
        }
        // View: the own side's camera shakes when one of its towers or ports falls.
        if (IsTowerOrPort(subType) && camp == UnitCamp::SelfTeam && m_pWarRole != nullptr &&
            m_pWarRole->OtherType() != WarRoleOtherType::OtherType_OccupyPoint && m_pWarRole->OnCamera())
            CommonFunc::CameraShake(1);
        // Must be set before OnDead, which passes it on in the death broadcast and then forgets
        // it.
        Killrole = killer;
        OnDead();
    } else if (r == 1) {
        if (Buff) Buff->ProcessCheckBuff(Trigger(BuffTriggerMainCondition::TriggerOnHurt), hitInfo);
        // View: the local hero's camera shakes on the skills that have a shake.
        if (m_pWarRole != nullptr && m_pWarRole->IsProtagonist() &&
            hitInfo->DamageSource == DamageSource::Skill) {
            // Skills without a row in the shake table leave the camera still.
            if (const SkillShake* row = SkillShakeManager::Instance().GetItem(hitInfo->SkillId))
                CommonFunc::CameraShake(row->ShakeId);
        }
    }
}

// Applies the damage through the attribute module and reads the remaining HP afterwards. It only
// reports a fatal result; the caller runs the death, so payouts come before OnDead.
int32_t Unit::ProcessHurt(BuffCheckInfo& hitInfo) {
    UnitServices& services = UnitServices::Current();
    // View: a building of the local player's side shows an alert, even when it is dead.
    if ((IsTowerOrPort(subType) || subType == UnitSubType::Base) && m_pWarRole != nullptr &&
        services.BSameWithPlaye(m_pWarRole->Own()))
        services.MinimapAlert(Position);
    if (dead) return 0;
    AttributeModule* attrib = m_pWarRole != nullptr ? m_pWarRole->Attrib() : nullptr;
    if (attrib == nullptr) return 0;
    attrib->ProcessHurt(hitInfo);
    // A reflection along the hit's chain can have ended this unit already; it dies once.
    if (dead) return 0;
    const AttributeInfo* cur = CurrentAttrib();
    // HP of exactly zero is fatal. Without current attributes the unit counts as having survived.
    if (cur != nullptr && cur->GetFinalValue(AttributeTarget::HP) <= FInt::Zero) return 2;
    SetBattleState();
    return 1;
}

void Unit::ProcessHurtEvent(bool hurt) {
    BeHitEvent.Raise();
    if (hurt) BeHurtEvent.Raise();
}

// Physical side of a hit, with no damage: snaps the unit to the recorded hit point, turns it, then
// applies the action, stun, push and lift from the record.
void Unit::ProcessHurt(const HitData& hitData) {
    const Vector2d d = Vector2d(hitData.HitX, hitData.HitZ) - Position;
    // A hit point more than one unit away drops the whole reaction, not just the move. An offset
    // of (0.6, 0.8) has a squared length of 1 and still passes.
    if (d.LengthSquared() > FInt::One) return;
    Move(d, false);
    SetOrientation(hitData.HitDir);
    ActionStatus* status = m_ActionStatus.get();
    if (status == nullptr) return;
    const TAction::Action* active = status->ActiveAction();
    // An action that is already running is not restarted by a repeated hit.
    if (hitData.HitAction != HitData::KeepAction &&
        (active == nullptr || hitData.HitAction != active->actionCache))
        status->ChangeAction(hitData.HitAction, 0);
    status->SetStraightTime(hitData.StraightTime, true);
    if (hitData.LashTime > 0) {
        // Lash values are stored in hundredths: a LashX of 250 becomes a velocity of 2.5.
        const FInt hundred = FInt(100);
        status->SetLashVelocity(FInt(hitData.LashX) / hundred, FInt(hitData.LashY) / hundred,
                                FInt(hitData.LashZ) / hundred, hitData.LashTime);
    }
    if (hitData.FloatVelocity >= 1) {
        // Read again because the hit may have just changed the action, and the float factor has to
        // come from the new one. A velocity of 200 with a factor of 0.5 lifts by 100.
        active = status->ActiveAction();
        const float modifier = active != nullptr ? active->FloatModifier() : 1.0f;
        // Single precision, as the action file's factor is stored.
        const FInt v = FInt::FromFloat(static_cast<float>(hitData.FloatVelocity) * modifier);
        if (v <= FInt::Zero) return;
        // In the air a further hit adds to the current velocity and keeps floatTime running; from
        // the ground both start afresh.
        if (onFloat) {
            curFloatV = curFloatV + v;
        } else {
            floatTime = FInt::Zero;
            curFloatV = v;
            onFloat = true;
        }
    }
}

// ---- Death ---------------------------------------------------------------------------

void Unit::OnDead() {
    // A second death (a chain of reflections, a regeneration on a dead unit) pays out nothing more.
    if (dead || m_pWarRole == nullptr) return;
    IUnitRole* role = m_pWarRole;
    UnitServices& services = UnitServices::Current();
    if (_ghostView) GhostState(false);
    role->HideRangeTips();
    // Kept because the body is parked elsewhere later, while OnDeadShowEnd still needs the place
    // of death for the box.
    deadPos = Position;
    // Any side other than red takes the blue protagonist's position.
    prePosition = services.ProtagonistPos(role->Own() == WarRoleOwn::RedTeam ? WarRoleOwn::RedTeam
                                                                             : WarRoleOwn::BlueTeam);
    lastOffset = Vector2d::zero();
    role->AddDeadNumber();
    role->StopSkill(0);
    if (AttributeModule* attrib = role->Attrib()) attrib->OnDead();
    services.StopProtucts(this);
    EndDuel();
    if (Buff) {
        if (unitID == kGhostShip) Buff->AddBuff(kGhostShipDeathBuff);
        Buff->StopAllBuff();
    }
    dead = true;
    ClearAllEffect();
    state = UnitState::Dead;
    services.RoleOnDead(role);
    role->ClearFogRevealer();
    if (Grass) Grass->Dead();
    if (Invisible) Invisible->OnDead();
    ShowDieEff();
    // A fallen base ends the match: it stores the losing side, pauses the battle and sends the
    // camera there instead of playing the death action. GameOver follows in OnDeadShowEnd.
    if (subType == UnitSubType::Base) {
        Global::DefeatOwn = role->Own();
        Global::PauseAll = true;
        OccupyPoint::OccupyMessage::Broadcast<IUnitRole*>(OccupyPoint::Event::Manager::CameraMove, role);
    } else {
        PlayDeadAnim();
    }
    DeadDelegate.Raise();
    services.RoleDieTrigger(role);
    // Heroes are handed over right at death; other kinds wait until their death show has ended, so
    // each death is reported once.
    if (mainType == UnitMainType::Hero) services.OneRoleDie(role);
    if (role->PlayerID() == services.MyPlayerId()) SendRoleInitSingle();
    // Taken out and cleared before the broadcast, so a listener finds no stale killer on the unit
    // and a later death without one reports null.
    IUnitRole* killer = Killrole;
    Killrole = nullptr;
    OccupyPoint::OccupyMessage::Broadcast<IUnitRole*, IUnitRole*>(OccupyPoint::Event::Manager::OneRoleDie,
                                                                  role, killer);
}

void Unit::ShowDieEff() {
    if (mainType == UnitMainType::Architecture || m_pWarRole == nullptr) return;
    if (!Global::NoRoleEff && !UnitServices::Current().CanShowEff(Position)) return;
    m_pWarRole->ShowEff(BySize(quality, "Unit_Public_Die_Min", "Unit_Public_Die_Mid", "Unit_Public_Die_Max"),
                        true);
}

// Starts the death action unless it is already active or the level comparison refuses it.
void Unit::PlayDeadAnim() {
    if (!m_ActionStatus) return;
    const TAction::Action* active = m_ActionStatus->ActiveAction();
    if (active != nullptr && active->id == kDeathAction) return;
    if (m_ActionStatus->CompareActionLevel(kDeathAction)) PlayAction(kDeathAction);
}

void Unit::OnDeadShowEnd() {
    // Ended once already: a death is shown to its end only once until the unit revives.
    if (onDead) return;
    UnitServices& services = UnitServices::Current();
    services.ShowBox(deadPos, mainType, UnitMainType::None);
    onDead = true;
    IUnitRole* role = m_pWarRole;
    // A destroyed base returns before the hiding and parking below, so its body stays where it
    // fell.
    if (subType == UnitSubType::Base) {
        const bool red = role != nullptr && role->Own() == WarRoleOwn::RedTeam;
        Debug::Log(std::string("当前[") + (red ? "红方" : "蓝方") + "]基地被毁，游戏结束！");
        services.GameOver();
        return;
    }
    HideUnit(true);
    if (Bounding != nullptr) Bounding->SetPosition(kParking);
    // The scene object goes to the same spot as kParking, so the view and the collision body stay
    // together.
    if (GameObject* go = UScenode()) go->transform()->SetPosition({1000.0f, 0.0f, 0.0f});
    SetOrientation_Show(FInt::Zero);
    // A hero was handed over at its death.
    if (mainType != UnitMainType::Hero && role != nullptr) services.OneRoleDie(role);
}

// ---- Revival and level ------------------------------------------------------------------

void Unit::Revive() {
    // Reopens both death stages: without clearing dead the next OnDead would return at once, and
    // without clearing onDead the next death show would never park the body.
    IUnitRole* role = m_pWarRole;
    if (role != nullptr) role->HideSkillTip();
    dead = false;
    onDead = false;
    ClearAllEffect();
    state = UnitState::Normal;
    OutBattleState();
    HideUnit(false);
    // PlayAnimation starts N0000 without a cross fade, so no blend from the death pose is seen.
    PlayAction("N0000");
    if (role != nullptr) {
        UnitServices::Current().SetTopUIIconSignal(role->PlayerID());
        UnitServices::Current().SetTopUIHpSignal(role->PlayerID(), 1.0f);
    }
    if (mainType == UnitMainType::Hero && Buff) Buff->AddBuff(kHeroBuff);
    if (role != nullptr) role->ShowWeaponTip();
}

void Unit::UpLevel(int32_t newLevel) {
    level = newLevel;
    UnitLevelUp.Raise();
    IUnitRole* role = m_pWarRole;
    // The level and its event above apply to every unit; monsters and dead units only go without
    // the effect and sound. Setting level 1 is silent too.
    if ((role != nullptr && role->RoleType() == WarRoleType::Monster) || state == UnitState::Dead) return;
    // View: the level-up effect and sound.
    if (newLevel > 1 && role != nullptr) {
        role->ShowEff(
            BySize(quality, "Unit_Public_LevelUp_Min", "Unit_Public_LevelUp_Mid", "Unit_Public_LevelUp_Max"),
            false);
        UnitServices::Current().PlaySoundEffect(8, true, role);
    }
}

// ---- Other triggers -----------------------------------------------------------------------

void Unit::OnSkillRelease(const BuffCheckInfo& inputInfo) {
    if (Buff) Buff->ProcessCheckBuff(Trigger(BuffTriggerMainCondition::TriggerOnSkillRelease), &inputInfo);
}

void Unit::OnControl(const BuffCheckInfo& info) {
    if (Buff) Buff->ProcessCheckBuff(Trigger(BuffTriggerMainCondition::TriggerOnControl), &info);
}

void Unit::OnOtherDead(const BuffCheckInfo& inputInfo) {
    // Sea men answer other deaths with coins instead of the usual buff trigger, and get none in
    // the tutorial level.
    if (unitID != kSeaMan) {
        if (Buff) Buff->ProcessCheckBuff(Trigger(BuffTriggerMainCondition::TriggerOnOtherDead), &inputInfo);
        return;
    }
    if (SeaManCheckBuffInfo(inputInfo) && Constant::WarlevelId != kTutorialLevel && m_pWarRole != nullptr)
        m_pWarRole->AddCoin(SeaManSkillGoldNum);
}

// Checks by hand whether the gold buff's death trigger accepts this victim. No buff record means
// no gold; a record without such a trigger, or with one that has no sub conditions, accepts every
// death.
bool Unit::SeaManCheckBuffInfo(const BuffCheckInfo& info) const {
    const TAction::Buff* buff = Buff ? Buff->GetBuffRecord(kSeaManGoldBuff) : nullptr;
    if (buff == nullptr) return false;
    const TAction::BuffTrigger* trigger = nullptr;
    for (const auto& t : buff->triggerData)
        if (t && t->type == TAction::BuffTriggerMainCondition::TriggerOnOtherDead) trigger = t.get();
    if (trigger == nullptr || trigger->subCondition.empty()) return true;
    bool campPassed = false;
    bool typePassed = false;
    for (const auto& sub : trigger->subCondition) {
        if (!sub) continue;
        if (sub->type == TAction::BuffTriggerSubCondition::TargetCamp) {
            const auto* c = dynamic_cast<const TAction::BTSTargetCamp*>(sub->data.get());
            if (c == nullptr || info.Target == nullptr) continue;
            const int32_t own = static_cast<int32_t>(camp);
            // The mask bits are relative to this unit: 1 is its own camp, 2 any other camp, 4
            // neutral. With own camp 1, a victim of camp 4 passes mask 2 as well as mask 4.
            if (((c->camp & 1) != 0 && info.TargetCamp == own) ||
                ((c->camp & 2) != 0 && info.TargetCamp != own) ||
                ((c->camp & 4) != 0 && info.TargetCamp == static_cast<int32_t>(UnitCamp::NeutralTeam)))
                campPassed = true;
        } else if (sub->type == TAction::BuffTriggerSubCondition::TargetType) {
            const auto* t = dynamic_cast<const TAction::BTSTargetType*>(sub->data.get());
            if (t == nullptr || info.Target == nullptr) continue;
            // Main kinds are single bits, so a mask of 3 accepts heroes (1) and soldiers (2) but
            // not buildings (4).
            if ((t->type & info.TargetMainType) != 0) typePassed = true;
        }
    }
    // Within one kind a single match is enough, but both the camp and the type need one.
    return campPassed && typePassed;
}

void Unit::BanSkillState() {
    if (m_pWarRole != nullptr) m_pWarRole->BanSkill();
}

void Unit::SendRoleInitSingle() {
    UnitServices::Current().PlayerDeadSignal();
}

}  // namespace naval
