/*
 * Binds the score window's controls, fills the prompt panel for a team command and turns frame
 * times into an FPS label. The control pointers are null until init has looked them up by name,
 * and the methods that draw on a control test it first, so a missing one is skipped. The prompt
 * methods work on the panel handed to them rather than on a stored one, while Update keeps its own
 * running count between frames.
 */
#include "ui/battle/team/RightUpView.h"

#include <cstdio>

#include "app/windows/UIManager.h"
#include "app/windows/WindowRegistration.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/minimap/MiniMapPoolManager.h"
#include "foundation/CommonFunc.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/tables/ModelTableItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace naval {

namespace {

Image* ImageOf(Transform* t) {
    return t != nullptr ? t->gameObject()->GetComponent<Image>() : nullptr;
}

}  // namespace

RightUpView::RightUpView() : TouXiangAtlasPath(MiniMapPoolManager::TouXiangAtlasPath) {}

void RightUpView::RegisterType() {
    RegisterWindowView<RightUpView>();
}

void RightUpView::init() {
    SetButton = GetControl<Button>("SetButton");
    KillText = GetControl<Text>("KillText");
    DeathText = GetControl<Text>("DeathText");
    AssistText = GetControl<Text>("AssistText");
    SignalImage = GetControl<Image>("SignalImage");
    // Starts hidden, and nothing in this class shows it again; the frame rate goes to SignalText
    // instead.
    if (SignalImage != nullptr) SignalImage->gameObject()->SetActive(false);
    SignalText = GetControl<Text>("SignalText");
    ElectricitySlider = GetControl<Slider>("ElectricitySlider");
    ElectricityFill = GetControl<Image>("ElectricityFill");
    WeatherImage = GetControl<Image>("WeatherImage");
    TimerText = GetControl<Text>("TimerText");
    BlueKillnum = GetControl<Text>("Killnum");
    RedKillnum = GetControl<Text>("BeKillnum");
    ChatButton = GetControl<Button>("ChatButton");
    CollectionButton = GetControl<Button>("CollectionButton");
    CollectionCD = GetControl<Image>("CollectionCD");
    RetreatButton = GetControl<Button>("RetreatButton");
    RetreatCD = GetControl<Image>("RetreatCD");
    AttackButton = GetControl<Button>("AttackButton");
    AttackCD = GetControl<Image>("AttackCD");
    HeroMasgeButton = GetControl<Button>("HeroMasgeButton");
    GameObject* prompt = GetControlObject("Prompting");
    PromptingTran = prompt != nullptr ? prompt->transform() : nullptr;
}

void RightUpView::SetTransformOffOn(Transform* t, bool on) {
    if (t != nullptr) t->gameObject()->SetActive(on);
}

void RightUpView::ChangeImage(Image* image, const std::string& sprite) {
    if (image == nullptr) return;
    // Compares by name so that a repeated request for the sprite already shown costs no load.
    if (image->sprite() != nullptr && image->sprite()->name() == sprite) return;
    image->SetSprite(UIManager::loadSprite(sprite, "RightUpRes"));
}

// Child 0 of the panel takes the label and child 1 the picture. The panel is shown before the
// sender is looked up, so a player without a role, or a model without an icon name, still gets
// label and picture, and the portrait stays as it was.
void RightUpView::PromptingTranChange(Transform* panel, const std::string& label, const std::string& picture,
                                      int playerId) {
    if (panel == nullptr || label.empty()) return;
    Sprite* labelSprite = AssetBundleUpdate::GetAsset<Sprite>("UI/Texture/GameScene/" + label);
    panel->gameObject()->SetActive(true);
    if (Image* first = ImageOf(panel->childCount() > 0 ? panel->GetChild(0) : nullptr); first && labelSprite)
        first->SetSprite(labelSprite);
    ChangeImage(ImageOf(panel->childCount() > 1 ? panel->GetChild(1) : nullptr), picture);
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    const WarRole* sender = registry != nullptr ? registry->GetRole(playerId) : nullptr;
    const ModelTableItem* row =
        sender != nullptr ? ModelTableMgr::Instance().GetItem(sender->GetRoleId()) : nullptr;
    if (row == nullptr || row->Model_IconName.empty()) return;
    GameObject* portrait = CommonFunc::GetScenodeByName(panel->gameObject(), "portraitImage");
    if (portrait == nullptr) return;
    // The frame image sits on the portrait node itself and the face on its first child. Which
    // frame is drawn depends on whether the sender's camp is the local player's.
    if (Image* frame = portrait->GetComponent<Image>())
        frame->SetSprite(CommonFunc::LoadSprite(
            "Common", WarAPI::BSameWithPlaye(sender->m_Own) ? "txkuangduiyou" : "txkuangdifang"));
    if (GameObject* face = portrait->child(0))
        if (Image* image = face->GetComponent<Image>())
            image->SetSprite(CommonFunc::LoadSprite(TouXiangAtlasPath, row->Model_IconName));
}

std::string RightUpView::ClockText(int combatMs) {
    // Whole seconds, rounded down, with negative times held at zero: 65999 ms gives 65 and
    // "01:05", 3725000 ms gives 3725 and "1:02:05".
    const int s = combatMs > 0 ? combatMs / 1000 : 0;
    char buf[32];
    // Minutes wrap at the hour only because the hours stand in front of them.
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d", (s / 60) % 60, s % 60);
    return buf;
}

// Counts frames and their time until just over half a second has gone by, then shows the average:
// 31 frames in 0.51 s give 60.78, cut to 60. Unseen frames return before either counter moves, so
// count and duration always cover the same frames.
void RightUpView::Update() {
    // The rate is only shown.
    if (Engine::FramesUnseen()) {
        QuietWhileUnseen();
        return;
    }
    ++frameCount;
    rateDuration += Time::deltaTime();
    // Passing this test also means the divisor below is above zero.
    if (rateDuration > 0.5f) {
        fps = static_cast<int>(static_cast<float>(frameCount) / rateDuration);
        if (SignalText != nullptr) SignalText->SetText("FPS:" + std::to_string(fps));
        // Both restart together, so each figure covers its own stretch of time and not the whole
        // battle.
        frameCount = 0;
        rateDuration = 0.0f;
    }
}

}  // namespace naval
