/*
 * Runs the room lobby window: it builds the heads, sends the quick match request and shows the
 * room's members. A press on the exit button leads to QuickMatch, which disables both buttons
 * until either UpdateRoomInfo brings the room or the error path of the watch enables them again.
 * The two id lists, TeamNumber_1 and TeamNumber_2, decide which row of heads a user belongs to.
 * The methods taking a reply ignore one of another type.
 */
#include "ui/lobby/LobbyUIMediator.h"

#include <algorithm>

#include "app/IRoomInformation.h"
#include "app/windows/UIManager.h"
#include "foundation/assets/AssetBundleUpdate.h"
#include "lobby/commands/RoleInformation.h"
#include "lobby/net/CommandBuilder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "ui/lobby/LobbyHeadItemView.h"
#include "ui/lobby/LobbyUIView.h"

namespace naval {

namespace {

// The first empty head of a row, or null.
LobbyHeadItemMediator* FirstEmpty(const std::vector<LobbyHeadItemMediator*>& row) {
    // Creation order decides, so a row fills from its first head on.
    for (LobbyHeadItemMediator* head : row)
        if (head->IsViewItemEmpty()) return head;
    return nullptr;
}

bool Has(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void LobbyUIMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(roleInformation)(roomInformation)(qiuckMatchRequestSignal)(matchConfirmRequestSignal)(updateRoomInfoSignal)(loadSceneSignal)(lobbyErrorSignal);
}

void LobbyUIMediator::OnRegister() {
    // Without a view no listener is added, which is why the button and room handlers use view
    // unchecked.
    if (view == nullptr) return;
    // Must come first: the steps below use the rows, buttons and texts that it finds.
    view->init();
    view->SetLoginTime(111);
    AddLobbyHeadItems();
    AddHeroInfoDetail();
    if (updateRoomInfoSignal != nullptr)
        room_ = updateRoomInfoSignal->AddListener([this] { UpdateRoomInfo(); });
    if (view->ReadyButton != nullptr) ready_ = view->ReadyButton->onClick.AddListener([this] { SetReady(); });
    if (view->ExitButton != nullptr) exit_ = view->ExitButton->onClick.AddListener([this] { SetExit(); });
    // A failed match is told and the buttons work again, instead of staying disabled.
    watch_.Attach(this, lobbyErrorSignal, [this] { SetButtons(true, true); });
    // The first button reads "enter" until UpdateRoomInfo changes it to "ready".
    view->SetEnterGameText();
    view->SetQuickMatchText();
}

void LobbyUIMediator::OnRemove() {
    // The listeners capture this, so they have to be gone before the mediator is.
    if (updateRoomInfoSignal != nullptr) updateRoomInfoSignal->RemoveListener(room_);
    if (view != nullptr && view->ReadyButton != nullptr) view->ReadyButton->onClick.RemoveListener(ready_);
    if (view != nullptr && view->ExitButton != nullptr) view->ExitButton->onClick.RemoveListener(exit_);
    watch_.Detach();
    Debug::Log("未使用参数：" + std::to_string(TeamId) + "," + std::to_string(UpdateTeamIndex));
}

void LobbyUIMediator::AddLobbyHeadItems() {
    const auto* prefab = AssetBundleUpdate::GetAsset<GameObject>(kHeadTemplate);
    UIManager* windows = UIManager::Instance();
    if (prefab == nullptr || windows == nullptr) {
        Debug::LogError(std::string("找不到资源") + kHeadTemplate);
        return;
    }
    // The same prefab serves both sides; a missing parent skips its side and leaves that row
    // empty.
    for (auto [parent, row] :
         {std::pair{view->HorizontalHeroLeft, &Team_1}, std::pair{view->HorizontalHeroRight, &Team_2}}) {
        if (parent == nullptr) continue;
        for (int i = 0; i < kHeads; ++i) {
            GameObject* head = windows->GetInstance(prefab, parent, {});
            auto* mediator = head != nullptr ? head->GetComponent<LobbyHeadItemMediator>() : nullptr;
            // Instances without the mediator component are left out, so a row may be shorter than
            // kHeads and holds no null.
            if (mediator != nullptr) row->push_back(mediator);
        }
    }
    // The player's own role takes the first left head until a room's member list overwrites it;
    // accountId 0 leaves the head empty.
    if (roleInformation != nullptr && roleInformation->accountId != 0 && !Team_1.empty())
        Team_1.front()->SetViewItem(roleInformation->info.roleid(), roleInformation->RoleName(), true, false);
}

void LobbyUIMediator::AddHeroInfoDetail() {
    const auto* prefab = AssetBundleUpdate::GetAsset<GameObject>(kDetailTemplate);
    if (prefab == nullptr || view->HeroInfoDetail == nullptr) return;
    UIManager* windows = UIManager::Instance();
    for (int i = 0; i < kHeads && windows != nullptr; ++i) {
        GameObject* item = windows->GetInstance(prefab, view->HeroInfoDetail->transform(), {});
        Toggle* toggle = item != nullptr ? item->GetComponent<Toggle>() : nullptr;
        if (toggle == nullptr) continue;
        // Joined to the group before its state is set; the first toggle starts on and the others
        // off.
        toggle->SetGroup(view->HeroInfoDetail);
        toggle->SetIsOn(i == 0);
    }
}

void LobbyUIMediator::SetReady() {
    Debug::Log("Ready");
}

void LobbyUIMediator::SetExit() {
    Debug::Log("Exit");
    // This button carries the match label set in OnRegister, so a press starts a quick match.
    QuickMatch();
}

void LobbyUIMediator::SetButtons(bool ready, bool exit) {
    if (view->ReadyButton != nullptr) view->ReadyButton->SetInteractable(ready);
    if (view->ExitButton != nullptr) view->ExitButton->SetInteractable(exit);
}

void LobbyUIMediator::QuickMatch() {
    // Both buttons go off first, so a second press cannot send another request while this one is
    // pending.
    SetButtons(false, false);
    if (qiuckMatchRequestSignal == nullptr) return;
    lobby::QiuckMatchReq req;
    req.set_roomtype(1);
    req.set_shipid(1001);
    // Armed with the request's message id before the dispatch, so the watch already runs if an
    // answer arrives during it.
    watch_.Begin(CommandBuilder::MessageId(req));
    qiuckMatchRequestSignal->Dispatch(IRequestBase(req));
}

void LobbyUIMediator::UpdateRoomInfo() {
    // The room has arrived, so the wait begun in QuickMatch is over.
    watch_.End();
    view->SetReadyText();
    // In a room the ready button works, while the match button stays off.
    SetButtons(true, false);
    if (roomInformation == nullptr) return;
    // Pairs member i with head i and stops at the shorter list: with 3 heads and 1 member only
    // head 0 is written, and heads 1 and 2 keep what they show.
    for (auto [members, row] : {std::pair{&roomInformation->TeamMemberInfoList1(), &Team_1},
                                std::pair{&roomInformation->TeamMemberInfoList2(), &Team_2}})
        for (std::size_t i = 0; i < row->size() && i < members->size(); ++i) {
            const TeaMemberInfo& m = (*members)[i];
            (*row)[i]->SetViewItem(m.PlayerId, m.PlayerName, true, m.IsReady);
        }
}

void LobbyUIMediator::SetUserInfo(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::UserInfoRes>();
    if (res == nullptr) return;
    // The row comes from the id lists, so SetTeamList or UpdateTeamUserInfo must have named the
    // user before. An unknown id or a full row gives null and the reply has no effect.
    LobbyHeadItemMediator* head = Has(TeamNumber_1, res->id())   ? FirstEmpty(Team_1)
                                  : Has(TeamNumber_2, res->id()) ? FirstEmpty(Team_2)
                                                                 : nullptr;
    if (head != nullptr) head->SetViewItem(res->id(), res->name(), true, false);
}

void LobbyUIMediator::SetTeamList(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::TeamInfoListReq>();
    if (res == nullptr) return;
    // An empty list in the reply keeps the ids known so far; a filled one replaces them.
    if (res->teamuserlist1_size() > 0) {
        TeamNumber_1.clear();
        for (const auto& u : res->teamuserlist1()) TeamNumber_1.push_back(u.userid());
    }
    if (res->teamuserlist2_size() > 0) {
        TeamNumber_2.clear();
        for (const auto& u : res->teamuserlist2()) TeamNumber_2.push_back(u.userid());
    }
}

void LobbyUIMediator::UpdateTeamUserInfo(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::TeamUserRes>();
    if (res == nullptr) return;
    TeamId = res->teamid();
    // Team 0 is the first row and any other number the second, as in TeamUserQuit.
    std::vector<int>& ids = TeamId == 0 ? TeamNumber_1 : TeamNumber_2;
    auto it = std::find(ids.begin(), ids.end(), res->userid());
    // insert returns a fresh iterator, which is needed because growing the vector may invalidate
    // the old one.
    if (it == ids.end()) it = ids.insert(ids.end(), res->userid());
    // With ids 7 and 9, user 12 is appended and gives index 2, while user 9 is found and gives 1
    // without a duplicate.
    UpdateTeamIndex = static_cast<int>(it - ids.begin());
}

void LobbyUIMediator::TeamUserQuit(const IResponseBase& reply) {
    const auto* res = reply.As<lobby::TeamUserQuitRes>();
    if (res == nullptr) return;
    for (LobbyHeadItemMediator* head : res->teamid() == 0 ? Team_1 : Team_2)
        if (head->IsUser(res->userid())) {
            // The empty name frees the head for FirstEmpty, and id 0 stops it from matching the
            // user who left.
            head->SetViewItem(0, "", false, false);
            return;
        }
}

}  // namespace naval
