/*
 * Drives one store cell through its view's controls and sends a press on the background to the
 * store. Init must come first, since it finds the controls and adds the listener. The store then
 * fills the cell with SetItem and SetOther, or blanks it with OnHide, and reuses the same cell for
 * other items. ItemID and Cannot are kept here so that a press can report them.
 */
#include "ui/battle/store/StoreItemMediator.h"

#include "app/windows/ClickDetector.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/battle/store/StoreItemView.h"
#include "ui/battle/store/StoreMediator.h"
#include "ui/battle/store/StoreSprites.h"

namespace naval {

namespace {
void Show(GameObject* go, bool on) {
    if (go != nullptr && go->activeSelf() != on) go->SetActive(on);
}
template <class C>
void Show(C* c, bool on) {
    if (c != nullptr) Show(c->gameObject(), on);
}
}  // namespace

void StoreItemMediator::Init(StoreItemView* cell, StoreMediator* store) {
    view = cell;
    StoreParent = store;
    if (view == nullptr) return;
    view->init();
    if (view->ImageBG == nullptr) return;
    // A click detector takes only the press, so a drag that starts on a cell scrolls the grid.
    detector_ = view->ImageBG->GetComponent<ClickDetector>();
    if (detector_ == nullptr) detector_ = view->ImageBG->AddComponent<ClickDetector>();
    // ItemID and Cannot are read when the press comes, not when the listener is added, so a reused
    // cell reports the item it shows now.
    press_ = detector_->clickSignal.AddListener([this] {
        if (StoreParent != nullptr) StoreParent->SelectItem(ItemID, 0, Cannot);
    });
}

void StoreItemMediator::OnDestroy() {
    // The listener captures this, so it is taken off before the component goes; 0 in press_ means
    // none was added.
    if (detector_ != nullptr && press_ != 0 && detector_->gameObject() != nullptr)
        detector_->clickSignal.RemoveListener(press_);
    detector_ = nullptr;
    press_ = 0;
    Component::OnDestroy();
}

bool StoreItemMediator::Shown() const {
    return view != nullptr && view->ItemImage != nullptr && view->ItemImage->gameObject()->activeSelf();
}

void StoreItemMediator::SetItem(StoreMediator* store, int32_t id, ItemType_Enum type, const std::string& icon,
                                const std::string& name, int32_t price, StoreItemLineState line,
                                bool reserved) {
    if (view == nullptr) return;
    // OnHide switches these four off together, so the icon's state stands for all of them when a
    // blanked cell is filled again.
    if (view->ItemImage != nullptr && !view->ItemImage->gameObject()->activeSelf()) {
        Show(view->ItemImage, true);
        Show(view->ItemText, true);
        Show(view->ItemGoldText, true);
        Show(view->ImageBG, true);
    }
    ItemID = id;
    StoreParent = store;
    StoreSprites::Set(view->ItemImage, StoreSprites::ItemAtlas(type), icon);
    if (view->ItemText != nullptr) view->ItemText->SetText(name);
    if (view->ItemGoldText != nullptr) view->ItemGoldText->SetText(std::to_string(price));
    SetLineState(line);
    SetYuYue(reserved);
}

// SetItem leaves these marks alone, so a cell given a new item needs this call too, or it keeps
// the marks of the last one.
void StoreItemMediator::SetOther(bool owned, bool barred, bool stockShown, int32_t stock) {
    Cannot = barred;
    if (view == nullptr) return;
    Show(view->HasImage, owned);
    // The owned mark wins over the barred one, but Cannot stays true for an owned and barred item,
    // so a press still reports it as barred.
    Show(view->CannotImage, barred && !owned);
    Show(view->KucunbgImage, stockShown);
    Show(view->KucunbgNumText, stockShown);
    if (stockShown && view->KucunbgNumText != nullptr) view->KucunbgNumText->SetText(std::to_string(stock));
}

void StoreItemMediator::Selected(bool on) {
    if (view != nullptr) Show(view->ImagePitch, on);
}

void StoreItemMediator::SetYuYue(bool on) {
    if (view != nullptr) Show(view->YuYueIcon, on);
}

void StoreItemMediator::OnHide() {
    if (view == nullptr) return;
    Show(view->ItemImage, false);
    Show(view->ItemText, false);
    Show(view->ItemGoldText, false);
    Show(view->ImageBG, false);
    Show(view->ImagePitch, false);
    Show(view->YuYueIcon, false);
    Show(view->HasImage, false);
    Show(view->CannotImage, false);
    Show(view->KucunbgImage, false);
    Show(view->KucunbgNumText, false);
    SetLineState(StoreItemLineState::None);
}

// Every state sets all three images, so nothing is left over from the last state: going from All
// to Right keeps the long image and hides the other two.
void StoreItemMediator::SetLineState(StoreItemLineState state) {
    if (view == nullptr) return;
    bool longOn = false, shortOn = false, verticalOn = false;
    switch (state) {
        case StoreItemLineState::None:
            break;
        case StoreItemLineState::All:
            longOn = shortOn = verticalOn = true;
            break;
        case StoreItemLineState::Down:
            longOn = verticalOn = true;
            break;
        case StoreItemLineState::Right:
            longOn = true;
            break;
        case StoreItemLineState::RightAndShort:
            longOn = shortOn = true;
            break;
        case StoreItemLineState::HelpUp:
        case StoreItemLineState::HelpDown:
            verticalOn = true;
            break;
        case StoreItemLineState::HelpRight:
            shortOn = true;
            break;
    }
    Show(view->LongImage, longOn);
    Show(view->ShortImage, shortOn);
    Show(view->VerticalImage, verticalOn);
}

}  // namespace naval
