#pragma once

// The battle's role view: what every role shows, behind the simulation's
// IRoleView. It lives on a scene object of the battle scene, installs itself
// when it wakes and puts the silent view back when it goes, so a battle
// without it runs headless. Per role it keeps the view state (VisualModule1),
// the effect module (EffectModule1) and the mirror-space marker, and dresses
// a model that has no art yet with a camp-coloured hull and default clips.

#include <cstdint>
#include <map>

#include "battle/roles/IRoleView.h"
#include "battle/view/units/EffectModule1.h"
#include "battle/view/units/RoleMirrorView.h"
#include "battle/view/units/VisualModule1.h"
#include "platform/engine/Component.h"

namespace naval {

class GameObject;

class BattleRoleView final : public Component, public IRoleView {
  public:
    bool RefreshVisualState(WarRole& role) override;
    Vector3 MCamScrPos(const WarRole& role) const override;
    Vector3 UICamWorPos(const WarRole& role) const override;
    bool OnCamera(const WarRole& role) const override;
    void InvisibleState(WarRole& role, bool on) override;

    void ModelView(WarRole& role, bool show) override;
    void InitEffect(WarRole& role) override;
    void EffectView(WarRole& role, bool show) override;
    void EffectRefresh(WarRole& role) override;
    void PlayEff(WarRole& role, std::string_view name, bool noParent) override;
    void StopEffect(WarRole& role, int32_t skillId) override;
    std::vector<IAnimationPlayer*> Animations(const WarRole& role) override;
    // Through the main camera: false while the local hero is dead or without a camera.
    bool Draws() const override { return true; }
    bool CanShowEff(Vector2d at) const override;
    bool CanShowEff(Vector2d a, Vector2d b) const override;
    // The screen tests of those: within 200 pixels of the screen, and on the screen itself.
    static bool NearScreen(Vector3 screenPoint, int width, int height);
    static bool OnScreen(Vector3 screenPoint, int width, int height);

    // How the view takes its place and leaves it; by default it is the installed role view. A
    // wrapper that adds views of its own sets these to hold the battle's view inside it.
    static inline void (*InstallAs)(IRoleView*) = nullptr;
    static inline void (*LeaveAs)(IRoleView*) = nullptr;

    // The view state of a role, none before its first use.
    const VisualModule1* Visual(int32_t roleIndex) const;
    const EffectModule1* Effects(int32_t roleIndex) const;
    RoleMirrorView& Mirrors() { return mirrors_; }

    // Gives a model without renderers a hull for its kind, clips named as the
    // action files name them and an effect anchor; its camp colours follow.
    static void Dress(const WarRole& role);

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    struct Entry {
        const GameObject* roleObject = nullptr;
        VisualModule1 visual;
        EffectModule1 effects;
    };
    Entry& Look(const WarRole& role);
    const Entry* Find(const WarRole& role) const;

    // Whether the scene has an interface camera, looked up once per rendered frame.
    bool HasUiCamera();

    std::map<int32_t, Entry> roles_;
    std::int64_t uiCameraFrame_ = -1;
    bool uiCamera_ = false;
    RoleMirrorView mirrors_;
};

}  // namespace naval
