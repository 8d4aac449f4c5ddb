#include "BattleWiring.h"

#include "app/AppScenes.h"
#include "app/IRoomInformation.h"
#include "app/contexts/AppSignals.h"
#include "app/contexts/MvcsManager.h"
#include "battle/loop/LockStepSDKManager.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/RoleUnitServices.h"
#include "battle/roles/WarRoleMgr.h"
#include "foundation/tables/WarLevelItem.h"
#include "lobby/net/NetworkScript.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {

// The tutorial's scene (war level 2) and its variant run without a relay.
bool IsTutorialScene(const std::string& name) {
    const WarLevelItem* row = WarLevelMgr::Instance().GetItem(2);
    return row != nullptr && (name == row->WarLevel_SceneName || name == row->WarLevel_SceneName + "_T");
}

}  // namespace

void InstallBattle() {
    for (const std::string& name : AppScenes::BattleSceneNames()) {
        const bool local = IsTutorialScene(name);
        AppScenes::AddSceneContent(name, [local] {
            GameObject* root = GameObject::Create("SceneObjSprite");
            root->AddComponent<LockStepSDKManager>();
            root->AddComponent<SceneObjSprite>()->NoServer = local;
        });
    }
    SceneObjSprite::SetRoomSource([]() -> IRoomInformation* {
        MvcsManager* bridge = MvcsManager::Instance();
        return bridge != nullptr ? bridge->GetRoomInformation() : nullptr;
    });
    LockStepSDKManager::SetLobbyServerIp([]() -> std::string {
        const NetworkScript* net = NetworkScript::Instance();
        // Without a lobby connection, or on the first LAN server: the LAN test address.
        if (net == nullptr || net->Server == EServerIpList::Lan1) return {};
        return net->ServerIp();
    });
    LockStepSDKManager::SetStartFailed([](const std::string& reason) {
        Debug::LogError("naval: the battle cannot start (" + reason + "); back to the harbour");
        if (MvcsManager* bridge = MvcsManager::Instance())
            bridge->LoadScene(AppScenes::kIslands, true, FInt::One);
    });
    WarRoleMgr::SetRoleInitSignal([] {
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->SendRoleInitSingle();
    });
    RoleUnitServices::SetPlayerDeadSignal([] {
        if (MvcsManager* bridge = MvcsManager::Instance()) bridge->Dispatch<PlayerDeadSignal>();
    });
}

}  // namespace naval
