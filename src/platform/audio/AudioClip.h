#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"

namespace naval {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

// An encoded sound (Ogg Vorbis or WAV) with its length, read from its headers.
// Backends decode the bytes themselves.
class AudioClip final : public Object {
  public:
    AudioClip(std::string name, std::string bytes, std::string format, double length)
        : Object(std::move(name)), bytes_(std::move(bytes)), format_(std::move(format)), length_(length) {}

    const std::string& bytes() const { return bytes_; }
    // "ogg" or "wav".
    const std::string& format() const { return format_; }
    // Seconds.
    double length() const { return length_; }
    AudioDataLoadState loadState() const { return loadState_; }
    void SetLoadState(AudioDataLoadState s) { loadState_ = s; }

    // A clip from a file's bytes by its extension; an error line naming
    // `origin` and null for another format or broken headers.
    static std::unique_ptr<AudioClip> FromBytes(std::string name, std::string_view extension,
                                                std::string bytes, std::string_view origin);

  private:
    std::string bytes_;
    std::string format_;
    double length_;
    AudioDataLoadState loadState_ = AudioDataLoadState::Loaded;
};

}  // namespace naval
