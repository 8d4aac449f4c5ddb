/*
 * Turns button clicks into text commands sent through MvcsManager as chat requests, and switches
 * the shared skill mode locally. The listeners are added when the component wakes and removed when
 * it is destroyed, using the ids kept from adding them. Commands with a number read their field
 * first and send nothing if it does not parse.
 */
#include "ui/lobby/GM_MainView.h"

#include <charconv>

#include "app/SkillModeSetting.h"
#include "app/contexts/MvcsManager.h"
#include "lobby/commands/LobbySignals.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "ui/lobby/HarbourMessage.h"

namespace naval {

void GM_MainView::OnDestroy() {
    RelieveEvent();
    Component::OnDestroy();
}

void GM_MainView::BindEvent() {
    if (SkillBtn != nullptr) skill_ = SkillBtn->onClick.AddListener([this] { OnSkill(); });
    if (NoviceBtn != nullptr) novice_ = NoviceBtn->onClick.AddListener([this] { OnNovice(); });
    if (GoldBtn != nullptr) gold_ = GoldBtn->onClick.AddListener([this] { OnGold(); });
    if (PubBtn != nullptr) pub_ = PubBtn->onClick.AddListener([this] { OnPub(); });
}

// Pairs with BindEvent: the same null checks apply, and each stored id removes its own listener.
// The lambdas capture this, so they must not outlast the component.
void GM_MainView::RelieveEvent() {
    if (SkillBtn != nullptr) SkillBtn->onClick.RemoveListener(skill_);
    if (NoviceBtn != nullptr) NoviceBtn->onClick.RemoveListener(novice_);
    if (GoldBtn != nullptr) GoldBtn->onClick.RemoveListener(gold_);
    if (PubBtn != nullptr) PubBtn->onClick.RemoveListener(pub_);
}

void GM_MainView::ViewState(bool show) {
    // The label is refreshed even when the page is being hidden, so it is current when next shown.
    RefreshSkillMode();
    if (Obj != nullptr) Obj->SetActive(show);
}

void GM_MainView::RefreshSkillMode() {
    if (SkillText == nullptr) return;
    const SkillMode mode = SkillModeSetting::Mode();
    const char* name = mode == SkillMode::MixSkill ? "继承" : mode == SkillMode::Normal ? "普通" : "";
    SkillText->SetText(std::string("技能模式：") + name);
}

// Swaps Normal and MixSkill; a different mode is left as it is, and its label has no name after
// the colon.
void GM_MainView::OnSkill() {
    const SkillMode mode = SkillModeSetting::Mode();
    if (mode == SkillMode::Normal)
        SkillModeSetting::SetMode(SkillMode::MixSkill);
    else if (mode == SkillMode::MixSkill)
        SkillModeSetting::SetMode(SkillMode::Normal);
    RefreshSkillMode();
}

void GM_MainView::GmSendMsg(const std::string& text) {
    MvcsManager* bridge = MvcsManager::Instance();
    // Without a manager the command is dropped silently.
    if (bridge == nullptr) return;
    lobby::SendChatReq req;
    req.set_roomname("WorldChannel");
    req.set_content(text);
    bridge->Dispatch<SendChatRequestSignal>(IRequestBase(req));
}

bool GM_MainView::WholeNumber(const InputField* field, int empty, int& out) {
    // A missing field is treated like an empty one and yields the default.
    const std::string text = field != nullptr ? field->text() : std::string();
    if (text.empty()) {
        out = empty;
        return true;
    }
    // The whole text must be consumed: "250" passes, while "12a" stops at the letter and is
    // refused. Negative numbers pass, but a leading space or plus sign and values too large for
    // int do not. After a refusal out may already have changed, so callers use it only on true.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec == std::errc() && end == text.data() + text.size()) return true;
    HarbourMessage::Show("请输入整数");
    return false;
}

void GM_MainView::OnNovice() {
    GmSendMsg("gm novice 0");
}

void GM_MainView::OnGold() {
    int n = 0;
    if (WholeNumber(GoldIf, 10000, n)) GmSendMsg("gm coin " + std::to_string(n));
}

void GM_MainView::OnPub() {
    int n = 0;
    if (WholeNumber(PubIf, 1, n)) GmSendMsg("gm build " + std::to_string(n));
}

void GM_MainView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<GM_MainView>("GM_MainView")
        .Field("Obj", &GM_MainView::Obj)
        .Field("SkillBtn", &GM_MainView::SkillBtn)
        .Field("SkillText", &GM_MainView::SkillText)
        .Field("NoviceBtn", &GM_MainView::NoviceBtn)
        .Field("GoldBtn", &GM_MainView::GoldBtn)
        .Field("GoldIf", &GM_MainView::GoldIf)
        .Field("PubBtn", &GM_MainView::PubBtn)
        .Field("PubIf", &GM_MainView::PubIf);
}

}  // namespace naval
