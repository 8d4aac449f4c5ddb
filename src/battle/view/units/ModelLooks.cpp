/*
 * Changes how a ship model looks by swapping the shaders of the materials below it and animating
 * their parameters. ModelInvisibleLook steps its own fade in Update after ChangeStatus has set it
 * up, while GhostViewLook runs a tween whose steps go through Apply, which also picks the layer.
 * Each look keeps its own ModelLookShaders, which remembers what a material had before the look so
 * that it can be given back at the end.
 */
#include "battle/view/units/ModelLooks.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace naval {

// A null object gives an empty list. A material shared by two renderers is listed twice, which the
// shader bookkeeping below tolerates.
std::vector<Material*> MaterialsBelow(GameObject* go) {
    std::vector<Material*> out;
    if (go == nullptr) return out;
    std::vector<MeshRenderer*> renderers;
    go->GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* r : renderers)
        for (Material* m : r->materials())
            if (m != nullptr) out.push_back(m);
    return out;
}

void ModelLookShaders::Put(const std::vector<Material*>& materials, const std::string& shader) {
    for (Material* m : materials) {
        // A material's own shader is the one it has before any look: a look over another keeps it.
        const std::string& now = m->shader();
        // Must run before SetShader, which replaces the name being saved. A look shader under a
        // name other than these three would be recorded as the material's own when a second look
        // is put on.
        if (now != "Invisible" && now != "Ghost" && now != "Invincible") own_[m] = now;
        m->SetShader(shader);
    }
}

void ModelLookShaders::Restore(const std::vector<Material*>& materials, const std::string& normal) {
    for (Material* m : materials) {
        auto it = own_.find(m);
        m->SetShader(it != own_.end() ? it->second : normal);
    }
}

// ---- ModelInvisibleLook -------------------------------------------------------------

void ModelInvisibleLook::Write(const std::vector<Material*>& materials) const {
    // With curValue at 0 and toC at 0.39, the same team sees (0, 0.39, 0.39), while others get
    // black.
    const Color tint =
        sameTeam != 0.0f ? Color{curValue, toC, toC, 1.0f} : Color{curValue, curValue, curValue, 1.0f};
    for (Material* m : materials) {
        m->SetFloat("_node_760", curValue);
        m->SetColor("_pianse", tint);
    }
}

void ModelInvisibleLook::ChangeStatus(bool on, int durationMs) {
    const std::vector<Material*> materials = MaterialsBelow(gameObject());
    // Without materials nothing changes, not even the invisible flag.
    if (materials.empty()) return;
    invisible = on;
    duration = static_cast<float>(durationMs) * 0.001f;
    if (on) {
        shaders_.Put(materials, InvisibleMaterial);
        // Going invisible runs from 0.39 down to 0 with the default values, and coming back runs
        // up again. A change in mid-fade starts from the end value, not from where the last fade
        // had got to.
        from = toC;
        to = fromC;
    } else {
        from = fromC;
        to = toC;
    }
    curValue = from;
    for (Material* m : materials) m->SetFloat("_node_760", curValue);
    show = true;
}

void ModelInvisibleLook::Update() {
    const std::vector<Material*> materials = MaterialsBelow(gameObject());
    if (show) {
        // A fade of no time (or a negative one) ends at once rather than dividing by zero.
        if (duration > 0.0f) curValue += Time::deltaTime() * (to - from) / duration;
        // The direction decides the test, since a falling fade passes its goal from above. At 0.5
        // s, a frame of 0.1 s moves the value by 0.078, and an overshoot is set to the goal.
        const bool reached = duration <= 0.0f || (to >= from ? curValue >= to : curValue <= to);
        if (reached) {
            curValue = to;
            show = false;
        }
        Write(materials);
        // The own shaders return only once the fade back has ended; until then the look's shader
        // is needed to show it.
        if (reached && !invisible) shaders_.Restore(materials, NormalMaterial);
    }
    // Written on each update while invisible, so a change of sameTeam shows without a new
    // ChangeStatus.
    if (invisible)
        for (Material* m : materials) m->SetFloat("_di_you", sameTeam);
}

void ModelInvisibleLook::Stop() {
    show = false;
    invisible = false;
    shaders_.Restore(MaterialsBelow(gameObject()), NormalMaterial);
}

// ---- GhostViewLook ------------------------------------------------------------------

void GhostViewLook::Shader(const std::string& name) {
    // The normal name means giving back, not putting on: each material gets its remembered shader,
    // which need not be NormalMaterial.
    if (name == NormalMaterial)
        shaders_.Restore(MaterialsBelow(gameObject()), NormalMaterial);
    else
        shaders_.Put(MaterialsBelow(gameObject()), name);
}

void GhostViewLook::Apply(float v) {
    // Stored before Relayer, which reads it to choose the layer.
    v_ = v;
    for (Material* m : MaterialsBelow(gameObject())) {
        m->SetFloat("_Opacity", v);
        m->SetColor("_RimColor", Color{0.0f, 1.0f - v, 1.0f - v, 1.0f});
    }
    Relayer();
}

void GhostViewLook::Relayer() {
    // Hidden with its model; on the stealth layer, under its own light, while it is a ghost or
    // fades; back on the normal layer once it is whole again.
    GameObject* parent = gameObject()->parent();
    const int layer = parent != nullptr && parent->layer() == kHiddenLayer ? kHiddenLayer
                      : _onInvisible || v_ < 1.0f                          ? kStealthLayer
                                                                           : 0;
    if (gameObject()->layer() != layer) gameObject()->SetLayer(layer);
    // The look sits over the model's parts: their renderers take the layer with it.
    std::vector<MeshRenderer*> renderers;
    gameObject()->GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (MeshRenderer* r : renderers)
        if (r->gameObject()->layer() != layer) r->gameObject()->SetLayer(layer);
}

void GhostViewLook::InvisibleState(bool on) {
    if (_onInvincible) return;
    GhostView::InvisibleState(on);
    // Set before Apply: a fade into the ghost starts at v_ = 1, where this flag alone selects the
    // stealth layer.
    _onInvisible = on;
    if (on) Shader(InvisibleMaterial);
    // The old tween has to go first, or it would keep writing v_ against the new fade.
    tween_.Kill(false);
    Apply(on ? 1.0f : 0.0f);
    tween_ = Tweens::To<float>([this] { return v_; }, [this](float v) { Apply(v); }, on ? 0.0f : 1.0f, kFade,
                               gameObject(), this);
    if (!on) tween_.OnComplete([this] { Shader(NormalMaterial); });
}

void GhostViewLook::InvincibleState(bool on) {
    // With no invincible shader the flag stays false too, so InvisibleState is not blocked.
    if (InvincibleMaterial.empty()) return;
    GhostView::InvincibleState(on);
    _onInvincible = on;
    Shader(on ? InvincibleMaterial : NormalMaterial);
    if (InvincibleEff != nullptr) InvincibleEff->SetActive(on);
}

}  // namespace naval
