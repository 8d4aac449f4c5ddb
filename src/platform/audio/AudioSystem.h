#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace naval {

class NullAudioBackend;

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
};

}  // namespace naval
