/*
 * Implements the tip components themselves: building alert rings, the protagonist's weapon rings,
 * the skill aim parts and the focus ring. Awake fills in the parts that the template left unset,
 * by child name. Show calls then set scale, colour and active state, and the frame steps correct
 * rotation or position afterwards. Skill and focus tips store role indices and turn them into
 * transforms through one shared resolver, so a role that has gone yields null and not a stale
 * pointer. RegisterTipComponents makes the types known by name and has to run before templates are
 * used.
 */
#include "battle/view/tips/RangeTips.h"

#include <cmath>

#include "battle/actions/skills/SkillReleaseData.h"
#include "battle/common/Global.h"
#include "battle/roles/WarRole.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace naval::TAction {

namespace {

// A tip's surface lies over the sea and the ships; a colour that is not opaque is seen
// through, unlit, as the field's tip shaders draw it.
MeshRenderer* RendererUnder(Transform* t) {
    // Inactive children are searched too, so a ring that starts out hidden is still found.
    MeshRenderer* r = t != nullptr ? t->gameObject()->GetComponentInChildren<MeshRenderer>(true) : nullptr;
    if (r != nullptr && r->material() != nullptr && r->material()->color().a < 1.0f) {
        r->material()->SetShader("Unlit");
        // A template may name its own blending; an opaque one would hide the sea.
        if (r->material()->blend() == Material::Blend::Opaque) r->material()->SetBlend(Material::Blend::Alpha);
    }
    return r;
}

void Show(MeshRenderer* r, bool on) {
    // Switches the renderer's whole object, so whatever hangs below it disappears as well.
    if (r != nullptr) r->gameObject()->SetActive(on);
}

void SetGlow(MeshRenderer* r, Color c) {
    if (r != nullptr && r->material() != nullptr) r->material()->SetColor(kEmisColor, c);
}

// Every active object of the hierarchy onto the layer.
void PutOnLayer(GameObject* go, int layer, bool onlyOffZero) {
    // An inactive object ends the descent, so its children keep their layer even if they are
    // active themselves.
    if (go == nullptr || !go->activeSelf()) return;
    // With onlyOffZero, objects already on layer 0 are left untouched; without it each object
    // reached is set.
    if (!onlyOffZero || go->layer() != 0) go->SetLayer(layer);
    for (size_t i = 0; i < go->childCount(); ++i) PutOnLayer(go->child(i), layer, onlyOffZero);
}

}  // namespace

// The scale is the diameter in x and z, with the height left at 1: radius 8 gives {16, 1, 16}.
Vector3 RingScale(float r) {
    return {2.0f * r, 1.0f, 2.0f * r};
}

// ---- Building ring ---------------------------------------------------------------------

void BuildingRangeTip::Awake() {
    // A reference already set wins; the child name is only the fallback.
    if (Tip == nullptr) Tip = transform()->Find("Tip");
    if (Renderer == nullptr) Renderer = RendererUnder(Tip != nullptr ? Tip : transform());
}

Color BuildingRangeTip::ColorOf(BuildingTipType type) {
    switch (type) {
        case BuildingTipType::Warning:
            return {1.0f, 0.92156863f, 0.015686275f, 1.0f};
        case BuildingTipType::Enter:
            return {0.0f, 1.0f, 0.0f, 1.0f};
        case BuildingTipType::Attacked:
            return {1.0f, 0.0f, 0.0f, 1.0f};
        // Out and None end up here; ShowTip also hides the ring for Out.
        default:
            return {0.0f, 0.0f, 0.0f, 1.0f};
    }
}

void BuildingRangeTip::ShowTip(BuildingTipType type, FInt radius) {
    // Both values must match for the call to be skipped, so a new radius under the same alert
    // still redraws.
    if (type == _type && radius == _range) return;
    _type = type;
    _range = radius;
    Show(Renderer, type != BuildingTipType::Out);
    SetGlow(Renderer, ColorOf(type));
    if (Tip != nullptr) Tip->SetLocalScale(RingScale(radius.ToFloat()));
}

void BuildingRangeTip::OnDisable() {
    // Forgetting the type makes the next request differ from the stored one. Otherwise the same
    // alert after re-enabling would be skipped and the ring would stay hidden.
    _type = BuildingTipType::None;
    Show(Renderer, false);
}

// ---- Weapon rings ----------------------------------------------------------------------

void WeaponSingleTip::Awake() {
    if (Tip == nullptr) Tip = transform()->Find("Tip");
    // A ring without a "Tip" child is scaled as a whole.
    if (Tip == nullptr) Tip = transform();
    if (Renderer == nullptr) Renderer = RendererUnder(Tip);
}

void WeaponSingleTip::ChangeRange(FInt radius) {
    // Only the scaling is skipped for an equal radius; Show still sets the colour and the active
    // state.
    if (radius == _range) return;
    _range = radius;
    if (Tip != nullptr) Tip->SetLocalScale(RingScale(radius.ToFloat()));
}

void WeaponSingleTip::Show(FInt radius) {
    ChangeRange(radius);
    SetGlow(Renderer, _color);
    // Qualified because inside the class the member Show hides the free function of that name.
    naval::TAction::Show(Renderer, true);
}

void WeaponSingleTip::Hide() {
    naval::TAction::Show(Renderer, false);
}

void WeaponSingleTip::LateUpdate() {
    if (Engine::FramesUnseen()) {
        QuietLateWhileUnseen();
        return;
    }
    // The ring hangs under its role and would turn with it. Resetting the world rotation late in
    // the frame undoes that turn.
    transform()->SetRotation(Quaternion::identity());
}

void WeaponRangeTip::Awake() {
    _tips.clear();
    // The rings in child order: "Ring0", "Ring1", ...
    for (size_t i = 0; i < transform()->childCount(); ++i)
        if (auto* ring = transform()->GetChild(i)->gameObject()->GetComponent<WeaponSingleTip>())
            _tips.push_back(ring);
}

void WeaponRangeTip::CheckLayer() {
    // Runs before a redraw and brings active objects back to layer 0, unless ChangeState has
    // turned the tip off, in which case their layer must stay as it is.
    if (_canShow && transform()->childCount() > 0) PutOnLayer(gameObject(), 0, true);
}

void WeaponRangeTip::Hide(bool change) {
    // ShowTip passes false, because it has just stored the new type and only wants the old rings
    // cleared.
    if (change) _type = WeaponTipType::Hide;
    for (WeaponSingleTip* t : _tips) t->Hide();
}

void WeaponRangeTip::ChangeState(bool show) {
    _canShow = show;
    if (transform()->childCount() > 0) PutOnLayer(gameObject(), show ? 0 : 8, false);
}

// Every call redraws: the manager builds a fresh list each time.
void WeaponRangeTip::ShowTip(WeaponTipType type, const std::vector<FInt>& radii) {
    CheckLayer();
    _type = type;
    _range = radii;
    Hide(false);
    if (type == WeaponTipType::Hide || radii.empty()) return;
    // Ends at the shorter list: radii 10 and 14 on three rings leave the third hidden, and a
    // fourth radius has no ring to go to.
    for (size_t i = 0; i < radii.size() && i < _tips.size(); ++i) _tips[i]->Show(radii[i]);
}

// ---- Skill aim parts -------------------------------------------------------------------

void TipMesh::SetUseState() {
    if (Transform == nullptr) return;
    Transform->gameObject()->SetActive(_use);
    for (size_t i = 0; i < Transform->childCount(); ++i) {
        GameObject* child = Transform->GetChild(i)->gameObject();
        if (child->layer() != 0) child->SetLayer(0);
    }
    // A part that is put away drops its warning texture, so its next use starts with the normal
    // one.
    if (!_use) CancelState(false);
}

void TipMesh::CancelState(bool on) {
    if (Mate == nullptr || Mate->material() == nullptr) return;
    Mate->material()->SetMainTexture(on ? Warn : Nomal);
}

void SkillRangeTip::Awake() {
    // Parts already listed by the template are kept; the names serve only when the list is empty.
    if (TipMeshs.empty()) {
        // The parts by child name.
        for (const auto& [name, type] :
             {std::pair{"CircleMax", TipType::CircleMax}, std::pair{"CircleMin", TipType::CircleMin},
              std::pair{"Direction", TipType::Direction}, std::pair{"Fan", TipType::Fan}}) {
            if (naval::Transform* t = transform()->Find(name)) {
                TipMesh part;
                part.Type = type;
                part.Transform = t;
                part.Mate = RendererUnder(t);
                TipMeshs.push_back(part);
            }
        }
    }
    _tips.clear();
    for (const TipMesh& part : TipMeshs)
        if (part.Transform != nullptr) _tips[part.Type] = part;
}

const TipMesh* SkillRangeTip::Part(TipType type) const {
    const auto it = _tips.find(type);
    return it == _tips.end() ? nullptr : &it->second;
}

void SkillRangeTip::HideAll() {
    for (auto& [type, part] : _tips) part.SetUse(false);
}

void SkillRangeTip::SetRange(TipType type, FInt tableRadius) {
    const auto it = _tips.find(type);
    if (it == _tips.end()) return;
    // Skill ranges come in table units and are converted before they are used as a radius.
    const float r = Global::RangeConversion(tableRadius).ToFloat();
    it->second.Transform->SetLocalScale(RingScale(r));
    it->second.SetUse(true);
}

void SkillRangeTip::ShowTip(const SkillReleaseData& data) {
    // Clears the parts of the previous aim first, so a type without a case below shows nothing at
    // all.
    HideAll();
    switch (data.Type) {
        case SkillReleaseType::Range:
        case SkillReleaseType::DirectionFan:
        case SkillReleaseType::DirectionLine:
        case SkillReleaseType::DirectionRectangle:
            SetRange(TipType::CircleMax, data.ReleaseRange);
            break;
        case SkillReleaseType::Direction:
            SetRange(TipType::CircleMax, data.ReleaseRange);
            SetRange(TipType::Direction, data.ReleaseRange);
            break;
        default:
            break;
    }
}

void SkillRangeTip::RefreshAngle(float degrees) {
    for (auto& [type, part] : _tips)
        if (part._use && type != TipType::CircleMax)
            part.Transform->SetEulerAngles({0.0f, 90.0f - degrees, 0.0f});
}

void SkillRangeTip::SetAngle(float degrees) {
    // Takes the yaw as given, without the conversion that RefreshAngle makes.
    for (auto& [type, part] : _tips)
        if (part._use && type != TipType::CircleMax) part.Transform->SetEulerAngles({0.0f, degrees, 0.0f});
}

void SkillRangeTip::SetRole(const WarRole* role) {
    // Keeps the index and not the pointer, so the role may go before its tip does; -1 means nobody
    // is followed.
    _role = role != nullptr ? role->GetRoleIndex() : -1;
}

void SkillRangeTip::LateUpdate() {
    if (_role < 0) return;
    const std::function<Transform*(int32_t)>& resolve = FocusRangeTip::TargetResolver();
    // Uses the focus ring's resolver. When the role cannot be resolved the tip stays where it last
    // was.
    if (naval::Transform* at = resolve ? resolve(_role) : nullptr) transform()->SetPosition(at->position());
}

void SkillRangeTip::CancelState(bool on) {
    for (auto& [type, part] : _tips)
        if (part._use) part.CancelState(on);
}

// ---- Focus ring ------------------------------------------------------------------------

std::function<Transform*(int32_t)>& FocusRangeTip::TargetResolver() {
    static std::function<Transform*(int32_t)> resolve;
    return resolve;
}

void FocusRangeTip::Awake() {
    if (tip == nullptr) tip = transform()->Find("Ring");
    if (StartPoint == nullptr) StartPoint = transform()->Find("StartPoint");
    if (EndPoint == nullptr) EndPoint = transform()->Find("EndPoint");
    if (Line == nullptr) Line = transform()->Find("Line");
}

Transform* FocusRangeTip::Target() const {
    if (_target < 0) return nullptr;
    const std::function<Transform*(int32_t)>& resolve = TargetResolver();
    return resolve ? resolve(_target) : nullptr;
}

void FocusRangeTip::Show(int32_t self, int32_t target, float radius, bool ownSide, Transform* effectParent) {
    if (tip == nullptr) return;
    _target = target;
    _self = self;
    _show = true;
    Transform* at = Target();
    // Placed before the change of parent, which keeps the world position because of the true
    // passed to SetParent.
    if (at != nullptr) transform()->SetPosition(at->position());
    // The ring lives under the effect parent, following its target by position only.
    if (effectParent != nullptr && transform()->parent() != effectParent)
        transform()->SetParent(effectParent, true);
    tip->gameObject()->SetActive(true);
    tip->SetLocalScale(RingScale(radius));
    // The particle systems are gathered once, inactive ones included, and the list is reused for
    // later targets.
    if (!psFetched_) {
        gameObject()->GetComponentsInChildren<ParticleSystem>(_ps, true);
        psFetched_ = true;
    }
    _color = ownSide ? _blue : _red;
    for (ParticleSystem* ps : _ps) {
        // Coloured before Play, so the first particles already carry the side's colour.
        ps->startColor = _color;
        ps->Play();
    }
}

void FocusRangeTip::Hide() {
    if (tip == nullptr) return;
    tip->gameObject()->SetActive(false);
    _show = false;
    // With the target cleared, Target() returns null until the next Show.
    _target = -1;
}

void FocusRangeTip::RefreshPos() {
    if (!_show) return;
    Transform* at = Target();
    // A target that no longer resolves hides the ring, which also ends the following until Show is
    // called again.
    if (at == nullptr) {
        Hide();
        return;
    }
    transform()->SetPosition(at->position());
}

void FocusRangeTip::RefreshPoints() {
    if (StartPoint == nullptr || Line == nullptr || EndPoint == nullptr) return;
    const std::function<Transform*(int32_t)>& resolve = TargetResolver();
    // If the focusing role cannot be resolved, the start point stays where it was and the line is
    // still drawn from there.
    if (Transform* self = resolve ? resolve(_self) : nullptr) StartPoint->SetPosition(self->position());
    const Vector3 d = EndPoint->position() - StartPoint->position();
    // The factor converts radians to degrees. An offset along x gives a yaw of 90 and one along z
    // gives 0, so the line's own z axis points at the end.
    const float yaw = 90.0f - std::atan2(d.z, d.x) * 57.29578f;
    Line->SetEulerAngles({0.0f, yaw, 0.0f});
    const Vector3 s = Line->localScale();
    // Height is left out of the length: an offset of 3 in x and 4 in z is a distance of 5 and a z
    // scale of 10.
    Line->SetLocalScale({s.x, s.y, 2.0f * std::sqrt(d.x * d.x + d.z * d.z)});
}

void FocusRangeTip::HidePoints(bool hide) {
    for (Transform* t : {StartPoint, EndPoint, Line})
        if (t != nullptr) t->gameObject()->SetActive(!hide);
}

void AngleControl::LateUpdate() {
    // Rewritten each late frame, so a turning parent does not turn this object.
    transform()->SetEulerAngles(Euler);
}

void RegisterTipComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    // The first name stands for all six, which are registered together, so repeated calls do
    // nothing.
    if (r.Find("BuildingRangeTip") != nullptr) return;
    r.Register<BuildingRangeTip>("BuildingRangeTip");
    r.Register<WeaponRangeTip>("WeaponRangeTip");
    r.Register<WeaponSingleTip>("WeaponSingleTip");
    r.Register<SkillRangeTip>("SkillRangeTip");
    r.Register<FocusRangeTip>("FocusRangeTip");
    r.Register<AngleControl>("AngleControl").Field("Euler", &AngleControl::Euler);
}

}  // namespace naval::TAction
