#pragma once

#include <cstdint>
#include <vector>

namespace naval {

class AudioClip;

// A clip's sound as interleaved 16-bit samples at `rate` with `channels` channels (mono is copied
// to every channel, stereo is averaged for mono); an error line naming the clip and false when it
// does not decode. Needs no audio device.
bool DecodePcm(const AudioClip& clip, int rate, int channels, std::vector<std::int16_t>& out);

}  // namespace naval
