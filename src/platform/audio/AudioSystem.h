#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"

namespace naval {

class AudioClip;
class NullAudioBackend;

// One voice that was started: its number (counting every voice of the process from 1), its clip
// (the file's name without extension), the engine time and rendered frame it started at, and
// how it was to sound.
struct PlayedSound {
    std::uint64_t seq = 0;
    std::string clip;
    float time = 0.0f;
    std::int64_t frame = 0;
    bool positional = false;
    Vector3 position{};
    bool muted = false;
};

// The process's sound output: a null backend until another is installed.
class AudioSystem {
  public:
    static AudioBackend& Backend();
    // Replaces the backend; null installs a fresh null backend. Voices of the
    // old backend are gone, so install before sources play.
    static void Install(std::unique_ptr<AudioBackend> backend);
    // The installed backend when it is the null one.
    static NullAudioBackend* Null();
    // Counts installs: a voice belongs to the backend of the generation it was started in.
    static std::uint64_t Generation();
    // Advances the backend by one rendered frame.
    static void Tick(float seconds);

    // Starts a voice on the installed backend and notes it in the play record when it started.
    static AudioBackend::Voice Play(const AudioClip& clip, const VoiceParams& params);
    // What was played, whatever the backend (a silent run keeps it too): the latest kPlayedKept
    // voices in order, and how many voices each clip started since the record was cleared.
    static constexpr std::size_t kPlayedKept = 256;
    static const std::deque<PlayedSound>& Played();
    static std::uint64_t PlayedCount(std::string_view clip);
    static const std::map<std::string, std::uint64_t, std::less<>>& PlayedCounts();
    static void ClearPlayed();
};

}  // namespace naval
