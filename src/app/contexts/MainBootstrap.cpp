#include "app/contexts/MainBootstrap.h"

#include "app/contexts/MainContext.h"
#include "foundation/MetrovaMgr.h"
#include "foundation/audio/GameMusicMgr.h"
#include "foundation/audio/MusicMgr.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace naval {

void MainBootstrap::Start() {
    if (auto* c = BuildContext<MainContext>()) c->DispatchStartSignal();
    // The start command has asked for the harbour already; the change comes
    // after this frame, and this object is kept through it.
    if (Engine* e = Engine::Current()) e->sceneManager().DontDestroyOnLoad(gameObject());
    GameMusicMgr::GetInstance().Init();
}

void MainBootstrap::Update() {
    GameMusicMgr::GetInstance().Logic();
    MetrovaMgr::Logic();
}

void MainBootstrap::OnDestroy() {
    ContextView::OnDestroy();
    MusicMgr::Save();
    MetrovaMgr::Release();
}

void MainBootstrap::RegisterType() {
    ComponentRegistry::Instance().Register<MainBootstrap>("MainBootstrap");
}

}  // namespace naval
