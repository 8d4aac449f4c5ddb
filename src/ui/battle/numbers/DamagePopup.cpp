/*
 * Shows a number that rises from a unit and keeps its label at the matching screen point. Show
 * builds the pop-up from its template and init attaches, places and draws it at once. After that
 * Update moves it and projects the new position, and LateUpdate draws from the result. Project
 * leaves its outcome in mScreen and mPoint, which Draw reads, so it has to run before Draw.
 */
#include "ui/battle/numbers/DamagePopup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Physics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {

// The height of the object's collider box in the world; 0 without one.
float ColliderHeight(const GameObject* parent) {
    // A box 2 units high on an object scaled by 1.5 gives 3 world units. Only the size counts; the
    // box's centre is not considered.
    const BoxCollider* box = parent->GetComponent<BoxCollider>();
    return box != nullptr ? box->size.y * parent->transform()->lossyScale().y : 0.0f;
}

}  // namespace

DamagePopup* DamagePopup::Show(GameObject* parent, int value) {
    if (parent == nullptr) return nullptr;
    const auto* prefab = Resources::Load<GameObject>(kTemplate);
    if (prefab == nullptr) return nullptr;
    GameObject* go = Template::Instantiate(prefab);
    auto* popup = go != nullptr ? go->GetComponent<DamagePopup>() : nullptr;
    // A template without the component is of no use, so the fresh copy is destroyed rather than
    // left in the scene.
    if (popup == nullptr) {
        if (go != nullptr) Object::Destroy(go);
        return nullptr;
    }
    popup->init(parent, value);
    return popup;
}

void DamagePopup::init(GameObject* parent, int value) {
    Value = value;
    if (Label != nullptr) Label->SetText(std::to_string(value));
    if (parent != nullptr) {
        transform()->SetParent(parent->transform(), false);
        // Set in world space after parenting, so the parent's rotation and scale do not distort
        // the offset.
        transform()->SetPosition(parent->transform()->position() + Vector3{0.0f, ColliderHeight(parent), 0.0f});
    }
    Project();
    Draw();
    // Only the first init starts the timer. A later init changes the value and place but does not
    // extend the pop-up's life, and FreeTime has to be set before the first one.
    if (!timed_) {
        timed_ = true;
        Invoke([this] { Object::Destroy(gameObject()); }, FreeTime, "Free");
    }
}

void DamagePopup::Project() {
    mTarget = transform()->position();
    // Without a main camera the screen point is zero. Its z of 0 makes Drawn false, so the label
    // is hidden rather than drawn in a corner.
    if (const Camera* camera = Camera::main())
        mScreen = camera->WorldToScreenPoint(mTarget, Screen::width(), Screen::height());
    else
        mScreen = Vector3::zero();
    // Screen y counts from the bottom and mPoint.y from the top: on a screen 1080 high, 810
    // becomes 270.
    mPoint = Vector2(mScreen.x, static_cast<float>(Screen::height()) - mScreen.y);
}

void DamagePopup::Update() {
    Transform* t = transform();
    // Scaled by frame time, so the rise is 1.7 units per second at any frame rate: ten frames of
    // 0.05 s give 0.85.
    t->SetPosition(t->position() + t->up() * (kRiseSpeed * Time::deltaTime()));
    Project();
}

void DamagePopup::LateUpdate() {
    Draw();
}

// The label's rectangle at (mPoint.x + 2, mPoint.y), ContentWidth x ContentHeight, in
// interface coordinates; the screen canvas is centred on the screen at one unit per pixel.
void DamagePopup::Draw() {
    if (Label == nullptr) return;
    GameObject* go = Label->gameObject();
    // Only the label's object is switched off, not the pop-up, so the pop-up keeps rising and the
    // label can return when the point is in front again.
    if (!Drawn()) {
        if (go->activeSelf()) go->SetActive(false);
        return;
    }
    if (!go->activeSelf()) go->SetActive(true);
    Label->SetColor(color);
    Label->SetFontSize(kFontSize);
    if (auto* rt = go->GetComponent<RectTransform>()) {
        const float w = static_cast<float>(Screen::width());
        const float h = static_cast<float>(Screen::height());
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.0f, 1.0f});
        rt->SetSizeDelta({ContentWidth, ContentHeight});
        // Anchored at the screen's centre with y up, and the pivot at the label's top left. On
        // 1920 x 1080, mPoint (960, 270) gives (960 + 2 - 960, 540 - 270) = (2, 270).
        rt->SetAnchoredPosition({mPoint.x + 2.0f - w * 0.5f, h * 0.5f - mPoint.y});
    }
}

void DamagePopup::RegisterType() {
    ComponentRegistry::Instance()
        .Register<DamagePopup>("DamagePopup")
        .Field("Label", &DamagePopup::Label)
        .Field("ContentWidth", &DamagePopup::ContentWidth)
        .Field("ContentHeight", &DamagePopup::ContentHeight)
        .Field("FreeTime", &DamagePopup::FreeTime);
    UiFields::ColorField<DamagePopup>("DamagePopup", "color", &DamagePopup::color);
}

}  // namespace naval
