/*
 * Runs a small cheat page inside a battle: it is instantiated from a template, wires three buttons
 * and turns typed amounts into effects on the own hero. Each click handler checks developer mode
 * again, parses its field through Amount and looks up the hero before acting. Experience leaves as
 * an input record, gold does so unless the scene runs without a server, and the heal number is
 * shown locally. Listeners are attached in Start and detached in OnDestroy, with bound_ keeping
 * the two paired.
 */
#include "ui/battle/result/GM_BattleView.h"

#include <charconv>
#include <cstdint>

#include "app/DeveloperMode.h"
#include "app/IRoomInformation.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/common/HandleClass.h"
#include "battle/common/LockStepTools.h"
#include "battle/loop/InputManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/IBattleEconomy.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "foundation/Constant.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "math/FInt.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace naval {

namespace {

// An input record carries its amount as an unsigned 16-bit number: a larger one would arrive
// as another amount, so it is refused here instead.
constexpr int kMaxRecordAmount = 0xFFFF;

// Cut to 16 bits, 70000 would arrive as 4464 and -3 as 65533. Both ends of the range are allowed,
// and a refusal is logged with the name of the amount.
bool FitsRecord(int amount, const char* what) {
    if (amount >= 0 && amount <= kMaxRecordAmount) return true;
    Debug::LogWarning(std::string("GM: ") + what + " " + std::to_string(amount) + " is outside 0 to 65535");
    return false;
}

// Null covers three cases alike: no protagonist, a protagonist without a unit, and a dead unit.
WarRole* LivingHero() {
    WarRole* hero = WarAPI::GetProtagonist();
    const Unit* unit = hero != nullptr ? hero->GetUnit() : nullptr;
    return unit != nullptr && !unit->Dead() ? hero : nullptr;
}

int32_t MyPlayerId() {
    const IRoomInformation* room = LockStepTools::roomInformation();
    return room != nullptr ? room->MyPlayerId() : 0;
}

}  // namespace

void GM_BattleView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<GM_BattleView>("GM_BattleView")
        .Field("Obj", &GM_BattleView::Obj)
        .Field("ExpBtn", &GM_BattleView::ExpBtn)
        .Field("ExpIf", &GM_BattleView::ExpIf)
        .Field("GoldBtn", &GM_BattleView::GoldBtn)
        .Field("GoldIf", &GM_BattleView::GoldIf)
        .Field("HpBtn", &GM_BattleView::HpBtn)
        .Field("Hpif", &GM_BattleView::Hpif);
}

// A null field counts as empty and gives the fallback.
std::optional<int> GM_BattleView::Amount(const InputField* field, int fallback) {
    const std::string text = field != nullptr ? field->text() : std::string();
    if (text.empty()) return fallback;
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, value);
    // The parse must use up the whole text: "1.5" stops at the point and gives none, as does a
    // number too large for int. A minus sign is accepted, so range checks are left to the caller.
    if (ec != std::errc() || at != end) return std::nullopt;
    return value;
}

GM_BattleView* GM_BattleView::AddTo(GameObject* parent) {
    if (parent == nullptr || !DeveloperMode::Enabled()) return nullptr;
    const auto* prefab =
        AssetBundleUpdate::GetAsset<GameObject>(std::string(Constant::uiRespath) + "GM_Battle");
    if (prefab == nullptr) return nullptr;
    GameObject* go = Template::Instantiate(prefab, parent->transform());
    auto* page = go != nullptr ? go->GetComponent<GM_BattleView>() : nullptr;
    // A copy without the component could not be driven, so it is destroyed instead of staying
    // under the parent.
    if (page == nullptr) {
        Debug::LogError("GM_Battle: the template has no GM_BattleView");
        if (go != nullptr) Object::Destroy(go);
        return nullptr;
    }
    page->ViewState(true);
    return page;
}

void GM_BattleView::ViewState(bool shown) {
    if (Obj != nullptr) Obj->SetActive(shown);
}

void GM_BattleView::Start() {
    BindEvent();
}

void GM_BattleView::OnDestroy() {
    RelieveEvent();
    Component::OnDestroy();
}

void GM_BattleView::BindEvent() {
    // The flag keeps a second call from adding the listeners twice and overwriting the ids needed
    // to remove the first ones.
    if (bound_) return;
    bound_ = true;
    if (ExpBtn != nullptr) exp_ = ExpBtn->onClick.AddListener([this] { OnExp(); });
    if (GoldBtn != nullptr) gold_ = GoldBtn->onClick.AddListener([this] { OnGold(); });
    if (HpBtn != nullptr) hp_ = HpBtn->onClick.AddListener([this] { OnHp(); });
}

// The listeners capture this, so they must be gone before the component is.
void GM_BattleView::RelieveEvent() {
    if (!bound_) return;
    bound_ = false;
    if (ExpBtn != nullptr) ExpBtn->onClick.RemoveListener(exp_);
    if (GoldBtn != nullptr) GoldBtn->onClick.RemoveListener(gold_);
    if (HpBtn != nullptr) HpBtn->onClick.RemoveListener(hp_);
}

void GM_BattleView::OnExp() {
    if (!DeveloperMode::Enabled()) return;
    const std::optional<int> amount = Amount(ExpIf, kDefaultExp);
    if (!amount || !FitsRecord(*amount, "experience")) return;
    // A dead hero gets no experience; OnGold asks only that the hero has a unit.
    if (LivingHero() == nullptr) return;
    // Through the input stream like every other change of the battle, never into this
    // client's simulation alone.
    InputManager* input = InputManager::Instance();
    if (input == nullptr) return;
    input->SetOtherParam(static_cast<int32_t>(HandleEnum::AddExp), *amount, MyPlayerId());
}

void GM_BattleView::OnGold() {
    if (!DeveloperMode::Enabled()) return;
    const std::optional<int> amount = Amount(GoldIf, kDefaultGold);
    if (!amount) return;
    WarRole* hero = WarAPI::GetProtagonist();
    if (hero == nullptr || hero->GetUnit() == nullptr) return;
    const SceneObjSprite* scene = SceneObjSprite::Instance();
    // Without a server the coins go straight to the economy, so the 16-bit limit applies only to
    // the record path below.
    if (scene != nullptr && scene->NoServer) {
        IBattleEconomy::Current().AddCoin(*hero, *amount);
        return;
    }
    if (!FitsRecord(*amount, "gold")) return;
    if (InputManager* input = InputManager::Instance())
        input->SetOtherParam(static_cast<int32_t>(HandleEnum::AddCoin), *amount, MyPlayerId());
}

void GM_BattleView::OnHp() {
    if (!DeveloperMode::Enabled()) return;
    const std::optional<int> amount = Amount(Hpif, kDefaultHp);
    if (!amount) return;
    WarRole* hero = LivingHero();
    if (hero == nullptr || hero->Attrib() == nullptr) return;
    // A heal number over the hero and its bars redrawn; the health itself stays.
    hero->Attrib()->UpdateHp(FInt(*amount), false, true);
}

}  // namespace naval
