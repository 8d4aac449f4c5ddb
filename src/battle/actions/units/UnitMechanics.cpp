// The unit's special mechanics, each run from its place in the step: focus
// fire, the push (jostle), the ghost phase of skill 5006, devour ghost, the
// fountain trigger, duels and the turret turn of towers and ports.

#include <string>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillProcess.h"
#include "battle/actions/skills/SkillRecordText.h"
#include "battle/actions/skills/SkillServices.h"
#include "battle/actions/units/ISkillEffectsView.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/actions/units/UnitViewSeams.h"
#include "battle/attributes/ActionUtil.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/BattleData.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/common/Global.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/MapWalls.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "foundation/CommonFunc.h"
#include "math/FSQuaternion.h"
#include "math/MathUtility.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace naval {

namespace {

constexpr int32_t kFocusFireSkill = 2019;
constexpr int32_t kGhostSkill = 5006;
constexpr int32_t kFountainBuff = 1001;
// The push's wall probes advance in hundredths of one step's travel; past this many the step
// ends at the last free probe (a step too short to advance a probe would never end otherwise).
constexpr int32_t kMaxJostleProbes = 200;
constexpr int32_t kJostleBuffStopDelay = 500;

// Whether every probe's offset and its square are exact (no raw value wraps): kMaxJostleProbes
// hundredths of at most 2^39 raw each stay below 2^47, whose square stays below 2^94, and the sum
// of two such squares (shifted down by 32) fits. Then the squared distance of probe k from the
// start grows with k.
bool HundredthsStayExact(Vector2d hundredth) {
    constexpr int64_t kLimit = int64_t{1} << 39;
    static_assert(kMaxJostleProbes < 256, "the bound above takes at most 2^8 probes");
    const int64_t x = hundredth.x.RawValue();
    const int64_t y = hundredth.y.RawValue();
    return x > -kLimit && x < kLimit && y > -kLimit && y < kLimit;
}

Vector2d BodyPos(const Unit& u) {
    return u.Bounding != nullptr ? u.Bounding->Position() : u.Position;
}

SkillItem* RoleSkill(const Unit& u, int32_t id) {
    IUnitRole* role = u.WarRole();
    SkillModule* module = role != nullptr ? role->Skill() : nullptr;
    return module != nullptr ? module->GetSkillItem(id) : nullptr;
}

void AddBuffs(Unit& u, const std::vector<int32_t>& ids) {
    if (!u.Buff) return;
    for (const int32_t id : ids) u.Buff->AddBuff(id);
}

bool Blocked(Vector2d p) {
    const MapWalls* walls = TRoleMirrorMgr::GetInstance().Walls();
    return walls != nullptr && walls->OverlapPoint(TRoleMirrorMgr::GetInstance().GetWorldPosition(p),
                                                   TRoleMirrorMgr::RaycastMapAndShallow2D);
}

// No probe on the segment from first to last (in battle-plane coordinates) can be blocked.
bool ProbesClear(Vector2d first, Vector2d last) {
    const TRoleMirrorMgr& mirror = TRoleMirrorMgr::GetInstance();
    const MapWalls* walls = mirror.Walls();
    if (walls == nullptr) return true;
    const Vector2d a = mirror.GetWorldPosition(first), b = mirror.GetWorldPosition(last);
    return walls->BoxClear(Vector2d::Min(a, b), Vector2d::Max(a, b), TRoleMirrorMgr::RaycastMapAndShallow2D);
}

}  // namespace

// ---- Focus fire -------------------------------------------------------------------------

void Unit::ProcessFocusFire() {
    IUnitRole* role = m_pWarRole;
    if (role == nullptr || role->Skill() == nullptr || role->ItemIds() == nullptr) return;
    if (!FocusFire) {
        if (!curFocusTarget->IsNull()) {
            curFocusTarget = UnitHandle{};
            role->SetForceTarget({});
            role->HideFocusTip();
        }
        return;
    }
    const FInt maxRange = role->MaxAttackRange();
    if (Unit* focus = curFocusTarget->Get(); focus != nullptr && !focus->Dead()) {
        if (Vector2d::Distance(BodyPos(*this), BodyPos(*focus)) <= maxRange) return;
        curFocusTarget = UnitHandle{};
        role->HideFocusTip();
    }
    SkillItem* item = role->Skill()->GetSkillItem(kFocusFireSkill);
    SkillProcess* process = item != nullptr ? item->Process() : nullptr;
    if (process == nullptr) return;
    const std::vector<Unit*>& list = process->GetTarget(true);
    Unit* candidate = nullptr;
    int32_t candidateType = 0;
    FInt candidateDist = FInt::Zero;
    for (Unit* u : list) {
        if (u == nullptr) continue;
        const int32_t type = static_cast<int32_t>(u->MainType());
        const FInt d = Vector2d::Distance(BodyPos(*u), BodyPos(*this));
        // Ties go to the later unit; a larger kind value never replaces.
        if (candidate == nullptr || (type <= candidateType && d <= candidateDist)) {
            candidate = u;
            candidateType = type;
            candidateDist = d;
        }
    }
    if (candidate == nullptr || candidateDist > maxRange) return;
    curFocusTarget = UnitHandle::Of(candidate);
    GetTarget(candidate);
    role->SetForceTarget(nowTargets);
    role->SetFocusTip(candidate, FocusFireRadius.get().ToFloat());
}

const std::vector<Unit*>& Unit::GetTarget(Unit* center) {
    nowTargets.clear();
    if (center == nullptr) return nowTargets;
    SelfInfo self;
    self.Camp = camp;
    if (m_pWarRole != nullptr) {
        self.Own = m_pWarRole->Own();
        self.RoleIndex = m_pWarRole->GetRoleIndex();
    }
    RangeModeInfo area;
    area.RangeMode = 1;
    area.Radiu = FocusFireRadius.get().ToInt();
    self.TransData = ActionUtil::GetTransfromData(area, *center, 0);
    TargetInfo target;
    target.Camp = 6;
    target.Type = 11;
    target.Min = 0;
    target.Max = -1;
    target.IsUnit = 1;
    target.Order = {1, 2, 8};
    ActionUtil::SearchTypeTarget(self, target, nowTargets);
    ActionUtil::SearchRangeTarget(self, area, nowTargets);
    return nowTargets;
}

// ---- Jostle -----------------------------------------------------------------------------

void Unit::SetJostle(Vector2d rotation, Vector2d endPos, int32_t id, int32_t skillId,
                     const TAction::BuffJostle* data) {
    if (data == nullptr) {
        Debug::LogError("SetJostle: no jostle record (buff " + std::to_string(id) + ")");
        return;
    }
    if (Bounding != nullptr) {
        Bounding->RotationImmediately(rotation);
        Bounding->SetVelocity(Vector2d::zero());
    }
    jostleRota = rotation;
    jostlePosBuffId = id;
    jostlePosSkillId = skillId;
    jostleSpeed = Global::RangeConversion(FInt(data->speed));
    const FInt distance = Vector2d::Distance(BodyPos(*this), endPos);
    // A zero speed cannot reach anything: the push ends at its first step.
    jostleMoveTime = jostleSpeed == FInt::Zero ? 0 : (distance / jostleSpeed * FInt(1000)).ToInt();
    jostleTime = CommonFunc::GetNowTime() + jostleMoveTime;
    selfData = SelfInfo{};
    selfData.Camp = camp;
    if (m_pWarRole != nullptr) {
        selfData.Own = m_pWarRole->Own();
        selfData.RoleIndex = m_pWarRole->GetRoleIndex();
    }
    const std::string where = "jostle buff " + std::to_string(id);
    JostleData.Speed = data->speed;
    // A record stored in the buff file is used as it is; only without one is the text parsed.
    JostleData.RangeData =
        data->rangeData ? *data->rangeData : ParseRangeModeInfo(data->rangeInfo.str(), where + " rangeInfo");
    JostleData.AtkRangeData = data->atkRangeData
                                  ? *data->atkRangeData
                                  : ParseRangeModeInfo(data->atkRangeInfo.str(), where + " atkRangeInfo");
    JostleData.TargetData =
        data->targetData ? *data->targetData : ParseTargetInfo(data->targetInfo.str(), where + " targetInfo");
    JostleData.SelfBuff = ParseIdList(data->selfBuff.str(), where + " selfBuff");
    JostleData.HitBuff = ParseIdList(data->hitBuff.str(), where + " hitBuff");
    jostle = true;
}

void Unit::ProcessJostle() {
    WaitStopJostBuff();
    if (!jostle) return;
    const Vector2d p = JostleNextPos();
    JostleMove(p);
    JostleEnd();
}

void Unit::WaitStopJostBuff() {
    if (jostlePosBuffId == 0 || !_toStopJost || _stopJostTime >= CommonFunc::GetNowTime()) return;
    if (Buff) Buff->StopBuff(jostlePosBuffId);
    jostlePosBuffId = 0;
    _toStopJost = false;
}

Vector2d Unit::JostleNextPos() {
    const Vector2d start = BodyPos(*this);
    Vector2d next = start;
    CheckObstaclePos(next);
    selfData.TransData = ActionUtil::GetTransfromData(JostleData.RangeData, *this, 0);
    mechanicsTargets_.clear();
    ActionUtil::SearchTypeTarget(selfData, JostleData.TargetData, mechanicsTargets_);
    if (mechanicsTargets_.empty()) return next;
    const FInt step = Vector2d::Distance(start, next);
    const RangeModeInfo& r = JostleData.RangeData;
    bool found = false;
    FInt best = FInt::Zero;
    for (Unit* t : mechanicsTargets_) {
        if (t == nullptr) continue;
        FInt along = FInt::Zero;
        FInt across = FInt::Zero;
        CheckTarget(BodyPos(*t), along, across);
        if (along > step) continue;
        if (r.RangeMode == 0 && across > Global::RangeConversion(FInt(r.Width)) / FInt(2)) continue;
        if (r.RangeMode == 1 && across > Global::RangeConversion(FInt(r.Radiu))) continue;
        if (!found || along < best) {
            found = true;
            best = along;
        }
    }
    if (!found) return next;
    FInt z = best - Global::RangeConversion(FInt(r.OffsetPosZ));
    if (z < FInt::Zero) z = FInt::Zero;
    next = start + jostleRota->normalized() * z;
    _jostleEnd = true;
    return next;
}

void Unit::CheckObstaclePos(Vector2d& finalPos) const {
    const Vector2d n = jostleRota->normalized();
    const FInt len = ((n * jostleSpeed) * Global::detalTime).magnitude();
    const Vector2d s = (n * Global::detalTime) * jostleSpeed;
    const Vector2d hundredth = s / FInt(100);
    const Vector2d start = BodyPos(*this);
    // Every probe lies between the first and the last one, and the wall space's position is
    // increasing in each coordinate: when no wall's box meets the box of those two, none is blocked.
    const bool clear = ProbesClear(start + hundredth, start + hundredth * FInt(kMaxJostleProbes));
    // The root reaches len exactly when it is not at most one unit below it (raw values are
    // integers, and len, a length, is not negative): the comparison without the root.
    const FInt below = len - FInt::FromRaw(1);
    auto reaches = [&](Vector2d probe) {
        return !FInt::SqrtAtMost(Vector2d::DistanceSquared(start, probe), below);
    };
    if (clear && HundredthsStayExact(hundredth)) {
        // Probe k lies k hundredths from the start, exactly, and its squared distance grows with
        // k: the first probe that reaches len is found by halving, as the walk finds it. The walk
        // ends on the last probe also when none reaches, so the last one needs no look.
        auto probeAt = [&](int32_t k) { return start + hundredth * FInt(k); };
        int32_t lo = 1;
        int32_t hi = kMaxJostleProbes;
        while (lo < hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (reaches(probeAt(mid)))
                hi = mid;
            else
                lo = mid + 1;
        }
        finalPos = probeAt(lo);
        return;
    }
    Vector2d lastFree = start;
    for (int32_t k = 1; k <= kMaxJostleProbes; ++k) {
        const Vector2d probe = start + hundredth * FInt(k);
        if (!clear && Blocked(probe)) {
            finalPos = lastFree;
            return;
        }
        if (reaches(probe)) {
            finalPos = probe;
            return;
        }
        lastFree = probe;
    }
    finalPos = lastFree;
}

void Unit::CheckTarget(Vector2d targetPos, FInt& along, FInt& across) const {
    const Vector2d body = BodyPos(*this);
    const Vector2d v = targetPos - body;
    const Vector2d n = jostleRota->normalized();
    along = Vector2d::Dot(n, v.normalized()) * v.magnitude();
    across = Vector2d::Distance(targetPos, body + n * along);
}

void Unit::JostleMove(Vector2d p) {
    if (_toStopJost) return;
    if (Bounding != nullptr) {
        Bounding->SetPosition(p);
        Position = Bounding->Position();
    } else {
        Position = p;
    }
    SkillPos = Position;
    MoveEvent.Raise();
    if (jostleTime < CommonFunc::GetNowTime()) _jostleEnd = true;
}

void Unit::JostleEnd() {
    if (!_jostleEnd) return;
    _jostleEnd = false;
    jostle = false;
    IUnitRole* role = m_pWarRole;
    if (role != nullptr) {
        role->StopEff(jostlePosSkillId);
        SkillServices::Current().StopUnitEffects(role->GetRoleIndex(), jostlePosSkillId);
    }
    AddBuffs(*this, JostleData.SelfBuff);
    const int32_t now = CommonFunc::GetNowTime();
    SkillItem* item = RoleSkill(*this, jostlePosSkillId);
    if (item == nullptr) {
        _stopJostTime = now + kJostleBuffStopDelay;
        _toStopJost = true;
        return;
    }
    AttributePool& pool = AttributePool::Instance();
    const std::vector<const AttributeInfo*>* sets = item->Attrib();
    selfData.TransData = ActionUtil::GetTransfromData(JostleData.AtkRangeData, *this, 0);
    mechanicsTargets_.clear();
    ActionUtil::SearchTypeTarget(selfData, JostleData.TargetData, mechanicsTargets_);
    ActionUtil::SearchRangeTarget(selfData, JostleData.AtkRangeData, mechanicsTargets_);
    Unit* attacker = Owner != nullptr ? Owner : this;
    if (!mechanicsTargets_.empty() && attacker->CurrentAttrib() != nullptr) {
        BattleData request;
        request.Attacker = attacker;
        request.AttackerAttrib = pool.GetAttrib(attacker->CurrentAttrib());
        request.SubAttrib = pool.GetAttrib(sets != nullptr && !sets->empty() ? sets->front() : nullptr);
        request.Source = DamageSource::Skill;
        request.SkillID = item->BaseData() != nullptr ? item->ID() : 0;
        request.Stage = item->Process() != nullptr ? item->NowStage() : -1;
        request.SkillLevel = item->Level();
        for (Unit* t : mechanicsTargets_) {
            if (t == nullptr) continue;
            const AttributeInfo* current = t->CurrentAttrib();
            request.Compute(t, current != nullptr ? pool.GetAttrib(current) : nullptr, 6, std::nullopt);
            AddBuffs(*t, JostleData.HitBuff);
        }
    }
    _stopJostTime = now + kJostleBuffStopDelay;
    _toStopJost = true;
}

// ---- Ghost ------------------------------------------------------------------------------

void Unit::ProcessGhost() {
    SkillItem* item = RoleSkill(*this, kGhostSkill);
    const std::vector<const AttributeInfo*>* sets =
        item != nullptr && item->Process() != nullptr ? item->Attrib() : nullptr;
    if (sets == nullptr || sets->empty() || sets->front() == nullptr) return;
    const AttributeInfo& set = *sets->front();
    const int32_t now = CommonFunc::GetNowTime();
    if (!_onGhost) {
        if (now < _ghostStartTime) return;
        GhostState(true);
        _ghostStartTime = 0;
        _onGhost = true;
        Ghost = true;
        _ghostEndTime = now + set.GetFinalAttrib(AttributeTarget::EffectTime).ToInt() + 500;
    } else if (now >= _ghostEndTime) {
        GhostState(false);
        _ghostEndTime = 0;
        _onGhost = false;
        Ghost = false;
        _ghostStartTime = now + set.GetFinalAttrib(AttributeTarget::CD).ToInt();
    }
}

void Unit::GhostState(bool on) {
    // Looked up again while missing: the view may dress the model after the first call.
    if (_ghostView == nullptr) {
        GameObject* go = UScenode();
        _ghostView = go != nullptr ? go->GetComponentInChildren<GhostView>(true) : nullptr;
    }
    if (_ghostView != nullptr) _ghostView->InvisibleState(on);
}

void Unit::InvincibleState(bool on) {
    // Looked up again while missing: the view may dress the model after the first call.
    if (_ghostView == nullptr) {
        GameObject* go = UScenode();
        _ghostView = go != nullptr ? go->GetComponentInChildren<GhostView>(true) : nullptr;
    }
    if (_ghostView != nullptr) _ghostView->InvincibleState(on);
}

// ---- Devour ghost -----------------------------------------------------------------------

void Unit::SetDevourGhostData(const TAction::BuffDevourGhost* data) {
    SteadyWrites<Unit>::Moved(&_devourGhost);
    if (data == nullptr) {
        _devourGhost.reset();
        return;
    }
    const std::string where = "devour record of skill " + std::to_string(data->skillID);
    DevourGhostInfo info;
    info.SkillID = data->skillID;
    info.DevourInterval = data->devourInterval;
    info.SelfBuff = ParseIdList(data->selfBuff.str(), where + " selfBuff");
    info.TargetBuff = ParseIdList(data->targetBuff.str(), where + " targetBuff");
    info.GhostEff = data->ghostEff.str();
    _devourGhost = std::make_unique<DevourGhostInfo>(std::move(info));
}

void Unit::ProcessDevourGhost() {
    if (!_devourGhost) return;
    if (!DevourGhost) {
        if (Buff)
            for (const int32_t id : _devourGhost->SelfBuff) Buff->RemoveBuff(id);
        return;
    }
    const int32_t now = CommonFunc::GetNowTime();
    if (now < _devourTime) return;
    SkillItem* item = RoleSkill(*this, _devourGhost->SkillID);
    SkillProcess* process = item != nullptr ? item->Process() : nullptr;
    if (process == nullptr) return;
    const std::vector<Unit*>& list = process->GetTarget(false);
    Unit* victim = nullptr;
    FInt best = FInt::Zero;
    for (Unit* u : list) {
        if (u == nullptr || u->DevourGhosted) continue;
        const FInt d = Vector2d::Distance(BodyPos(*u), BodyPos(*this));
        if (victim == nullptr || d <= best) {
            victim = u;
            best = d;
        }
    }
    if (victim == nullptr) return;
    AddBuffs(*this, _devourGhost->SelfBuff);
    AddBuffs(*victim, _devourGhost->TargetBuff);
    _devourTime = now + _devourGhost->DevourInterval;
    if (!_devourGhost->GhostEff.empty())
        ISkillEffectsView::Current().GhostFlight(*victim, *this, _devourGhost->GhostEff);
}

// ---- Fountain ---------------------------------------------------------------------------

void Unit::FountainUpdate() {
    if (dead || m_pWarRole == nullptr || !m_pWarRole->FountainStateOn() || !Buff) return;
    Buff->AddBuff(kFountainBuff);
}

void Unit::AddFountainTrigger() {
    if (subType != UnitSubType::Fountain || fountainTriggerBody != nullptr) return;
    GameObject* self = UScenode();
    if (self == nullptr) return;
    GameObject* trigger = GameObject::Create("FountainTrigger", self->transform());
    fountainTriggerBody = trigger->AddComponent<BodyBehaviour>();
    const AttributeInfo* attrib = CurrentAttrib();
    checkRange_Fountain = Global::RangeConversion(
        attrib != nullptr ? attrib->GetFinalAttrib(AttributeTarget::ViewRadius) : FInt::Zero);
    // The handlers find the fountain by its unit's serial when they run: the unit may go before
    // its trigger's object, and its role takes its registry index (which a handle would need) only
    // after this initialisation.
    const uint32_t serial = serial_;
    const auto fountain = [serial]() -> Unit* {
        const UnitServices& services = UnitServices::Current();
        for (const int32_t index : services.GetRoleList())
            if (IUnitRole* role = services.GetWarRole(index))
                if (Unit* u = role->GetUnit(); u != nullptr && u->Serial() == serial) return u;
        return nullptr;
    };
    fountainTriggerBody->SetTriggerEvent(
        [fountain](GameObject* body) {
            if (Unit* u = fountain()) u->FountainTriggerBodyEnter(body);
        },
        [fountain](GameObject* body) {
            if (Unit* u = fountain()) u->FountainTriggerBodyLeave(body);
        });
    fountainTriggerBody->InitializeTrigger(trigger, BodyPos(*this), FSQuaternion::identity,
                                           PhysicsLayer::Fountain, checkRange_Fountain);
}

namespace {
// The role whose scene object is body, among the registered roles in registration order.
IUnitRole* RoleOfBody(const GameObject* body) {
    if (body == nullptr) return nullptr;
    const UnitServices& services = UnitServices::Current();
    for (const int32_t index : services.GetRoleList())
        if (IUnitRole* role = services.GetWarRole(index); role != nullptr && role->RoleObject() == body)
            return role;
    return nullptr;
}
}  // namespace

void Unit::FountainTriggerBodyEnter(GameObject* body) {
    IUnitRole* role = RoleOfBody(body);
    Unit* u = role != nullptr ? role->GetUnit() : nullptr;
    if (u == nullptr || u->Dead() || u->Camp() != camp) return;
    if (AttributeModule* a = role->Attrib()) a->FountainReply(false);
    role->SetFountainState(true);
}

void Unit::FountainTriggerBodyLeave(GameObject* body) {
    IUnitRole* role = RoleOfBody(body);
    Unit* u = role != nullptr ? role->GetUnit() : nullptr;
    if (u == nullptr || u->Dead() || u->Camp() != camp) return;
    if (AttributeModule* a = role->Attrib()) a->FountainReply(true);
    role->SetFountainState(false);
}

// ---- Duels ------------------------------------------------------------------------------

void Unit::AddDuel(Unit* target) {
    if (target == nullptr) return;
    bool listed = false;
    for (const Unit* u : _dueList) listed = listed || u == target;
    if (!listed) _dueList.push_back(target);
    OnDuel = true;
}

void Unit::DuelEnd() {
    if (!OnDuel) return;
    OnDuel = false;
    IUnitRole* role = m_pWarRole;
    // Skill id 0 would stop every skill of the ship: a duel without its skill stops none.
    if (role == nullptr || role->Skill() == nullptr || DuelSkillId == 0) return;
    role->Skill()->StopSkill(DuelSkillId);
    if (Buff) Buff->FilterBuff(DuelSkillId);
    role->StopEff(DuelSkillId);
    SkillServices::Current().StopUnitEffects(role->GetRoleIndex(), DuelSkillId);
}

void Unit::EndDuel() {
    if (_dueList.empty()) return;
    DuelEnd();
    // Taken out first: a partner's own end must not come back to this list.
    std::vector<Unit*> partners;
    partners.swap(_dueList);
    for (Unit* u : partners) {
        if (u == nullptr) continue;
        u->DuelEnd();
        // The partner forgets this unit too, so that it never reaches it again once this unit
        // has left the battle.
        auto& theirs = u->_dueList;
        for (size_t i = theirs.size(); i-- > 0;)
            if (theirs[i] == this) theirs.erase(theirs.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// ---- Turret turn ------------------------------------------------------------------------

namespace {
void CollectNamed(GameObject* root, std::string_view name, std::vector<GameObject*>& out) {
    if (root == nullptr) return;
    for (size_t i = 0; i < root->childCount(); ++i) {
        GameObject* c = root->child(i);
        if (c->name() == name) out.push_back(c);
        CollectNamed(c, name, out);
    }
}
}  // namespace

void Unit::ArchitectureTurn(Unit* target) {
    if (target == nullptr || (subType != UnitSubType::Tower && subType != UnitSubType::Port)) return;
    const Vector2d dir = (Position - target->Position).normalized();
    const FInt a = MathUtility::GetAngle(dir);
    const float yaw = (-a - FInt(90)).ToFloat();
    std::vector<GameObject*> turrets;
    CollectNamed(UScenode(), "Paokou", turrets);
    for (GameObject* t : turrets) t->transform()->SetLocalEulerAngles({0.0f, yaw, 0.0f});
    PlayAction("W0100");
    IUnitRole* role = m_pWarRole;
    if (role == nullptr) return;
    const char* effect = role->OtherType() == WarRoleOtherType::OtherType_OccupyPoint ? "Unit_107_Atk"
                         : subType == UnitSubType::Tower                              ? "Unit_102_Atk"
                                                                                      : "Unit_101_Atk";
    role->ShowEff(effect, false);
}

}  // namespace naval
