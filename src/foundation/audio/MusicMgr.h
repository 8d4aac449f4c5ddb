#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/audio/TAudioSource.h"

namespace naval {

class GameObject;
class Music_Scan;

// Background music and sound effects for the whole application: one pool of
// sources per clip path, separate mute flags and levels for music and effects
// (kept in the settings), and a fade between background tracks. While the
// global switch Constant::bStopMusicSystem is on, everything plays muted.
class MusicMgr {
  public:
    using PoolMap = std::vector<std::unique_ptr<TAudioSource>>;  // in creation order

    static void Init();
    static void Save();
    static void StopMusicSystem();

    static void Play_Music(const std::string& path, bool loop);
    static void play_Music(const std::string& path, bool loop);
    static void Stop_Music(const std::string& path);
    static void Pause_Music(const std::string& path);
    static void Continue_Music(const std::string& path);
    static void Pause_CurMusic();
    static void Continue_CurMusic();
    // Stops every track; no next track follows until music is asked for again (a loading
    // screen is silent until the next scene asks for its own).
    static void Stop_All_Music();
    static void Clear_Music(const std::string& path);

    static void Play_Effect(const std::string& path, bool loop);
    static void Play_Effect3D(const std::string& path, float x, float y, float z, bool loop, int roleId);
    static void Stop_Effect(const std::string& path, int roleId);
    static void Pause_Effect(const std::string& path);
    static void Continue_Effect(const std::string& path);
    static void Stop_All_Effect();
    static void Clear_Effect(const std::string& path);

    static void Switch_MusicStop();
    static void Switch_EffectStop();
    static bool Music_is_Off() { return _is_music_stop; }
    static bool Effect_is_Off() { return _is_effect_stop; }
    static bool is_music_stop() { return _is_music_stop; }
    static void set_is_music_stop(bool value);
    static bool is_effect_stop() { return _is_effect_stop; }
    static void set_is_effect_stop(bool value);
    static float Music_Volume();
    static void set_Music_Volume(float value);
    static float Effect_Volume() { return effect_volume; }
    static void set_Effect_Volume(float value);
    static void SetMusicVolume();
    static void SetEffectVolume();

    static void StartMusicFade(const std::string& path, bool loop);
    static void Disable_Over_Audio();
    static std::string GetCurActitveMusic();

    // Drops every pool and the parent object and forgets all state (tests, shutdown).
    static void Reset();
    // The parent object is being destroyed (by a scene change, the engine's
    // shutdown or anyone): its sources go with it, so the pools are emptied
    // without touching them.
    static void ParentGone(const Music_Scan* scan);

    // Pools by path, null when there is none.
    static TAudioSource* MusicPool(const std::string& path);
    static TAudioSource* EffectPool(const std::string& path);

    static inline GameObject* m_MusicMgrParentObj = nullptr;
    static inline bool _is_music_stop = false;
    static inline bool _is_effect_stop = false;
    static inline float music_volume = 0.0f;
    static inline float effect_volume = 0.0f;
    static inline float temp_music_volume = 0.0f;
    static inline std::unique_ptr<PoolMap> m_Musics;
    static inline std::unique_ptr<PoolMap> m_Effects;
    static inline std::string CurMusicUrl;
    static inline bool bStart = false;
    static inline float curvolume = 0.0f;
    static inline bool bInt = false;
    static inline Music_Scan* pMusic_Scan = nullptr;
    static inline bool bAcceptMusic_volume = true;
    static inline bool bCurActitveMusicOver = true;
    // Set by Stop_All_Music, cleared by the next request.
    static inline bool bAllMusicStopped = false;
    static inline int CurActitveEffectCout = 0;

    static constexpr float FadeStep = 0.01f;
    static constexpr const char* MusicStopKey = "music_stop";
    static constexpr const char* EffectStopKey = "effect_stop";
    static constexpr const char* MusicVolumeKey = "music_volume";
    static constexpr const char* EffectVolumeKey = "effect_volume";

  private:
    // A source of the track's pool is playing, or paused.
    static bool Sounding(const std::string& path);
    static void StopAllSources();
    static TAudioSource* Find(PoolMap* map, const std::string& path);
    static TAudioSource* GetOrCreate(PoolMap*& map, const std::string& path, bool loop, TAudioType type);
    static void Clear(PoolMap* map, const std::string& path);
};

}  // namespace naval
