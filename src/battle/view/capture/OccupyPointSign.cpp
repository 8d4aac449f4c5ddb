#include "battle/view/capture/OccupyPointSign.h"

#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Text.h"

namespace naval {

namespace {

constexpr const char* kTemplate = "UI/Prefab/UIItem/OccupyPointSign";
constexpr const char* kBlue = "<color=#0000FF>蓝方占领中...</color>";
constexpr const char* kRed = "<color=#DC143C>红方占领中...</color>";

GameObject* Container() {
    if (GameObject* found = GameObject::FindIncludingInactive("OccupyPointSign")) return found;
    GameObject* ui = GameObject::Find("UIBattle");
    return GameObject::Create("OccupyPointSign", ui != nullptr ? ui->transform() : nullptr);
}

}  // namespace

OccupyPointSign* OccupyPointSign::Create(int32_t pointIndex) {
    GameObject* container = Container();
    if (container == nullptr) return nullptr;
    GameObject* label = nullptr;
    if (const GameObject* asset = CommonFunc::LoadResources(kTemplate))
        label = Template::Instantiate(asset, container->transform());
    if (label == nullptr)
        label = GameObject::Create("OccupyPointSign_" + std::to_string(pointIndex), container->transform());
    if (label == nullptr) return nullptr;
    auto* sign = label->AddComponent<OccupyPointSign>();
    sign->Init(pointIndex);
    return sign;
}

void OccupyPointSign::Init(int32_t pointIndex) {
    pOccupyPoint = pointIndex;
    if (GameObject* text = GameObject::FindInHierarchy(gameObject(), "Text"))
        pText = text->GetComponent<Text>();
    SetText("");
    gameObject()->SetActive(false);
}

void OccupyPointSign::SetText(const std::string& text) {
    shown = text;
    if (pText != nullptr) pText->SetText(text);
}

void OccupyPointSign::SetSign(int32_t progress, ProgressDirection dir) {
    const bool show = progress > 0 && progress < 100;
    gameObject()->SetActive(show);
    if (!show) return;
    SetText(dir == ProgressDirection::B_R ? kBlue : dir == ProgressDirection::R_B ? kRed : "");
}

}  // namespace naval
