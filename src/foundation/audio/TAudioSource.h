#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/engine/Vector3.h"

namespace naval {

class AudioSource;

enum class TAudioType { AudioType_Music = 0, AudioType_Effect = 1, AudioType_Effect3D = 2 };

// The pool of sound sources that play one clip path. Sources are made on
// demand, returned when they have finished and reused; the kind and the loop
// flag are fixed when the pool is made.
class TAudioSource {
  public:
    TAudioSource(std::string url, bool loop, TAudioType type);

    // Plays one more source; nothing when the call's kind is not the pool's.
    void Play(TAudioType call, Vector3 position = {}, int roleId = -1);
    // Returns a source to the idle queue; false for none.
    bool UnActive(AudioSource* source);
    // Stops and returns the sources of a role (roleId > 0), or all of them.
    void Stop_Music(int roleId = 0);
    void Pause_Music();
    void Continue_Music();
    // Destroys every source of the pool.
    void Release();
    // Returns the sources that have finished (the scan).
    void ReturnFinished();
    void SetMute(bool mute);
    void SetVolume(float volume);

    std::string url;
    bool IsLoop;
    TAudioType tAudioType;
    bool BOver = true;
    std::vector<AudioSource*> Actitves;
    std::deque<AudioSource*> UnActitves;
    std::vector<AudioSource*> Pauses;

  private:
    AudioSource* Create(Vector3 position);
    bool IsMusic() const { return tAudioType == TAudioType::AudioType_Music; }
    bool IsPaused(const AudioSource* s) const;
};

}  // namespace naval
