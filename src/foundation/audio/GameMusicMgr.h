#pragma once

#include <deque>
#include <random>
#include <string>

#include "foundation/audio/SoundServices.h"

namespace naval {

class AudioListener;

// Turns game events into sounds through the "GameMusic" rows: the background
// music of each scene, the music queued after an enemy port falls, effects by
// row id, death and game-over sounds. Owns the application's audio listener.
class GameMusicMgr {
  public:
    static GameMusicMgr& GetInstance();

    void Init();
    void SetMusicListener();
    void PlayMusicByScene(const std::string& sceneName);
    void StopOtherListener();
    void AddWarBlood(int rowId);
    void Logic();
    void PlayNextWarBlood();
    void music(int rowId);
    void effect_(int rowId);
    static void effect3D(int rowId, float x, float y, float z, int roleId);
    static void effect(int rowId, bool onlyLocalPlayer = false, const SoundRole* role = nullptr);
    static void Stop_effect(int rowId, int roleId);
    static bool IsPlayEffect();
    void RoleDieTrigger(const SoundRole& role);
    void GameOver();

    // Forgets the listener and the queue (tests, shutdown).
    void Reset();

    std::deque<int> WarBloodQueue;
    bool bWarBlooding = false;
    // The scene whose rows the music was last picked from: the next track after a queued one
    // comes from there (a local battle runs in a scene of its own, not its level's).
    std::string musicScene;
    std::mt19937 ran;
    AudioListener* pCurAudioListener = nullptr;
    static inline bool temp_IsStopMusic = false;

  private:
    GameMusicMgr();
    static std::optional<GameMusicRow> Row(int rowId);
};

}  // namespace naval
