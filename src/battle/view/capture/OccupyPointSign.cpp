/*
 * Puts a text label for each point into one shared container and keeps it over that point on the
 * screen. Create finds or makes the container, adds the label and runs Init, which leaves it
 * hidden. From then on SetSign decides by progress whether the label is active and which text it
 * carries, then has Place position it. Place can only hide the label, never show it, so a label
 * that left the screen waits for the next SetSign.
 */
#include "battle/view/capture/OccupyPointSign.h"

#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"

namespace naval {

namespace {

constexpr const char* kTemplate = "UI/Prefab/UIItem/OccupyPointSign";
constexpr const char* kBlue = "<color=#0000FF>蓝方占领中...</color>";
constexpr const char* kRed = "<color=#DC143C>红方占领中...</color>";

// Searches inactive objects too, so a container that is switched off is reused instead of getting
// a second one beside it. Without "UIBattle" the container is made with no parent.
GameObject* Container() {
    if (GameObject* found = GameObject::FindIncludingInactive("OccupyPointSign")) return found;
    GameObject* ui = GameObject::FindIncludingInactive("UIBattle");
    GameObject* made = GameObject::Create("OccupyPointSign", ui != nullptr ? ui->transform() : nullptr);
    if (made != nullptr) made->transform()->SetLocalScale(Vector3::one());
    return made;
}

}  // namespace

OccupyPointSign* OccupyPointSign::Create(int32_t pointIndex, Transform* at) {
    GameObject* container = Container();
    if (container == nullptr) return nullptr;
    GameObject* label = nullptr;
    if (const GameObject* asset = CommonFunc::LoadResources(kTemplate))
        label = Template::Instantiate(asset, container->transform());
    if (label == nullptr) label = GameObject::Create("", container->transform());
    if (label == nullptr) return nullptr;
    // Named apart from the container, which is looked up by its name.
    label->SetName("OccupyPointSign_" + std::to_string(pointIndex));
    auto* sign = label->AddComponent<OccupyPointSign>();
    sign->Init(pointIndex, at);
    return sign;
}

void OccupyPointSign::Init(int32_t pointIndex, Transform* at) {
    pOccupyPoint = pointIndex;
    target = at;
    if (GameObject* text = GameObject::FindInHierarchy(gameObject(), "Text"))
        pText = text->GetComponent<Text>();
    // With no "Text" object found, pText stays null and the text is kept only in shown.
    SetText("");
    gameObject()->SetActive(false);
}

void OccupyPointSign::SetText(const std::string& text) {
    shown = text;
    if (pText != nullptr) pText->SetText(text);
}

void OccupyPointSign::SetSign(int32_t progress, ProgressDirection dir) {
    // Both ends are excluded: 1 and 99 show the label, 0 and 100 hide it.
    const bool show = progress > 0 && progress < 100;
    gameObject()->SetActive(show);
    if (!show) return;
    SetText(dir == ProgressDirection::B_R ? kBlue : dir == ProgressDirection::R_B ? kRed : "");
    // Positions the label at once instead of waiting for LateUpdate; this may hide it again if the
    // point is off the screen.
    Place();
}

bool OccupyPointSign::Place() {
    const Camera* camera = Camera::main();
    // Without a target or a main camera the label keeps its position and its active state.
    if (target == nullptr || camera == nullptr) return false;
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const Vector3 screen = camera->WorldToScreenPoint(target->position(), Screen::width(), Screen::height());
    // A depth of zero or less means the point is not in front of the camera, where x and y could
    // still fall within the screen. Points exactly on the screen's edge count as visible.
    if (screen.z <= 0.0f || screen.x < 0.0f || screen.x > w || screen.y < 0.0f || screen.y > h) {
        gameObject()->SetActive(false);
        return false;
    }
    // The interface draws in screen pixels: its world point is the screen point.
    Transform* parent = transform()->parent();
    const Vector3 local = parent != nullptr ? parent->InverseTransformPoint({screen.x, screen.y, 0.0f})
                                            : Vector3(screen.x, screen.y, 0);
    // The offset is added after the conversion, so it counts in the parent's units: under a parent
    // scaled by 0.5, 200 spans 100 pixels.
    transform()->SetLocalPosition({local.x, local.y + offSetY, 0.0f});
    return true;
}

}  // namespace naval
