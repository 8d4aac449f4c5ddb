#pragma once

// The statics the app layer's start-up sets, put back as they were: for tests and benchmarks that
// install the client's battle HUD and must leave nothing behind for what runs after them.

#include "app/AppHooks.h"
#include "app/AppScenes.h"
#include "app/contexts/CrossContextSingletons.h"
#include "app/contexts/SignalContext.h"
#include "foundation/audio/GameMusicMgr.h"
#include "foundation/audio/MusicMgr.h"
#include "platform/audio/AudioSystem.h"

namespace naval::testing {

// Sound, hooks, scene content, signal bindings and the cross-context singletons.
inline void ResetAppStatics() {
    MusicMgr::Reset();
    GameMusicMgr::GetInstance().Reset();
    AppHooks::Reset();
    AppScenes::ClearSceneContent();
    SignalContext::ClearAddedBindings();
    CrossContextSingletons::ResetToDefaults();
    AudioSystem::Install(nullptr);
}

}  // namespace naval::testing
