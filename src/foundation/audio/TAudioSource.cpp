/*
 * Moves sources between the active list and the idle queue while keeping the count in MusicMgr in
 * step. Play takes an idle source or creates one; Stop_Music and ReturnFinished both hand sources
 * back through UnActive. A paused source stays in the active list and is also noted in Pauses,
 * which keeps the scan from taking it for finished.
 */
#include "foundation/audio/TAudioSource.h"

#include <algorithm>

#include "foundation/audio/AudioSourceDetection.h"
#include "foundation/audio/LoadSound.h"
#include "foundation/audio/MusicMgr.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace naval {

TAudioSource::TAudioSource(std::string url_, bool loop, TAudioType type)
    : url(std::move(url_)), IsLoop(loop), tAudioType(type) {}

// Builds the object under the manager's parent, or without a parent when there is none. A missing
// clip is logged but the source is still made; ReturnFinished later retires it for having no clip.
AudioSource* TAudioSource::Create(Vector3 position) {
    Transform* parent = MusicMgr::m_MusicMgrParentObj ? MusicMgr::m_MusicMgrParentObj->transform() : nullptr;
    GameObject* go = GameObject::Create(url, parent);
    AudioSource* s = go->AddComponent<AudioSource>();
    AudioClip* clip = LoadSound::GetClip(url);
    if (!clip) Debug::LogError("音效文件对于corvane 有问题！请检查" + url);
    s->SetClip(clip);
    s->SetLoop(IsLoop);
    s->playOnAwake = true;
    if (tAudioType == TAudioType::AudioType_Effect3D) {
        go->transform()->SetPosition(position);
        // Carries the role id by which Stop_Music finds a role's sources; the other kinds have
        // none.
        go->AddComponent<AudioSourceDetection>();
        s->SetSpatialBlend(1.0f);
        s->SetRolloffMode(AudioRolloffMode::Linear);
        s->SetMinDistance(1.0f);
        s->SetMaxDistance(30.0f);
    } else {
        s->SetSpatialBlend(0.0f);
    }
    return s;
}

void TAudioSource::Play(TAudioType call, Vector3 position, int roleId) {
    if (call != tAudioType) return;
    AudioSource* s = nullptr;
    if (!UnActitves.empty()) {
        s = UnActitves.front();
        UnActitves.pop_front();
    } else {
        s = Create(position);
    }
    Actitves.push_back(s);
    // A reused source plays as this request asks, not as it last played.
    s->SetLoop(IsLoop);
    if (call == TAudioType::AudioType_Effect3D) {
        // Without a positive id the source keeps RoleId as it is, which UnActive set to -1 on a
        // reused one.
        if (roleId > 0)
            if (auto* d = s->gameObject()->GetComponent<AudioSourceDetection>()) d->RoleId = roleId;
        s->gameObject()->transform()->SetPosition(position);
    }
    // Mute and volume are read afresh on every play, because SetMute and SetVolume reach active
    // sources only and an idle one may hold old values.
    s->SetMute(IsMusic() ? MusicMgr::_is_music_stop : MusicMgr::_is_effect_stop);
    s->SetEnabled(true);
    s->SetVolume(IsMusic() ? MusicMgr::music_volume : MusicMgr::effect_volume);
    // An idle source started as it was enabled (it plays whenever enabled): starting it again
    // would only cut that voice for a new one.
    if (!s->isPlaying()) s->Play();
    ++MusicMgr::CurActitveEffectCout;
}

// Repeating the call for the same source is harmless: the count falls only if it was active, and
// it is queued only if not already idle.
bool TAudioSource::UnActive(AudioSource* s) {
    if (!s) return false;
    if (auto* d = s->gameObject()->GetComponent<AudioSourceDetection>()) d->RoleId = -1;
    if (auto it = std::find(Actitves.begin(), Actitves.end(), s); it != Actitves.end()) {
        Actitves.erase(it);
        --MusicMgr::CurActitveEffectCout;
    }
    if (std::find(UnActitves.begin(), UnActitves.end(), s) == UnActitves.end()) {
        s->SetEnabled(false);
        UnActitves.push_back(s);
    }
    return true;
}

void TAudioSource::Stop_Music(int roleId) {
    // Works on a copy, since UnActive erases from Actitves during the loop.
    const std::vector<AudioSource*> snapshot = Actitves;
    for (AudioSource* s : snapshot) {
        if (roleId > 0) {
            auto* d = s->gameObject()->GetComponent<AudioSourceDetection>();
            // With a role given, sources lacking the component never match, so a music or 2D pool
            // is left playing.
            if (!d || d->RoleId != roleId) continue;
        }
        s->Stop();
        // A stopped source that was paused is no longer waiting to continue.
        std::erase(Pauses, s);
        UnActive(s);
    }
}

void TAudioSource::Pause_Music() {
    for (AudioSource* s : Actitves) {
        s->Pause();
        if (!IsPaused(s)) Pauses.push_back(s);
    }
}

void TAudioSource::Continue_Music() {
    const std::vector<AudioSource*> snapshot = Pauses;
    for (AudioSource* s : snapshot) {
        s->UnPause();
        std::erase(Pauses, s);
    }
}

void TAudioSource::Release() {
    for (AudioSource* s : UnActitves) Object::DestroyImmediate(s->gameObject());
    // Only active sources were counted, so only they lower the shared count.
    for (AudioSource* s : Actitves) {
        Object::DestroyImmediate(s->gameObject());
        --MusicMgr::CurActitveEffectCout;
    }
    UnActitves.clear();
    Actitves.clear();
    Pauses.clear();
}

bool TAudioSource::IsPaused(const AudioSource* s) const {
    return std::find(Pauses.begin(), Pauses.end(), s) != Pauses.end();
}

void TAudioSource::ReturnFinished() {
    const std::vector<AudioSource*> snapshot = Actitves;
    for (AudioSource* s : snapshot) {
        const AudioClip* clip = s ? s->clip() : nullptr;
        // Not playing is not enough: a clip may still be loading, or the source may be paused.
        const bool finished = !s || !clip ||
                              (!s->isPlaying() && s->enabled() &&
                               clip->loadState() == AudioDataLoadState::Loaded && !IsPaused(s));
        if (finished) UnActive(s);
    }
}

void TAudioSource::SetMute(bool mute) {
    for (AudioSource* s : Actitves) s->SetMute(mute);
}

void TAudioSource::SetVolume(float volume) {
    for (AudioSource* s : Actitves) s->SetVolume(volume);
}

}  // namespace naval
