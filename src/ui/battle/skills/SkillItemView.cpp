/*
 * Runs one skill button from touch to queued input. OnDown presses the skill and sets the aim to
 * the hero's facing; once the pointer has left the button, dragging replaces that aim, and OnUp or
 * OnEndDrag leads to ToProcessSkill, which queues the skill through InputManager if the mediator
 * and the ban state allow it. The setters store what is reported from outside, and FixedUpdate
 * counts the cooldown and effect times down between reports. While a replacement is being chosen,
 * a press on a unit skill selects it instead, and the other pointer handlers do nothing.
 */
#include "ui/battle/skills/SkillItemView.h"

#include <cmath>

#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/units/InputData.h"
#include "battle/loop/InputManager.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "foundation/Constant.h"
#include "math/MathUtility.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/battle/effects/UIEff.h"
#include "ui/battle/effects/UIEffManager.h"
#include "ui/battle/skills/NRightDownMediator.h"
#include "ui/battle/skills/ReplaceSkillParts.h"
#include "ui/battle/skills/SkillAimTips.h"

namespace naval {

namespace {
constexpr int kTutorialLevel = 2;

// 2.5 gives "3" and 0.4 gives "0", so a countdown shows 0 during its last moments.
std::string WholeSeconds(float s) {
    // Nearest whole second, halves away from zero.
    return std::to_string(static_cast<long>(std::round(s)));
}
}  // namespace

void SkillItemView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<SkillItemView>("SkillItemView")
        .Field("Obj", &SkillItemView::Obj)
        .Field("IconImg", &SkillItemView::IconImg)
        .Field("ProcessImg", &SkillItemView::ProcessImg)
        .Field("BanImg", &SkillItemView::BanImg)
        .Field("MaskImg", &SkillItemView::MaskImg)
        .Field("CdText", &SkillItemView::CdText)
        .Field("NameText", &SkillItemView::NameText)
        .Field("DescPoint", &SkillItemView::DescPoint)
        .Field("JoyPoint", &SkillItemView::JoyPoint)
        .Field("Btn", &SkillItemView::Btn)
        .Field("AddBtn", &SkillItemView::AddBtn)
        .Field("LvRoot", &SkillItemView::LvRoot)
        .Field("BgImg", &SkillItemView::BgImg)
        .Field("SelectedImg", &SkillItemView::SelectedImg)
        .Field("ArrowImg", &SkillItemView::ArrowImg)
        .Field("ArrowSImg", &SkillItemView::ArrowSImg)
        .Field("SelectedEff", &SkillItemView::SelectedEff)
        .Field("Line", &SkillItemView::Line)
        .Field("RAnim", &SkillItemView::RAnim);
}

bool SkillItemView::MixSkill() {
    return SkillModule::Mode == SkillMode::MixSkill;
}

void SkillItemView::Shown(Image* img, bool on) {
    if (img != nullptr) img->gameObject()->SetActive(on);
}

// Start, Init and SetLv all call this, because their order is not fixed; the first successful
// search fills the list and later calls leave it alone.
void SkillItemView::CollectPips() {
    if (!LvImgs.empty() || LvRoot == nullptr) return;
    for (size_t i = 0; i < LvRoot->transform()->childCount(); ++i)
        if (Image* img = LvRoot->transform()->GetChild(i)->gameObject()->GetComponent<Image>())
            LvImgs.push_back(img);
}

void SkillItemView::Start() {
    // Must be set before the wiring below, since WirePress and WireRelease only record the wish
    // until this flag is true.
    _started = true;
    CollectPips();
    if (AddBtn != nullptr) UIButtonTrigger::Get(AddBtn)->onClick = [this](GameObject*) { OnAdd(); };
    if (Btn != nullptr) {
        UIButtonTrigger* t = UIButtonTrigger::Get(Btn);
        t->onExit = [this](GameObject* go) { OnExit(go); };
        t->onBeginDrag_v2 = [this](Vector2 p) { OnBeginDrag(p); };
        t->onDraging_v2 = [this](Vector2 p) { OnDraging(p); };
        t->onEndDrag_v2 = [this](Vector2 p) { OnEndDrag(p); };
        // Applies the state recorded so far, so a SetUse that came before Start and switched the
        // press off is still respected.
        WirePress(_pressWired);
        WireRelease(_releaseWired);
    }
    InitBtnPos();
}

void SkillItemView::OnDestroy() {
    UIView::OnDestroy();
    // Every handler captures this view, so all of them are cleared while the buttons still exist.
    if (AddBtn != nullptr && !AddBtn->IsDestroyed())
        if (auto* t = AddBtn->GetComponent<UIButtonTrigger>()) t->onClick = nullptr;
    if (Btn == nullptr || Btn->IsDestroyed()) return;
    if (auto* t = Btn->GetComponent<UIButtonTrigger>()) {
        t->onDown = nullptr;
        t->onUp = nullptr;
        t->onExit = nullptr;
        t->onBeginDrag_v2 = nullptr;
        t->onDraging_v2 = nullptr;
        t->onEndDrag_v2 = nullptr;
    }
}

// The wish is stored even when the button cannot be wired yet; Start passes it in again. Turning
// it off installs an empty delegate.
void SkillItemView::WirePress(bool on) {
    _pressWired = on;
    if (Btn == nullptr || !_started) return;
    UIButtonTrigger::Get(Btn)->onDown =
        on ? UIButtonTrigger::VoidDelegate([this](GameObject* go) { OnDown(go); })
           : UIButtonTrigger::VoidDelegate();
}

void SkillItemView::WireRelease(bool on) {
    _releaseWired = on;
    if (Btn == nullptr || !_started) return;
    UIButtonTrigger::Get(Btn)->onUp = on ? UIButtonTrigger::VoidDelegate([this](GameObject* go) { OnUp(go); })
                                         : UIButtonTrigger::VoidDelegate();
}

void SkillItemView::InitBtnPos() {
    // The interface is drawn in screen space: a control's world position is its screen position.
    if (Btn != nullptr) {
        const Vector3 p = Btn->transform()->position();
        _btnUIPos = {p.x, p.y};
    }
}

void SkillItemView::Init(NRightDownMediator* rd) {
    _rd = rd;
    CollectPips();
    Shown(BgImg, MixSkill());
    Shown(SelectedImg, false);
    Shown(ArrowImg, false);
    Shown(ArrowSImg, false);
}

void SkillItemView::View(bool show) {
    if (Obj != nullptr) Obj->SetActive(show);
}

void SkillItemView::SetName(const std::string& name) {
    _name = name;
    if (NameText != nullptr) NameText->SetText(name);
}

// Level 3 lights pips 0, 1 and 2; level 0 lights none. In MixSkill mode all pips stay dark
// whatever the level.
void SkillItemView::SetLv(int32_t lv) {
    _level = lv;
    CollectPips();
    for (size_t i = 0; i < LvImgs.size(); ++i)
        if (LvImgs[i] != nullptr)
            LvImgs[i]->gameObject()->SetActive(!MixSkill() && static_cast<int32_t>(i) < lv);
}

void SkillItemView::SetIcon(const std::string& icon) {
    _icon = icon;
    if (IconImg != nullptr) IconImg->SetSprite(UIManager::loadSprite(icon, "Store"));
}

// An effect is decoration only: without a manager, a parent object or an effect of that name,
// nothing is played and the caller goes on.
void SkillItemView::PlayEffect(const char* name, GameObject* under, float z, bool detach) {
    UIEffManager* effects = UIEffManager::Instance();
    if (effects == nullptr || under == nullptr) return;
    if (UIEff* eff = effects->GetEff(name)) eff->init(under->transform(), detach, z, Vector3::zero());
}

// ---- Countdowns -------------------------------------------------------------------------

void SkillItemView::SetCd(float cur, float max) {
    _showCd = max > 0.0f;
    _curCd = cur;
    _maxCd = max;
    if (CdText != nullptr) CdText->SetText(cur > 0.0f ? WholeSeconds(cur) : std::string());
}

void SkillItemView::SimulationCd() {
    if (!_showCd) {
        if (CdText != nullptr) CdText->SetText({});
        return;
    }
    // With 0.05 s left and a fixed step of 0.02 s, the value goes 0.03, 0.01, -0.01, and the third
    // step ends the cooldown.
    _curCd -= Time::fixedDeltaTime();
    if (CdText != nullptr) CdText->SetText(_curCd > 0.0f ? WholeSeconds(_curCd) : std::string());
    if (_curCd <= 0.0f) {
        PlayEffect("UI_SkillReady", gameObject(), -350.0f);
        // Ends the countdown so that the ready effect plays once and not on each later step.
        _showCd = false;
    }
}

void SkillItemView::SetDuration(float cur, float max) {
    _showDuration = max > 0.0f;
    _curDuration = cur;
    _maxDuration = max;
    // The fill is the share of time left, 3 of 4 seconds giving 0.75; the test on max avoids
    // dividing by zero.
    if (ProcessImg != nullptr) ProcessImg->SetFillAmount(max > 0.0f ? cur / max : 0.0f);
}

void SkillItemView::SimulationDuration() {
    if (!_showDuration) {
        if (ProcessImg != nullptr) ProcessImg->SetFillAmount(0.0f);
        return;
    }
    _curDuration -= Time::fixedDeltaTime();
    // The division is sound here because _showDuration is true only when SetDuration got a maximum
    // above zero.
    if (ProcessImg != nullptr) ProcessImg->SetFillAmount(_curDuration / _maxDuration);
    if (_curDuration <= 0.0f) _showDuration = false;
}

void SkillItemView::FixedUpdate() {
    SimulationDuration();
    SimulationCd();
}

// ---- Ban and usability --------------------------------------------------------------------

bool SkillItemView::GuideBanUse() const {
    // Unit skills are banned one by one through their Index, and an index outside the list counts
    // as not banned. All other sources share one flag. Without a hero there is no ban.
    const WarRole* hero = WarAPI::Protagonist;
    if (hero == nullptr) return false;
    if (Source == static_cast<int32_t>(SkillSource::Unit))
        return Index >= 0 && static_cast<size_t>(Index) < hero->bCarrySkillBanUse.size() &&
               hero->bCarrySkillBanUse[static_cast<size_t>(Index)];
    return hero->bExSkillBanUse;
}

void SkillItemView::SetBan(bool ban) {
    _ban = ban;
    Shown(BanImg, ban);
}

void SkillItemView::SetUse(bool use) {
    _canUse = use;
    // A guide ban only masks the button and leaves the wiring as it was; presses are still
    // refused, because OnDown asks GuideBanUse itself.
    if (GuideBanUse()) {
        Shown(MaskImg, true);
        return;
    }
    Shown(MaskImg, !use);
    const bool running = _rd != nullptr && _rd->CancelSkillEvt(Id, [this] { OnCancel(); });
    if (running) {
        // A running skill that takes a second press is pressed through the panel's button only.
        Shown(MaskImg, true);
        WirePress(false);
        WireRelease(false);
    } else {
        // Restores the handlers that a running skill had taken away; the flags avoid wiring them
        // anew on each call.
        if (!_pressWired) WirePress(true);
        if (!_releaseWired) WireRelease(true);
    }
}

bool SkillItemView::ShowReplace() const {
    return _rd != nullptr && _rd->ShowReplace() && Source == static_cast<int32_t>(SkillSource::Unit);
}

// ---- Press, aim, release -------------------------------------------------------------------

void SkillItemView::OnDown(GameObject*) {
    // During a replacement the press only picks this skill as the one to replace; no aim is set
    // and nothing is cast.
    if (ShowReplace()) {
        _rd->SelectSkill(Id);
        return;
    }
    // Comes before the ban check, so the description can also be read for a skill that cannot be
    // used now.
    if (_rd != nullptr) _rd->WaitShowDesc(Id, DescType::Skill);
    // Drops the aim of the previous use, so a plain tap goes where the hero is facing.
    ReSetAngle();
    if (_ban || !_canUse || GuideBanUse()) return;
    if (_rd != nullptr) _rd->OnSkill(Id);
    WarRole* hero = WarAPI::Protagonist;
    WarAPI::PressSkill(hero, Id, static_cast<SkillSource>(Source), InputData{});
    if (hero != nullptr && ISkillAimTips::Current().HasSkillTip(*hero))
        ISkillAimTips::Current().RefreshAngle(*hero, _angle.ToFloat());
}

void SkillItemView::KeyCast(Vector2 aim) {
    OnDown(nullptr);
    // OnDown has already made the selection in this case, so there is no aim or release to follow.
    if (ShowReplace()) return;
    const float len = std::sqrt(aim.x * aim.x + aim.y * aim.y);
    // Has to come after OnDown, which resets the angle to the heading. The aim is brought to
    // length 1 first, (3, 4) becoming (0.6, 0.8); a zero aim skips this and keeps the heading.
    if (len > 0.0f) _angle = MathUtility::GetAngle(FInt::FromFloat(aim.x / len), FInt::FromFloat(aim.y / len));
    OnUp(nullptr);
}

void SkillItemView::ReSetAngle() {
    _angle = FInt::Zero;
    WarRole* hero = WarAPI::Protagonist;
    if (hero == nullptr) return;
    const float yaw = hero->transform()->eulerAngles().y;
    // Turns a clockwise yaw measured from straight ahead into the counter-clockwise angle from the
    // right used for aiming: yaw 0 gives 90, yaw 90 gives 0 and yaw 180 gives -90.
    _angle = FInt(90) - FInt::FromFloat(yaw);
}

void SkillItemView::RefreshAngle(Vector2 p) {
    // The button's position is read again for each move, so the aim stays right if the layout has
    // shifted since Start.
    InitBtnPos();
    Vector2 d{p.x - _btnUIPos.x, p.y - _btnUIPos.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len > 0.0f) d = {d.x / len, d.y / len};
    _angle = MathUtility::GetAngle(FInt::FromFloat(d.x), FInt::FromFloat(d.y));
    WarRole* hero = WarAPI::Protagonist;
    if (hero != nullptr && ISkillAimTips::Current().HasSkillTip(*hero))
        ISkillAimTips::Current().RefreshAngle(*hero, _angle.ToFloat());
}

void SkillItemView::OnUp(GameObject*) {
    if (ShowReplace()) return;
    if (_rd != nullptr) _rd->HiedDesc();
    // When a drag is under way the release is left to OnEndDrag, so the skill is not processed
    // from here as well.
    if (!_refreshJoyPos) ToProcessSkill();
}

void SkillItemView::OnExit(GameObject*) {
    if (ShowReplace()) return;
    if (_rd != nullptr) _rd->HiedDesc();
    // From now on dragging may steer; until the pointer has left the button, OnDraging ignores it,
    // and a small slip of the finger does not change the aim.
    _outArea = true;
}

void SkillItemView::OnBeginDrag(Vector2) {
    if (!ShowReplace()) _refreshJoyPos = true;
}

void SkillItemView::OnDraging(Vector2 p) {
    if (ShowReplace() || !_outArea || !_refreshJoyPos || _rd == nullptr || !_rd->IsCurSkill(Id)) return;
    RefreshAngle(p);
    // The joystick stands at JoyPoint, away from the button the angle is measured from: the knob
    // is moved by the pointer's offset from the button, so it points where the skill aims.
    Vector3 knob{p.x, p.y, 0.0f};
    if (JoyPoint != nullptr) {
        const Vector3 joy = JoyPoint->transform()->position();
        // With the button at (100, 100), the joystick at (300, 200) and the pointer at (130, 140),
        // the knob goes to (330, 240), the same offset of (30, 40).
        knob = {joy.x + p.x - _btnUIPos.x, joy.y + p.y - _btnUIPos.y, 0.0f};
    }
    _rd->RefreshJoyPos(knob);
}

void SkillItemView::OnEndDrag(Vector2) {
    if (ShowReplace()) return;
    _refreshJoyPos = false;
    ToProcessSkill();
}

void SkillItemView::ToProcessSkill() {
    if (_rd != nullptr && _rd->IsCurSkill(Id)) {
        // UpSkill is asked first, so the mediator hears of the release even if the skill was
        // banned during the press; the cast needs both answers to be true.
        if (_rd->UpSkill() && _canPress()) ProcessSkill();
    }
    // Cleared even when another skill is current or the cast was refused, so the next press starts
    // as a plain tap.
    _outArea = false;
    _refreshJoyPos = false;
}

void SkillItemView::ProcessSkill() {
    if (InputManager* input = InputManager::Instance()) input->SetSkillParam(Id, _angle.ToInt(), 0);
    PlayEffect("UI_SkillRelease", gameObject(), -350.0f);
}

// Handed to the mediator by SetUse as the callback for a running skill. It queues the same record
// as ProcessSkill, with the last angle, but plays no release effect.
void SkillItemView::OnCancel() {
    if (InputManager* input = InputManager::Instance()) input->SetSkillParam(Id, _angle.ToInt(), 0);
}

// ---- Levels and learning ----------------------------------------------------------------------

void SkillItemView::SetAddState(bool show) {
    if (AddBtn == nullptr) return;
    // The effect starts only on the change from hidden to shown, so repeated calls with true do
    // not stack new effects.
    if (show && !AddBtn->activeSelf()) {
        PlayEffect("UI_AddSkill", AddBtn, 50.0f);
    } else if (!show && AddBtn->activeSelf() && AddBtn->transform()->childCount() > 0) {
        // Effects still playing under the button are stopped before it is hidden.
        std::vector<UIEff*> effects;
        AddBtn->GetComponentsInChildren(effects, true);
        for (UIEff* e : effects) e->ToStop();
    }
    AddBtn->SetActive(show);
}

void SkillItemView::OnAdd() {
    if (_rd != nullptr) _rd->LearnSkill(Id);
    PlayEffect("UI_AddSkillEnd", AddBtn, -350.0f, true);
}

// ---- Replacement looks ------------------------------------------------------------------------

namespace {
// Stops each system before playing it, so a repeated selection shows the effect from its start
// again.
void RestartParticles(GameObject* go) {
    std::vector<ParticleSystem*> systems;
    go->GetComponentsInChildren(systems, true);
    for (ParticleSystem* p : systems) {
        p->Stop();
        p->Play();
    }
}
}  // namespace

// Opens or closes the choice for this button. Opening shows the plain arrow with nothing selected
// yet; closing also removes what SelectState had put on.
void SkillItemView::ReplaceState(bool show) {
    Shown(ArrowImg, show);
    Shown(SelectedImg, false);
    Shown(ArrowSImg, false);
    if (SelectedEff != nullptr) {
        SelectedEff->SetActive(show);
        if (show) RestartParticles(SelectedEff);
    }
    if (Line != nullptr) Line->MoveState(false);
}

// Meant for the time a choice is open: deselecting brings the plain arrow back instead of hiding
// it, so the looks are fully removed only by ReplaceState(false).
void SkillItemView::SelectState(bool selected) {
    Shown(SelectedImg, selected);
    Shown(ArrowImg, !selected);
    Shown(ArrowSImg, selected);
    if (SelectedEff != nullptr) {
        SelectedEff->SetActive(selected);
        if (selected) RestartParticles(SelectedEff);
    }
    if (Line != nullptr) Line->MoveState(selected);
}

}  // namespace naval
