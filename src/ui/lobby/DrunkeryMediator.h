/*
 * Declares the controller of the tavern window, which turns taps on its tabs, cards and side
 * panels into lobby requests and redraws from the replies. A user action goes out through a
 * request signal, and the matching handler takes the reply as an IResponseBase and refreshes the
 * shown tab. Offers, owned crew and line-up are read from the tavern manager's shared records,
 * while this object keeps the current selection, the running animations and the side panels.
 * Several actions are held back until an earlier reply or animation has finished, so the order of
 * request, reply and elapsed time matters.
 */
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/contexts/AppSignals.h"
#include "app/windows/WindowMediator.h"
#include "battle/attributes/AttributeInfo.h"
#include "lobby/commands/LobbySignals.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Color.h"
#include "ui/lobby/HarbourSignals.h"
#include "ui/lobby/Sailor.h"

namespace naval {

// These types are used here only through pointers, so declarations are enough; a source that
// touches their members must include the full headers, as the test does with DrunkeryCards.h.
class CenterOnChild;
class DrunkeryBuyCard;
class DrunkeryMessageBox;
class DrunkeryRemoveSailor;
class DrunkeryView;
class LineUpAttItem;
class LineUpCardItem;
class ParticleSystem;
class PublicFuncMediator;
class RechargeBtn;
class RoleInformation;
class SailorCardItem;

// The tavern window: the offer tab with its refresh and hiring, the line-up
// tab and the crew tab with dismissals, over the tavern manager's records.
class DrunkeryMediator final : public WindowMediator {
  public:
    DrunkeryView* view = nullptr;
    RoleInformation* roleInformation = nullptr;
    CrewDataRequestSignal* crewDataRequestSignal = nullptr;
    CrewDataResponseSignal* crewDataResponseSignal = nullptr;
    CrewRefreshRequestSignal* crewRefreshRequestSignal = nullptr;
    CrewRefreshResponseSignal* crewRefreshResponseSignal = nullptr;
    CrewAddRequestSignal* crewAddRequestSignal = nullptr;
    CrewAddResponseSignal* crewAddResponseSignal = nullptr;
    CrewRemoveRequestSignal* crewRemoveRequestSignal = nullptr;
    CrewRemoveResponseSignal* crewRemoveResponseSignal = nullptr;
    CrewUpdateRequestSignal* crewUpdateRequestSignal = nullptr;
    CrewUpdateResponseSignal* crewUpdateResponseSignal = nullptr;
    DrunkeryInitSignal* drunkeryInitSignal = nullptr;
    MenuCoinStateSignal* coinStateSignal = nullptr;
    MenuCoinAddSignal* coinAddSignal = nullptr;

    bool SendInitFromTime = false;
    bool UpdateShop = false;
    // Empty when no refresh reply is held; the optional keeps that state apart from a reply that
    // carries no offers.
    std::optional<lobby::CrewRefreshRes> NoteCrewRefreshRes;
    // While true, refreshing over an unhired golden offer asks for confirmation first. It turns
    // false when the stored reminder date equals today's, and the refresh then goes out directly.
    bool UpdateMessageBoxOpenPermission = true;
    std::vector<Sailor> CurrentSailorPanelList;
    Vector3 office{-2.15f, 0.18897f, 0.0f};
    std::vector<int> coinList;
    int coinAniIndex = 0;
    bool isRemoving = false;
    AttributeInfo currentAttributeInfo;
    std::string maohao = " :    ";
    int SailorPanelHandleIndex = 0;
    std::optional<Sailor> CreateDrunkeryCardItemSailor;
    std::string UpdateHours, UpdateMinutes, UpdateSeconds;
    GameObject* SailorPanel = nullptr;
    GameObject* SailorScrollRect = nullptr;
    Transform* SailorItemParentTran = nullptr;
    const GameObject* SailorUIItem = nullptr;
    const GameObject* LineUpAttItem_ = nullptr;
    // The second list holds the cards in use: three owned sailors give three entries, in the order
    // that SailorPanelSelect indexes.
    std::vector<SailorCardItem*> AllSailorCardItemList, WorkSailorCardItemList;
    std::vector<LineUpAttItem*> AllLineUpAttItemList, WorkLineUpAttItemList;
    LineUpCardItem* CurrentLineUpSelectItem = nullptr;
    LineUpAttItem* CurrentLineUpAttSelectItem = nullptr;
    int CurrentMainUIType = 0;
    int CurrentDrunkeryCardIndex = -1;
    int CurrentSailorUIType = 7;
    int CurrentLineUpUIType = 6;
    // The first entry is the filter for the whole crew, so a duty's name stands at duty + 1: duty
    // 0 is entry 1 and duty 4 is entry 5. Inserting or reordering entries breaks that offset.
    std::vector<std::string> SailorButtonsText{"全  部", "航海士", "掌舵手", "风帆手",
                                               "水手长", "火炮手", "修理匠"};
    Color DrunkeryButtonTextColor1, DrunkeryButtonTextColor2, SailorButtonsTextColor1,
        SailorButtonsTextColor2;
    bool BuyCardAni = false;
    DrunkeryBuyCard* CreateDrunkeryCardItem = nullptr;
    GameObject* BuyCardEffectObj = nullptr;
    GameObject* BuyCardEffectObj2 = nullptr;
    DrunkeryRemoveSailor* DrunkeryRemoveSailorPanel = nullptr;
    ParticleSystem* EffectParticle = nullptr;
    CenterOnChild* CenterOnChildFunc = nullptr;
    ParticleSystem* JinBiEffect = nullptr;
    std::vector<GameObject*> GoldScenodes;
    PublicFuncMediator* PublicFuncClass = nullptr;
    RechargeBtn* RechargeBtnClass = nullptr;
    DrunkeryMessageBox* DrunkeryMessageBoxClass = nullptr;
    bool InitOver = false;

    // The local date "yyyy:MM:dd" (tests put their own day in).
    static inline std::function<std::string()> Today;
    static std::string LocalDate();
    // "<hash of the client id>:DrunkeryMessageCloseTime"; the raw-id key of earlier clients is
    // still read once and moved (ReadReminder).
    static std::string ReminderKey();
    static std::string LegacyReminderKey();
    static std::string ReadReminder();

    DrunkeryMediator();
    void Inject(Injector& in) override;
    WindowsLayer getWindowsLayer() const override { return WindowsLayer::Common; }
    void OnRegister() override;
    void OnRemove() override;
    void OnShow() override {}
    void OnHide() override {}

    // ---- shell and offers ----
    void SendInit();
    // The countdown ran out: one data request until its reply comes.
    void SendInitFromTimeout();
    // True from the request sent at expiry until its reply arrives.
    bool waitingTimedData() const { return timedDataOut_; }
    void InitMessage(const IResponseBase& reply);
    void SetMainUIState(int tab);
    // The countdown text from the manager's whole seconds (each rendered frame while shown).
    void UpdateCountdownText();
    void SetDrunkeryCardMessage(int card, const Sailor& sailor);
    void UpdateSailorButtonEvent();
    void UpdateSailorShopSend();
    void UpdateSailorShopRes(const IResponseBase& reply);
    void UpdateSailorShopRes2();
    void RemoteUpdateShop();
    // Takes the zero-based offer slot, whereas the card objects are numbered from 1: slot 2
    // belongs to DrunkeryCardItem_3.
    void SelectCurrentDrunkeryCard(int card);
    // Sends a request only if the selected slot is not yet hired and the role has at least its
    // price: an offer of 50 is refused with 49 coins and goes out with 50.
    void BuySailor();
    void BuySailorBack(const IResponseBase& reply);
    // Has no effect while the hiring animation runs, so the bought card stays open until it has
    // been turned and shown.
    void BuySailorClose(int);
    void Back();
    void DrunkeryMessageBox_Yes();
    void DrunkeryMessageBox_No();
    void UpdateMessageBoxSet() {}

    // ---- line-up ----
    void UpdateLineUpCardItem();
    // Rebuilds the totals from the manager's current line-up, so call it after changing that list.
    // Sailors with 520 and 300 of one attribute give 820, shown as 8.2%.
    void SetLineUpAtt();
    void SetAttributeUI();
    void ResetLineUpPnael();
    void LineUpGroudSelect(int position);
    void UpdateLineUpAttItem(int duty);
    LineUpAttItem* AddLineUpAttItem();
    void LineUpAttItemSelect(GameObject* centred);
    void LineUpAttItemSelect_Click(int index);
    void LineUpAttItemSelect_Click2(int index);
    void LineUpButton();
    void SailorChangeButton();
    void SailorLineDownButton();
    void UpdateMySailorMessage(const IResponseBase& reply);
    void ChangeParticleClose();
    // Total text i and difference text i of the attribute panel (for its texts).
    static std::string DifferenceText(double d);

    // ---- crew ----
    void SetSailorUIState(int filter);
    void SetSailorUIButtonState();
    SailorCardItem* AddSailorUIItem();
    // The index is a position among the shown cards, not a sailor id, and it shifts when the crew
    // changes.
    void SailorPanelSelect(int index);
    // Sends nothing for a sailor who is in the line-up, nor for a second press before the first
    // reply.
    void RemoveSailorEvent();
    void RemoveSailorEventBack(const IResponseBase& reply);
    void JinBiAni();
    void HideGlodItem(GameObject* coin);
    void ScaleReset();
    void JinBiEffectHide();
    // The ten refund shares of R: tenths, the last one taking the remainder.
    static std::vector<int> RefundShares(int refund);

  protected:
    void Update() override;

  private:
    GameObject* SidePanel(const char* path);
    void StartBuyAnimation();
    void ShowMessage(const std::string& text);
    Transform* SidePanelParent() const;

    // The countdown stays at zero until new data comes and is looked at each frame, so without
    // this flag every such frame would send another request.
    bool timedDataOut_ = false;
    // The fixed seed makes the sequence of random numbers the same for every new mediator.
    std::minstd_rand coinRandom_{20260101u};
    std::vector<Tweener> coinTweens_;
    Tweener pulse_;
    // An id alone does not tell which signal it was issued by, so the two are stored together.
    std::vector<std::pair<BaseSignal*, ListenerId>> listeners_;
    std::uint64_t centreListener_ = 0;
};

}  // namespace naval
