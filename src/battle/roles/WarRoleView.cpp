// What a role shows, passed to the battle's view. Nothing here changes
// simulated state.

#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/WarRole.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {
// Plain instances of the two interfaces stand in until something is installed, so both pointers
// have a target from the start and callers need no null check.
IRoleView g_silentView;
IRoleView* g_view = &g_silentView;
ITopUI g_silentBars;
ITopUI* g_bars = &g_silentBars;
}  // namespace

ITopUI& ITopUI::Current() {
    return *g_bars;
}

void ITopUI::Install(ITopUI* bars) {
    // Null puts the silent bars back. The pointer is kept without ownership, so an installed
    // object must be taken out here before it is destroyed.
    g_bars = bars != nullptr ? bars : &g_silentBars;
}

IRoleView& IRoleView::Current() {
    return *g_view;
}

void IRoleView::Install(IRoleView* view) {
    g_view = view != nullptr ? view : &g_silentView;
}

bool WarRole::Drawn() const {
    return IRoleView::Current().Draws();
}

void WarRole::RefreshVisual() {
    IRoleView& view = IRoleView::Current();
    const bool show = view.RefreshVisualState(*this);
    // The three switches are passed on only while no answer has been recorded yet or when the
    // answer differs from the recorded one. Answers of true, true, false after a fresh start
    // switch on the first and third call.
    if (!_notevisualState || show != _lastVisualState) {
        TopUIView(show);
        // Buildings stay visible.
        ModelView(m_pUnit && m_pUnit->MainType() == UnitMainType::Architecture ? true : show);
        EffectView(show);
    }
    _notevisualState = true;
    _lastVisualState = show;
    // Position and effects are refreshed on every call, even when the visibility stayed the same.
    TopUIPos();
    EffectRefresh();
}

void WarRole::TopUIView(bool show) {
    // HasTopUI may make the bar first, so a call that hides can create one too.
    if (HasTopUI()) IRoleView::Current().TopUIView(*this, show);
}

void WarRole::ModelView(bool show) {
    if (m_RoleObj != nullptr) IRoleView::Current().ModelView(*this, show);
}

void WarRole::EffectView(bool show) {
    IRoleView::Current().EffectView(*this, show);
}

void WarRole::TopUIPos() {
    if (HasTopUI()) IRoleView::Current().TopUIPos(*this);
}

void WarRole::EffectRefresh() {
    IRoleView::Current().EffectRefresh(*this);
}

// More than a question: when the view holds no bar for the unit's current main type, this releases
// what the role has and makes a new one. It returns false only without a unit or for a fountain.
// Use HoldsTopUI where nothing may be created.
bool WarRole::HasTopUI() {
    if (!m_pUnit || m_pUnit->SubType() == UnitSubType::Fountain) return false;
    IRoleView& view = IRoleView::Current();
    const UnitMainType type = m_pUnit->MainType();
    if (!view.HasTopUIFor(*this, type)) {
        view.ReleaseTopUI(*this);
        view.MakeTopUI(*this, type);
    }
    return true;
}

void WarRole::SetTopUI() {
    // HasTopUI runs first because it may have just made the bar, which then gets its hp through
    // the attributes.
    if (HasTopUI() && attrib_) attrib_->RefreshHp();
}

void WarRole::ReleseTopUI() {
    IRoleView::Current().ReleaseTopUI(*this);
}

// The feeds reach a bar the role already holds; only SetTopUI (the end of Init, a revival, a
// change of ship) makes one, so a bar is never bound to a half-made role.
bool WarRole::HoldsTopUI() const {
    // The same exclusions as in HasTopUI, but a bar of another main type counts as not held and is
    // left alone.
    return m_pUnit && m_pUnit->SubType() != UnitSubType::Fountain &&
           IRoleView::Current().HasTopUIFor(*this, m_pUnit->MainType());
}

void WarRole::RefreshHp(float max, float current) {
    if (HoldsTopUI()) IRoleView::Current().RefreshHp(*this, max, current);
}

void WarRole::ShowHpNum(float value, bool crit, bool tip) {
    // The cast drops the fraction: 12.9 is shown as 12, and 0.5 as 0.
    if (HoldsTopUI()) IRoleView::Current().ShowHpNum(*this, static_cast<int32_t>(value), crit, tip);
}

void WarRole::ShowGoldNum(int32_t value) {
    if (HoldsTopUI()) IRoleView::Current().ShowGold(*this, value);
}

void WarRole::ShowState(std::string_view name, int32_t durationMs) {
    if (HoldsTopUI()) IRoleView::Current().ShowState(*this, name, durationMs);
}

void WarRole::ShowEff(std::string_view name, bool noParent) {
    IRoleView::Current().PlayEff(*this, name, noParent);
}

void WarRole::StopEff(int32_t skillId) {
    IRoleView::Current().StopEffect(*this, skillId);
}

void WarRole::InvisibleState(bool on) {
    IRoleView::Current().InvisibleState(*this, on);
}

std::vector<IAnimationPlayer*> WarRole::GetAnimation() const {
    return IRoleView::Current().Animations(*this);
}

void WarRole::SetMiniChangeSight(bool see) {
    IRoleView::Current().SetMiniChangeSight(*this, see);
}

Vector3 WarRole::MCamScrPos() const {
    return IRoleView::Current().MCamScrPos(*this);
}

Vector3 WarRole::UICamWorPos() const {
    return IRoleView::Current().UICamWorPos(*this);
}

void WarRole::HideSkillTip() {
    IRoleView::Current().HideSkillTip(*this);
}

void WarRole::HideRangeTips() {
    IRoleView::Current().HideRangeTips(*this);
}

void WarRole::ShowWeaponTip() {
    IRoleView::Current().ShowWeaponTip(*this);
}

void WarRole::SetFocusTip(Unit* target, float radius) {
    const IUnitRole* owner = target != nullptr ? target->WarRole() : nullptr;
    // The view gets a role index instead of a unit. A null target, or a unit without a role,
    // becomes -1 and the call is still made.
    IRoleView::Current().SetFocusTip(*this, owner != nullptr ? owner->GetRoleIndex() : -1, radius);
}

void WarRole::HideFocusTip() {
    IRoleView::Current().HideFocusTip(*this);
}

void WarRole::ClearFogRevealer() {
    IRoleView::Current().ClearFOWRevealer(*this);
}

bool WarRole::OnCamera() const {
    return IRoleView::Current().OnCamera(*this);
}

Transform* WarRole::GetGuaDian(ObjTiePoint point) const {
    if (point == ObjTiePoint::TiePoint_Self || point == ObjTiePoint::TiePoint_foot) {
        Transform* own = transform();
        // Only the first child is searched. Without one, or without the path below it, these two
        // points give null and not the role's own transform, so callers must check.
        Transform* model = own != nullptr && own->childCount() > 0 ? own->GetChild(0) : nullptr;
        return model != nullptr ? model->Find("Model_P/GuaDian/foot") : nullptr;
    }
    return transform();
}

void WarRole::SetObjScale(Vector3 factor) {
    // Scales from the base value, not from the current one, so calls do not pile up: with a base
    // of 2, factor 1.5 gives 3 and a later factor 1 gives 2 again. The result is stored even when
    // there is no object to apply it to.
    m_CurrModleScaleAttribute =
        Vector3(m_ModleScaleAttribute.x * factor.x, m_ModleScaleAttribute.y * factor.y,
                m_ModleScaleAttribute.z * factor.z);
    if (m_RoleObj != nullptr) m_RoleObj->transform()->SetLocalScale(m_CurrModleScaleAttribute);
}

}  // namespace naval
