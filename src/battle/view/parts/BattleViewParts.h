#pragma once

// Installs the minimap, fog-of-war and range-tip views of a battle: the role
// view that feeds them (wrapped around whatever role view is installed before
// it, so other views keep their calls), the minimap's ping seam of the
// monster camps, the building alert rings of the towers, and the scene's fog
// object, and the scene components of baked lighting, so that a scene's
// lightmaps bind when it is placed. Everything installed here reads the simulation and writes view state
// only; without it the battle runs the same.

#include "battle/roles/IRoleView.h"

namespace naval {

class GameObject;

class BattleViewParts final : public IRoleView {
  public:
    // Wraps the current role view and installs every seam; Uninstall puts back what was there.
    static void Install();
    // The view these parts pass on to, in place of the one wrapped at Install (null: the silent
    // one); the battle scene's own role view comes and goes with each battle.
    static void SetInner(IRoleView* inner);
    // The view leaves: the silent one is passed on to when it was the one.
    static void LeaveInner(IRoleView* inner);
    static void Uninstall();
    static bool Installed();
    // The view object of a battle scene (a root named "BattleFog"), with the fog of war when
    // `fog` is set. A client nobody watches (headless) leaves the fog out: it is view state only.
    static GameObject* AddToScene(bool fog = true);
    // The running battle's fog drawn over it (a battle shown in a window). A battle started
    // without these parts (the local one) gets them, and its fog, here.
    static void ShowFog();

    explicit BattleViewParts(IRoleView* inner) : inner_(inner) {}

    bool RefreshVisualState(WarRole& r) override { return inner_->RefreshVisualState(r); }
    Vector3 MCamScrPos(const WarRole& r) const override { return inner_->MCamScrPos(r); }
    Vector3 UICamWorPos(const WarRole& r) const override { return inner_->UICamWorPos(r); }
    bool OnCamera(const WarRole& r) const override { return inner_->OnCamera(r); }
    void InvisibleState(WarRole& r, bool on) override { inner_->InvisibleState(r, on); }
    bool HasTopUIFor(const WarRole& r, UnitMainType t) const override { return inner_->HasTopUIFor(r, t); }
    void MakeTopUI(WarRole& r, UnitMainType t) override { inner_->MakeTopUI(r, t); }
    void ReleaseTopUI(WarRole& r) override { inner_->ReleaseTopUI(r); }
    void TopUIView(WarRole& r, bool on) override { inner_->TopUIView(r, on); }
    void TopUIPos(WarRole& r) override { inner_->TopUIPos(r); }
    void RefreshHp(WarRole& r, float c, float m) override { inner_->RefreshHp(r, c, m); }
    void ShowHpNum(WarRole& r, int32_t v, bool c, bool t) override { inner_->ShowHpNum(r, v, c, t); }
    void ShowGold(WarRole& r, int32_t v) override { inner_->ShowGold(r, v); }
    void ShowState(WarRole& r, std::string_view n, int32_t d) override { inner_->ShowState(r, n, d); }
    void ModelView(WarRole& r, bool on) override { inner_->ModelView(r, on); }
    void InitEffect(WarRole& r) override { inner_->InitEffect(r); }
    void EffectView(WarRole& r, bool on) override { inner_->EffectView(r, on); }
    void EffectRefresh(WarRole& r) override { inner_->EffectRefresh(r); }
    void PlayEff(WarRole& r, std::string_view n, bool p) override { inner_->PlayEff(r, n, p); }
    void StopEffect(WarRole& r, int32_t id) override { inner_->StopEffect(r, id); }
    std::vector<IAnimationPlayer*> Animations(const WarRole& r) override { return inner_->Animations(r); }
    bool Draws() const override { return inner_->Draws(); }
    bool CanShowEff(Vector2d at) const override { return inner_->CanShowEff(at); }
    bool CanShowEff(Vector2d a, Vector2d b) const override { return inner_->CanShowEff(a, b); }

    // Ours, each passed on to the wrapped view too.
    void SetMiniChangeSight(WarRole& r, bool see) override;
    void ChangeMiniMapRoleId(WarRole& r, int32_t unitId) override;
    void ShowSkillTip(WarRole& r, const SkillReleaseData& data) override;
    void HideSkillTip(WarRole& r) override;
    void InitFOWRevealer(WarRole& r) override;
    void ClearFOWRevealer(WarRole& r) override;
    void HideRangeTips(WarRole& r) override;
    void ShowWeaponTip(WarRole& r) override;
    void SetFocusTip(WarRole& r, int32_t target, float radius) override;
    void HideFocusTip(WarRole& r) override;

  private:
    friend void SetPartsInner(BattleViewParts&, IRoleView*);
    IRoleView* inner_;
};

}  // namespace naval
