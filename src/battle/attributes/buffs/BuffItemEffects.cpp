// The effect handlers of a buff item, by family:
//   [Dispatch]   the kind of an entry to its handler
//   [Flags]      stun, root, ban, immunities, invincibility, stealth, chain shot,
//                focus fire, devour
//   [Numbers]    attribute changes, lost-health reductions, skill-linked
//                attributes, shields, the chain-shot slow
//   [Control]    buffs given and stopped, skills cast and stopped, turns, the
//                way home, script commands
//   [Attacks]    searches and damage, missiles, volumes, auras, taunts, effects
//   [Movement]   the blink, the push, boarding duels, skill objects
// No handler draws from the battle random; every loop runs in list or text order.

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "battle/actions/hits/HitDefinition.h"
#include "battle/actions/hits/HitDefinitionManager.h"
#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/ActionStatus.h"
#include "battle/actions/units/ISkillEffectsView.h"
#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/InvisibleModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/ActionUtil.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/BattleData.h"
#include "battle/attributes/buffs/BuffItem.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/attributes/buffs/BuffSearchData.h"
#include "battle/common/Global.h"
#include "battle/space/BodyBehaviour.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "math/MathUtility.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {

using BT = TAction::BuffType;

constexpr int32_t kInfectBuff = 200111;
constexpr int32_t kAuraUnit = 1005;
constexpr int32_t kAuraOwnBuff = 500510;
constexpr int32_t kAuraEnemyBuff = 500511;
constexpr int32_t kShareSkill = 2002;
constexpr int32_t kBulletSkill = 2004;
constexpr int32_t kNoSkillAttribA = 200502;
constexpr int32_t kNoSkillAttribB = 200512;
// 0.3 world units, the float 0.3 truncated into fixed point.
constexpr FInt kProbeStep = FInt::FromRaw(1288490240);

template <class T>
const T& As(const TAction::BuffData& d) {
    return static_cast<const T&>(d);
}

// Decimal ids of a "|" list; a part that is no decimal integer is a data error, reported and skipped.
std::vector<int32_t> Ids(std::string_view text, char sep = '|') {
    std::vector<int32_t> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(sep, start), text.size());
        const std::string_view part = text.substr(start, end - start);
        if (!part.empty()) {
            int32_t v = 0;
            const auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
            if (ec == std::errc() && p == part.data() + part.size())
                out.push_back(v);
            else
                Debug::LogError("BuffTable: \"" + std::string(part) + "\" in \"" + std::string(text) +
                                "\" is no buff or skill id; skipped");
        }
        start = end + 1;
    }
    return out;
}

std::vector<std::string_view> Names(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('|', start), text.size());
        if (end > start) out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

SkillModule* Skills(const Unit* u) {
    IUnitRole* role = u != nullptr ? u->WarRole() : nullptr;
    return role != nullptr ? role->Skill() : nullptr;
}

SkillItem* SkillOf(const Unit* u, int32_t skillId) {
    SkillModule* skills = Skills(u);
    return skills != nullptr ? skills->GetSkillItem(skillId) : nullptr;
}

const AttributeInfo* StageSet(const SkillItem* skill, int32_t stage) {
    const std::vector<const AttributeInfo*>* sets = skill != nullptr ? skill->Attrib() : nullptr;
    if (sets == nullptr || stage < 0 || static_cast<size_t>(stage) >= sets->size()) return nullptr;
    return (*sets)[static_cast<size_t>(stage)];
}

bool HasNumbers(const AttributeInfo* set) {
    return set != nullptr && (!set->Values().empty() || !set->Percents().empty());
}

void Give(Unit* u, int32_t buffId) {
    if (u != nullptr && u->Buff) u->Buff->AddBuff(buffId);
}

const char* QualityName(int32_t quality) {
    return quality == 3 ? "Max" : quality == 2 ? "Mid" : "Min";
}

bool Blocked(Vector2d p) {
    const MapWalls* walls = TRoleMirrorMgr::GetInstance().Walls();
    if (walls == nullptr) return false;
    return walls->OverlapPoint(TRoleMirrorMgr::GetInstance().GetWorldPosition(p),
                               TRoleMirrorMgr::RaycastMapAndShallow2D);
}

// The distance and heading of the movement effects from the skill stage: false without them.
struct Stride {
    FInt distance;
    Vector2d dir, n;
};
std::optional<Stride> StageStride(const Unit& owner, int32_t skillId, int32_t stage) {
    const AttributeInfo* set = StageSet(SkillOf(&owner, skillId), stage);
    if (!HasNumbers(set)) return std::nullopt;
    Stride s;
    s.distance = Global::RangeConversion(set->GetFinalValue(AttributeTarget::ViewRadius));
    const int32_t a = (FInt(90) - owner.SkillOrientation).ToInt();
    s.dir = Vector2d(MathUtility::GetCosValue(a), MathUtility::GetSinValue(a));
    s.n = Vector2d::Normalize(s.dir);
    return s;
}

TransformData SkillTransform(const Unit& owner) {
    TransformData t;
    t.Pos = owner.SkillPos;
    t.Orientation = owner.SkillOrientation;
    t.Euler[1] = owner.SkillOrientation.get().ToFloat();
    return t;
}

AttributeInfo* PoolCopy(const AttributeInfo* set) {
    return AttributePool::Instance().GetAttrib(set);
}

}  // namespace

// ---- [Dispatch] ------------------------------------------------------------------------------

void BuffItem::Dispatch(const TAction::BuffDetailData& entry) {
    const TAction::BuffData& d = *entry.data;
    switch (entry.type) {
        case BT::Invincible:
            ProcessInvincible();
            break;
        case BT::Dizzy:
            ProcessDizzy();
            break;
        case BT::Immobilize:
            ProcessImmobilize();
            break;
        case BT::Invisible:
            ProcessInvisible(d);
            break;
        case BT::StopWeaponAtk:
            ProcessStopWeaponAtk(d);
            break;
        case BT::StopMove:
            ProcessStopMove();
            break;
        case BT::BanSkill:
            ProcessBanSkill(d);
            break;
        case BT::Immune:
            ProcessImmune(d);
            break;
        case BT::ChainShot:
            ProcessChainShot(d);
            break;
        case BT::FocusFire:
            ProcessFocusFire(d);
            break;
        case BT::DevourGhost:
            ProcessDevourGhost(d);
            break;
        case BT::DevourGhosted:
            ProcessDevourGhosted();
            break;
        case BT::ChangeAttrib:
            ProcessChangeAttrib(d);
            break;
        case BT::CheckBuff:
            ProcessCheckBuff(d);
            break;
        case BT::ConnectSkillAttrib:
            ProcessSkillAttribBuff(d);
            break;
        case BT::AdsorbDamage:
            ProcessAdsorbDamage(d);
            break;
        case BT::ChainShotBuff:
            ProcessChainShotBuff(d);
            break;
        case BT::ProcessSkill:
            ProcessSkill(d);
            break;
        case BT::StopBuff:
            ProcessStopBuff(d);
            break;
        case BT::AddBuff:
            ProcessAddBuff(d);
            break;
        case BT::ExeScript:
            ProcessExeScript(d);
            break;
        case BT::SingleAddBuff:
            ProcessSingleAddBuff(d);
            break;
        case BT::TurnAngle:
            ProcessTurnAngle(d);
            break;
        case BT::BackBase:
            ProcessBackBase();
            break;
        case BT::ClearInvisible:
            ProcessClearInvisible(d);
            break;
        case BT::StopSkill:
            ProcessStopSkill(d);
            break;
        case BT::Taunt:
            ProcessTaunt(d);
            break;
        case BT::Taunted:
            ProcessTaunted();
            break;
        case BT::AttackTarget:
            ProcessAttackTarget(d);
            break;
        case BT::Missile:
            ProcessMissile(d);
            break;
        case BT::SearchTarget:
            ProcessSearchTarget(d);
            break;
        case BT::PlayEffect:
            ProcessPlayEffect(As<TAction::BuffPlayEffect>(d), nullptr);
            break;
        case BT::RangeAttack:
            ProcessRangeAttack(d);
            break;
        case BT::AttackDef:
            ProcessAttackDef(d);
            break;
        case BT::FlashMove:
            ProcessFlashMove(d);
            break;
        case BT::Jostle:
            ProcessJostle(d);
            break;
        case BT::ShipBoard:
            ProcessShipBoard(d);
            break;
        case BT::CreatMine:
            ProcessCreatMine(d);
            break;
        case BT::CreatFrostPath:
            ProcessForstPath(d);
            break;
        case BT::CreatFrostField:
            ProcessForstField(d);
            break;
        case BT::RelationSkill:
            SkillID = d.skillID;
            SkillStage = d.stage;
            break;
        default:
            break;  // kinds without an effect (view, cooldown and sound records included)
    }
}

// ---- [Flags] ---------------------------------------------------------------------------------

void BuffItem::ProcessInvincible() {
    State.Invincible = 1;
}

void BuffItem::ProcessDizzy() {
    State.Dizzy = 1;
    if (Owner != nullptr && Owner->MainType() != UnitMainType::Architecture && Owner->WarRole() != nullptr)
        Owner->WarRole()->ShowEff(std::string("Unit_Public_Vertigo_") + QualityName(Owner->Quality()), false);
}

void BuffItem::ProcessImmobilize() {
    State.CanMove = 0;
    State.BanSkill = 1;
    State.Dizzy = 1;
    State.WeaponAtk = 1;
}

void BuffItem::ProcessInvisible(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffInvisible>(d);
    if (Owner != nullptr && Owner->Invisible) Owner->Invisible->ProcessInvisible(r.enable, r.effDuration);
}

void BuffItem::ProcessStopWeaponAtk(const TAction::BuffData& d) {
    if (Owner != nullptr) Owner->WeaponStopOnSkill = As<TAction::BuffStopWeaponAtk>(d).enable;
}

void BuffItem::ProcessStopMove() {
    State.CanMove = 0;
}

void BuffItem::ProcessBanSkill(const TAction::BuffData& d) {
    State.BanSkill = 1;
    State.NoBanSkills = Ids(As<TAction::BuffBanSkill>(d).specialSkillId);
}

void BuffItem::ProcessImmune(const TAction::BuffData& d) {
    const auto* immune = As<TAction::BuffImmune>(d).ImmuneData();
    if (immune == nullptr) return;
    if (immune->Hurt != 0) State.ImmuneHurt = 1;
    if (immune->Control != 0) State.ImmuneControl = 1;
    if (immune->NoWeaponTarget != 0) State.ImmuneWeapon = 1;
    if (immune->NoSkillTarget != 0) State.ImmuneSkill = 1;
}

void BuffItem::ProcessChainShot(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffChainShot>(d);
    State.ChainShot = 1;
    if (Owner != nullptr && Owner->WarRole() != nullptr)
        Owner->WarRole()->ChangeModleID(r.BulletPre, r.BulletHit);
}

void BuffItem::ProcessFocusFire(const TAction::BuffData& d) {
    State.FocusFire = 1;
    if (Owner != nullptr)
        Owner->FocusFireRadius = Global::RangeConversion(FInt(As<TAction::BuffFocusFire>(d).radius));
}

void BuffItem::ProcessDevourGhost(const TAction::BuffData& d) {
    State.DevourGhost = 1;
    if (Owner != nullptr) Owner->SetDevourGhostData(&As<TAction::BuffDevourGhost>(d));
}

void BuffItem::ProcessDevourGhosted() {
    State.DevourGhosted = 1;
}

// ---- [Numbers] -------------------------------------------------------------------------------

void BuffItem::ProcessChangeAttrib(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffChangeAttrib>(d);
    const int32_t id = r.attribID, v = r.attribValue, p = r.attaribPercent, m = r.attaribMaxPercent;
    if (r.buffAttrib) {
        if (Attrib == nullptr) return;
        if (v >= 1) Attrib->Values().Set(id, FInt(v));
        if (p >= 1) Attrib->Percents().Set(id, FInt(p));
        return;
    }
    if (Owner == nullptr) return;
    IUnitRole* role = Owner->WarRole();
    if (id == static_cast<int32_t>(AttributeTarget::Gold)) {
        if (role == nullptr) return;
        role->AddCoin(v);
        if (Owner->SubType() == UnitSubType::LocalHero) role->ShowGoldNum(v);
        return;
    }
    const auto target = static_cast<AttributeTarget>(id);
    const FInt interval(r.duration + 100);
    int32_t index = 0;
    if (m >= 1) {
        // m / 100 in float is one correctly rounded division: the same on every processor.
        const FInt share(static_cast<float>(m) / 100.0f);
        const FInt max = Owner->GetAttribValue(AttribType::Max, target, ValueType::Final);
        Owner->ReplyAttrib(target, interval, FInt::Zero, max * share + FInt(v), r.duration, index, true);
        return;
    }
    if (v >= 1) Owner->ReplyAttrib(target, interval, FInt::Zero, FInt(v), r.duration, index, true);
    if (p >= 1) Owner->ReplyAttrib(target, interval, FInt(p), FInt::Zero, r.duration, index, true);
}

void BuffItem::ProcessCheckBuff(const TAction::BuffData& d) {
    if (Owner == nullptr || !Owner->Buff) return;
    const std::vector<int32_t> ids = Ids(As<TAction::BuffCheckBuff>(d).buffID);
    if (ids.empty()) return;
    const int32_t n = ids.front();
    Owner->Buff->AddBuff(n);
    BuffItem* found = Owner->Buff->GetBuff(n);
    if (found == nullptr || found->Attrib == nullptr) return;
    const FInt cur = Owner->GetAttribValue(AttribType::Current, AttributeTarget::HP, ValueType::Final);
    const FInt max = Owner->GetAttribValue(AttribType::Max, AttributeTarget::HP, ValueType::Final);
    const FInt lost = max > FInt::Zero ? (FInt::One - cur / max) * FInt(100) : FInt::Zero;
    const int32_t r = std::min(lost.ToInt() / 10 * 3, 27);
    for (const AttributeTarget t :
         {AttributeTarget::WeaponAttackReduction, AttributeTarget::WeaponArmorBreakReduction,
          AttributeTarget::SkillAttackReduction, AttributeTarget::SkillArmorBreakReduction})
        found->Attrib->Percents().Set(static_cast<int32_t>(t), FInt(r));
}

void BuffItem::ProcessSkillAttribBuff(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffConnectSkillAttrib>(d);
    if (Skills(Owner) == nullptr || ID == kNoSkillAttribA || ID == kNoSkillAttribB || r.source != 0) return;
    SkillItem* skill = SkillOf(Owner, r.skillID);
    if (skill == nullptr) return;
    const std::vector<int32_t> filter = Ids(r.attribID);
    const AttributeInfo* set = StageSet(skill, r.stage);
    if (!HasNumbers(set)) return;
    const auto passes = [&](int32_t key) {
        return filter.empty() || std::find(filter.begin(), filter.end(), key) != filter.end();
    };
    constexpr int32_t kEffectTime = static_cast<int32_t>(AttributeTarget::EffectTime);
    if (r.buffAttrib) {
        // The buff's own timing is the battle's copy: the table keeps its Duration.
        set->Values().ForEach([&](int32_t key, FInt x) {
            if (!passes(key) || x == FInt::Zero) return;
            if (key == kEffectTime) {
                if (timing_ != nullptr) timing_->SetDuration(x.ToInt());
            } else if (Attrib != nullptr) {
                Attrib->Values().Set(key, x);
            }
        });
        set->Percents().ForEach([&](int32_t key, FInt q) {
            if (!passes(key) || q == FInt::Zero) return;
            if (key == kEffectTime) {
                if (timing_ == nullptr) return;
                // Float steps of single correctly rounded operations: the same on every processor.
                const float factor = (q / FInt(100)).ToFloat() + 1.0f;
                timing_->SetDuration(static_cast<int32_t>(factor * static_cast<float>(timing_->Duration())));
            } else if (Attrib != nullptr) {
                Attrib->Percents().Set(key, q);
            }
        });
        return;
    }
    int32_t index = 0;
    set->Values().ForEach([&](int32_t key, FInt x) {
        if (passes(key) && x != FInt::Zero)
            Owner->ReplyAttrib(static_cast<AttributeTarget>(key), FInt(r.interval), FInt::Zero, x, r.duration,
                               index, true);
    });
    set->Percents().ForEach([&](int32_t key, FInt q) {
        if (passes(key) && q != FInt::Zero)
            Owner->ReplyAttrib(static_cast<AttributeTarget>(key), FInt(r.interval), q, FInt::Zero, r.duration,
                               index, true);
    });
}

void BuffItem::ProcessAdsorbDamage(const TAction::BuffData& d) {
    const auto* a = As<TAction::BuffAdsorbDamage>(d).AdsorbsData();
    if (a == nullptr || Owner == nullptr) return;
    hurtHeroTime = a->AddMaxTime;
    const AttributeInfo* set = StageSet(SkillOf(Owner, a->SkillId), a->Stage);
    if (SkillOf(Owner, a->SkillId) == nullptr) return;
    if (set != nullptr) {
        adsorbAllValue_ = set->GetFinalValue(a->AdsorbId);
        adsorbAllAddValue = set->GetFinalValue(a->AddAdsorbId);
    }
    if (Owner->Adsorb) Owner->Adsorb->AddAdsorbAllValue(this);
    shieldCallbacks_.push_back(
        Owner->ChangeAdsorbValue.Add([this](const BuffCheckInfo* hit) { AddAdsorbAllValue(hit); }));
}

void BuffItem::AddAdsorbAllValue(const BuffCheckInfo* hitInfo) {
    if (hurtHeroTime <= 0 || hitInfo == nullptr || hitInfo->Attackee == nullptr) return;
    adsorbAllValue_ = adsorbAllValue_ + adsorbAllAddValue;
    hurtHeroTime -= 1;
}

void BuffItem::ProcessChainShotBuff(const TAction::BuffData& d) {
    if (Attrib == nullptr) return;
    const FInt slow = As<TAction::BuffChainShotBuff>(d).GetFinalPercent(std::max(count, 1));
    Attrib->Percents().Set(static_cast<int32_t>(AttributeTarget::MoveSpeed), -slow);
}

// ---- [Control] -------------------------------------------------------------------------------

namespace {

// The parties of the event: the owner's side, and the other one; none when the owner is neither.
struct Parties {
    Unit* self = nullptr;
    Unit* other = nullptr;
    bool complete = false;
};

}  // namespace

void BuffItem::ProcessSkill(const TAction::BuffData& d) {
    if (SkillModule* skills = Skills(Owner)) skills->AutoProcessSkill(d.skillID);
}

void BuffItem::ProcessStopBuff(const TAction::BuffData& d) {
    if (Owner == nullptr || !Owner->Buff) return;
    for (const int32_t id : Ids(As<TAction::BuffStopBuff>(d).buffId)) Owner->Buff->StopBuff(id);
}

static Parties EventParties(const BuffItem& item) {
    Parties p;
    Unit* self = item.CheckSelf();
    Unit* attackee = item.CheckAttackee();
    Unit* attacker = item.CheckAttacker();
    const BuffCheckInfo* info = item.CheckInfo();
    // The record must name all three, and they must still be in the battle.
    if (info == nullptr || info->Self == nullptr || info->Attackee == nullptr || info->Attacker == nullptr)
        return p;
    p.complete = self != nullptr;
    if (self == nullptr) return p;
    if (info->Self == info->Attackee) {
        p.self = attackee;
        p.other = attacker;
    } else if (info->Self == info->Attacker) {
        p.self = attacker;
        p.other = attackee;
    }
    return p;
}

void BuffItem::ProcessAddBuff(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffAddBuff>(d);
    const Parties p = EventParties(*this);
    if (!p.complete) return;
    const std::vector<int32_t> ids = Ids(r.buffIDs);
    if (r.camp != 0) {
        for (const int32_t id : ids) Give(p.self, id);
        return;
    }
    if (p.other == nullptr) return;
    for (const int32_t id : ids) {
        Give(p.other, id);
        if (id == kInfectBuff && p.other->MainType() != UnitMainType::Architecture &&
            p.other->WarRole() != nullptr)
            p.other->WarRole()->ShowEff(std::string("Unit_1000_4_00_") + QualityName(p.other->Quality()),
                                        false);
    }
}

void BuffItem::ProcessSingleAddBuff(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffSingleAddBuff>(d);
    const std::vector<int32_t> ids = Ids(r.buffIDs);
    const Parties p = EventParties(*this);
    if (ids.empty() || !p.complete) return;
    if (r.self) {
        if (p.self == nullptr) return;
        for (const int32_t id : ids) Give(p.self, id);
    }
    if (r.target && p.other != nullptr)
        for (const int32_t id : ids) Give(p.other, id);
}

void BuffItem::ProcessTurnAngle(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffTurnAngle>(d);
    if (CheckInfo() == nullptr) return;
    Unit* self = CheckSelf();
    if (r.self && self != nullptr) self->SetOrientation(FInt(r.angle));
    // The target flag turns the other party of the event (the owner is turned by the self flag).
    if (r.target && self != nullptr) {
        const Parties p = EventParties(*this);
        if (p.other != nullptr) p.other->SetOrientation(FInt(r.angle));
    }
}

void BuffItem::ProcessBackBase() {
    if (Owner != nullptr && Owner->WarRole() != nullptr) Owner->WarRole()->BackBase();
}

void BuffItem::ProcessClearInvisible(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffClearInvisible>(d);
    if (Owner == nullptr) return;
    if (!r.buffIds.IsNullOrEmpty() && Owner->Buff) {
        for (const std::string_view pair : Names(r.buffIds)) {
            const std::vector<int32_t> ab = Ids(pair, '-');
            if (ab.empty() || !Owner->Buff->HasBuff(ab[0])) continue;
            Owner->Buff->StopBuff(ab[0]);
            if (ab.size() > 1) Owner->Buff->AddBuff(ab[1]);
        }
    }
    if (!r.interruptSkillIds.IsNullOrEmpty())
        if (SkillModule* skills = Skills(Owner))
            for (const int32_t id : Ids(r.interruptSkillIds)) skills->StopSkill(id);
}

void BuffItem::ProcessStopSkill(const TAction::BuffData& d) {
    const std::vector<int32_t> ids = Ids(As<TAction::BuffStopSkill>(d).stopSkillId);
    if (ids.empty()) return;
    if (SkillModule* skills = Skills(Owner))
        for (const int32_t id : ids) skills->StopSkill(id);
    EndDuel();
}

void BuffItem::ProcessExeScript(const TAction::BuffData& d) {
    const std::string_view data = As<TAction::BuffExeScript>(d).data;
    if (data.empty() || Owner == nullptr) return;
    size_t start = 0;
    while (start <= data.size()) {
        const size_t end = std::min(data.find(';', start), data.size());
        const std::string_view part = data.substr(start, end - start);
        start = end + 1;
        const size_t open = part.find('(');
        if (open == std::string_view::npos) continue;
        const size_t close = part.find(')', open + 1);
        if (close == std::string_view::npos) continue;
        const std::string_view method = part.substr(0, open);
        // The same closed command table as the action records: data never names arbitrary methods.
        if (!ActionStatus::IsAllowedScriptCommand(method)) {
            Debug::LogError("buff脚本命令不在允许列表中，已跳过: [" + std::string(part) + "]");
            continue;
        }
        if (GameObject* go = Owner->UScenode())
            go->SendMessage(method, std::any(std::string(part.substr(open + 1, close - open - 1))));
    }
}

// ---- [Attacks] -------------------------------------------------------------------------------

bool BuffItem::SetUpSearcher(const RangeModeInfo* range) {
    IUnitRole* role = Owner != nullptr ? Owner->WarRole() : nullptr;
    if (role == nullptr) return false;
    selfData.Camp = Owner->Camp();
    selfData.Own = role->Own();
    selfData.RoleIndex = role->GetRoleIndex();
    if (range != nullptr && (range->OutOwner == 0 || !initAttackerData)) {
        selfData.TransData = ActionUtil::GetTransfromData(*range, *Owner, 1);
        initAttackerData = true;
    }
    return true;
}

void BuffItem::ToTarget(Unit* target, SkillItem* skillitem, int32_t stage) {
    if (target == nullptr || Owner == nullptr) return;
    BattleData data;
    data.Attacker = Owner;
    data.AttackerAttrib = PoolCopy(Owner->CurrentAttrib());
    if (skillitem != nullptr) {
        data.Source = DamageSource::Skill;
        data.SubAttrib = PoolCopy(StageSet(skillitem, stage));
        data.SkillID = skillitem->ID();
        data.Stage = stage;
        data.SkillLevel = skillitem->Level();
    }
    data.Compute(target, PoolCopy(target->CurrentAttrib()), 5, std::nullopt);
}

void BuffItem::ProcessAttackTarget(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffAttackTarget>(d);
    if (Skills(Owner) == nullptr) return;
    const RangeModeInfo* range = BuffSearchData::Range(r.rangeData.get(), r.rangeInfo);
    const TargetInfo* filter = BuffSearchData::Target(r.targetData.get(), r.targetInfo);
    SetUpSearcher(range);
    if (filter == nullptr) return;
    std::vector<Unit*> targets;
    ActionUtil::SearchTypeTarget(selfData, *filter, targets);
    if (targets.empty() || range == nullptr) return;
    ActionUtil::SearchRangeTarget(selfData, *range, targets);
    if (targets.empty()) return;
    SkillItem* skill = SkillOf(Owner, r.skillID);
    if (skill == nullptr) return;
    for (Unit* t : targets) ToTarget(t, skill, r.stage);
    if (const TAction::PlusEventData* ev = r.EventData())
        for (Unit* t : targets) Give(t, ev->BuffId);
}

void BuffItem::ProcessSearchTarget(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffSearchTarget>(d);
    const RangeModeInfo* range = BuffSearchData::Range(r.rangeData.get(), r.rangeInfo);
    const TargetInfo* filter = BuffSearchData::Target(r.targetData.get(), r.targetInfo);
    if (!SetUpSearcher(range) || filter == nullptr || range == nullptr) return;
    realTime = true;
    std::vector<Unit*> found;
    ActionUtil::SearchTypeTarget(selfData, *filter, found);
    if (found.empty()) return;
    ActionUtil::SearchRangeTarget(selfData, *range, found);
    if (found.empty() || Owner->UnitID() != kAuraUnit) return;
    // The aura lists only the units it gave its buffs to, so leaving the area takes away only
    // what this aura gave, never the same buff from another source.
    const auto listed = [](const std::vector<UnitHandle>& list, const UnitHandle& h) {
        return std::find(list.begin(), list.end(), h) != list.end();
    };
    std::vector<UnitHandle> own, other;
    for (Unit* u : found) {
        const UnitHandle h = UnitHandle::Of(u);
        if (u->Camp() == selfData.Camp && u->UnitID() == kAuraUnit && u->Buff) {
            if (listed(selfTargetList, h)) {
                own.push_back(h);
            } else if (!u->Buff->HasBuff(kAuraOwnBuff)) {
                u->Buff->AddBuff(kAuraOwnBuff);
                own.push_back(h);
            }
        }
        if (u->Camp() != selfData.Camp && u->Buff) {
            if (listed(enemyTargetList, h)) {
                other.push_back(h);
            } else if (!u->Buff->HasBuff(kAuraEnemyBuff)) {
                u->Buff->AddBuff(kAuraEnemyBuff);
                other.push_back(h);
            }
        }
    }
    for (const UnitHandle& h : selfTargetList)
        if (!listed(own, h))
            if (Unit* u = h.Get(); u != nullptr && u->Buff) u->Buff->StopBuff(kAuraOwnBuff);
    selfTargetList = std::move(own);
    for (const UnitHandle& h : enemyTargetList)
        if (!listed(other, h))
            if (Unit* u = h.Get(); u != nullptr && u->Buff) u->Buff->StopBuff(kAuraEnemyBuff);
    enemyTargetList = std::move(other);
}

void BuffItem::ProcessMissile(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffMissile>(d);
    SkillItem* skill = SkillOf(Owner, r.skillID);
    if (skill == nullptr) return;
    const std::vector<Unit*>* targets = skill->GetTaget(true);
    if (targets == nullptr || targets->empty()) return;
    const TAction::BuffMissile::MissilesData* m = r.MissileData();
    if (m == nullptr) return;
    // A repeat divides by 100 / (100 - Reduce): 100 or more has no divisor and is a data error,
    // and such a record gives no damage at all.
    if (m->Reduce >= 100) {
        Debug::LogError("BuffTable: buff " + std::to_string(ID) + " has a missile Reduce of " +
                        std::to_string(m->Reduce) + " (must be below 100); it fires nothing");
        return;
    }
    Unit* chosen = nullptr;
    bool repeat = true;
    for (Unit* t : *targets) {
        const int32_t index = t != nullptr && t->WarRole() != nullptr ? t->WarRole()->GetRoleIndex() : 0;
        if (std::find(warRoleId.begin(), warRoleId.end(), index) == warRoleId.end()) {
            chosen = t;
            repeat = false;
            break;
        }
    }
    if (chosen == nullptr) chosen = targets->front();
    if (chosen == nullptr) return;
    int32_t k = 1;
    if (repeat) {
        k = 100 / (100 - m->Reduce);
        if (k < 1) k = 1;  // a negative Reduce would raise the damage; it stays as the first shot
    }
    warRoleId.push_back(chosen->WarRole() != nullptr ? chosen->WarRole()->GetRoleIndex() : 0);
    AttributeInfo set(StageSet(skill, r.stage));
    set.FinalValue().Set(static_cast<int32_t>(AttributeTarget::MoveSpeed), FInt(m->Speed));
    const int32_t atk = static_cast<int32_t>(AttributeTarget::SkillAttack);
    set.FinalValue().Set(atk, set.GetFinalValue(atk) / FInt(k));
    if (Owner->Ntarget) Owner->Ntarget->Fire({chosen}, m->EffectName.str(), set, skill);
}

FInt BuffItem::GetDamegeData(int32_t type, int32_t timeLength) {
    FInt sum = FInt::Zero;
    if (Owner == nullptr) return sum;
    const int32_t from = Global::CombatTime - timeLength;
    const auto take = [&](std::map<int32_t, FInt>& records) {
        for (auto it = records.lower_bound(from); it != records.end(); ++it) sum = sum + it->second;
        records.clear();
    };
    if ((type & 1) != 0 && !Owner->WeaponDamageData.empty()) take(Owner->WeaponDamageData);
    if ((type & 2) != 0 && !Owner->SkillDamageData.empty()) take(Owner->SkillDamageData);
    return sum;
}

void BuffItem::ProcessRangeAttack(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffRangeAttack>(d);
    SkillItem* skill = SkillOf(Owner, r.skillID);
    if (skill == nullptr) return;
    const std::vector<Unit*>* found = skill->GetTaget(true);
    if (found == nullptr || found->empty()) return;
    const std::vector<Unit*> targets = *found;
    AttributeInfo set(StageSet(skill, r.stage));
    if (r.skillID == kShareSkill) {
        const FInt share =
            GetDamegeData(r.damageType, r.timeLentgh) / FInt(static_cast<int32_t>(targets.size()));
        for (const AttributeTarget t : {AttributeTarget::SkillAttack, AttributeTarget::SkillArmorBreak}) {
            const FInt base = set.GetBaseValue(t);
            if (base > FInt::Zero) set.Values().Set(static_cast<int32_t>(t), base + share);
        }
    }
    if (r.attackType == 1) {
        if (r.skillID == kBulletSkill && Owner->Ntarget)
            Owner->Ntarget->Fire(targets, r.bulletModeId.str(), set, skill);
        return;
    }
    if (r.attackType != 0) return;
    Unit* attacker = Owner->Owner != nullptr ? Owner->Owner : Owner;
    BattleData data;
    data.Attacker = attacker;
    data.AttackerAttrib = PoolCopy(attacker->CurrentAttrib());
    data.SubAttrib = PoolCopy(&set);
    data.Source = DamageSource::Skill;
    data.SkillID = skill->ID();
    data.Stage = skill->NowStage();
    data.SkillLevel = skill->Level();
    for (Unit* t : targets)
        if (t != nullptr) data.Compute(t, PoolCopy(t->CurrentAttrib()), 6, std::nullopt);
}

void BuffItem::ProcessAttackDef(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffAttackDef>(d);
    if (!r.attackDef || Owner == nullptr) return;
    HitDefinition* hit =
        HitDefinitionManager::Instance().Create(*r.attackDef, Owner, SkillOf(Owner, r.skillID), nullptr);
    if (r.attackDef->relationEffect) ProcessPlayEffect(*r.attackDef->relationEffect, hit);
}

void BuffItem::ProcessPlayEffect(const TAction::BuffPlayEffect& d, HitDefinition* hit) {
    // View only: the named effect on the owner (placement is the view's); a volume's effect
    // follows the volume instead.
    if (Owner == nullptr || Owner->WarRole() == nullptr) return;
    std::string name = d.effectName.str();
    if (name == "E_Invincible") name += "_" + std::to_string(Owner->Quality());
    if (hit != nullptr)
        ISkillEffectsView::Current().RelationEffect(*hit, *Owner, name);
    else
        Owner->WarRole()->ShowEff(name, d.bindMode != 0);
}

void BuffItem::ProcessTaunt(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffTaunt>(d);
    SkillItem* skill = SkillOf(Owner, r.skillID);
    if (skill == nullptr) return;
    if (Owner->WarRole() != nullptr)
        for (const std::string_view name : Names(r.effect)) Owner->WarRole()->ShowEff(name, false);
    for (const int32_t id : Ids(r.selfBuffId)) Give(Owner, id);
    const std::vector<Unit*>* found = skill->GetTaget(true);
    if (found == nullptr || found->empty()) return;
    const std::vector<Unit*> targets = *found;
    const AttributeInfo set(StageSet(skill, r.stage));
    for (const int32_t id : Ids(r.clearSkillId))
        for (Unit* t : targets)
            if (SkillModule* skills = Skills(t)) skills->StopSkill(id);
    const FInt duration = set.GetFinalValue(AttributeTarget::EffectTime);
    for (const int32_t id : Ids(r.targetBuffId))
        for (Unit* t : targets) ToTaunt(t, id, duration);
}

void BuffItem::ToTaunt(Unit* target, int32_t buffId, FInt duration) {
    if (target == nullptr || target->WarRole() == nullptr || target->State() == UnitState::Dead ||
        !target->Buff)
        return;
    target->WarRole()->SetForceTarget(Owner);
    auto item = std::make_unique<BuffItem>(buffId);
    if (!item->HasRecord()) return;
    // The taunt's time is the delay of the given buff, in the battle's timing of that id.
    item->timing_->SetDelayTime(duration.ToInt());
    const int32_t delay = item->timing_->DelayTime();
    target->Buff->AddBuff(std::move(item));
    target->WarRole()->ShowState("State_Taunt", delay);
}

void BuffItem::ProcessTaunted() {
    if (Owner != nullptr && Owner->State() != UnitState::Dead && Owner->WarRole() != nullptr)
        Owner->WarRole()->ResetForceTarget();
}

// ---- [Movement] ------------------------------------------------------------------------------

void BuffItem::ProcessFlashMove(const TAction::BuffData& d) {
    if (Owner == nullptr || Owner->Bounding == nullptr) return;
    const std::optional<Stride> s = StageStride(*Owner, d.skillID, d.stage);
    if (!s) return;
    const Vector2d start = Owner->Bounding->Position();
    const Vector2d goal = start + s->n * s->distance;
    Vector2d landing = goal;
    if (Blocked(goal)) {
        // Back along the heading from the goal, at most to the start: a blink never lands
        // behind where it began, and a way blocked all along leaves the unit where it is.
        landing = start;
        const int32_t probes = (s->distance / kProbeStep).ToInt() + 1;
        for (int32_t k = 1; k <= probes; ++k) {
            const Vector2d p = goal - (s->n * FInt(k)) * kProbeStep;
            if (Vector2d::DistanceSquared(p, goal) >= Vector2d::DistanceSquared(start, goal)) break;
            if (!Blocked(p)) {
                landing = p;
                break;
            }
        }
    }
    Owner->SetOrientation(Owner->SkillOrientation);
    // The flashes by the unit's quality; quality 1 and any other have the first pair.
    const int32_t quality = static_cast<int32_t>(Owner->Quality());
    const int32_t startEffect = quality == 2 ? 3006 : quality == 3 ? 3008 : 3004;
    ISkillEffectsView::Current().TableEffect(*Owner, startEffect);
    Owner->Bounding->SetPosition(landing);
    Owner->Position = landing;
    ISkillEffectsView::Current().TableEffect(*Owner, startEffect + 1);
}

void BuffItem::ProcessJostle(const TAction::BuffData& d) {
    State.Invincible = 1;
    State.WeaponAtk = 1;
    State.BanSkill = 1;
    State.ImmuneControl = 1;
    State.CanMove = 0;
    SetJostleEndPos(As<TAction::BuffJostle>(d));
}

void BuffItem::SetJostleEndPos(const TAction::BuffJostle& data) {
    if (Owner == nullptr) return;
    const std::optional<Stride> s = StageStride(*Owner, data.skillID, data.stage);
    if (!s) return;
    const Vector2d start = Owner->SkillPos;
    Vector2d end = start;
    // Bounded by the push distance: a heading without length, or a wall, ends at the last free probe.
    const int32_t probes = (s->distance / kProbeStep).ToInt() + 1;
    for (int32_t k = 0; k <= probes; ++k) {
        const Vector2d p = start + (s->n * FInt(k + 1)) * kProbeStep;
        if (Blocked(p)) break;
        end = p;
        if (Vector2d::Distance(start, p) >= s->distance) break;
    }
    Owner->SetJostle(s->dir, end, ID, SkillID, &data);
}

void BuffItem::ProcessShipBoard(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffShipBoard>(d);
    SkillItem* skill = SkillOf(Owner, r.skillID);
    if (skill == nullptr || Owner->Bounding == nullptr) return;
    const std::vector<Unit*>* found = skill->GetTaget(true);
    if (found == nullptr || found->empty()) return;
    const std::vector<Unit*> targets = *found;
    int32_t type = 15;
    Unit* choice = nullptr;
    FInt best = FInt::Zero;
    for (Unit* u : targets) {
        if (u == nullptr || u->Bounding == nullptr) continue;
        const int32_t mt = static_cast<int32_t>(u->MainType());
        if (choice != nullptr && mt > type) continue;
        const FInt dist = Vector2d::Distance(u->Bounding->Position(), Owner->Bounding->Position());
        if (choice == nullptr || dist <= best) {
            choice = u;
            type = mt;
            best = dist;
        }
    }
    if (choice == nullptr) return;
    Owner->DuelSkillId = r.skillID;
    choice->DuelSkillId = r.skillID;
    Owner->AddDuel(choice);
    choice->AddDuel(Owner);
    _duel = true;
    BuffCheckInfo mine;
    mine.Self = Owner;
    mine.Attacker = Owner;
    mine.Attackee = choice;
    Owner->OnControl(mine);
    BuffCheckInfo theirs;
    theirs.Self = choice;
    theirs.Attackee = choice;
    theirs.Attacker = Owner;
    choice->OnControl(theirs);
    const Vector2d v = choice->Position - Owner->Position;
    const Vector2d face(v.y, -v.x);
    Owner->SetOrientation(face);
    choice->SetOrientation(face);
    for (const int32_t id : Ids(r.selfBuffId)) Give(Owner, id);
    for (const int32_t id : Ids(r.targetBuffId)) Give(choice, id);
    // The interface effects over the midpoint between the two ships.
    const std::vector<std::string_view> names = Names(r.uiEff);
    if (!names.empty()) {
        const Vector2d w = Owner->Position - choice->Position;
        const FInt dist = Vector2d::Distance(Owner->Position, choice->Position);
        const Vector2d mid = Owner->Position - (w.normalized() * dist) / FInt(2);
        ISkillEffectsView::Current().BoardEffects(*Owner, names, skill->ID(), mid);
    }
}

void BuffItem::EndDuel() {
    if (_duel && Owner != nullptr) Owner->EndDuel();
    _duel = false;
}

void BuffItem::ProcessCreatMine(const TAction::BuffData& d) {
    const auto& r = As<TAction::BuffCreatMine>(d);
    if (Owner == nullptr) return;
    const auto& hook = BuffManager::Instance().ObjectHooks().createMine;
    for (int32_t i = 0; i < r.num; ++i) {
        const int32_t s = i % 2 == 0 ? 1 : -1;
        const int32_t k = ((i + 1) * s) / 2;
        FInt x = Global::RangeConversion(FInt(k * r.distance));
        FInt y = Global::RangeConversion(FInt(r.range));
        MathUtility::Rotate2d(x, y, Owner->SkillOrientation.get().ToInt());
        TransformData t = SkillTransform(*Owner);
        t.Pos = Owner->SkillPos + Vector2d(x, y);
        if (hook) hook(Owner, t, r.skillID, r.mineBuffId.str(), i);
    }
}

void BuffItem::ProcessForstPath(const TAction::BuffData& d) {
    const auto& hook = BuffManager::Instance().ObjectHooks().createFrostPath;
    if (Owner != nullptr && hook) hook(Owner, SkillTransform(*Owner), d.skillID);
}

void BuffItem::ProcessForstField(const TAction::BuffData& d) {
    const auto& hook = BuffManager::Instance().ObjectHooks().createFrostField;
    if (Owner != nullptr && hook) hook(Owner, SkillTransform(*Owner), d.skillID);
}

}  // namespace naval
