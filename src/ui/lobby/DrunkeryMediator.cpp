/*
 * Runs the tavern window: it links the widgets to the records in DrunkeryManager and to the
 * lobby's request and response signals. OnRegister builds the side panels, hooks up the handlers
 * and asks for the crew data; InitMessage then fills the three tabs. Clicks send requests, and the
 * reply handlers first update the manager, then redraw from it. The line-up tab combines a
 * selected position with a selected bench sailor, and the two drive the comparison and the
 * buttons. Timed effects use Invoke and tweens, with flags such as UpdateShop, BuyCardAni and
 * isRemoving blocking input until they end.
 */
#include "ui/lobby/DrunkeryMediator.h"

#include <algorithm>
#include <ctime>

#include "app/windows/TextSpacing.h"
#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIDepth.h"
#include "app/windows/UIManager.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "foundation/assets/Sha256.h"
#include "foundation/tables/AttribIndex.h"
#include "lobby/commands/RoleInformation.h"
#include "lobby/net/NetworkScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "ui/lobby/CenterOnChild.h"
#include "ui/lobby/DrunkeryCards.h"
#include "ui/lobby/DrunkeryManager.h"
#include "ui/lobby/DrunkeryView.h"
#include "ui/lobby/HarbourMessage.h"
#include "ui/lobby/MainIslandsView.h"
#include "ui/lobby/ModelButtonControl.h"
#include "ui/lobby/ModelButtonUIControl.h"
#include "ui/lobby/PublicFuncMediator.h"
#include "ui/lobby/PublicFuncView.h"
#include "ui/lobby/RechargeBtn.h"

namespace naval {

namespace {

// Scales channels from 0..255 to the 0..1 range that Color takes, with full opacity: 218 becomes
// about 0.855.
Color Rgb(int r, int g, int b) {
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                 static_cast<float>(b) / 255.0f, 1.0f);
}

// SetActive is called just when the object's own flag differs, so repeated redraws cost nothing.
// The test uses activeSelf, so an object under a hidden parent still gets its flag set and appears
// correctly once the parent is shown. A null object is accepted, which lets callers pass optional
// widgets unchecked.
void Show(GameObject* go, bool on) {
    if (go != nullptr && go->activeSelf() != on) go->SetActive(on);
}
void Show(Transform* t, bool on) {
    if (t != nullptr) Show(t->gameObject(), on);
}
template <class C>
void ShowC(C* c, bool on) {
    if (c != nullptr) Show(c->gameObject(), on);
}

// The old listeners go first, so registering twice still leaves one handler on the button. An
// empty function just clears the button, which is how OnRemove detaches BackButton.
void OnClick(Button* b, std::function<void()> fn) {
    if (b == nullptr) return;
    b->onClick.RemoveAllListeners();
    if (fn) b->onClick.AddListener(std::move(fn));
}

// The handler is assigned, not added, so a later call replaces the earlier one and an empty
// function removes it. The int passed on to fn is the one the trigger reports, which lets one
// method serve a whole row of buttons.
void OnClickIndex(GameObject* go, int index, std::function<void(int)> fn) {
    if (go == nullptr) return;
    UIButtonTrigger* t = UIButtonTrigger::Get(go, index);
    t->onClick_Index = fn ? [fn = std::move(fn)](int i) { fn(i); } : UIButtonTrigger::ValueDelegate<int>();
}

// Pads to two digits: 7 gives "07" and 12 gives "12". It expects a value of zero or more;
// UpdateCountdownText deals with a negative countdown before calling it.
std::string Two(long long v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

void Interactable(Button* b, bool on) {
    if (b != nullptr) b->SetInteractable(on);
}

// to_chars writes the shortest text that reads back as the same float and ignores the locale, so
// 12.5 gives "12.5" and 3 gives "3". Negative zero compares equal to 0.0f and is replaced by plain
// zero, which keeps "-0" out of the panel.
std::string FloatText(float v) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v == 0.0f ? 0.0f : v);
    return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

}  // namespace

// The two colour pairs run in opposite directions. For the main tabs colour 1 marks the selected
// one (SetMainUIState), while for the crew filter buttons colour 2 marks the selected one
// (SetSailorUIButtonState).
DrunkeryMediator::DrunkeryMediator()
    : DrunkeryButtonTextColor1(Rgb(218, 184, 102)),
      DrunkeryButtonTextColor2(Rgb(74, 122, 166)),
      SailorButtonsTextColor1(Rgb(227, 248, 255)),
      SailorButtonsTextColor2(Rgb(0, 86, 153)) {}

// Gives the device's local day as text. The value is compared for equality with the stored
// reminder, so the silence ends when the local date changes, not after 24 hours. If Today is set
// it replaces the clock. Changing the format would make dates already stored stop matching.
std::string DrunkeryMediator::LocalDate() {
    if (Today) return Today();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y:%m:%d", &local);
    return buf;
}

namespace {

std::string ClientIdOrEmpty() {
    const NetworkScript* net = NetworkScript::Instance();
    return net != nullptr ? net->ClientId() : std::string();
}

constexpr const char* kReminderSuffix = ":DrunkeryMessageCloseTime";

}  // namespace

// The key is built anew on each call from the current client id. ReadReminder and
// DrunkeryMessageBox_Yes both go through here, so what one stores the other finds as long as the
// id is the same.
std::string DrunkeryMediator::ReminderKey() {
    // The settings file is plain text: it names the device by a hash, never by its identifier.
    return Sha256Hex(ClientIdOrEmpty()) + kReminderSuffix;
}

std::string DrunkeryMediator::LegacyReminderKey() {
    return ClientIdOrEmpty() + kReminderSuffix;
}

// The hashed key wins when it exists, and the old key is then not looked at. With neither key
// present the result matches no date, so OnRegister takes the reminder as not silenced.
std::string DrunkeryMediator::ReadReminder() {
    const std::string key = ReminderKey();
    if (PlayerPrefs::HasKey(key)) return PlayerPrefs::GetString(key, "");
    // Earlier clients stored the date under the raw identifier: it moves to the hashed key.
    const std::string legacy = LegacyReminderKey();
    if (!PlayerPrefs::HasKey(legacy)) return "";
    const std::string date = PlayerPrefs::GetString(legacy, "");
    // The new entry is written before the old one is deleted, so the date is held under at least
    // one key throughout. Save comes last and covers both changes.
    PlayerPrefs::SetString(key, date);
    PlayerPrefs::DeleteKey(legacy);
    PlayerPrefs::Save();
    return date;
}

// The base class binds its own members first. The methods below test the signal pointers before
// using them, so a signal that was not bound turns off its feature instead of crashing the window.
void DrunkeryMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(roleInformation)(crewDataRequestSignal)(crewDataResponseSignal)(crewRefreshRequestSignal)(crewRefreshResponseSignal)(crewAddRequestSignal)(crewAddResponseSignal)(crewRemoveRequestSignal)(crewRemoveResponseSignal)(crewUpdateRequestSignal)(crewUpdateResponseSignal)(drunkeryInitSignal)(coinStateSignal)(coinAddSignal);
}

Transform* DrunkeryMediator::SidePanelParent() const {
    // The window's layer root: the panels draw over the window and take its touches.
    return view != nullptr ? view->transform()->parent() : nullptr;
}

// Loads a prefab and places a copy under the layer root at scale 1. The result is null when the
// asset is missing or cannot be instantiated, so callers must test it. The copy is not a child of
// the view: hiding the view does not hide it, and OnRemove has to destroy it separately.
GameObject* DrunkeryMediator::SidePanel(const char* path) {
    const auto* prefab = AssetBundleUpdate::GetAsset<GameObject>(path);
    if (prefab == nullptr) {
        Debug::LogError(std::string("酒馆：找不到资源") + path);
        return nullptr;
    }
    GameObject* go = Template::Instantiate(prefab, SidePanelParent());
    if (go != nullptr) go->transform()->SetLocalScale({1, 1, 1});
    return go;
}

void DrunkeryMediator::ShowMessage(const std::string& text) {
    HarbourMessage::Show(text);
}

// The order matters at both ends. The manager learns of this mediator before anything else, even
// when there is no view, and SendInit comes last so that the response listeners and panels exist
// before a reply can arrive.
void DrunkeryMediator::OnRegister() {
    DrunkeryManager* manager = DrunkeryManager::Instance();
    if (manager != nullptr) manager->DrunkeryMediatorClass = this;
    if (view == nullptr) return;
    view->init();
    Show(view->BlackBG, false);
    // A side panel that is missing is told in the log; the tavern goes on without it.
    if ((SailorScrollRect = SidePanel("UI/Prefab/Drunkery/SailorTran_SailorScrollRect")) != nullptr) {
        // The grid is looked for under Viewport first and then directly under the panel. It
        // becomes the parent of the crew cards; while SailorItemParentTran is null AddSailorUIItem
        // returns null and the crew tab stays empty.
        if (Transform* grid = SailorScrollRect->transform()->Find("Viewport/Grid"))
            SailorItemParentTran = grid;
        else if (Transform* g2 = SailorScrollRect->transform()->Find("Grid"))
            SailorItemParentTran = g2;
        SailorScrollRect->SetActive(false);
    }
    const int aspect = manager != nullptr ? manager->ScreenSizeScaleIndex : 1;
    // Gives two x values by aspect class: the refresh button's position and the bench highlight's
    // column. Class 1 and unknown classes give nothing, so the template's own layout stays.
    auto spacingOf = [&](int c) -> std::optional<std::pair<float, float>> {
        switch (c) {
            case 0:
                return std::pair{-230.0f, 630.0f};
            case 2:
                return std::pair{-110.0f, 720.0f};
            case 3:
                return std::pair{-169.0f, 690.0f};
            default:
                return std::nullopt;
        }
    };
    if (auto tweak = spacingOf(aspect)) {
        if (view->UpdateButtonTran != nullptr)
            view->UpdateButtonTran->SetLocalPosition({tweak->first, 80, 0});
        if (view->LineUpAttItemSelect != nullptr) {
            // The highlight's x for those screens was set for a bench column at x 600; ours
            // stands where the template puts it, so the highlight moves by the same shift.
            constexpr float kBenchColumnOfTheTweaks = 600.0f;
            const Vector3 p = view->LineUpAttItemSelect->localPosition();
            // Only the difference from 600 is added to the template's x. Class 2 has 720, so the
            // highlight moves by +120; class 0 has 630 and moves by +30; class 3 has 690 and moves
            // by +90. The y and z values are kept.
            view->LineUpAttItemSelect->SetLocalPosition(
                {p.x + tweak->second - kBenchColumnOfTheTweaks, p.y, p.z});
        }
        if (view->CardItems != nullptr) view->CardItems->spacing = {0, 3};
    }
    // The panel's letter spacing follows its names (SetAttributeUI), as the cards' lines do.
    OnClick(view->BackButton, [this] { Back(); });
    Button* tabs[3] = {view->Button_1, view->Button_2, view->Button_3};
    for (int i = 0; i < 3; ++i)
        if (tabs[i] != nullptr) OnClickIndex(tabs[i]->gameObject(), i, [this](int k) { SetMainUIState(k); });
    OnClick(view->UpdateButton, [this] { UpdateSailorButtonEvent(); });
    // The loop position k is also the offer's slot key. The click hands it to
    // SelectCurrentDrunkeryCard, which looks up OfferAt(k), and BuySailor later sends the same
    // number to the lobby. Reordering the cards would therefore hire from the wrong slot.
    for (std::size_t k = 0; k < view->DrunkeryShopItems.size(); ++k) {
        DrunkeryShopItem* card = view->DrunkeryShopItems[k];
        if (card->ClickButton != nullptr)
            OnClickIndex(card->ClickButton->gameObject(), static_cast<int>(k),
                         [this](int i) { SelectCurrentDrunkeryCard(i); });
        ShowC(card->EffectParticle, false);
    }
    // The click passes the card's own Index, not its place in the list. LineUpGroudSelect uses
    // that number as a list position and UpdateLineUpCardItem compares it with a sailor's duty, so
    // the three must agree: the card at position 2 needs Index 2 and shows duty 2.
    for (LineUpCardItem* card : view->LineUpCardItemList)
        if (card->ButtonObj != nullptr)
            OnClickIndex(card->ButtonObj->gameObject(), card->Index, [this](int k) { LineUpGroudSelect(k); });
    OnClick(view->LineUpButton, [this] { LineUpButton(); });
    OnClick(view->LineDownButton, [this] { SailorLineDownButton(); });
    OnClick(view->ChangeButton, [this] { SailorChangeButton(); });
    OnClickIndex(view->BlackBG, 0, [this](int i) { BuySailorClose(i); });
    // Each signal is stored with its listener id so that OnRemove can detach exactly these
    // handlers. The lambdas capture this, and a handler left behind would call into a mediator
    // that is gone.
    if (crewRemoveResponseSignal != nullptr)
        listeners_.emplace_back(crewRemoveResponseSignal,
                                crewRemoveResponseSignal->AddListener(
                                    [this](const IResponseBase& r) { RemoveSailorEventBack(r); }));
    if (drunkeryInitSignal != nullptr)
        listeners_.emplace_back(drunkeryInitSignal, drunkeryInitSignal->AddListener([this] { SendInit(); }));
    ShowC(view->ChangeParticle, false);
    // The bench list's centring component is optional. Its listener id is kept in centreListener_
    // rather than in listeners_, because onCenter belongs to the component and OnRemove detaches
    // it on its own.
    CenterOnChildFunc = view->ScrollRect_ != nullptr
                            ? view->ScrollRect_->gameObject()->GetComponent<CenterOnChild>()
                            : nullptr;
    if (CenterOnChildFunc != nullptr)
        centreListener_ =
            CenterOnChildFunc->onCenter.AddListener([this](GameObject* go) { LineUpAttItemSelect(go); });

    SailorUIItem = AssetBundleUpdate::GetAsset<GameObject>("UI/Prefab/Drunkery/SailorCardItem");
    LineUpAttItem_ = AssetBundleUpdate::GetAsset<GameObject>("UI/Prefab/Drunkery/LineUpAttItem");
    if ((BuyCardEffectObj = SidePanel("UI/Prefab/Drunkery/Effect/TeXiao1")) != nullptr)
        BuyCardEffectObj->SetActive(false);
    if ((BuyCardEffectObj2 = SidePanel("UI/Prefab/Drunkery/Effect/TeXiao2")) != nullptr) {
        if (Transform* p = BuyCardEffectObj2->transform()->Find("E_UI_jiuguan_goumai_dianji"))
            EffectParticle = p->gameObject()->GetComponent<ParticleSystem>();
        BuyCardEffectObj2->SetActive(false);
    }
    // The whole card object is hidden even when the DrunkeryBuyCard component is missing. In that
    // case CreateDrunkeryCardItem stays null and SelectCurrentDrunkeryCard opens nothing.
    if (GameObject* card = SidePanel("UI/Prefab/Drunkery/CreateDrunkeryCard")) {
        CreateDrunkeryCardItem = card->GetComponent<DrunkeryBuyCard>();
        if (CreateDrunkeryCardItem != nullptr)
            OnClick(CreateDrunkeryCardItem->BuyButton, [this] { BuySailor(); });
        card->SetActive(false);
    }
    Show(view->LineUpAttItemSelect, false);
    // The position marker is moved far to the left instead of being deactivated. LineUpGroudSelect
    // brings it back just by setting a position, and ResetLineUpPnael parks it at the same place.
    if (view->LineUpCardSelect != nullptr) view->LineUpCardSelect->SetLocalPosition({-3000, 0, 0});
    if (GameObject* panel = SidePanel("UI/Prefab/Drunkery/RemovePanel")) {
        DrunkeryRemoveSailorPanel = panel->GetComponent<DrunkeryRemoveSailor>();
        if (DrunkeryRemoveSailorPanel != nullptr) {
            OnClick(DrunkeryRemoveSailorPanel->RemoveSailorButton, [this] { RemoveSailorEvent(); });
            OnClickIndex(DrunkeryRemoveSailorPanel->RemoveSailorPanelBlackBG, 0,
                         [this](int i) { BuySailorClose(i); });
        }
        panel->SetActive(false);
    }
    SailorPanel = SidePanel("UI/Prefab/Drunkery/Drunkery_SailorTran");
    if (GameObject* coins = SidePanel("UI/Prefab/Drunkery/Effect/JinBiEffect")) {
        if (coins->transform()->childCount() > 0) {
            Transform* first = coins->transform()->GetChild(0);
            JinBiEffect = first->gameObject()->GetComponent<ParticleSystem>();
            // Children 2 to 11 of the effect are the ten flying coins; children 0 and 1 are
            // skipped. Ten matches the number of shares from RefundShares. With fewer than ten,
            // JinBiAni pays the refund without the flight.
            for (std::size_t i = 2; i <= 11 && i < first->childCount(); ++i)
                GoldScenodes.push_back(first->GetChild(i)->gameObject());
            if (GoldScenodes.size() < 10) Debug::LogError("酒馆：金币特效的金币不足十个");
        }
        ShowC(JinBiEffect, false);
    }
    if (SailorPanel != nullptr) {
        // Button i sets crew filter i: 0 shows the whole crew and i shows duty i - 1, see
        // SetSailorUIState. The four view lists grow together, with null standing in for a missing
        // child, so the same place in each list belongs to the same button.
        if (Transform* buttons = SailorPanel->transform()->Find("Buttons"))
            for (std::size_t i = 0; i < buttons->childCount(); ++i) {
                Transform* b = buttons->Find("Button_" + std::to_string(i + 1));
                if (b == nullptr) continue;
                view->SailorButtons.push_back(b->gameObject()->GetComponent<Button>());
                Transform* img = b->Find("Image");
                Transform* img1 = b->Find("Image1");
                Transform* txt = b->Find("Text");
                view->SailorButtons_Image.push_back(img ? img->gameObject()->GetComponent<Image>() : nullptr);
                view->SailorButtons_Image1.push_back(img1 ? img1->gameObject()->GetComponent<Image>()
                                                          : nullptr);
                Text* t = txt ? txt->gameObject()->GetComponent<Text>() : nullptr;
                view->SailorButtons_Text.push_back(t);
                const int index = static_cast<int>(i);
                if (t != nullptr && i < SailorButtonsText.size()) t->SetText(SailorButtonsText[i]);
                OnClickIndex(b->gameObject(), index, [this](int f) { SetSailorUIState(f); });
            }
        SailorPanel->SetActive(false);
    }
    // The reminder: silenced for today, or a box ready to show.
    const std::string silenced = ReadReminder();
    // When today is silenced the box is not built at all and UpdateSailorButtonEvent refreshes
    // directly. Otherwise the box is created closed. If its prefab or component is missing,
    // DrunkeryMessageBoxClass stays null and a refresh also goes out without asking.
    if (silenced == LocalDate()) {
        UpdateMessageBoxOpenPermission = false;
    } else if (GameObject* box = SidePanel("UI/Prefab/Drunkery/DrunkeryMessageBox")) {
        UpdateMessageBoxOpenPermission = true;
        DrunkeryMessageBoxClass = box->GetComponent<DrunkeryMessageBox>();
        if (DrunkeryMessageBoxClass != nullptr) {
            DrunkeryMessageBoxClass->Open(false);
            OnClick(DrunkeryMessageBoxClass->Button_Yes, [this] { DrunkeryMessageBox_Yes(); });
            OnClick(DrunkeryMessageBoxClass->Button_No, [this] { DrunkeryMessageBox_No(); });
        }
    }
    if (crewDataResponseSignal != nullptr)
        listeners_.emplace_back(
            crewDataResponseSignal,
            crewDataResponseSignal->AddListener([this](const IResponseBase& r) { InitMessage(r); }));
    if (crewRefreshResponseSignal != nullptr)
        listeners_.emplace_back(crewRefreshResponseSignal,
                                crewRefreshResponseSignal->AddListener(
                                    [this](const IResponseBase& r) { UpdateSailorShopRes(r); }));
    if (crewUpdateResponseSignal != nullptr)
        listeners_.emplace_back(crewUpdateResponseSignal,
                                crewUpdateResponseSignal->AddListener(
                                    [this](const IResponseBase& r) { UpdateMySailorMessage(r); }));
    if (crewAddResponseSignal != nullptr)
        listeners_.emplace_back(
            crewAddResponseSignal,
            crewAddResponseSignal->AddListener([this](const IResponseBase& r) { BuySailorBack(r); }));
    SendInit();
}

// Listeners, tweens and pending Invoke calls are stopped before objects are destroyed, because
// their callbacks use this mediator and the panels. Every later step tests its pointer, since
// OnRegister may have stopped early or found a panel missing.
void DrunkeryMediator::OnRemove() {
    for (auto [signal, id] : listeners_) signal->RemoveListener(id);
    listeners_.clear();
    for (Tweener& t : coinTweens_) t.Kill();
    pulse_.Kill();
    CancelInvoke();
    // The manager's pointer is cleared just when it still names this mediator. If another one has
    // registered in the meantime, its pointer must survive this removal.
    if (DrunkeryManager* m = DrunkeryManager::Instance(); m != nullptr && m->DrunkeryMediatorClass == this)
        m->DrunkeryMediatorClass = nullptr;
    if (view == nullptr) return;
    OnClick(view->BackButton, nullptr);
    for (Button* b : {view->Button_1, view->Button_2, view->Button_3})
        if (b != nullptr) OnClickIndex(b->gameObject(), 0, nullptr);
    for (Button* b : view->SailorButtons)
        if (b != nullptr) OnClickIndex(b->gameObject(), 0, nullptr);
    if (CenterOnChildFunc != nullptr) CenterOnChildFunc->onCenter.RemoveListener(centreListener_);
    // The side panels sit outside the window; they go with it.
    for (GameObject* go : {SailorScrollRect, BuyCardEffectObj, BuyCardEffectObj2, SailorPanel})
        if (go != nullptr) Object::Destroy(go);
    if (CreateDrunkeryCardItem != nullptr) Object::Destroy(CreateDrunkeryCardItem->gameObject());
    if (DrunkeryRemoveSailorPanel != nullptr) Object::Destroy(DrunkeryRemoveSailorPanel->gameObject());
    if (DrunkeryMessageBoxClass != nullptr) Object::Destroy(DrunkeryMessageBoxClass->gameObject());
    // JinBiEffect is the first child of the coin panel, so its parent is the panel's root.
    // Destroying the parent takes the effect and the coins with it.
    if (JinBiEffect != nullptr && JinBiEffect->transform()->parent() != nullptr)
        Object::Destroy(JinBiEffect->transform()->parent()->gameObject());
}

// ---------------------------------------------------------------- data

void DrunkeryMediator::SendInit() {
    // Before a role is selected the lobby has no tavern to answer with, and an
    // unanswered request makes the client reconnect; the role's selection asks again.
    if (roleInformation != nullptr && !roleInformation->HasRole()) {
        Debug::Log("Drunkery SendInit: 尚未选择角色");
        return;
    }
    Debug::Log("Drunkery SendInit");
    if (crewDataRequestSignal != nullptr) crewDataRequestSignal->Dispatch(IRequestBase(lobby::CrewDataReq()));
}

// May be called repeatedly while the countdown is below zero. The first call closes the gate
// timedDataOut_ and sends; later calls return early until InitMessage receives a usable reply and
// opens it again. SendInitFromTime tells InitMessage to leave the visible tab alone.
void DrunkeryMediator::SendInitFromTimeout() {
    SendInitFromTime = true;
    // One request per expiry: the next goes out only after its reply set a new countdown.
    if (timedDataOut_) return;
    timedDataOut_ = true;
    SendInit();
}

// The manager takes the reply first, because the redraws below read its records. A first reply
// selects the offers tab and releases the refresh button; after a timed request the player stays
// on the current tab and just its contents change.
void DrunkeryMediator::InitMessage(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::CrewDataRes>();
    if (res == nullptr) return;
    DrunkeryManager* manager = DrunkeryManager::Instance();
    if (manager == nullptr) return;
    // The flag is copied before it is cleared: the crew tab further down needs to know whether
    // this reply answered a timed request, while the next expiry must already be free to send.
    const bool timed = timedDataOut_;
    timedDataOut_ = false;
    manager->InitServerValue(*res);
    if (view != nullptr && view->UpdateGoldValue != nullptr)
        view->UpdateGoldValue->SetText(std::to_string(manager->NextCost));
    if (!SendInitFromTime) {
        SetMainUIState(0);
        UpdateShop = false;
        for (GameObject* go : {BuyCardEffectObj, BuyCardEffectObj2})
            if (go != nullptr)
                if (UIDepth* d = go->GetComponent<UIDepth>()) d->Apply();
    }
    // The refreshed records reach every tab (a timed reply leaves the tab shown).
    UpdateLineUpCardItem();
    SetLineUpAtt();
    // The crew cards show copies taken by SetSailorUIState, so an open crew tab has to be rebuilt
    // to show new records. The current filter is passed again to keep the player's choice.
    if (timed && CurrentMainUIType == 2) SetSailorUIState(CurrentSailorUIType);
    // The shared top bar is looked up with each data reply. JinBiAni flies the coins to its Gold
    // object and HideGlodItem pulses the counter in RechargeBtnClass; without the bar the refund
    // is still paid out through coinAddSignal.
    if (GameObject* bar = GameObject::Find("PublicFunc")) {
        PublicFuncClass = bar->GetComponent<PublicFuncMediator>();
        if (PublicFuncClass != nullptr && PublicFuncClass->view != nullptr &&
            PublicFuncClass->view->Gold != nullptr)
            RechargeBtnClass = PublicFuncClass->view->Gold->GetComponent<RechargeBtn>();
    }
    InitOver = true;
}

// The countdown text is refreshed each frame, but just while the window is visible. The remaining
// time itself is kept by the manager.
void DrunkeryMediator::Update() {
    if (view != nullptr && view->gameObject()->activeInHierarchy()) UpdateCountdownText();
}

void DrunkeryMediator::UpdateCountdownText() {
    if (view == nullptr || view->UpdateTime == nullptr) return;
    DrunkeryManager* manager = DrunkeryManager::Instance();
    if (manager == nullptr) return;
    const long long s = manager->DrunkeryShopUpdateTime;
    // A countdown that ran out shows zeros, since the remainders of a negative number would be
    // negative too. Otherwise whole days are dropped: 93784 seconds are 26 h 3 min 4 s and show as
    // "02:03:04".
    if (s < 0) {
        UpdateHours = UpdateMinutes = UpdateSeconds = "00";
    } else {
        UpdateHours = Two((s / 3600) % 24);
        UpdateMinutes = Two((s / 60) % 60);
        UpdateSeconds = Two(s % 60);
    }
    const std::string text = UpdateHours + ":" + UpdateMinutes + ":" + UpdateSeconds;
    // The label is written just when the text differs, so it changes about once a second and not
    // on every frame.
    if (view->UpdateTime->text() != text) view->UpdateTime->SetText(text);
}

// ---------------------------------------------------------------- tabs

void DrunkeryMediator::SetMainUIState(int tab) {
    // An index outside 0..2 is ignored and the current tab stays. The type is stored before the
    // redraw because BuySailorClose and the reply handlers decide by CurrentMainUIType what to
    // close or rebuild.
    if (view == nullptr || tab < 0 || tab > 2) return;
    CurrentMainUIType = tab;
    // The row is the selected tab and the column is the button being drawn; the diagonal holds the
    // selected sprites. For tab 1, the second button gets "tab_jiuguan_s" with "icon_shangzhen_s"
    // and the other two get their "_n" sprites.
    static constexpr const char* kTabs[3][3] = {{"tab_jiuguan_s", "tab_jiuguan_n", "tab_jiuguan_n"},
                                                {"tab_jiuguan_n", "tab_jiuguan_s", "tab_jiuguan_n"},
                                                {"tab_jiuguan_n", "tab_jiuguan_n", "tab_jiuguan_s"}};
    static constexpr const char* kIcons[3][3] = {{"icon_jiuguan_s", "icon_shangzhen_n", "icon_chuanyuan_n"},
                                                 {"icon_jiuguan_n", "icon_shangzhen_s", "icon_chuanyuan_n"},
                                                 {"icon_jiuguan_n", "icon_shangzhen_n", "icon_chuanyuan_s"}};
    Button* buttons[3] = {view->Button_1, view->Button_2, view->Button_3};
    Image* icons[3] = {view->ButtonImage_1, view->ButtonImage_2, view->ButtonImage_3};
    Text* texts[3] = {view->ButtonText_1, view->ButtonText_2, view->ButtonText_3};
    for (int i = 0; i < 3; ++i) {
        if (buttons[i] != nullptr)
            DrunkeryManager::ChangeImage(buttons[i]->gameObject()->GetComponent<Image>(), kTabs[tab][i]);
        DrunkeryManager::ChangeImage(icons[i], kIcons[tab][i]);
        if (texts[i] != nullptr)
            texts[i]->SetColor(i == tab ? DrunkeryButtonTextColor1 : DrunkeryButtonTextColor2);
    }
    const bool offers = tab == 0, lineup = tab == 1, crew = tab == 2;
    // The offers and line-up areas belong to the view, while the crew tab consists of two side
    // panels outside it. Both panels have to be switched here, or they would stay drawn over the
    // other tabs.
    Show(view->DrunkeryTran, offers);
    Show(view->LineUpTran, lineup);
    Show(SailorScrollRect, crew);
    Show(SailorPanel, crew);
    ShowC(view->BackImage1, offers);
    ShowC(view->BackImage2, !offers);
    ShowC(view->BackImage2_item, !offers);
    if (lineup) {
        if (view->BG_pattern != nullptr) view->BG_pattern->transform()->SetLocalPosition({-110, 20, 0});
        // Entering the line-up tab starts from no selection and rebuilds the bench, so crew hired
        // or dismissed on the other tabs shows up here.
        ResetLineUpPnael();
    } else if (crew) {
        SetSailorUIState(0);
        if (view->BG_pattern != nullptr) view->BG_pattern->transform()->SetLocalPosition({20, -90, 0});
    }
    // The coin state is false on the crew tab and true on the other two. Back sends true as well,
    // so leaving from the crew tab restores it.
    if (coinStateSignal != nullptr) coinStateSignal->Dispatch(!crew);
}

// ---------------------------------------------------------------- offers

void DrunkeryMediator::SetDrunkeryCardMessage(int card, const Sailor& sailor) {
    // Fills one offer card. A bought offer hides its price, its coin and then the card itself; an
    // open offer is shown again, which also brings back a card hidden by an earlier purchase. A
    // slot without a card is logged and skipped.
    if (view == nullptr) return;
    if (card < 0 || card >= static_cast<int>(view->DrunkeryShopItems.size())) {
        Debug::Log("酒馆：没有第" + std::to_string(card) + "张招募卡");
        return;
    }
    DrunkeryShopItem* item = view->DrunkeryShopItems[static_cast<std::size_t>(card)];
    item->SetValue(sailor);
    if (sailor.IsBought) {
        ShowC(item->CoinImage, false);
        ShowC(item->PriceText, false);
        Show(item->gameObject(), false);
    } else {
        Show(item->gameObject(), true);
        item->SetShow(true);
    }
}

// Asks for confirmation before a refresh that would drop an offer of star level 4 not yet bought.
// A bought one does not count. With no such offer, with the reminder silenced or with no box, the
// request goes out at once.
void DrunkeryMediator::UpdateSailorButtonEvent() {
    DrunkeryManager* manager = DrunkeryManager::Instance();
    bool golden = false;
    if (manager != nullptr)
        for (const auto& [slot, s] : manager->InShopSailors)
            golden = golden || (s.StarLevel == 4 && !s.IsBought);
    if (golden && UpdateMessageBoxOpenPermission && DrunkeryMessageBoxClass != nullptr) {
        DrunkeryMessageBoxClass->Open(true);
        return;
    }
    UpdateSailorShopSend();
}

void DrunkeryMediator::UpdateSailorShopSend() {
    // One refresh at a time: the flag stays set until RemoteUpdateShop clears it one second after
    // the reply, or until a data reply that selects the first tab does. Further presses in between
    // send nothing.
    if (UpdateShop) return;
    UpdateShop = true;
    if (crewRefreshRequestSignal != nullptr)
        crewRefreshRequestSignal->Dispatch(IRequestBase(lobby::CrewRefreshReq()));
}

void DrunkeryMediator::DrunkeryMessageBox_Yes() {
    UpdateSailorShopSend();
    if (DrunkeryMessageBoxClass == nullptr) return;
    DrunkeryMessageBoxClass->Open(false);
    // The date is stored just on Yes with the option ticked; No closes the box without saving.
    // Clearing the permission silences the box for this session, and the stored date does the same
    // when the window is registered again today.
    if (DrunkeryMessageBoxClass->NotShowInTaday) {
        UpdateMessageBoxOpenPermission = false;
        PlayerPrefs::SetString(ReminderKey(), LocalDate());
        PlayerPrefs::Save();
    }
}

void DrunkeryMediator::DrunkeryMessageBox_No() {
    if (DrunkeryMessageBoxClass != nullptr) DrunkeryMessageBoxClass->Open(false);
}

void DrunkeryMediator::UpdateSailorShopRes(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::CrewRefreshRes>();
    if (res == nullptr || view == nullptr) return;
    // The reply is copied because it is applied half a second later, when the reference passed in
    // may no longer be valid.
    NoteCrewRefreshRes = *res;
    for (DrunkeryShopItem* card : view->DrunkeryShopItems) {
        // Cards hidden by a purchase are activated again so that the effect plays on every slot.
        // SetShow(false) is called on them because their new offer arrives only with
        // UpdateSailorShopRes2.
        if (!card->gameObject()->activeSelf()) {
            card->gameObject()->SetActive(true);
            card->SetShow(false);
        }
        ShowC(card->EffectParticle, true);
    }
    // The new offers are put in at 0.5 s, while the effect is running, and the effect ends at 1.0
    // s. Keep the first delay shorter than the second, or the cards would change after the effect
    // has gone and the button is free again.
    Invoke([this] { UpdateSailorShopRes2(); }, 0.5f, "UpdateSailorShopRes2");
    Invoke([this] { RemoteUpdateShop(); }, 1.0f, "RemoteUpdateShop");
}

void DrunkeryMediator::UpdateSailorShopRes2() {
    DrunkeryManager* manager = DrunkeryManager::Instance();
    if (manager == nullptr || !NoteCrewRefreshRes) return;
    manager->UpdateSailorShop(*NoteCrewRefreshRes);
    if (view != nullptr && view->UpdateGoldValue != nullptr)
        view->UpdateGoldValue->SetText(std::to_string(manager->NextCost));
}

// Ends the refresh: it frees the refresh button, lets BuySailorClose work again and hides the
// effects. The flags are cleared before the view test, so a missing view cannot leave them set.
void DrunkeryMediator::RemoteUpdateShop() {
    BuyCardAni = false;
    UpdateShop = false;
    if (view == nullptr) return;
    for (DrunkeryShopItem* card : view->DrunkeryShopItems) ShowC(card->EffectParticle, false);
}

// The index is stored even when the slot has no offer; BuySailor looks the offer up again and then
// does nothing. -1 clears the selection. DownUI is shown explicitly because StartBuyAnimation
// hides it after a purchase.
void DrunkeryMediator::SelectCurrentDrunkeryCard(int card) {
    CurrentDrunkeryCardIndex = card;
    if (card == -1) return;
    DrunkeryManager* manager = DrunkeryManager::Instance();
    const Sailor* offer = manager != nullptr ? manager->OfferAt(card) : nullptr;
    if (offer == nullptr || CreateDrunkeryCardItem == nullptr || view == nullptr) return;
    Show(view->BlackBG, true);
    Show(CreateDrunkeryCardItem->gameObject(), true);
    Show(CreateDrunkeryCardItem->DownUI, true);
    CreateDrunkeryCardItem->SetValue(*offer);
}

// Checks the bought flag and the coins before sending, so the player gets a message without a
// round trip. Coins equal to the price are enough: 500 coins buy an offer at 500. Without role
// data the coins count as 0. Nothing is deducted here; the records change in BuySailorBack.
void DrunkeryMediator::BuySailor() {
    DrunkeryManager* manager = DrunkeryManager::Instance();
    const Sailor* offer = manager != nullptr ? manager->OfferAt(CurrentDrunkeryCardIndex) : nullptr;
    if (offer == nullptr) return;
    if (offer->IsBought) {
        ShowMessage("该水手已被雇佣!");
        return;
    }
    const int coins = roleInformation != nullptr ? roleInformation->info.coin() : 0;
    if (coins < offer->Price) {
        ShowMessage("金币不足!");
        return;
    }
    lobby::CrewAddReq req;
    req.set_index(CurrentDrunkeryCardIndex);
    if (crewAddRequestSignal != nullptr) crewAddRequestSignal->Dispatch(IRequestBase(req));
}

void DrunkeryMediator::BuySailorBack(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::CrewAddRes>();
    DrunkeryManager* manager = DrunkeryManager::Instance();
    if (res == nullptr || manager == nullptr) return;
    manager->BuySailorBack(*res);
    if (CurrentMainUIType == 2) SetSailorUIState(CurrentSailorUIType);
    // The reply names the new sailor by id among the full crew list. An id that is not in the list
    // is logged, and SailorOf may also reject the record; in both cases hired stays empty and no
    // reveal is played.
    const lobby::CrewInfo* added = nullptr;
    for (int i = 0; i < res->allcrews().size(); ++i)
        if (res->allcrews(i).id() == res->addcrewid()) added = &res->allcrews(i);
    std::optional<Sailor> hired;
    if (added == nullptr)
        Debug::Log("酒馆：雇佣回复中没有新船员" + std::to_string(res->addcrewid()));
    else
        hired = manager->SailorOf(*added, 0);
    // The sold card is hidden whether or not the sailor could be read. The range test is needed
    // because Back sets the index to -1, and the reply may arrive after that.
    if (view != nullptr && CurrentDrunkeryCardIndex >= 0 &&
        CurrentDrunkeryCardIndex < static_cast<int>(view->DrunkeryShopItems.size()))
        Show(view->DrunkeryShopItems[static_cast<std::size_t>(CurrentDrunkeryCardIndex)]->gameObject(),
             false);
    // Without the hired sailor the detail card stays as it is.
    if (!hired) return;
    // Kept in a member because the card turns over half a second later, long after this method has
    // returned.
    CreateDrunkeryCardItemSailor = std::move(hired);
    BuyCardAni = true;
    StartBuyAnimation();
}

// Plays the reveal in steps: at 0 s the lower part of the card is hidden and the first effect
// starts, at 0.5 s the card changes to the hired sailor, and at 1.5 s the first effect goes.
// BuyCardAni is set throughout, so a tap on the background cannot close the card midway.
void DrunkeryMediator::StartBuyAnimation() {
    if (CreateDrunkeryCardItem != nullptr) Show(CreateDrunkeryCardItem->DownUI, false);
    BuyCardAni = true;
    Show(BuyCardEffectObj2, true);
    if (EffectParticle != nullptr) EffectParticle->Play();
    Invoke(
        [this] {
            if (CreateDrunkeryCardItem != nullptr && CreateDrunkeryCardItemSailor)
                CreateDrunkeryCardItem->ChangeCard(*CreateDrunkeryCardItemSailor);
            Show(BuyCardEffectObj, true);
            // This delay is started inside the first one, so its second counts from the card
            // change. BuyCardEffectObj stays visible afterwards until BuySailorClose hides it.
            Invoke(
                [this] {
                    Show(BuyCardEffectObj2, false);
                    BuyCardAni = false;
                },
                1.0f, "BuyCardEnd");
        },
        0.5f, "ChangeCard");
}

// Closes the pop-up of the current tab: the hire card on the offers tab, the dismissal panel on
// the crew tab. On the line-up tab it does nothing. The unnamed int is there because indexed
// triggers pass one.
void DrunkeryMediator::BuySailorClose(int) {
    if (view == nullptr) return;
    if (CurrentMainUIType == 0) {
        if (BuyCardAni) return;
        Show(BuyCardEffectObj, false);
        Show(view->BlackBG, false);
        if (CreateDrunkeryCardItem != nullptr) Show(CreateDrunkeryCardItem->gameObject(), false);
    } else if (CurrentMainUIType == 2) {
        if (DrunkeryRemoveSailorPanel != nullptr) Show(DrunkeryRemoveSailorPanel->gameObject(), false);
        Show(view->BlackBG, false);
    }
}

// Puts the window back to the offers tab, the unfiltered crew and no selected card before hiding
// it, so it reopens in that state. The tabs are switched first because the crew panels sit outside
// the view and would not vanish with it.
void DrunkeryMediator::Back() {
    if (coinStateSignal != nullptr) coinStateSignal->Dispatch(true);
    SetMainUIState(0);
    SetSailorUIState(0);
    CurrentDrunkeryCardIndex = -1;
    if (view != nullptr) view->gameObject()->SetActive(false);
    ModelButtonControl::ToggleCheckIfPresent(true, 0);
    if (UIManager* windows = UIManager::Instance()) windows->OpenWindow<MainIslandsView>();
    if (ModelButtonUIControl* overlays = ModelButtonUIControl::Instance()) overlays->ChangeUIState(true);
}

// ---------------------------------------------------------------- line-up

void DrunkeryMediator::UpdateLineUpCardItem() {
    // Gives each position card the first lined-up sailor whose duty equals the card's Index. A
    // position without one gets null, which must still be passed on so that a sailor shown earlier
    // is removed.
    DrunkeryManager* manager = DrunkeryManager::Instance();
    if (view == nullptr || manager == nullptr) return;
    const std::vector<const Sailor*> lined = manager->LinedUp();
    for (LineUpCardItem* card : view->LineUpCardItemList) {
        const Sailor* found = nullptr;
        for (const Sailor* s : lined)
            if (s->SailorType == card->Index) {
                found = s;
                break;
            }
        card->SetValue(found);
    }
}

// Adds up the attributes of the lined-up crew from an empty total, so calling it again does not
// count anyone twice. Call it after a change to the line-up; SetAttributeUI by itself redraws with
// the old total.
void DrunkeryMediator::SetLineUpAtt() {
    currentAttributeInfo = AttributeInfo();
    if (DrunkeryManager* manager = DrunkeryManager::Instance())
        for (const Sailor* s : manager->LinedUp())
            for (const AttributeInfo& a : s->AttributeList) currentAttributeInfo.AddInfo(a);
    SetAttributeUI();
}

// Takes a difference in hundredths of a percent. 250 gives a green " + 2.5%" and -120 a red " -
// 1.2%"; the minus is part of the text, so the number is passed without its sign. No difference
// gives no text.
std::string DrunkeryMediator::DifferenceText(double d) {
    if (d > 0) return "<color=#00ff00ff> + " + DrunkeryManager::Hundredths(d) + "%</color>";
    if (d < 0) return "<color=#ff0000ff> - " + DrunkeryManager::Hundredths(-d) + "%</color>";
    return "";
}

// Draws the attribute rows and decides which buttons show. It reads three things set elsewhere:
// the total from SetLineUpAtt, the selected position and the selected bench sailor. Call it after
// any of them changes.
void DrunkeryMediator::SetAttributeUI() {
    Debug::Log("设置属性对比UI");
    DrunkeryManager* manager = DrunkeryManager::Instance();
    if (manager == nullptr || view == nullptr) return;
    const std::vector<int>& ids = manager->AttributeList;
    std::vector<double> diff(ids.size(), 0.0);
    // Finds the row of an attribute id; the order of AttributeList is the order of the rows. An id
    // that is not in the list gives -1 and is left out of the comparison.
    auto indexOf = [&](int id) -> int {
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == id) return static_cast<int>(i);
        return -1;
    };
    auto addAll = [&](const Sailor& s, double sign) {
        for (const AttributeInfo& a : s.AttributeList)
            a.FinalValue().ForEach([&](int32_t id, FInt v) {
                if (int i = indexOf(id); i >= 0)
                    diff[static_cast<std::size_t>(i)] += sign * static_cast<double>(v.ToFloat());
            });
    };
    const bool bench = CurrentLineUpAttSelectItem != nullptr;
    const bool positionSailor = CurrentLineUpSelectItem != nullptr && CurrentLineUpSelectItem->HasSailor;
    // The difference is bench sailor minus the one holding the position: 500 against 300 gives
    // +200, shown as " + 2%". With an empty position the bench sailor's full value counts as gain.
    // Without a bench sailor nothing is subtracted, so just the totals show.
    if (positionSailor && bench) addAll(CurrentLineUpSelectItem->CurrentSailor, -1.0);
    if (bench) addAll(CurrentLineUpAttSelectItem->MySailor, 1.0);
    for (std::size_t i = 0; i < view->AllAttTexts.size() && i < 12; ++i) {
        std::string text;
        std::string name;
        // The first nine rows show live values and need at least nine ids in AttributeList; the
        // last three have fixed texts. The live total is stored in hundredths, so 1250 shows as
        // "12.5%". It covers the current line-up, and the comparison is appended after it without
        // being added in.
        if (i < 9) {
            const AttribIndex* row = AttribIndexManager::Instance().GetItem(ids[i]);
            const float total = currentAttributeInfo.FinalValue().Has(ids[i])
                                    ? currentAttributeInfo.FinalValue().Get(ids[i]).ToFloat() / 100.0f
                                    : 0.0f;
            name = row != nullptr ? row->Name : std::string();
            text = name + maohao + FloatText(total) + "%" + DifferenceText(diff[i]);
        } else {
            static constexpr const char* kFixed[3] = {"吸血:0", "降低耗能:0", "金钱增加:0"};
            static constexpr const char* kNames[3] = {"吸血", "降低耗能", "金钱增加"};
            text = kFixed[i - 9];
            name = kNames[i - 9];
        }
        view->AllAttTexts[i]->SetText(text);
        // Names shorter than four characters are spread to four, whichever attribute holds the row.
        int length = 0;
        // Counts characters instead of bytes: UTF-8 continuation bytes have 10 as their top bits
        // and are skipped. "吸血" takes six bytes and counts as 2.
        for (unsigned char c : name) length += (c & 0xC0) != 0x80;
        SpaceShortName(view->AllAttTexts[i], length, 49.0f, 11, 49.0f);
    }
    // Buttons by what is selected.
    auto show = [](Button* b, bool on) {
        if (b != nullptr) Show(b->gameObject(), on);
    };
    // An occupied position offers change and line down, with change enabled just when a bench
    // sailor is selected to take over. An empty position with a bench sailor offers line up and
    // shows line down disabled. With neither, the three buttons are hidden.
    if (positionSailor) {
        show(view->LineUpButton, false);
        show(view->ChangeButton, true);
        Interactable(view->ChangeButton, bench);
        show(view->LineDownButton, true);
        Interactable(view->LineDownButton, true);
    } else if (bench) {
        show(view->LineUpButton, true);
        Interactable(view->LineUpButton, true);
        show(view->ChangeButton, false);
        show(view->LineDownButton, true);
        Interactable(view->LineDownButton, false);
    } else {
        show(view->LineUpButton, false);
        show(view->ChangeButton, false);
        show(view->LineDownButton, false);
    }
}

// Takes a bench item from the pool or makes a new one. The items in use are the first ones of
// AllLineUpAttItemList in the same order: with five made and three in use, index 3 is handed out
// next. This holds because the working list is emptied as a whole. A reused item keeps its old
// content until the caller sets the new one.
LineUpAttItem* DrunkeryMediator::AddLineUpAttItem() {
    LineUpAttItem* item = nullptr;
    if (AllLineUpAttItemList.size() > WorkLineUpAttItemList.size()) {
        item = AllLineUpAttItemList[WorkLineUpAttItemList.size()];
        Show(item->gameObject(), true);
    } else {
        if (LineUpAttItem_ == nullptr || view == nullptr || view->CardItems == nullptr) return nullptr;
        GameObject* go = Template::Instantiate(LineUpAttItem_, view->CardItems->transform());
        item = go != nullptr ? go->GetComponent<LineUpAttItem>() : nullptr;
        if (item == nullptr) return nullptr;
        go->transform()->SetLocalScale({1, 1, 1});
        go->transform()->SetLocalPosition({0, 0, 0});
        AllLineUpAttItemList.push_back(item);
    }
    WorkLineUpAttItemList.push_back(item);
    return item;
}

// Shows the bench as a whole with nothing selected. 6 stands for "no position", one past the
// duties 0..5. The list can be scrolled freely, and centring a card does not select it until
// LineUpGroudSelect turns following on.
void DrunkeryMediator::ResetLineUpPnael() {
    for (LineUpAttItem* item : WorkLineUpAttItemList) Show(item->gameObject(), false);
    WorkLineUpAttItemList.clear();
    DrunkeryManager* manager = DrunkeryManager::Instance();
    if (manager != nullptr) {
        for (const Sailor& s : manager->MySailors) {
            if (manager->IsLinedUp(s.SailorId)) continue;
            LineUpAttItem* item = AddLineUpAttItem();
            if (item == nullptr) break;
            item->SetValue(s);
            // AddLineUpAttItem has already appended the item, so its index is the size minus one:
            // 0 for the first. Clicks pass this index back into the working list.
            item->LineUpAttItemIndex = static_cast<int>(WorkLineUpAttItemList.size()) - 1;
            // The click handler must be set on each use. UpdateLineUpAttItem gives the same pooled
            // items a different handler, and without this line a reused item would keep that one.
            item->onClick = [item] { item->LineUpAttItemSelect_Click2_new(); };
        }
        if (!WorkLineUpAttItemList.empty() && CenterOnChildFunc != nullptr)
            CenterOnChildFunc->Init(static_cast<int>(WorkLineUpAttItemList.size()));
    }
    CurrentLineUpUIType = 6;
    if (view != nullptr && view->LineUpCardSelect != nullptr)
        view->LineUpCardSelect->SetLocalPosition({-3000, 0, 0});
    if (view != nullptr) Show(view->LineUpAttItemSelect, false);
    // Both selections are dropped before SetLineUpAtt redraws. The pooled items may already show
    // other sailors, and an old selection would bring up a comparison and buttons for them.
    CurrentLineUpSelectItem = nullptr;
    CurrentLineUpAttSelectItem = nullptr;
    if (CenterOnChildFunc != nullptr) CenterOnChildFunc->EnableSelectFollow = false;
    if (view != nullptr && view->ScrollRect_ != nullptr) {
        view->ScrollRect_->movementType = ScrollRect::MovementType::Elastic;
        view->ScrollRect_->inertia = true;
    }
    SetLineUpAtt();
}

void DrunkeryMediator::LineUpGroudSelect(int position) {
    if (view == nullptr || position < 0 || position >= static_cast<int>(view->LineUpCardItemList.size()))
        return;
    // The marker and the scroll settings change just when another position is chosen. The bench
    // below is rebuilt on every call, so UpdateMySailorMessage sets the current position to 6
    // first to get both parts done.
    if (position != CurrentLineUpUIType) {
        CurrentLineUpUIType = position;
        CurrentLineUpSelectItem = view->LineUpCardItemList[static_cast<std::size_t>(position)];
        if (view->LineUpCardSelect != nullptr)
            view->LineUpCardSelect->SetLocalPosition(CurrentLineUpSelectItem->transform()->localPosition() +
                                                     Vector3{0, 16, 0});
        if (CenterOnChildFunc != nullptr && !CenterOnChildFunc->EnableSelectFollow) {
            CenterOnChildFunc->EnableSelectFollow = true;
            if (view->ScrollRect_ != nullptr) {
                // Unrestricted movement does not pull the content back at its ends, and without
                // inertia it does not glide on after a drag, so CenterOnChild alone decides where
                // the list rests.
                view->ScrollRect_->movementType = ScrollRect::MovementType::Unrestricted;
                view->ScrollRect_->inertia = false;
            }
        }
    }
    UpdateLineUpAttItem(position);
    // The first bench sailor of this duty is preselected so that the comparison shows at once.
    // With an empty bench the selection becomes null, and a held position can then just be
    // cleared.
    CurrentLineUpAttSelectItem = WorkLineUpAttItemList.empty() ? nullptr : WorkLineUpAttItemList.front();
    SetAttributeUI();
}

// Fills the bench with sailors of one duty who are not lined up. A duty of -1 matches nobody and
// empties the bench, which RemoveSailorEventBack uses when no position is selected. It does not
// touch CurrentLineUpAttSelectItem, which may name an item that has since been refilled.
void DrunkeryMediator::UpdateLineUpAttItem(int duty) {
    for (LineUpAttItem* item : WorkLineUpAttItemList) Show(item->gameObject(), false);
    WorkLineUpAttItemList.clear();
    DrunkeryManager* manager = DrunkeryManager::Instance();
    if (manager == nullptr || view == nullptr) return;
    for (const Sailor& s : manager->MySailors) {
        if (s.SailorType != duty || manager->IsLinedUp(s.SailorId)) continue;
        LineUpAttItem* item = AddLineUpAttItem();
        if (item == nullptr) break;
        item->SetValue(s);
        item->LineUpAttItemIndex = static_cast<int>(WorkLineUpAttItemList.size()) - 1;
        item->onClick = [item] { item->LineUpAttItemSelect_Click_new(); };
    }
    if (WorkLineUpAttItemList.empty()) {
        Show(view->LineUpAttItemSelect, false);
        return;
    }
    Show(view->LineUpAttItemSelect, true);
    if (CenterOnChildFunc != nullptr) CenterOnChildFunc->Init(static_cast<int>(WorkLineUpAttItemList.size()));
}

void DrunkeryMediator::LineUpAttItemSelect(GameObject* centred) {
    // Centring counts as a selection just while a position is chosen. Without this test, scrolling
    // the full bench would start a comparison against no position.
    if (CurrentLineUpUIType == 6 || centred == nullptr) return;
    CurrentLineUpAttSelectItem = centred->GetComponent<LineUpAttItem>();
    SetAttributeUI();
}

void DrunkeryMediator::LineUpAttItemSelect_Click(int index) {
    if (CenterOnChildFunc != nullptr) CenterOnChildFunc->MoveTo(index);
}

// A click on the full bench selects the position of that sailor's duty. The duty is read from the
// working list before LineUpGroudSelect rebuilds it; afterwards the same index may name another
// sailor. The first bench sailor of that duty becomes the selection.
void DrunkeryMediator::LineUpAttItemSelect_Click2(int index) {
    if (index < 0 || index >= static_cast<int>(WorkLineUpAttItemList.size())) return;
    LineUpGroudSelect(WorkLineUpAttItemList[static_cast<std::size_t>(index)]->MySailor.SailorType);
    if (CenterOnChildFunc != nullptr && !CenterOnChildFunc->EnableSelectFollow) {
        CenterOnChildFunc->EnableSelectFollow = true;
        if (view != nullptr && view->ScrollRect_ != nullptr) {
            view->ScrollRect_->movementType = ScrollRect::MovementType::Unrestricted;
            view->ScrollRect_->inertia = false;
        }
    }
}

void DrunkeryMediator::LineUpButton() {
    if (CurrentLineUpAttSelectItem == nullptr) return;
    // The reply handler needs to know which action was sent, so it is noted here: 0 line up, 1
    // change, 2 line down. The position sent is the sailor's own duty.
    SailorPanelHandleIndex = 0;
    lobby::CrewUpdateReq req;
    req.set_crewid(CurrentLineUpAttSelectItem->MySailor.SailorId);
    req.set_index(CurrentLineUpAttSelectItem->MySailor.SailorType);
    req.set_groupid(0);
    if (crewUpdateRequestSignal != nullptr) crewUpdateRequestSignal->Dispatch(IRequestBase(req));
}

void DrunkeryMediator::SailorChangeButton() {
    if (CurrentLineUpAttSelectItem == nullptr) return;
    // The request has the same form as for lining up; just the noted action differs, and with it
    // what the manager is told when the reply arrives.
    SailorPanelHandleIndex = 1;
    lobby::CrewUpdateReq req;
    req.set_crewid(CurrentLineUpAttSelectItem->MySailor.SailorId);
    req.set_index(CurrentLineUpAttSelectItem->MySailor.SailorType);
    req.set_groupid(0);
    if (crewUpdateRequestSignal != nullptr) crewUpdateRequestSignal->Dispatch(IRequestBase(req));
}

void DrunkeryMediator::SailorLineDownButton() {
    SailorPanelHandleIndex = 2;
    lobby::CrewUpdateReq req;
    // A crew id of -1 asks for the position to be emptied. The position comes from the current
    // selection and no bench sailor is needed; SetAttributeUI enables the button just when the
    // selected position holds a sailor.
    req.set_crewid(-1);
    req.set_index(CurrentLineUpUIType);
    req.set_groupid(0);
    if (crewUpdateRequestSignal != nullptr) crewUpdateRequestSignal->Dispatch(IRequestBase(req));
}

void DrunkeryMediator::UpdateMySailorMessage(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::CrewUpdateRes>();
    DrunkeryManager* manager = DrunkeryManager::Instance();
    if (res == nullptr || manager == nullptr) return;
    // Both ids are read before anything is redrawn, because UpdateLineUpCardItem and the bench
    // rebuild put other sailors into these same items. Replacing sailor 12 by 31 gives outgoing 12
    // and incoming 31; an empty side gives 0.
    const int outgoing = CurrentLineUpSelectItem != nullptr && CurrentLineUpSelectItem->HasSailor
                             ? CurrentLineUpSelectItem->CurrentSailor.SailorId
                             : 0;
    const int incoming =
        CurrentLineUpAttSelectItem != nullptr ? CurrentLineUpAttSelectItem->MySailor.SailorId : 0;
    manager->UpdateMySailorMessage(*res, outgoing, incoming, SailorPanelHandleIndex);
    SetSailorUIState(CurrentSailorUIType);
    UpdateLineUpCardItem();
    const int position = CurrentLineUpUIType;
    if (position != 6) {
        CurrentLineUpUIType = 6;  // re-selects the same position
        LineUpGroudSelect(position);
    }
    // LineUpGroudSelect has just drawn the panel with the total from before the change. This call
    // adds the new line-up up and draws it again.
    SetLineUpAtt();
    // The effect plays for lining up and changing, not for lining down. It is moved to the
    // position card while still hidden, then shown, and ChangeParticleClose hides it after a
    // second.
    if ((SailorPanelHandleIndex == 0 || SailorPanelHandleIndex == 1) && view != nullptr &&
        view->ChangeParticle != nullptr && position >= 0 &&
        position < static_cast<int>(view->LineUpCardItemList.size())) {
        view->ChangeParticle->transform()->SetPosition(
            view->LineUpCardItemList[static_cast<std::size_t>(position)]->transform()->position() +
            Vector3{0, 0.134629f, 0});
        Show(view->ChangeParticle->gameObject(), true);
        Invoke([this] { ChangeParticleClose(); }, 1.0f, "ChangeParticleClose");
    }
}

void DrunkeryMediator::ChangeParticleClose() {
    if (view != nullptr) ShowC(view->ChangeParticle, false);
}

// ---------------------------------------------------------------- crew

void DrunkeryMediator::SetSailorUIState(int filter) {
    // Only a new filter recolours the buttons, but the cards are rebuilt on each call. Handlers
    // therefore pass CurrentSailorUIType to refresh the list after the crew changed.
    if (filter != CurrentSailorUIType) {
        CurrentSailorUIType = filter;
        SetSailorUIButtonState();
    }
    for (SailorCardItem* card : WorkSailorCardItemList) Show(card->gameObject(), false);
    WorkSailorCardItemList.clear();
    CurrentSailorPanelList.clear();
    DrunkeryManager* manager = DrunkeryManager::Instance();
    if (manager == nullptr) return;
    // Filter 0 takes the whole crew and filter n takes duty n - 1, so filter 3 shows duty 2. The
    // list holds copies, which is why it has to be rebuilt when the manager's records change.
    for (const Sailor& s : manager->MySailors)
        if (filter == 0 || s.SailorType + 1 == filter) CurrentSailorPanelList.push_back(s);
    for (std::size_t i = 0; i < CurrentSailorPanelList.size(); ++i) {
        SailorCardItem* card = AddSailorUIItem();
        if (card == nullptr) break;
        card->SetValue(CurrentSailorPanelList[i]);
        // The card's index is its place in the filtered list, not a crew id. SailorPanelSelect
        // uses it to find the sailor again.
        card->SailorIndex = static_cast<int>(i);
    }
}

void DrunkeryMediator::SetSailorUIButtonState() {
    if (view == nullptr) return;
    for (std::size_t i = 0; i < view->SailorButtons.size(); ++i) {
        const bool on = static_cast<int>(i) == CurrentSailorUIType;
        if (i < view->SailorButtons_Image.size()) ShowC(view->SailorButtons_Image[i], on);
        if (i < view->SailorButtons_Image1.size()) ShowC(view->SailorButtons_Image1[i], !on);
        if (i < view->SailorButtons_Text.size() && view->SailorButtons_Text[i] != nullptr)
            view->SailorButtons_Text[i]->SetColor(on ? SailorButtonsTextColor2 : SailorButtonsTextColor1);
    }
}

// Same pooling as AddLineUpAttItem: cards in use are the first ones of AllSailorCardItemList, and
// new ones are made just when the pool runs out. Null means the prefab, the grid or the component
// is missing, and SetSailorUIState then stops adding cards.
SailorCardItem* DrunkeryMediator::AddSailorUIItem() {
    SailorCardItem* card = nullptr;
    if (AllSailorCardItemList.size() > WorkSailorCardItemList.size()) {
        card = AllSailorCardItemList[WorkSailorCardItemList.size()];
        Show(card->gameObject(), true);
    } else {
        if (SailorUIItem == nullptr || SailorItemParentTran == nullptr) return nullptr;
        GameObject* go = Template::Instantiate(SailorUIItem, SailorItemParentTran);
        card = go != nullptr ? go->GetComponent<SailorCardItem>() : nullptr;
        if (card == nullptr) return nullptr;
        go->transform()->SetLocalPosition({0, 0, 0});
        go->transform()->SetLocalScale({0.8f, 0.8f, 1});
        AllSailorCardItemList.push_back(card);
    }
    WorkSailorCardItemList.push_back(card);
    return card;
}

// Opens the dismissal panel for a card of the filtered list. An index outside the list is ignored,
// for example one from before the list got shorter.
void DrunkeryMediator::SailorPanelSelect(int index) {
    if (index < 0 || index >= static_cast<int>(CurrentSailorPanelList.size()) ||
        DrunkeryRemoveSailorPanel == nullptr)
        return;
    Show(DrunkeryRemoveSailorPanel->gameObject(), true);
    DrunkeryRemoveSailorPanel->SetValue(CurrentSailorPanelList[static_cast<std::size_t>(index)]);
}

void DrunkeryMediator::RemoveSailorEvent() {
    DrunkeryManager* manager = DrunkeryManager::Instance();
    if (DrunkeryRemoveSailorPanel == nullptr || !DrunkeryRemoveSailorPanel->HasSailor || manager == nullptr)
        return;
    const int id = DrunkeryRemoveSailorPanel->CurrentSailor.SailorId;
    // Lined-up crew must be taken down first. The check runs at the moment of the request, since
    // the sailor may have been lined up after the panel was filled.
    if (manager->IsLinedUp(id)) {
        ShowMessage("上阵的船员无法解雇!");
        return;
    }
    // Blocks a second dismissal until the coins of the first have landed. JinBiEffectHide clears
    // the flag, as do JinBiAni when there are too few coins and RemoveSailorEventBack on an
    // unusable reply.
    if (isRemoving) return;
    lobby::CrewRemoveReq req;
    req.set_crewid(id);
    if (crewRemoveRequestSignal != nullptr) crewRemoveRequestSignal->Dispatch(IRequestBase(req));
    isRemoving = true;
}

// Splits a refund into ten shares that add up exactly, with the remainder in the last: 250 gives
// ten times 25, and 257 gives nine times 25 plus 32. A refund below ten gives nine zeros and the
// whole amount last.
std::vector<int> DrunkeryMediator::RefundShares(int refund) {
    std::vector<int> shares;
    if (refund % 10 == 0) {
        shares.assign(10, refund / 10);
    } else {
        const int tenth = (refund - refund % 10) / 10;
        shares.assign(9, tenth);
        shares.push_back(tenth + refund % 10);
    }
    return shares;
}

void DrunkeryMediator::RemoveSailorEventBack(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::CrewRemoveRes>();
    DrunkeryManager* manager = DrunkeryManager::Instance();
    if (res == nullptr || manager == nullptr) {
        isRemoving = false;
        return;
    }
    manager->RemoveMySailor(*res);
    if (DrunkeryRemoveSailorPanel != nullptr) Show(DrunkeryRemoveSailorPanel->gameObject(), false);
    if (view != nullptr) Show(view->BlackBG, false);
    SetSailorUIState(CurrentSailorUIType);
    if (CurrentLineUpUIType != 6)
        UpdateLineUpAttItem(CurrentLineUpUIType);
    else
        UpdateLineUpAttItem(-1);
    ShowC(JinBiEffect, true);
    // The coins were switched off one by one when they landed last time, so they have to be shown
    // again before the effect plays.
    for (GameObject* coin : GoldScenodes) Show(coin, true);
    if (JinBiEffect != nullptr) JinBiEffect->Play();
    // The panel is hidden by now but still holds the dismissed sailor, and its RemovePrice is the
    // amount to pay out. The new shares and the index must be set before JinBiAni starts.
    const int refund =
        DrunkeryRemoveSailorPanel != nullptr ? DrunkeryRemoveSailorPanel->CurrentSailor.RemovePrice : 0;
    coinList = RefundShares(refund);
    coinAniIndex = 0;
    Invoke([this] { JinBiAni(); }, 0.25f, "JinBiAni");
}

void DrunkeryMediator::JinBiAni() {
    if (GoldScenodes.size() < 10) {
        // Without the coins the refund still reaches the counter, all at once.
        for (; coinAniIndex < static_cast<int>(coinList.size()); ++coinAniIndex)
            if (coinAddSignal != nullptr)
                coinAddSignal->Dispatch(coinList[static_cast<std::size_t>(coinAniIndex)]);
        isRemoving = false;
        return;
    }
    Vector3 target{};
    if (PublicFuncClass != nullptr && PublicFuncClass->view != nullptr &&
        PublicFuncClass->view->Gold != nullptr)
        target = PublicFuncClass->view->Gold->transform()->position() + office;
    // Tweens from an earlier flight are stopped before their list is emptied, so their completion
    // handlers cannot pay out shares of the new refund.
    for (Tweener& t : coinTweens_) t.Kill();
    coinTweens_.clear();
    std::uniform_real_distribution<float> time(0.5f, 0.8f), delay(0.1f, 0.2f);
    // Nine coins fly for 0.5 to 0.8 s after a delay of 0.1 to 0.2 s, so they have landed after 1.0
    // s at the latest. They arrive in random order, which does no harm because their shares are
    // equal.
    for (std::size_t i = 0; i < 9; ++i) {
        GameObject* coin = GoldScenodes[i];
        const float t = time(coinRandom_);
        const float d = delay(coinRandom_);
        coinTweens_.push_back(Tweens::Move(coin->transform(), target, t)
                                  .SetEase(Ease::InQuad)
                                  .SetDelay(d)
                                  .OnComplete([this, coin] { HideGlodItem(coin); }));
    }
    const float d = delay(coinRandom_);
    // The tenth coin takes a full second plus its delay, so it lands after at least 1.1 s and
    // behind the other nine. JinBiEffectHide relies on that when it ends the effect; lengthening
    // the other flights would break it.
    coinTweens_.push_back(Tweens::Move(GoldScenodes[9]->transform(), target, 1.0f)
                              .SetEase(Ease::InQuad)
                              .SetDelay(d)
                              .OnComplete([this] { JinBiEffectHide(); }));
}

// Runs once for each of the first nine coins. The share is taken by landing order through
// coinAniIndex, not by coin. The coin returns to its local origin while hidden, ready for the next
// dismissal.
void DrunkeryMediator::HideGlodItem(GameObject* coin) {
    coin->transform()->SetLocalPosition({0, 0, 0});
    coin->SetActive(false);
    if (coinAniIndex < static_cast<int>(coinList.size()) && coinAddSignal != nullptr)
        coinAddSignal->Dispatch(coinList[static_cast<std::size_t>(coinAniIndex)]);
    ++coinAniIndex;
    if (RechargeBtnClass != nullptr && RechargeBtnClass->Num != nullptr) {
        // Coins can land within 0.04 s of each other, so a running pulse is stopped before the
        // next one starts. ScaleReset then brings the counter back to its normal size.
        pulse_.Kill();
        pulse_ = Tweens::Scale(RechargeBtnClass->Num->transform(), Vector3{1.2f, 1.2f, 1.0f}, 0.04f)
                     .SetEase(Ease::InQuad)
                     .OnComplete([this] { ScaleReset(); });
    }
}

void DrunkeryMediator::ScaleReset() {
    if (RechargeBtnClass != nullptr && RechargeBtnClass->Num != nullptr)
        RechargeBtnClass->Num->transform()->SetLocalScale({1, 1, 1});
}

// The last coin ends the dismissal: it allows the next one, hides the effect and pays the tenth
// share, which holds the remainder. For a refund of 257 that is 32, after nine payments of 25.
void DrunkeryMediator::JinBiEffectHide() {
    isRemoving = false;
    ShowC(JinBiEffect, false);
    if (GoldScenodes.size() >= 10) {
        GoldScenodes[9]->transform()->SetLocalPosition({0, 0, 0});
        GoldScenodes[9]->SetActive(false);
    }
    if (coinList.size() >= 10 && coinAddSignal != nullptr) coinAddSignal->Dispatch(coinList[9]);
    coinAniIndex = 10;
}

}  // namespace naval
