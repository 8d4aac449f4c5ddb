/*
 * Keeps one overhead widget in step with its role. Init binds the role, subscribes to its
 * experience and cast events, then fits the height and takes a bar of the unit's kind from a
 * shared pool; after that, refresh calls and the two events push health, level, casts and numbers
 * into the child components. Visibility combines the view flag with whether health is empty, and
 * ViewState passes the result to the bar, icons, numbers and cast bar. OnRoleDestroy undoes the
 * binding while the role's event lists still exist, after which calls on the widget find no role.
 */
#include "ui/battle/bars/TopUI.h"

#include <algorithm>
#include <cmath>

#include "app/contexts/MvcsManager.h"
#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/economy/ExpManager.h"
#include "battle/economy/MyExpClass.h"
#include "battle/roles/WarRole.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "ui/battle/bars/IReadInfo.h"
#include "ui/battle/bars/TopUIManager.h"
#include "ui/battle/bars/UnitInfo.h"
#include "ui/battle/bars/UnitInfoUIManager.h"
#include "ui/battle/bars/UnitStateUI.h"
#include "ui/battle/numbers/NumItemManager.h"

namespace naval {

// The accessors below build on this and fall back to None without a role or unit, so a widget with
// nothing bound can still be asked.
Unit* TopUI::_unit() const {
    return _role != nullptr ? _role->GetUnit() : nullptr;
}
UnitCamp TopUI::_camp() const {
    const Unit* u = _unit();
    return u != nullptr ? u->Camp() : UnitCamp::None;
}
UnitMainType TopUI::_maintype() const {
    const Unit* u = _unit();
    return u != nullptr ? u->MainType() : UnitMainType::None;
}
UnitSubType TopUI::_subType() const {
    const Unit* u = _unit();
    return u != nullptr ? u->SubType() : UnitSubType::None;
}

void TopUI::Init(WarRole* role) {
    _role = role;
    if (_role == nullptr) return;
    RegisterEvt();
    SetOffset();
    SetUnitInfo();
    gameObject()->SetActive(true);
}

void TopUI::RegisterEvt() {
    RegisterExp();
    RegisterRead();
}

void TopUI::RemoveEvt() {
    exp_.Disconnect();
    read_.Disconnect();
}

void TopUI::RegisterExp() {
    // Connect drops an earlier handler first, so binding twice leaves one handler on the list.
    if (_role != nullptr && _role->MyExp)
        exp_.Connect(_role->MyExp->AddExpEvent, [this](int32_t v) { RefreshExp(v); });
}

void TopUI::RegisterRead() {
    // The own hero's casts show on the HUD's cast bar, not over its head.
    if (_role == nullptr || _role->Skill() == nullptr || _role->IsProtagonist()) return;
    read_.Connect(_role->Skill()->RefreshRead,
                  [this](int32_t id, float cur, float max) { RefreshRead(id, cur, max); });
}

void TopUI::SetOffset() {
    const bool hero = _maintype() == UnitMainType::Hero;
    switch (_maintype()) {
        case UnitMainType::Hero:
            _offSetY = 120.0f;
            break;
        case UnitMainType::Soldier:
            _offSetY = 80.0f;
            break;
        case UnitMainType::Architecture:
            _offSetY = _subType() == UnitSubType::Base ? 200.0f : 150.0f;
            break;
        case UnitMainType::Wild:
            _offSetY = 120.0f;
            break;
        case UnitMainType::None:
            break;
    }
    if (_state != nullptr) _state->transform()->SetLocalPosition({0.0f, hero ? 100.0f : 50.0f, 0.0f});
}

void TopUI::SetUnitInfo() {
    if (_unit() == nullptr) return;
    UnitInfoUIManager& bars = UnitInfoUIManager::Instance();
    // A widget bound again may still hold a bar of another kind; it goes back to the pool before
    // one of the new kind is taken.
    if (_topBar != nullptr && _topBar->Type != _maintype()) {
        bars.Remove(_topBar);
        _topBar = nullptr;
    }
    if (_topBar == nullptr) _topBar = bars.GetItem(_maintype(), transform());
    if (_topBar == nullptr) {
        Debug::LogError("血条显示异常");
        return;
    }
    if (_role != nullptr) {
        _topBar->SetType(_camp(), _maintype(), _role->IsProtagonist());
        SetNickName();
        RefreshExp();
    }
}

void TopUI::SetNickName() {
    if (_topBar != nullptr && _role != nullptr) _topBar->SetNickName(_role->GetNickName());
}

void TopUI::RefreshPos(Vector3 p) {
    Transform* parent = transform()->parent();
    const Vector3 local = parent != nullptr ? parent->InverseTransformPoint(p) : p;
    // The offset is added after the conversion, so it counts in the parent's units: a hero's
    // widget stands 120 of them above the projected point.
    transform()->SetLocalPosition({local.x, local.y + _offSetY, 0.0f});
}

void TopUI::ViewState(bool view) {
    _show = view;
    const bool v = show();
    if (_topBar != nullptr) _topBar->ViewState(v);
    if (_state != nullptr) _state->ViewState(v);
    NumViewState(v);
    ReadViewState(v);
}

void TopUI::NumViewState(bool v) {
    for (auto it = _numList.rbegin(); it != _numList.rend(); ++it)
        if (*it != nullptr) (*it)->ViewState(v);
}

void TopUI::ReadViewState(bool v) {
    // Hiding changes the render layer, not the active flag, so the cast bar's object stays active
    // while it is not drawn.
    if (_readInfo != nullptr) CommonFunc::ChangeLayer(_readInfo, v ? kShownLayer : kHiddenLayer);
}

void TopUI::RefreshHp(float max, float cur) {
    float f = 0.0f;
    // Zero or negative health is an empty fill whatever the maximum; 2000 of 1250 is held at 1.
    if (cur > 0.0f) {
        // A missing, zero or broken maximum reads as full rather than as an infinite or NaN fill.
        f = max > 0.0f && std::isfinite(max) && std::isfinite(cur) ? std::min(cur / max, 1.0f) : 1.0f;
    }
    if (_topBar != nullptr) {
        _topBar->RefreshHp(f);
        _topBar->RefreshHpLine(max);
    }
    const bool empty = f <= 0.0f;
    // ViewState walks the child parts, so it runs on a change between empty and not empty, not on
    // each hit.
    if (empty != _emptyHp) {
        _emptyHp = empty;
        ViewState(!_emptyHp && _show);
    }
    if (_role != nullptr && _role->m_type == WarRoleType::Hero)
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SetTopUIHpSignal(_role->PlayerID(), f);
}

void TopUI::ShowHpNum(int value, bool crit, bool tip) {
    // Heals need tip and damage needs crit: 40 with tip shows, -300 without crit does not, and 0
    // shows nothing.
    if (!((value >= 1 && tip) || (value < 0 && crit))) return;
    NumItemManager* numbers = NumItemManager::Instance();
    NumItem* item = numbers != nullptr ? numbers->GetItem() : nullptr;
    if (item == nullptr) return;
    // Half the offset below the widget's origin, so a hero's numbers start 60 units down, between
    // the bar and the unit.
    if (!item->Init_UI(value, transform(), {0.0f, -0.5f * _offSetY, 0.0f}, false,
                       value < 0 ? NumType::Dmg : NumType::Hp))
        return;
    // Listed numbers follow ViewState, so one that ends has to leave the list through
    // RemoveNumItem.
    _numList.push_back(item);
    item->SetTopUI(this);
    item->ViewState(value >= 1 ? show() : _show);
}

void TopUI::ShowGold(int value) {
    if (value == 0) return;
    NumItemManager* numbers = NumItemManager::Instance();
    NumItem* item = numbers != nullptr ? numbers->GetItem() : nullptr;
    if (item == nullptr) return;
    // Unlisted: gold stays visible whatever the widget shows.
    if (item->Init_UI(value, transform(), {0.0f, -0.5f * _offSetY, 0.0f}, false, NumType::Gold))
        item->ViewState(true);
}

void TopUI::ShowState(const std::string& name, int durationMs) {
    // The state display takes an end time, so the duration is added to the current time.
    if (_state != nullptr) _state->ShowState(name, durationMs + CommonFunc::GetNowTime());
}

void TopUI::RemoveNumItem(NumItem* item) {
    auto it = std::find(_numList.begin(), _numList.end(), item);
    if (it != _numList.end()) _numList.erase(it);
}

// The event's amount is not needed, since level and fill are read afresh from the experience
// record.
void TopUI::RefreshExp(int /*ignored*/) {
    if (_topBar == nullptr || _role == nullptr || !_role->MyExp) return;
    const int level = _role->MyExp->Level;
    _topBar->SetLv(level);
    const ExpManager* table = ExpManager::Instance();
    const size_t row = level >= 1 ? static_cast<size_t>(level - 1) : 0;
    // Past the level table's end (the top level) the fill is full; no table, empty.
    float fill = 0.0f;
    // Level 3 reads row 2. An entry of zero or less takes the full branch too, so nothing divides
    // by it.
    if (table != nullptr && row < table->MaxExpList.size() && table->MaxExpList[row] > 0)
        fill = static_cast<float>(_role->MyExp->CurrentExp) / static_cast<float>(table->MaxExpList[row]);
    else if (table != nullptr && !table->MaxExpList.empty())
        fill = 1.0f;
    _topBar->SetExp(fill);
}

IReadInfo* TopUI::ReadBar() const {
    if (_readInfo == nullptr) return nullptr;
    // The interface is not a component type, so the bar is found by a cast over all components.
    for (Component* c : _readInfo->GetComponents<Component>())
        if (auto* bar = dynamic_cast<IReadInfo*>(c)) return bar;
    return nullptr;
}

void TopUI::RefreshRead(int skillId, float current, float max) {
    if (!_show || _role == nullptr || _role->Skill() == nullptr) return;
    IReadInfo* bar = ReadBar();
    if (bar == nullptr) return;
    if (const SkillItem* skill = _role->Skill()->GetSkillItem(skillId))
        bar->SetRead(skill->Name(), current, max);
}

void TopUI::OnRoleDestroy() {
    // Handlers come off first, while the role that owns the lists is still there.
    RemoveEvt();
    if (_topBar != nullptr) {
        // The bar manager may already be gone during teardown; the pointer is then dropped without
        // a pool to take the bar.
        if (UnitInfoUIManager* bars = UnitInfoUIManager::CurrentInstance()) bars->Remove(_topBar);
        _topBar = nullptr;
    }
    // The role is gone for this widget: nothing may reach it through here any more.
    _role = nullptr;
}

void TopUI::OnDestroy() {
    RemoveEvt();
    if (TopUIManager* widgets = TopUIManager::CurrentInstance()) widgets->Forget(this);
    // Listed numbers are children and go too; they must not call back into this widget.
    for (NumItem* item : _numList)
        if (item != nullptr) item->SetTopUI(nullptr);
    _numList.clear();
}

void TopUI::RegisterType() {
    ComponentRegistry::Instance()
        .Register<TopUI>("TopUI")
        .Field("_offSetY", &TopUI::_offSetY)
        .Field("_state", &TopUI::_state)
        .Field("_readInfo", &TopUI::_readInfo);
}

}  // namespace naval
