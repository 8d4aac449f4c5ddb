#include "app/contexts/BattleBootstrap.h"

#include "app/contexts/BattleContext.h"
#include "app/windows/ShowMessageManager.h"
#include "app/windows/UIManager.h"
#include "foundation/audio/GameMusicMgr.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/ui/RectTransform.h"

namespace naval {

void BattleBootstrap::Start() {
    if (GameObject::FindIncludingInactive("MusicMgrParentObj") == nullptr) {
        GameMusicMgr::GetInstance().Init();
        bTestState = true;
    }
    if (auto* c = BuildContext<BattleContext>()) {
        // The start command makes the battle's window manager, whose canvas the messages join.
        c->DispatchStartSignal();
        AddFloatingMessages();
    }
}

void BattleBootstrap::AddFloatingMessages() {
    // The battle's short messages (the store shut in combat, a lost connection) float over the
    // whole interface of the battle scene.
    UIManager* windows = UIManager::Instance();
    if (windows == nullptr || ShowMessageManager::Instance() != nullptr) return;
    GameObject* go = GameObject::Create("ShowMessageManager", windows->transform());
    go->SetLayer(Layers::NameToLayer("UI"));
    go->AddComponent<RectTransform>();
    go->AddComponent<ShowMessageManager>()->CurrentLayerMask = "UI";
}

void BattleBootstrap::RegisterType() {
    ComponentRegistry::Instance().Register<BattleBootstrap>("BattleBootstrap");
}

}  // namespace naval
