/*
 * Turns the portrait, health and revive signals into changes on the team bar. A portrait signal
 * gives the player a slot and enters its overlay and slider in the view's maps under the player
 * id. Health and countdown signals find their objects through those maps alone, so they have no
 * effect for a player whose portrait has not arrived.
 */
#include "ui/battle/team/TopUIMediator.h"

#include <charconv>

#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/view/minimap/MiniMapPoolManager.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/ModelTableItem.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/battle/team/TopUIView.h"

namespace naval {

namespace {

// The slot name as a player id; false for a name that is not a whole number.
bool SlotPlayer(const GameObject* slot, int& out) {
    const std::string& name = slot->name();
    const char* end = name.data() + name.size();
    const auto r = std::from_chars(name.data(), end, out);
    // The whole name must be used up: "12a" stops at the letter and is refused, while "-1" is
    // accepted and yields the negative id of a free slot.
    return r.ec == std::errc() && r.ptr == end && !name.empty();
}

Image* FirstChildImage(GameObject* go) {
    GameObject* c = go != nullptr ? go->child(0) : nullptr;
    return c != nullptr ? c->GetComponent<Image>() : nullptr;
}

}  // namespace

TopUIMediator::TopUIMediator() : TouXiangAtlasPath(MiniMapPoolManager::TouXiangAtlasPath) {}

void TopUIMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(setIconSignal)(setTopUIHpSignal)(setTopUIReviveCDSignal);
}

void TopUIMediator::OnRegister() {
    // Runs before the listeners are added, because init empties the maps and frees the slots; a
    // portrait handled earlier would be wiped.
    if (view != nullptr) view->init();
    if (setIconSignal != nullptr) icon_ = setIconSignal->AddListener([this](const int& id) { SetRole(id); });
    if (setTopUIHpSignal != nullptr)
        hp_ = setTopUIHpSignal->AddListener([this](const int& id, const float& f) { SetHp(id, f); });
    if (setTopUIReviveCDSignal != nullptr)
        revive_ =
            setTopUIReviveCDSignal->AddListener([this](const int& id, const int& s) { SetReviveCD(id, s); });
}

void TopUIMediator::OnRemove() {
    if (setIconSignal != nullptr) setIconSignal->RemoveListener(icon_);
    if (setTopUIHpSignal != nullptr) setTopUIHpSignal->RemoveListener(hp_);
    if (setTopUIReviveCDSignal != nullptr) setTopUIReviveCDSignal->RemoveListener(revive_);
    icon_ = hp_ = revive_ = 0;
}

void TopUIMediator::SetRole(int playerId) {
    const WarRoleMgr* registry = WarRoleMgr::CurrentInstance();
    const WarRole* role = registry != nullptr ? registry->GetRole(playerId) : nullptr;
    if (role == nullptr) return;
    SetIcon(playerId, role->GetRoleId(), role->m_Own, role->IsProtagonist());
}

// Safe to repeat for the same player: the slot and slider are kept, the portrait is loaded again
// and the death overlay is hidden.
void TopUIMediator::SetIcon(int playerId, int roleId, WarRoleOwn camp, bool ownHero) {
    if (view == nullptr || roleId < 0) return;
    const ModelTableItem* row = ModelTableMgr::Instance().GetItem(roleId);
    if (row == nullptr || row->Model_IconName.empty()) return;
    const size_t side = WarAPI::BSameWithPlaye(camp) ? 0 : 1;
    GameObject* slot = nullptr;
    for (GameObject* s : view->IconList[side].m_Icons) {
        int served = 0;
        if (!SlotPlayer(s, served)) continue;
        // One pass finds either the player's slot or a free one. Slots fill from the front and are
        // not released here, so a player's own slot comes before any free one. With names 7, 9,
        // -1, player 9 gets the second slot and player 12 the third.
        if (served == playerId || served < 0) {
            slot = s;
            break;
        }
    }
    // All slots of the side serve other players, so this one is not shown.
    if (slot == nullptr) return;
    if (GameObject* icon = CommonFunc::GetScenodeByName(slot, "ICON")) {
        if (Image* portrait = FirstChildImage(icon))
            portrait->SetSprite(CommonFunc::LoadSprite(TouXiangAtlasPath, row->Model_IconName));
        if (ownHero)
            if (Image* frame = icon->GetComponent<Image>())
                frame->SetSprite(CommonFunc::LoadSprite("Common", "txkuangzj"));
    }
    if (GameObject* die = CommonFunc::GetScenodeByName(slot, "Die")) {
        die->SetActive(false);
        // Must be entered before the SetHp call below, which returns early for an id without an
        // overlay.
        view->m_DieList.emplace(playerId, die);
    }
    // A full bar is set just once, when the slider is first bound; later portrait signals leave
    // the value to the health signal.
    if (view->m_HpSliderList.count(playerId) == 0) {
        if (GameObject* sliderObj = CommonFunc::GetScenodeByName(slot, "Slider")) {
            if (side == 0) {
                if (Slider* slider = sliderObj->GetComponent<Slider>()) {
                    view->m_HpSliderList[playerId] = slider;
                    SetHp(playerId, 1.0f);
                }
            } else {
                sliderObj->SetActive(false);
            }
        }
    }
    // The new name is what claims the slot: the next search reads it as taken.
    slot->SetName(std::to_string(playerId));
    slot->SetActive(true);
}

void TopUIMediator::SetHp(int playerId, float fraction) {
    if (view == nullptr) return;
    const auto die = view->m_DieList.find(playerId);
    if (die == view->m_DieList.end() || die->second == nullptr) return;
    // Only a health of exactly nothing is a death; the overhead bar sends 0 for health at or below 0.
    die->second->SetActive(fraction == 0.0f);
    // Players of the other side have no slider entry, so for them a health signal moves only the
    // overlay.
    const auto slider = view->m_HpSliderList.find(playerId);
    if (slider != view->m_HpSliderList.end() && slider->second != nullptr) slider->second->SetValue(fraction);
}

void TopUIMediator::SetReviveCD(int playerId, int seconds) {
    if (view == nullptr) return;
    const auto die = view->m_DieList.find(playerId);
    // The countdown is written only while the overlay is up, so a late one cannot change the label
    // of a living hero.
    if (die == view->m_DieList.end() || die->second == nullptr || !die->second->activeSelf()) return;
    GameObject* label = die->second->child(0);
    if (Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr)
        text->SetText(std::to_string(seconds));
}

}  // namespace naval
