/*
 * Gives a sound test a running engine with one empty scene and clears the shared sound state
 * afterwards. Time moves only through the ticks a test asks for, by Frames or directly on the
 * engine.
 */
#pragma once

// The engine, the null sound output and the settings a sound test needs.

#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/Constant.h"
#include "foundation/audio/GameMusicMgr.h"
#include "foundation/audio/MusicMgr.h"
#include "foundation/audio/SoundServices.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

namespace naval::testing {

inline std::filesystem::path SourceData() {
    const char* s = std::getenv("NAVAL_SOURCE_DIR");
    return std::filesystem::path(s ? s : ".") / "data";
}

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioSystem::Install(nullptr);
        null = AudioSystem::Null();
        engine.sceneManager().RegisterScene("S", [](Scene&) {});
        engine.sceneManager().LoadScene("S");
        engine.Tick(0.0f);
    }
    void TearDown() override {
        // The managers are reset here because the engine member is destroyed only after TearDown,
        // so their objects still exist.
        MusicMgr::Reset();
        GameMusicMgr::GetInstance().Reset();
        // Drops the callbacks a test installed, which may refer to its locals.
        SoundServices::Instance() = {};
        Constant::bStopMusicSystem = true;
        AudioSystem::Install(nullptr);
    }
    // Rendered frames of dt seconds.
    void Frames(int n, float dt = 0.016f) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    // Sources of a pool that are sounding.
    static int Sounding(const TAudioSource* pool) {
        int n = 0;
        if (pool)
            for (const AudioSource* s : pool->Actitves) n += s->isPlaying();
        return n;
    }

    LogCapture log;
    TempDir dir;
    ManualClock clock;
    // Members are built in order, so the folder and clock exist before the engine takes them, and
    // they outlive it.
    Engine engine{EngineConfig{SourceData(), dir.path(), &clock}};
    NullAudioBackend* null = nullptr;
};

}  // namespace naval::testing
