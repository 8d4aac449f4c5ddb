/*
 * Runs the sound pools and the state they share. Init comes first: until it has made the two pool
 * lists, play requests find nothing to play on and return quietly. Play_Music only hands a target
 * to Music_Scan, whose callback runs StartMusicFade step by step until the old track has fallen
 * silent, the new one plays and the level is back. play_Music and the effect calls go straight to
 * a pool instead. Disable_Over_Audio collects finished sources, and Reset or ParentGone ends the
 * cycle.
 */
#include "foundation/audio/MusicMgr.h"

#include <algorithm>

#include "foundation/Constant.h"
#include "foundation/audio/Music_Scan.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerPrefs.h"

namespace naval {

void MusicMgr::ParentGone(const Music_Scan* scan) {
    // A scan that is not the current one is ignored, so the end of an already replaced parent
    // cannot empty the new pools.
    if (!scan || scan != pMusic_Scan) return;
    for (PoolMap* map : {m_Musics.get(), m_Effects.get()}) {
        if (!map) continue;
        for (auto& p : *map) {
            // The counter covers music and effects together, so each pool takes off its own share
            // before its list is emptied: one looping effect and one track bring it from 2 to 0.
            CurActitveEffectCout -= static_cast<int>(p->Actitves.size());
            p->Actitves.clear();
            p->UnActitves.clear();
            p->Pauses.clear();
        }
        // Only the contents go; the list itself stays, so later requests can still create pools.
        map->clear();
    }
    m_MusicMgrParentObj = nullptr;
    pMusic_Scan = nullptr;
}

// The sources are released while their parent object still exists, and only then is the parent
// destroyed.
void MusicMgr::Reset() {
    if (m_Musics)
        for (auto& p : *m_Musics) p->Release();
    if (m_Effects)
        for (auto& p : *m_Effects) p->Release();
    if (m_MusicMgrParentObj && Engine::Current()) Object::DestroyImmediate(m_MusicMgrParentObj);
    m_MusicMgrParentObj = nullptr;
    pMusic_Scan = nullptr;
    m_Musics.reset();
    m_Effects.reset();
    _is_music_stop = _is_effect_stop = false;
    music_volume = effect_volume = temp_music_volume = curvolume = 0.0f;
    CurMusicUrl.clear();
    bStart = bInt = false;
    bAcceptMusic_volume = true;
    bCurActitveMusicOver = true;
    bAllMusicStopped = false;
    CurActitveEffectCout = 0;
}

void MusicMgr::Init() {
    // A second set-up (a battle scene started on its own) replaces the first
    // instead of leaving its sources playing unowned.
    if (m_MusicMgrParentObj) Reset();
    m_MusicMgrParentObj = GameObject::Create("MusicMgrParentObj");
    pMusic_Scan = m_MusicMgrParentObj->AddComponent<Music_Scan>();
    pMusic_Scan->pMusicFade = [](const std::string& path, bool loop) { StartMusicFade(path, loop); };
    if (Engine* e = Engine::Current()) e->sceneManager().DontDestroyOnLoad(m_MusicMgrParentObj);
    // The pools do not exist yet, so these two setters only record the stored flags.
    if (PlayerPrefs::HasKey(MusicStopKey)) set_is_music_stop(PlayerPrefs::GetInt(MusicStopKey) == 1);
    if (PlayerPrefs::HasKey(EffectStopKey)) set_is_effect_stop(PlayerPrefs::GetInt(EffectStopKey) == 1);
    m_Musics = std::make_unique<PoolMap>();
    m_Effects = std::make_unique<PoolMap>();
    // Comes after the stored flags are read, so that the global switch overrides a stored "not
    // muted".
    StopMusicSystem();
    if (PlayerPrefs::HasKey(MusicVolumeKey)) set_Music_Volume(PlayerPrefs::GetFloat(MusicVolumeKey));
    if (PlayerPrefs::HasKey(EffectVolumeKey)) set_Effect_Volume(PlayerPrefs::GetFloat(EffectVolumeKey));
    temp_music_volume = music_volume;
}

void MusicMgr::Save() {
    // Under the global switch both flags are forced on; returning here keeps them from being
    // written as if the player had chosen them.
    if (Constant::bStopMusicSystem) return;
    PlayerPrefs::SetInt(MusicStopKey, _is_music_stop ? 1 : 0);
    PlayerPrefs::SetInt(EffectStopKey, _is_effect_stop ? 1 : 0);
    PlayerPrefs::SetFloat(MusicVolumeKey, music_volume);
    PlayerPrefs::SetFloat(EffectVolumeKey, effect_volume);
    PlayerPrefs::Save();
}

void MusicMgr::StopMusicSystem() {
    if (!Constant::bStopMusicSystem) return;
    set_is_music_stop(true);
    set_is_effect_stop(true);
}

void MusicMgr::set_is_music_stop(bool value) {
    // Under the global switch muting is accepted but unmuting is refused, so Switch_MusicStop
    // leaves the flag at true and stores 1.
    if (Constant::bStopMusicSystem && !value) return;
    _is_music_stop = value;
    if (m_Musics)
        for (auto& p : *m_Musics) p->SetMute(value);
}

void MusicMgr::set_is_effect_stop(bool value) {
    if (Constant::bStopMusicSystem && !value) return;
    _is_effect_stop = value;
    if (m_Effects)
        for (auto& p : *m_Effects) p->SetMute(value);
}

float MusicMgr::Music_Volume() {
    // During a fade music_volume is the moving level, so the level from before the fade is
    // reported: 0.05 even when the fade has already reached 0.04.
    return bAcceptMusic_volume ? music_volume : temp_music_volume;
}

void MusicMgr::set_Music_Volume(float value) {
    // A change during a fade is dropped and not stored, since the fade is itself moving
    // music_volume.
    if (!bAcceptMusic_volume) return;
    music_volume = value;
    temp_music_volume = value;
    PlayerPrefs::SetFloat(MusicVolumeKey, value);
    SetMusicVolume();
}

void MusicMgr::set_Effect_Volume(float value) {
    effect_volume = value;
    PlayerPrefs::SetFloat(EffectVolumeKey, value);
    SetEffectVolume();
}

void MusicMgr::SetMusicVolume() {
    if (m_Musics)
        for (auto& p : *m_Musics) p->SetVolume(music_volume);
}

void MusicMgr::SetEffectVolume() {
    if (m_Effects)
        for (auto& p : *m_Effects) p->SetVolume(effect_volume);
}

void MusicMgr::Switch_MusicStop() {
    set_is_music_stop(!_is_music_stop);
    PlayerPrefs::SetInt(MusicStopKey, _is_music_stop ? 1 : 0);
    if (m_Musics)
        for (auto& p : *m_Musics) p->SetMute(_is_music_stop);
}

void MusicMgr::Switch_EffectStop() {
    set_is_effect_stop(!_is_effect_stop);
    PlayerPrefs::SetInt(EffectStopKey, _is_effect_stop ? 1 : 0);
    if (m_Effects)
        for (auto& p : *m_Effects) p->SetMute(_is_effect_stop);
}

TAudioSource* MusicMgr::Find(PoolMap* map, const std::string& path) {
    if (!map) return nullptr;
    for (auto& p : *map)
        if (p->url == path) return p.get();
    return nullptr;
}

TAudioSource* MusicMgr::MusicPool(const std::string& path) {
    return Find(m_Musics.get(), path);
}
TAudioSource* MusicMgr::EffectPool(const std::string& path) {
    return Find(m_Effects.get(), path);
}

// The type counts only when the pool is created; a pool found by its path keeps the type it has.
// The returned pointer stays valid while the list grows, because the list holds pointers, but not
// after Clear.
TAudioSource* MusicMgr::GetOrCreate(PoolMap*& map, const std::string& path, bool loop, TAudioType type) {
    if (!map) return nullptr;  // before Init
    if (TAudioSource* p = Find(map, path)) {
        // Each request plays as it asks: one row may loop a track that another plays once.
        p->IsLoop = loop;
        return p;
    }
    map->push_back(std::make_unique<TAudioSource>(path, loop, type));
    return map->back().get();
}

void MusicMgr::Clear(PoolMap* map, const std::string& path) {
    if (!map) return;
    for (auto it = map->begin(); it != map->end(); ++it) {
        if ((*it)->url == path) {
            (*it)->Release();
            // Erasing invalidates the iterator, so the loop ends here; one match is enough, as
            // GetOrCreate keeps paths unique.
            map->erase(it);
            return;
        }
    }
}

bool MusicMgr::Sounding(const std::string& path) {
    const TAudioSource* p = MusicPool(path);
    return p != nullptr && !p->Actitves.empty();
}

void MusicMgr::Play_Music(const std::string& path, bool loop) {
    // The same track is nothing new while it fades in or sounds; once it has ended or been
    // stopped it starts again, or whoever asks for it next gets silence.
    const bool fadingIn = pMusic_Scan != nullptr && pMusic_Scan->bStartMusicFade && pMusic_Scan->url == path;
    bAllMusicStopped = false;
    if (!CurMusicUrl.empty() && CurMusicUrl == path && (fadingIn || Sounding(path))) return;
    if (pMusic_Scan) pMusic_Scan->SetFadeTarget(path, loop);
    // Names the requested track at once, while the previous one may still be fading out.
    CurMusicUrl = path;
}

// Starts the track at once, without a fade, and leaves other tracks and CurMusicUrl as they are.
void MusicMgr::play_Music(const std::string& path, bool loop) {
    PoolMap* map = m_Musics.get();
    if (TAudioSource* p = GetOrCreate(map, path, loop, TAudioType::AudioType_Music))
        p->Play(TAudioType::AudioType_Music);
}

void MusicMgr::Stop_Music(const std::string& path) {
    if (TAudioSource* p = MusicPool(path)) p->Stop_Music(0);
}

void MusicMgr::Pause_Music(const std::string& path) {
    if (TAudioSource* p = MusicPool(path)) p->Pause_Music();
}

void MusicMgr::Continue_Music(const std::string& path) {
    if (TAudioSource* p = MusicPool(path)) p->Continue_Music();
}

void MusicMgr::Pause_CurMusic() {
    Pause_Music(CurMusicUrl);
}
void MusicMgr::Continue_CurMusic() {
    Continue_Music(CurMusicUrl);
}

// Kept apart from Stop_All_Music because the fade also stops the sources at its switch, and must
// not set bAllMusicStopped while doing so.
void MusicMgr::StopAllSources() {
    if (m_Musics)
        for (auto& p : *m_Musics) p->Stop_Music(0);
}

void MusicMgr::Stop_All_Music() {
    StopAllSources();
    bAllMusicStopped = true;
}

void MusicMgr::Clear_Music(const std::string& path) {
    Clear(m_Musics.get(), path);
}

void MusicMgr::Play_Effect(const std::string& path, bool loop) {
    PoolMap* map = m_Effects.get();
    if (TAudioSource* p = GetOrCreate(map, path, loop, TAudioType::AudioType_Effect))
        p->Play(TAudioType::AudioType_Effect);
}

void MusicMgr::Play_Effect3D(const std::string& path, float x, float y, float z, bool loop, int roleId) {
    PoolMap* map = m_Effects.get();
    if (TAudioSource* p = GetOrCreate(map, path, loop, TAudioType::AudioType_Effect3D))
        p->Play(TAudioType::AudioType_Effect3D, {x, y, z}, roleId);
}

// With sources playing for roles 7 and 9, role 7 stops only the first; role 0 stops every source
// of the pool.
void MusicMgr::Stop_Effect(const std::string& path, int roleId) {
    if (TAudioSource* p = EffectPool(path)) p->Stop_Music(roleId);
}

void MusicMgr::Pause_Effect(const std::string& path) {
    if (TAudioSource* p = EffectPool(path)) p->Pause_Music();
}

void MusicMgr::Continue_Effect(const std::string& path) {
    if (TAudioSource* p = EffectPool(path)) p->Continue_Music();
}

void MusicMgr::Stop_All_Effect() {
    if (m_Effects)
        for (auto& p : *m_Effects) p->Stop_Music(0);
}

void MusicMgr::Clear_Effect(const std::string& path) {
    Clear(m_Effects.get(), path);
}

// Does one step per call. From 0.05 the level falls by 0.01 a call to about 0; the next call
// switches tracks and already rises to 0.01, and later calls climb back to 0.05. From level 0 the
// switch and the end happen in a single call.
void MusicMgr::StartMusicFade(const std::string& path, bool loop) {
    if (!bStart) {
        // Taken only on the first call of a fade; read again later, it would be the lowered level
        // and the music would never regain its volume.
        curvolume = music_volume;
        bStart = true;
        bInt = false;
    }
    bAcceptMusic_volume = false;
    // bInt marks the rising half. Without it the first rise to 0.01 would count as a level still
    // to be lowered, and the fade would never finish.
    if (music_volume > 0.0f && !bInt) {
        music_volume -= FadeStep;
        SetMusicVolume();
        return;
    }
    bInt = true;
    // True once per fade, as the step up below lifts the level above zero, so the track is not
    // restarted on every call.
    if (music_volume <= 0.0f) {
        StopAllSources();
        play_Music(path, loop);
    }
    if (music_volume < curvolume) {
        music_volume += FadeStep;
        SetMusicVolume();
        return;
    }
    // Reached when the level is back at curvolume or, through rounding, up to a step above it.
    // Clearing bStart makes the next fade take its starting level afresh.
    if (pMusic_Scan) pMusic_Scan->ClearFadeTarget();
    bAcceptMusic_volume = true;
    bStart = false;
}

void MusicMgr::Disable_Over_Audio() {
    bool allOver = true;
    if (m_Musics) {
        for (auto& p : *m_Musics) {
            p->ReturnFinished();
            // A paused source stays in the active list, so a paused track does not count as over.
            // With no music pools at all, the result is true.
            p->BOver = p->Actitves.empty();
            allOver = allOver && p->BOver;
        }
    }
    bCurActitveMusicOver = allOver;
    if (m_Effects)
        for (auto& p : *m_Effects) p->ReturnFinished();
}

// Gives the oldest pool with an active source, paused ones included, which need not be
// CurMusicUrl; the result is empty when no music is active.
std::string MusicMgr::GetCurActitveMusic() {
    if (m_Musics)
        for (auto& p : *m_Musics)
            if (!p->Actitves.empty()) return p->url;
    return {};
}

}  // namespace naval
