/*
 * Runs one pooled effect through its life: attach it to a control, reset its local placement, show
 * it, and later hide it, move it to the effect root and hand it back to the manager. init and
 * ShowItemLine finish in ShowEnd, StateInit and ShowEff in ToEnd. The timed ends share one invoke
 * key, so a single cancel drops whichever end is pending.
 */
#include "ui/battle/effects/UIEff.h"

#include "battle/common/Global.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "ui/battle/effects/UIEffManager.h"

namespace naval {

namespace {
constexpr const char* kEndKey = "UIEff.ShowEnd";
}  // namespace

void UIEff::RegisterType() {
    ComponentRegistry::Instance()
        .Register<UIEff>("UIEff")
        .Field("Duration", &UIEff::Duration)
        .Field("Name", &UIEff::Name);
}

void UIEff::PlayParticles(bool play) {
    std::vector<ParticleSystem*> systems;
    gameObject()->GetComponentsInChildren(systems, true);
    for (ParticleSystem* p : systems) play ? p->Play() : p->Stop();
}

void UIEff::ToRoot(bool keepWorld) {
    transform()->SetParent(UIEffManager::EffectRoot(), keepWorld);
}

void UIEff::init(Transform* parent, bool detach, float z, Vector3 position) {
    // False is the value that turns effects off. ShowEnd then hides the instance and returns it to
    // its pool, so the caller has nothing to clean up.
    if (!Global::NoUIEff) {
        ShowEnd();
        return;
    }
    transform()->SetParent(parent, false);
    const bool origin = position.x == 0.0f && position.y == 0.0f && position.z == 0.0f;
    transform()->SetLocalPosition(origin ? Vector3{0.0f, 0.0f, z} : Vector3{position.x, position.y, 0.0f});
    transform()->SetLocalScale(Vector3::one());
    // Parented first, detached second: the placement is worked out relative to the control, then
    // kept in world space under the root.
    if (detach) ToRoot(true);
    gameObject()->SetActive(true);
    if (transform()->childCount() > 0) PlayParticles(true);
    playing_ = true;
    CancelInvoke(kEndKey);
    Invoke([this] { ShowEnd(); }, Duration, kEndKey);
}

void UIEff::ShowEnd() {
    CancelInvoke(kEndKey);
    move_.Kill();
    if (transform()->childCount() > 0) PlayParticles(false);
    playing_ = false;
    gameObject()->SetActive(false);
    ToRoot(false);
    // Comes last, so the instance turns idle only once it is stopped, hidden and away from the
    // control. A second ShowEnd finds it no longer in use and adds nothing to the pool.
    if (UIEffManager* m = UIEffManager::Instance()) m->Remove(this);
}

void UIEff::ToStop() {
    CancelInvoke(kEndKey);
    ShowEnd();
}

void UIEff::ShowItemLine(Transform* parent, Vector3 target) {
    transform()->SetParent(parent, false);
    transform()->SetLocalPosition({0.0f, 0.0f, -350.0f});
    transform()->SetLocalScale(Vector3::one());
    ToRoot(true);
    // The target's z is replaced by the effect's own, so the flight stays at one depth.
    const Vector3 to{target.x, target.y, transform()->position().z};
    for (GameObject* p : points)
        if (p != nullptr) p->SetActive(true);
    gameObject()->SetActive(true);
    playing_ = true;
    move_.Kill();
    move_ = Tweens::Move(transform(), to, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
        for (GameObject* p : points)
            if (p != nullptr) p->SetActive(false);
        CancelInvoke(kEndKey);
        // The flight of 0.5 s and this rest of 0.5 s make about one second in all; Duration plays
        // no part here.
        Invoke([this] { ShowEnd(); }, 0.5f, kEndKey);
    });
}

void UIEff::StateInit(Transform* parent, float duration) {
    transform()->SetParent(parent, false);
    transform()->SetLocalPosition(Vector3::zero());
    transform()->SetLocalScale(Vector3::one());
    gameObject()->SetActive(true);
    playing_ = true;
    Duration = duration;
    CancelInvoke(kEndKey);
    Invoke([this] { ToEnd(); }, duration, kEndKey);
}

void UIEff::ToEnd() {
    CancelInvoke(kEndKey);
    playing_ = false;
    gameObject()->SetActive(false);
    ToRoot(true);
    if (UIEffManager* m = UIEffManager::Instance()) m->Remove(this);
}

// Starts no timer: the effect stays up until a call with false. A call that matches the current
// active state returns early, so repeating it neither reparents the effect nor returns it twice.
void UIEff::ShowEff(Transform* parent, bool show) {
    if (show == gameObject()->activeSelf()) return;
    if (show) {
        transform()->SetParent(parent, false);
        transform()->SetLocalPosition(Vector3::zero());
        transform()->SetLocalScale(Vector3::one());
        gameObject()->SetActive(true);
        playing_ = true;
    } else {
        ToEnd();
    }
}

void UIEff::OnDestroy() {
    // The tween's completion callback captures this, so it must not outlive the component.
    move_.Kill();
    // Destroyed with the control it played under: its pool forgets it.
    if (UIEffManager* m = UIEffManager::Instance()) m->Forget(this);
}

}  // namespace naval
