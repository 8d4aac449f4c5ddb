#include "app/contexts/BattleBootstrap.h"

#include "app/contexts/BattleContext.h"
#include "foundation/audio/GameMusicMgr.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace naval {

void BattleBootstrap::Start() {
    if (GameObject::FindIncludingInactive("MusicMgrParentObj") == nullptr) {
        GameMusicMgr::GetInstance().Init();
        bTestState = true;
    }
    if (auto* c = BuildContext<BattleContext>()) c->DispatchStartSignal();
}

void BattleBootstrap::RegisterType() {
    ComponentRegistry::Instance().Register<BattleBootstrap>("BattleBootstrap");
}

}  // namespace naval
