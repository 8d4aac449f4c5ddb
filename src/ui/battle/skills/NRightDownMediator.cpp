/*
 * Connects the hero's skill, unit and buff events to the buttons and icons of the battle panel,
 * and turns presses into input records or cancels. The role-init signal starts the flow: handlers
 * are bound, the three skill rows are filled, and later reports find their button by skill id.
 * Each row keeps its own id list, while one map from id to button serves them all, so a refill can
 * compare old and new ids and touch only what changed. A press runs from OnSkill to UpSkill, with
 * inCancel set between them by the cancel area. Skill replacement runs from ReplaceState through
 * SelectSkill and ConfirmReplace to ReplaceSuccess.
 */
#include "ui/battle/skills/NRightDownMediator.h"

#include <algorithm>

#include "app/IRoomInformation.h"
#include "app/windows/UIButtonTrigger.h"
#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/buffs/BuffItem.h"
#include "battle/attributes/buffs/BuffModule.h"
#include "battle/common/HandleClass.h"
#include "battle/common/LockStepTools.h"
#include "battle/loop/InputManager.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "foundation/Constant.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/battle/buffs/BuffItemView.h"
#include "ui/battle/buffs/DescTipView.h"
#include "ui/battle/buffs/ReadView.h"
#include "ui/battle/effects/UIEff.h"
#include "ui/battle/effects/UIEffManager.h"
#include "ui/battle/skills/JoyView.h"
#include "ui/battle/skills/NRightDownView.h"
#include "ui/battle/skills/RDItemPool.h"
#include "ui/battle/skills/ReplaceSkillParts.h"
#include "ui/battle/skills/SkillAimTips.h"
#include "ui/battle/skills/SkillItemView.h"

namespace naval {

namespace {
constexpr int kTutorialLevel = 2;
// Names the delayed effect call, so that ToPlayEffect can replace a pending one and OnRemove can
// drop it.
constexpr const char* kEffectKey = "NRightDown.NewSkillFx";

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

// Decides where the ship skills come from, whether replacement offers are listened to, and whether
// the level-up mark is shown on the buttons.
bool NRightDownMediator::MixSkill() {
    return SkillModule::Mode == SkillMode::MixSkill;
}

WarRole* NRightDownMediator::Hero() {
    return WarAPI::Protagonist;
}

void NRightDownMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(roleInitSingle);
}

// Looks in the map shared by the ship, innate and item rows, so an id has at most one button
// across them. Null is an ordinary result: reports can name a skill that has no button, and
// callers skip those.
SkillItemView* NRightDownMediator::Button(int32_t id) const {
    auto it = _skills.find(id);
    return it != _skills.end() ? it->second : nullptr;
}

// ---- Life cycle ------------------------------------------------------------------------------

void NRightDownMediator::OnRegister() {
    registered_ = this;
    // A new number for each registration lets a deferred call tell this registration from a later
    // one, even at the same address.
    registration_ = ++registrations_;
    if (view == nullptr) return;
    // The slots must be known before RoleInit fills them. If Awake has already gathered them, this
    // call changes nothing.
    view->CollectSlots();
    if (view->ReplaceSkill != nullptr) view->ReplaceSkill->Init(this);
    CancelView(false);
    CancelSkillView(false);
    // The panel stays hidden until RoleInit has bound the hero and filled the rows.
    view->Hide();
    if (roleInitSingle != nullptr) roleInit_ = roleInitSingle->AddListener([this] { RoleInit(); });
    if (view->CancelBtn != nullptr) {
        UIButtonTrigger* t = UIButtonTrigger::Get(view->CancelBtn);
        t->onEnter = [this](GameObject* go) { EnterCancel(go); };
        t->onExit = [this](GameObject* go) { ExitCancel(go); };
    }
    if (view->CancelSkillBtn != nullptr)
        UIButtonTrigger::Get(view->CancelSkillBtn)->onClick = [this](GameObject* go) { OnCancel(go); };
}

void NRightDownMediator::OnRemove() {
    // Cleared only if this panel is still the registered one, so that removing an old panel does
    // not wipe the entry of one registered after it.
    if (registered_ == this) registered_ = nullptr;
    if (roleInitSingle != nullptr) roleInitSingle->RemoveListener(roleInit_);
    roleInit_ = 0;
    links_.Release();
    // The delayed call captures this panel, so it must not stay pending after removal.
    CancelInvoke(kEffectKey);
    if (view != nullptr) {
        // The trigger handlers capture this panel too, and the button objects may still receive
        // events, so the handlers are emptied here.
        if (view->CancelBtn != nullptr)
            if (auto* t = view->CancelBtn->GetComponent<UIButtonTrigger>()) {
                t->onEnter = nullptr;
                t->onExit = nullptr;
            }
        if (view->CancelSkillBtn != nullptr)
            if (auto* t = view->CancelSkillBtn->GetComponent<UIButtonTrigger>()) t->onClick = nullptr;
    }
    HiedDesc();
    RDItemPool::Clear();
    _skills.clear();
    _buffs.clear();
}

// ---- Binding ---------------------------------------------------------------------------------

void NRightDownMediator::RoleInit() {
    // The order matters. Handlers are bound before RefreshSkill so that its reports are heard, and
    // the buttons are made before it because a report for an id without a button is dropped.
    // Levels follow once there are buttons to carry them, and the panel is shown last.
    WarRole* hero = Hero();
    if (hero == nullptr || hero->GetUnit() == nullptr) {
        Debug::LogError("主角WarRole或Unit数据异常,无法设置技能UI显示信息");
        return;
    }
    BindDelegate();
    SetSkillInfo();
    hero->RefreshSkill();
    RefreshUSLevel();
    if (view != nullptr) view->Show();
}

void NRightDownMediator::BindDelegate() {
    WarRole* hero = Hero();
    // A repeated signal replaces the handlers instead of adding a second set.
    links_.Bind(hero);
    if (hero == nullptr || hero->GetUnit() == nullptr) return;
    Unit* unit = hero->GetUnit();
    // The hero's death ends a press in progress: OnStop goes through UpSkill, which hides the
    // joystick and the cancel area and clears the current skill.
    links_.Add(unit->DeadDelegate, [this] { OnStop(); });
    links_.Add(unit->UnitLevelUp, [this] { RefreshUSLevel(); });
    links_.Add(unit->BuffChange, [this] { SetBuffInfo(); });
    SkillModule* skills = hero->Skill();
    if (skills == nullptr) return;
    links_.Add(skills->LearnResult, [this] { RefreshUSLevel(); });
    if (MixSkill()) links_.Add(skills->ReplaceState, [this](bool show, int32_t id) { ReplaceState(show, id); });
    links_.Add(skills->ItemChange, [this] { RefreshItemSkill(); });
    links_.Add(skills->RefreshCd, [this](int32_t id, float c, float m) { RefreshCd(id, c, m); });
    links_.Add(skills->RefreshDuration, [this](int32_t id, float c, float m) { RefreshDuration(id, c, m); });
    links_.Add(skills->RefreshBan, [this](int32_t id, bool b) { RefreshBan(id, b); });
    links_.Add(skills->RefreshUse, [this](int32_t id, bool u) { RefreshUse(id, u); });
    links_.Add(skills->RefreshRead, [this](int32_t id, float c, float m) { RefreshRead(id, c, m); });
}

// Fills the three rows from the skill module. The mixed mode delivers the ship skills as a ready
// list, the other mode as a table that still has to be filtered.
void NRightDownMediator::SetSkillInfo() {
    WarRole* hero = Hero();
    SkillModule* skills = hero != nullptr ? hero->Skill() : nullptr;
    if (skills == nullptr || view == nullptr) return;
    if (MixSkill())
        SetUnitSkill(skills->GetUnitSkill(), view->USParent, _usIds);
    else
        SetUnitSkill(skills->SkillData(SkillSource::Unit), view->USParent, _usIds);
    SetOtherSkill(skills->SkillData(SkillSource::Innate), view->ESParent, SkillSource::Innate, _esIds);
    SetOtherSkill(skills->SkillData(SkillSource::Item), view->ISParent, SkillSource::Item, _isIds);
    // Must follow the item row, because the innate row is placed by the number of item buttons
    // showing.
    RefreshOtherSkillPos();
}

// Innate and item buttons come from the pool and go back to it; ship buttons are fixed children of
// the panel and are only hidden. The row's id list is left to the caller, which is why callers can
// loop over that list while calling this.
void NRightDownMediator::UnbindId(int32_t id, bool toPool) {
    SkillItemView* b = Button(id);
    if (b == nullptr) return;
    if (toPool)
        RDItemPool::Instance().Remove(b);
    else
        b->View(false);
    _skills.erase(id);
}

void NRightDownMediator::SetUnitSkill(const std::vector<SkillItem*>& skills, RectTransform* area,
                                      std::vector<int32_t>& ids) {
    FillUnitSlots(skills, area, ids);
}

// Passive skills get no button, so they are filtered out here; the list overload shows its entries
// as given. A null table counts as empty and hides the row.
void NRightDownMediator::SetUnitSkill(const SkillTable* skills, RectTransform* area, std::vector<int32_t>& ids) {
    std::vector<SkillItem*> shown;
    if (skills != nullptr)
        for (const auto& [id, item] : *skills)
            if (item != nullptr && !item->IsPassive()) shown.push_back(item);
    FillUnitSlots(shown, area, ids);
}

// Matches the fixed ship slots to the skills by position, then picks the slot that gets the
// new-skill effect. Once past the empty case it reads the view, so callers must have checked that
// it exists.
void NRightDownMediator::FillUnitSlots(const std::vector<SkillItem*>& skills, RectTransform* area,
                                       std::vector<int32_t>& ids) {
    WarRole* hero = Hero();
    if (skills.empty() || hero == nullptr || !hero->bShowSkill) {
        for (int32_t id : ids) UnbindId(id, false);
        ids.clear();
        if (area != nullptr) area->gameObject()->SetActive(false);
        return;
    }
    std::vector<int32_t> fresh;
    for (const SkillItem* s : skills) fresh.push_back(s->ID());
    // Gone skills are unbound before the slots are filled. Unbinding hides the slot, and the loop
    // below shows it again for the skill that takes its place.
    for (int32_t id : ids)
        if (!Contains(fresh, id)) UnbindId(id, false);
    ids = fresh;
    if (area != nullptr) area->gameObject()->SetActive(true);
    const std::vector<SkillItemView*>& slots = view->UnitSkill_UI;
    // Extra slots are hidden and extra skills get none: with 4 slots and 3 skills, slots 0 to 2
    // show and slot 3 is hidden; with 5 skills, the fifth has no button.
    const size_t n = std::min(slots.size(), fresh.size());
    for (size_t i = 0; i < slots.size(); ++i) {
        SkillItemView* slot = slots[i];
        if (slot == nullptr) continue;
        if (i >= n) {
            slot->View(false);
            continue;
        }
        slot->View(true);
        const SkillItem* s = skills[i];
        // A skill that already has a button keeps its binding and drawing. Its level is kept
        // current by RefreshUSLevel instead.
        if (Button(s->ID()) != nullptr) continue;
        slot->SetIcon(s->GetICON(-1));
        slot->Index = static_cast<int32_t>(i);
        slot->Id = s->ID();
        slot->SetName(s->Name());
        slot->SetLv(s->Level());
        slot->Source = static_cast<int32_t>(SkillSource::Unit);
        slot->Init(this);
        _skills.emplace(s->ID(), slot);
    }
    if (!MixSkill()) return;
    // Cleared first, so a refill that brings nothing new does not replay the effect on an earlier
    // slot.
    _newSkillView = nullptr;
    // Without a chosen slot, the new skill is taken to be the last filled one, and only when the
    // row holds 2 or 3 skills. With 2 skills top is 1 and is remembered, so another refill with
    // the same 2 stops here; a third skill gives top 2 and plays the effect again.
    if (_selectIndex < 0) {
        if (fresh.size() != 2 && fresh.size() != 3) return;
        int32_t top = -1;
        for (size_t i = 0; i < slots.size(); ++i)
            if (slots[i] != nullptr && slots[i]->Id != 0 && i < n) top = static_cast<int32_t>(i);
        if (top < 0 || top == _lastNewIndex) return;
        _lastNewIndex = top;
        _newSkillView = slots[static_cast<size_t>(top)];
    } else if (static_cast<size_t>(_selectIndex) < slots.size()) {
        _newSkillView = slots[static_cast<size_t>(_selectIndex)];
    }
    if (_newSkillView == nullptr) return;
    // The store may close after this panel went (the battle's end destroys the windows).
    auto deferred = [this, registration = registration_] {
        if (registered_ == this && registration_ == registration) ToPlayEffect();
    };
    // The effect is started at once when no hook is installed or when the hook declines the call.
    if (!DeferUntilStoreCloses || !DeferUntilStoreCloses(deferred)) ToPlayEffect();
}

void NRightDownMediator::ToPlayEffect() {
    // Cancelling first means several refills in quick succession lead to one effect, counted from
    // the last of them.
    CancelInvoke(kEffectKey);
    Invoke([this] { PlayGetSkillFx(); }, 0.5f, kEffectKey);
}

void NRightDownMediator::PlayGetSkillFx() {
    // The slot is read when the effect plays, not when it was scheduled, so a refill in between
    // can withdraw it by clearing the field.
    if (_newSkillView == nullptr) return;
    UIEffManager* effects = UIEffManager::Instance();
    if (effects == nullptr) return;
    if (UIEff* eff = effects->GetEff("UI_SkillReady"))
        eff->init(_newSkillView->transform(), false, 0.0f, Vector3{0.0f, 0.0f, -350.0f});
}

// Fills the innate or the item row with pooled buttons, in the order of the table. Ids that stay
// keep their button, ids that left return it to the pool, and an empty table or a hero with
// bCarrySkill off clears and hides the whole row.
void NRightDownMediator::SetOtherSkill(const SkillTable* skills, RectTransform* area, SkillSource source,
                                       std::vector<int32_t>& ids) {
    WarRole* hero = Hero();
    if (skills == nullptr || skills->empty() || hero == nullptr || !hero->bCarrySkill) {
        for (int32_t id : ids) UnbindId(id, true);
        ids.clear();
        if (area != nullptr) area->gameObject()->SetActive(false);
        return;
    }
    std::vector<int32_t> fresh;
    for (const auto& [id, item] : *skills)
        if (item != nullptr && !item->IsPassive()) fresh.push_back(id);
    for (int32_t id : ids)
        if (!Contains(fresh, id)) UnbindId(id, true);
    ids = fresh;
    if (area != nullptr) area->gameObject()->SetActive(true);
    for (size_t i = 0; i < fresh.size(); ++i) {
        const int32_t id = fresh[i];
        // Names follow the current position, so they are renewed for kept buttons too: if the
        // first of two skills leaves, the second changes from ExSkill_1 to ExSkill_0.
        const std::string name = "ExSkill_" + std::to_string(i);
        if (SkillItemView* b = Button(id)) {
            b->gameObject()->SetName(name);
            continue;
        }
        SkillItemView* b = RDItemPool::Instance().GetSkillItem(area);
        // The id stays in the row's list without a button, so the next refill asks the pool again.
        if (b == nullptr) continue;
        b->transform()->SetAsLastSibling();
        // The id was taken from this same table with a non-null item, so the lookup needs no
        // check.
        const SkillItem* s = skills->Find(id);
        b->gameObject()->SetName(name);
        b->SetIcon(s->GetICON(-1));
        b->Id = id;
        b->SetName(s->Name());
        b->SetLv(s->Level());
        b->Source = static_cast<int32_t>(source);
        b->gameObject()->SetActive(true);
        b->View(true);
        b->Init(this);
        _skills.emplace(id, b);
        // In this level the first button of a row is placed by hand when it is created, at half a
        // cell's width: a cell 150 wide gives x = 75. Without a grid the fixed -75 is used.
        if (Constant::WarlevelId == kTutorialLevel && i == 0) {
            const auto* grid = area != nullptr ? area->gameObject()->GetComponent<GridLayoutGroup>() : nullptr;
            b->transform()->SetLocalPosition({grid != nullptr ? grid->cellSize.x * 0.5f : -75.0f, 0.0f, 0.0f});
        }
    }
}

// Puts the innate row directly after the visible item buttons. With the item row at x = 100, two
// buttons showing and cells 80 wide, the innate row moves to x = 260.
void NRightDownMediator::RefreshOtherSkillPos() {
    if (view == nullptr || view->ISParent == nullptr || view->ESParent == nullptr) return;
    Transform* items = view->ISParent->transform();
    int k = 0;
    for (size_t i = 0; i < items->childCount(); ++i)
        if (items->GetChild(i)->gameObject()->activeInHierarchy()) ++k;
    const auto* grid = view->ISParent->gameObject()->GetComponent<GridLayoutGroup>();
    const float w = grid != nullptr ? grid->cellSize.x : 0.0f;
    const Vector3 p = items->localPosition();
    view->ESParent->transform()->SetLocalPosition({p.x + static_cast<float>(k) * w, p.y, p.z});
}

// Only the item row is refilled, but the innate row has to move as well, since the number of item
// buttons may have changed.
void NRightDownMediator::RefreshItemSkill() {
    WarRole* hero = Hero();
    SkillModule* skills = hero != nullptr ? hero->Skill() : nullptr;
    if (skills == nullptr || view == nullptr) return;
    SetOtherSkill(skills->SkillData(SkillSource::Item), view->ISParent, SkillSource::Item, _isIds);
    RefreshOtherSkillPos();
}

// Serves both level-ups and learning results. The level-up mark is left alone in the mixed mode.
void NRightDownMediator::RefreshUSLevel() {
    WarRole* hero = Hero();
    SkillModule* skills = hero != nullptr ? hero->Skill() : nullptr;
    if (skills == nullptr) return;
    for (const SkillModule::SkillLevelInfo& line : skills->USLevels()) {
        SkillItemView* b = Button(line.Id);
        if (b == nullptr) continue;
        b->SetLv(line.Lv);
        if (!MixSkill()) b->SetAddState(line.CanUp);
    }
}

// Sends a request only; no level changes here. The shown level is updated when LearnResult or
// UnitLevelUp leads to RefreshUSLevel.
void NRightDownMediator::LearnSkill(int32_t id) {
    SkillItemView* b = Button(id);
    if (b == nullptr) return;
    // Offered only while the level may rise; the logic frame checks it again before raising it.
    WarRole* hero = Hero();
    if (hero == nullptr || !WarAPI::CanSkillUpLevel(hero, id)) {
        // The mark was out of date, so it is taken away and nothing is sent.
        b->SetAddState(false);
        return;
    }
    const IRoomInformation* room = LockStepTools::roomInformation();
    if (InputManager* input = InputManager::Instance())
        input->SetOtherParam(static_cast<int32_t>(HandleEnum::LearnSkill), b->Id, room != nullptr ? room->MyPlayerId() : 0);
}

// This and the handlers below pass the module's report to the button of that id, and drop it when
// there is none.
void NRightDownMediator::RefreshCd(int32_t id, float cur, float max) {
    if (SkillItemView* b = Button(id)) b->SetCd(cur, max);
}
void NRightDownMediator::RefreshDuration(int32_t id, float cur, float max) {
    if (SkillItemView* b = Button(id)) b->SetDuration(cur, max);
}
void NRightDownMediator::RefreshBan(int32_t id, bool ban) {
    if (SkillItemView* b = Button(id)) b->SetBan(ban);
}
void NRightDownMediator::RefreshUse(int32_t id, bool use) {
    if (SkillItemView* b = Button(id)) b->SetUse(use);
}
// The read bar belongs to the panel, not to a button; the button is needed only for the skill's
// name.
void NRightDownMediator::RefreshRead(int32_t id, float cur, float max) {
    SkillItemView* b = Button(id);
    if (b == nullptr || view == nullptr || view->Read == nullptr) return;
    view->Read->SetRead(b->Name(), cur, max);
}

// ---- Press side ------------------------------------------------------------------------------

void NRightDownMediator::OnSkill(int32_t id) {
    SkillItemView* b = Button(id);
    if (b == nullptr) return;
    curSkillId = id;
    if (WarRole* hero = Hero()) ISkillAimTips::Current().SetWeaponTip(*hero, false);
    CancelView(true);
    if (b->JoyPoint != nullptr) ShowJoy(b->JoyPoint->transform()->position());
}

void NRightDownMediator::ShowJoy(Vector3 world) {
    if (view != nullptr && view->Joy != nullptr) view->Joy->Show(world);
}

void NRightDownMediator::HideJoy() {
    if (view != nullptr && view->Joy != nullptr) view->Joy->View(false);
}

// Ends a press and tells the caller whether the skill should still be cast: false if the finger
// was in the cancel area, true otherwise. It also runs on the hero's death, where there may be no
// press and the result is ignored.
bool NRightDownMediator::UpSkill() {
    HideJoy();
    WarRole* hero = Hero();
    if (hero != nullptr) ISkillAimTips::Current().SetWeaponTip(*hero, true);
    CancelView(false);
    bool cast = true;
    if (inCancel) {
        WarAPI::CancelSkill(hero);
        // Resets inCancel along with the joystick and the aim tip; left set, it would cancel the
        // next press as well.
        CancelState(false);
        cast = false;
    }
    curSkillId = 0;
    return cast;
}

void NRightDownMediator::CancelView(bool show) {
    if (view != nullptr && view->CancelBtn != nullptr) view->CancelBtn->SetActive(show);
}

void NRightDownMediator::CancelSkillView(bool show) {
    if (view != nullptr && view->CancelSkillBtn != nullptr) view->CancelSkillBtn->SetActive(show);
}

// Entering and leaving the cancel area both come here. The flag is only recorded now and acted on
// in UpSkill, so sliding back out before letting go keeps the cast.
void NRightDownMediator::CancelState(bool on) {
    inCancel = on;
    JoyState(on);
    WarRole* hero = Hero();
    if (hero != nullptr && ISkillAimTips::Current().HasSkillTip(*hero)) ISkillAimTips::Current().CancelState(*hero, on);
}

void NRightDownMediator::JoyState(bool on) {
    if (view != nullptr && view->Joy != nullptr) view->Joy->OnCancel(on);
}

void NRightDownMediator::RefreshJoyPos(Vector3 world) {
    if (view != nullptr && view->Joy != nullptr) view->Joy->RefreshAngle(world);
}

// Holds one second press for the cancel button while the skill is running and can be pressed
// again. True means the event was taken and waits for OnCancel; false means it was not kept. There
// is a single place for it, so a later skill's event replaces an earlier one.
bool NRightDownMediator::CancelSkillEvt(int32_t id, std::function<void()> evt) {
    WarRole* hero = Hero();
    SkillItem* item = hero != nullptr && hero->Skill() != nullptr ? hero->Skill()->GetSkillItem(id) : nullptr;
    if (item == nullptr) return false;
    if (item->IsReleaseing() && item->CanPress()) {
        _cancelEvt = std::move(evt);
        curCancelId_ = id;
        CancelSkillView(true);
        return true;
    }
    // The held second press is this button's when its skill stops: drop it.
    if (_cancelEvt && curCancelId_ == id) {
        _cancelEvt = nullptr;
        CancelSkillView(false);
    }
    return false;
}

void NRightDownMediator::OnCancel(GameObject*) {
    // The event is moved out and the field emptied before it runs, so it runs at most once. The
    // explicit null is needed because a moved-from std::function is not guaranteed to be empty.
    auto evt = std::move(_cancelEvt);
    _cancelEvt = nullptr;
    curCancelId_ = 0;
    if (evt) evt();
    CancelSkillView(false);
}

// ---- Tips and the buff bar -------------------------------------------------------------------

void NRightDownMediator::WaitShowDesc(int32_t id, DescType type) {
    if (view == nullptr || view->Desc == nullptr) return;
    int32_t level = 0;
    // Stays at zero if the icon or button has no anchor point; the tip is still requested then. An
    // id with no icon or button ends the call instead.
    Vector3 pos = Vector3::zero();
    if (type == DescType::Buff) {
        auto it = _buffs.find(id);
        if (it == _buffs.end()) return;
        level = it->second->Level();
        if (it->second->DescPos != nullptr) pos = it->second->DescPos->transform()->position();
    } else if (type == DescType::Skill) {
        SkillItemView* b = Button(id);
        if (b == nullptr) return;
        level = b->Level();
        if (b->DescPoint != nullptr) pos = b->DescPoint->transform()->position();
    }
    view->Desc->ToWait(id, level, type, pos, false);
}

void NRightDownMediator::HiedDesc() {
    if (view != nullptr && view->Desc != nullptr) view->Desc->Hide();
}

void NRightDownMediator::DescCheckBuffId(int32_t id) {
    if (view != nullptr && view->Desc != nullptr) view->Desc->CheckBuffId(id);
}

void NRightDownMediator::SetBuffInfo() {
    WarRole* hero = Hero();
    Unit* unit = hero != nullptr ? hero->GetUnit() : nullptr;
    if (unit == nullptr || unit->Buff == nullptr) return;
    SetBuff(unit->Buff->Items(), _buffIds);
}

// Returns the icon to the pool, lets the tip check whether it concerns this buff, and erases the
// entry last because the iterator is still in use. The id list is not touched, since SetBuff calls
// this while looping over it.
void NRightDownMediator::DropBuffIcon(int32_t id) {
    auto it = _buffs.find(id);
    if (it == _buffs.end()) return;
    RDItemPool::Instance().Remove(it->second);
    DescCheckBuffId(id);
    _buffs.erase(it);
}

// Brings the icons in line with the buffs that pass the filter. Icons are kept by buff id: a buff
// that stays only gets new time and count, and two entries with the same id share one icon, which
// ends up showing the values of the later one.
void NRightDownMediator::SetBuff(const std::vector<BuffItem*>& buffs, std::vector<int32_t>& ids) {
    std::vector<const BuffItem*> shown;
    for (const BuffItem* b : buffs)
        if (b != nullptr && b->IsTrigger() && b->Show()) shown.push_back(b);
    std::vector<int32_t> fresh;
    for (const BuffItem* b : shown) fresh.push_back(b->ID);
    for (int32_t id : ids)
        if (!Contains(fresh, id)) DropBuffIcon(id);
    ids = fresh;
    for (const BuffItem* b : shown) {
        auto it = _buffs.find(b->ID);
        if (it != _buffs.end()) {
            it->second->SetCd(b->CurTime(), b->MaxTime());
            it->second->SetNum(b->count);
            continue;
        }
        BuffItemView* icon = RDItemPool::Instance().GetBuffItem(view != nullptr ? view->BuffParent : nullptr);
        if (icon == nullptr) continue;
        icon->transform()->SetAsLastSibling();
        icon->Id = b->ID;
        icon->SetIcon(std::string(b->Icon()));
        icon->SetBuffType(b->Type());
        icon->gameObject()->SetActive(true);
        icon->Init(this);
        icon->SetCd(b->CurTime(), b->MaxTime());
        icon->SetNum(b->count);
        _buffs.emplace(b->ID, icon);
    }
}

void NRightDownMediator::RemoveBuff(int32_t id) {
    DropBuffIcon(id);
    // The id must leave the list along with the icon. If the unit still reports the buff, the next
    // BuffChange creates the icon anew.
    std::erase(_buffIds, id);
}

// ---- Skill replacement -----------------------------------------------------------------------

void NRightDownMediator::ReplaceState(bool show, int32_t id) {
    // Only the opening of an offer is handled here. The choice look is closed by ReplaceSuccess,
    // or by ConfirmReplace when nothing could be sent.
    if (!show) return;
    _showReplace = true;
    if (view != nullptr && view->ReplaceSkill != nullptr) view->ReplaceSkill->ShowSkillInfo(id);
    for (int32_t us : _usIds)
        if (SkillItemView* b = Button(us)) b->ReplaceState(true);
    _firstSelect = true;
}

// Moves the selection and records both the id, which ConfirmReplace sends, and the slot index,
// which tells FillUnitSlots where the new skill will appear. An id without a button gives index
// -1, meaning no slot.
void NRightDownMediator::SelectSkill(int32_t id) {
    if (SkillItemView* old = Button(_selectId)) old->SelectState(false);
    SkillItemView* b = Button(id);
    _selectId = id;
    _selectIndex = b != nullptr ? b->Index : -1;
    if (_selectId != 0 && view != nullptr && view->ReplaceSkill != nullptr) view->ReplaceSkill->ShowBtn();
    if (b != nullptr) b->SelectState(true);
    // The first pick after an offer opens clears the selected look on all the other ship buttons;
    // later picks need to clear only the previous one.
    if (_firstSelect) {
        for (int32_t us : _usIds)
            if (us != id)
                if (SkillItemView* other = Button(us)) other->SelectState(false);
        _firstSelect = false;
    }
}

// Hands the pick to the skill module with ReplaceSuccess as the callback; the buttons are not
// refilled until that runs.
void NRightDownMediator::ConfirmReplace() {
    WarRole* hero = Hero();
    SkillModule* skills = hero != nullptr ? hero->Skill() : nullptr;
    if (skills == nullptr) return;
    if (!skills->ReplaceSkill(_selectId, [this] { ReplaceSuccess(); })) {
        // No offer is open (or the pick cannot travel): nothing was sent and no swap will come,
        // so the choice look closes here instead of locking the ship skills.
        _showReplace = false;
        for (int32_t us : _usIds)
            if (SkillItemView* b = Button(us)) b->ReplaceState(false);
        _selectIndex = -1;
        return;
    }
    for (int32_t us : _usIds)
        if (us == _selectId)
            if (SkillItemView* b = Button(us); b != nullptr && b->RAnim != nullptr) b->RAnim->Play();
}

void NRightDownMediator::ReplaceSuccess() {
    WarRole* hero = Hero();
    SkillModule* skills = hero != nullptr ? hero->Skill() : nullptr;
    if (skills == nullptr) return;
    _showReplace = false;
    // The choice look is removed before the refill, because afterwards the replaced skill's id no
    // longer leads to its button.
    for (int32_t us : _usIds)
        if (SkillItemView* b = Button(us)) b->ReplaceState(false);
    if (view != nullptr) SetUnitSkill(skills->GetUnitSkill(), view->USParent, _usIds);
    // Reset only after the refill, which reads the index to place the effect on the picked slot.
    // Back at -1, later refills return to the last-slot rule.
    _selectIndex = -1;
}

}  // namespace naval
