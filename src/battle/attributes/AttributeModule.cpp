#include "battle/attributes/AttributeModule.h"

#include <array>
#include <string>
#include <utility>

#include "battle/actions/units/IUnitRole.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AdsorbModule.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/AttributePool.h"
#include "battle/attributes/BattleData.h"
#include "battle/attributes/PubAttributeManager.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/common/BattleCensus.h"
#include "battle/common/StateHasher.h"
#include "foundation/tables/UnitBase.h"
#include "platform/engine/Debug.h"

namespace naval {

std::string_view AttribTypeName(AttribType type) {
    switch (type) {
        case AttribType::None:
            return "None";
        case AttribType::Base:
            return "Base";
        case AttribType::Item:
            return "Item";
        case AttribType::Pub:
            return "Pub";
        case AttribType::LocalBuff:
            return "LocalBuff";
        case AttribType::Buff:
            return "Buff";
        case AttribType::ExternalAttrib:
            return "ExternalAttrib";
        case AttribType::ExternalSkill:
            return "ExternalSkill";
        case AttribType::Current:
            return "Current";
        case AttribType::Max:
            return "Max";
    }
    return "Unknown";
}

AttributeInfo* AttributeModule::Take(AttributeInfo*& layer, const AttributeInfo* copyOf) {
    if (layer == nullptr) {
        ++writes_;
        layer = AttributePool::Instance().GetAttrib(copyOf);
        layer->WatchBy(&writes_);
    }
    return layer;
}

AttributeModule::AttributeModule(IUnitRole* role)
    : reply(std::make_unique<ReplyAttribute>(this)),
      selfReply(std::make_unique<SelfReplyAttrib>(this)),
      _role(role) {
    Refresh(AttribRefreshType::All);
}

AttributeModule::~AttributeModule() {
    OnDestroy();
}

bool AttributeModule::roleDead() const {
    const Unit* unit = _role != nullptr ? _role->GetUnit() : nullptr;
    return unit != nullptr && unit->Dead();
}

void AttributeModule::Refresh(AttribRefreshType type) {
    Unit* unit = _role != nullptr ? _role->GetUnit() : nullptr;
    const bool all = type == AttribRefreshType::All;
    if (all || type == AttribRefreshType::Level) {
        Take(_base);
        if (unit != nullptr && UnitBaseManager::Instance().GetItem(unit->UnitID()) != nullptr) {
            const int32_t level = _role->HasExp() ? _role->Level() : 0;
            if (!all) {
                // A level-up, inside the step: the level's values go straight into the set, with
                // no new entry in the process's cache.
                AttributeInfo::ReadFullAttrib(unit->UnitID(), level, *_base);
            } else if (const AttributeInfo* table = AttributeInfo::GetFullAttrib(unit->UnitID(), level)) {
                _base->SetValue(table);
            }
        }
    }
    // The room set-up may store a player's public bonus after the role (and this module) was
    // made, so the layer is read at every refresh until the store has it, not only at the first.
    if (_setPubAttrib && _role != nullptr) {
        Take(_pubPlus);
        if (const AttributeInfo* pub = PubAttributeManager::Instance().GetPubAttrib(_role->PlayerID())) {
            _pubPlus->SetValue(pub);
            _setPubAttrib = false;
        }
    }
    if (all || type == AttribRefreshType::Item) {
        Take(_item)->Clear();
        if (_role != nullptr) {
            AttributeInfo* item = _item;
            _role->VisitItemUnitBonuses([item](const AttributeInfo& bonus) { item->AddValues(bonus); });
        }
    }
    if (all || type == AttribRefreshType::Buff) {
        Take(_localBuff)->Clear();
        if (unit != nullptr && unit->Buff) unit->Buff->GetBuffAttribs(*_localBuff);
    }
    Take(_base);
    Take(_pubPlus);
    Take(_item);
    Take(_localBuff);
    // The maximum the last refresh built is the last maximum from now on: the two sets trade
    // places, and the older one is built again, so no set is copied into the other.
    if (_lastMax != nullptr) std::swap(_max, _lastMax);
    // ((base + pub) + item) + buff, summed in place in that order.
    Take(_max)->SetValue(&_base->Values(), &_base->Percents());
    _max->SetReductionMax(FInt(99));
    _max->AddValues(*_pubPlus);
    _max->AddValues(*_item);
    _max->AddValues(*_localBuff);
    RefreshCurrent();
    RefreshHp();
}

void AttributeModule::RefreshCurrent() {
    Take(_current);
    const int32_t end = static_cast<int32_t>(AttributeTarget::AttribMax);
    static_assert(static_cast<int32_t>(AttributeTarget::AttribMax) <= AttribMap::kSlots);
    if (_lastMax == nullptr && _current->ReductionMax() == _max->ReductionMax()) {
        // The first refresh: the last maximum would be a copy of this one, so every live value
        // comes out as the maximum's final (the live layer takes the same bases and percents, and
        // has the same cap: a live layer with a cap of its own takes the general path). The
        // finals are computed once, in the maximum, and copied.
        _current->Values().AssignSlots(_max->Values(), end);
        _current->Percents().AssignSlots(_max->Percents(), end);
        _max->CacheFreshFinals(end);
        _current->FinalValue().AssignSlots(_max->FinalValue(), end);
        // Nothing reads it before the next refresh makes it this maximum.
        Take(_lastMax);
        return;
    }
    Take(_lastMax, _max);
    // The live layer takes the maximum's bases and percents first: the final of an id reads
    // only that id's, so each live value below comes out as when they were copied id by id.
    _current->Values().AssignSlots(_max->Values(), end);
    _current->Percents().AssignSlots(_max->Percents(), end);
    _lastMax->CacheFinals(end);
    // A refresh changes few of the maximum's ids: the others' finals are the last maximum's.
    _max->CacheFinals(end, *_lastMax);
    const AttribMap& top = _max->FinalValue();
    const AttribMap& before = _lastMax->FinalValue();
    // Both maxima hold every id below end now, so a slot's value is the id's final; the live
    // values go in at the end as one write (reading an id's own live value first, as before).
    std::array<FInt, AttribMap::kSlots> live;
    for (int32_t at = 0; at < end; ++at) {
        const FInt last = before.SlotValue(at);
        const FInt max = top.SlotValue(at);
        FInt value;
        if (last == FInt::Zero) {
            value = max;
        } else {
            const FInt cur = _current->GetFinalValue(at);
            // x / x is exactly One and One * cur exactly cur: an unchanged maximum keeps the
            // live value without the division.
            const FInt v = max == last ? cur : (max / last) * cur;
            value = v > max ? max : v;
        }
        // At most the maximum already, as SetCurrent would leave it.
        live[static_cast<size_t>(at)] = value;
    }
    _current->FinalValue().AssignSlots(live.data(), end);
}

void AttributeModule::SetCurrent(int32_t at, FInt value) {
    if (_current == nullptr) return;
    // The one door for live values: damage, regeneration, ratios and the other systems' writes
    // all end below the maximum layer's value.
    if (_max != nullptr) {
        const FInt top = _max->GetFinalValue(at);
        if (value > top) value = top;
    }
    _current->FinalValue().Set(at, value);
}

const AttributeInfo* AttributeModule::Layer(AttribType type) const {
    switch (type) {
        case AttribType::Base:
            return _base;
        case AttribType::Item:
            return _item;
        case AttribType::Pub:
            return _pubPlus;
        case AttribType::LocalBuff:
            return _localBuff;
        case AttribType::Current:
            return _current;
        case AttribType::Max:
            return _max;
        default:
            return nullptr;
    }
}

FInt AttributeModule::GetAttribValue(AttribType type, AttributeTarget target, ValueType valeType) const {
    const AttributeInfo* layer = Layer(type);
    if (layer == nullptr) {
        Debug::LogError("[" + (_role != nullptr ? _role->Name() : std::string()) + "]未找到[" +
                        std::string(AttribTypeName(type)) + "]属性数据。");
        return FInt::Zero;
    }
    switch (valeType) {
        case ValueType::Final:
            return layer->GetFinalValue(target);
        case ValueType::Value:
            return layer->GetBaseValue(target);
        case ValueType::Percent:
            return layer->GetPercent(target);
    }
    return FInt::Zero;
}

FInt AttributeModule::GetHpRatio() const {
    if (_current == nullptr || _max == nullptr) return FInt::One;
    return _current->GetFinalValue(AttributeTarget::HP) / _max->GetFinalValue(AttributeTarget::HP);
}

void AttributeModule::SetHpRatio(FInt ratio) {
    if (_current == nullptr || _max == nullptr) return;
    SetCurrent(AttributeTarget::HP, _max->GetFinalValue(AttributeTarget::HP) * ratio);
}

void AttributeModule::RefreshHp() {
    if (_role == nullptr) return;
    const float max = _max != nullptr ? _max->GetFinalValue(AttributeTarget::HP).ToFloat() : 1.0f;
    const float cur = _current != nullptr ? _current->GetFinalValue(AttributeTarget::HP).ToFloat() : 1.0f;
    _role->RefreshHp(max, cur);
}

void AttributeModule::UpdateHp(FInt value, bool cirt, bool tip) {
    if (_role == nullptr) return;
    // The overhead widget shows a heal of at least 1 with its tip and a critical hit's damage.
    if (value >= FInt::One && tip)
        BattleCensus::Note(CensusCount::HealNumbers);
    else if (value < FInt::Zero && cirt)
        BattleCensus::Note(CensusCount::CriticalHitNumbers);
    _role->ShowHpNum(value.ToFloat(), cirt, tip);
    RefreshHp();
}

void AttributeModule::ReplyAttrib(AttributeTarget attrib, FInt interval, FInt replyPercent, FInt replyValue,
                                  int32_t duration, int32_t& useIndex, bool tip) {
    reply->ReplyAttrib(attrib, interval, replyPercent, replyValue, duration, useIndex, tip);
}

void AttributeModule::ChangeReplyValue(int32_t index, FInt percent, FInt value) {
    reply->ChangeReplyValue(index, percent, value);
}

void AttributeModule::StopReply(int32_t index) {
    reply->StopReply(index);
}

void AttributeModule::FountainReply(bool stop) {
    if (_current != nullptr && _max != nullptr) selfReply->FountainReply(stop);
}

void AttributeModule::RoleDead() {
    Unit* unit = _role != nullptr ? _role->GetUnit() : nullptr;
    if (unit != nullptr) unit->OnDead();
}

void AttributeModule::ProcessHurt(BuffCheckInfo& hitInfo) {
    Unit* unit = _role != nullptr ? _role->GetUnit() : nullptr;
    if (unit == nullptr || _current == nullptr || unit->Invincible) return;
    const int32_t hp = static_cast<int32_t>(AttributeTarget::HP);
    const FInt armour = _current->GetFinalValue(AttributeTarget::ArmorHP);
    FInt rest = hitInfo.NormalDamageValue;
    if (armour > FInt::Zero) {
        const FInt absorbed = armour >= hitInfo.NormalDamageValue ? hitInfo.NormalDamageValue : armour;
        FInt left = armour - absorbed;
        if (left <= FInt::Zero) left = FInt::Zero;
        SetCurrent(AttributeTarget::ArmorHP, left);
        rest = hitInfo.NormalDamageValue - absorbed;
    }
    // Armour health takes only the normal part; armour break passes it.
    FInt total = hitInfo.ArmorDamageValue + rest;
    if (unit->Adsorb) unit->Adsorb->ProcessAdsorbAll(total);
    if (_current->GetFinalValue(hp) > FInt::Zero) SetCurrent(hp, _current->GetFinalValue(hp) - total);
    UpdateHp(-total, hitInfo.DamageEffect == kDamageEffectCrit, true);
    unit->ProcessHurtEvent(total > FInt::Zero);
    if (unit->UnitID() == BattleData::kReflectingUnit) {
        const bool reflectedOnce = hitInfo.ReboundInfo.has_value() &&
                                   hitInfo.ReboundInfo->SkillId == BattleData::kReflectSkill &&
                                   hitInfo.ReboundInfo->Count >= 1;
        if (!reflectedOnce) ReboundDamaga(total, hitInfo.ReboundInfo, hitInfo.Attacker);
    } else {
        hitInfo.ReboundInfo.reset();
    }
    if (unit->CannotDead && _current->GetFinalValue(hp) <= FInt::Zero) SetCurrent(hp, FInt(100));
    if (_current->GetFinalValue(hp) <= FInt::Zero) SetCurrent(hp, FInt::Zero);
}

void AttributeModule::ReboundDamaga(FInt initialDamage, const std::optional<ReboundDamageInfo>& reboundInfo,
                                    Unit* attacker) {
    Unit* unit = _role != nullptr ? _role->GetUnit() : nullptr;
    if (unit == nullptr || attacker == nullptr || _current == nullptr || _max == nullptr) return;
    if (attacker->MainType() == UnitMainType::Architecture) return;
    const FInt cur = _current->GetFinalValue(AttributeTarget::HP);
    const FInt top = _max->GetFinalValue(AttributeTarget::HP);
    const FInt reflected = cur >= top / FInt(2) ? initialDamage / FInt(10) : initialDamage / FInt(5);
    if (reflected < FInt::One) return;

    AttributePool& pool = AttributePool::Instance();
    BattleData request;
    request.Source = DamageSource::Weapon;
    request.SkillLevel = 1;
    request.Attacker = unit->Owner != nullptr ? unit->Owner : unit;
    request.AttackerAttrib = pool.GetAttrib(request.Attacker->CurrentAttrib());
    if (_role->HasSkill(BattleData::kReflectSkill)) {
        request.Source = DamageSource::Skill;
        request.SubAttrib = pool.GetAttrib(nullptr);
        request.SubAttrib->Values().Set(static_cast<int32_t>(AttributeTarget::SkillAttack), reflected);
        request.SubAttrib->FinalValue().Set(static_cast<int32_t>(AttributeTarget::SkillAttack), reflected);
        request.SkillID = BattleData::kReflectSkill;
        request.Stage = 0;
        request.SkillLevel = 0;
    }
    ReboundDamageInfo chain;
    if (reboundInfo.has_value()) {
        chain = *reboundInfo;
        chain.Count += 1;
    } else {
        chain.RoleId = _role->PlayerID();
        chain.SkillId = BattleData::kReflectSkill;
        chain.Count = 0;
    }
    AttributeInfo* victimCopy =
        attacker->CurrentAttrib() != nullptr ? pool.GetAttrib(attacker->CurrentAttrib()) : nullptr;
    request.Compute(attacker, victimCopy, 0, chain);
}

void AttributeModule::ReSet() {
    if (_current != nullptr && _max != nullptr) _current->SetValue(_max);
}

void AttributeModule::OnDead() {
    StopAllReply();
}

void AttributeModule::OnDestroy() {
    ++writes_;
    AttributePool& pool = AttributePool::Instance();
    for (AttributeInfo** layer : {&_base, &_item, &_localBuff, &_pubPlus, &_max, &_current, &_lastMax}) {
        if (*layer != nullptr) {
            (*layer)->WatchBy(nullptr);
            pool.RemoveAttrib(*layer);
        }
        *layer = nullptr;
    }
}

void AttributeModule::LogicUpdate() {
    selfReply->ProcessReply();
    reply->ProcessReply();
}

AttributeModule::HashMark AttributeModule::Mark() const {
    HashMark mark;
    mark.writes = writes_;
    mark.setPub = _setPubAttrib;
    return mark;
}

void AttributeModule::Hash(StateHasher& h) const {
    // A module whose parts did not move adds its kept run before any register is saved for a walk.
    if (h.AddHeldRun(keptRun_, RunMark{Mark(), regenWrites_})) [[likely]]
        return;
    HashWalk(h);
}

void AttributeModule::HashWalk(StateHasher& h) const {
    const HashMark layers = Mark();
    h.AddKeptRun(keptRun_, RunMark{layers, regenWrites_}, [this, &layers](StateHasher& f) {
        f.Label("layers");
        f.AddKept(keptLayers_, layers, [this](StateHasher& g) { HashLayers(g); });
        {
            const StateHasher::Named part(f, "reply");
            reply->Hash(f);
        }
        const StateHasher::Named part(f, "selfReply");
        selfReply->Hash(f);
    });
}

void AttributeModule::HashLayers(StateHasher& h) const {
    static constexpr std::pair<AttribType, const char*> layers[] = {
        {AttribType::Base, "Base"},           {AttribType::Pub, "Pub"}, {AttribType::Item, "Item"},
        {AttribType::LocalBuff, "LocalBuff"}, {AttribType::Max, "Max"}, {AttribType::Current, "Current"}};
    for (const auto& [t, name] : layers) {
        const AttributeInfo* layer = Layer(t);
        h.Label(name);
        h.Add(layer != nullptr);
        if (layer == nullptr) continue;
        // A set adds its folded hash, one value of its own.
        const StateHasher::Named part(h, name);
        layer->Hash(h);
    }
    h.Label("_setPubAttrib");
    h.Add(_setPubAttrib);
}

}  // namespace naval
