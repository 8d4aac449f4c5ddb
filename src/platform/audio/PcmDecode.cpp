/*
 * Turns a clip's stored file bytes into interleaved 16-bit samples at the rate and channel count
 * the caller asks for. DecodePcm picks the decoder by the clip's format, stb_vorbis for ogg and
 * SDL for wav, and passes the raw samples to Convert, which runs them through an SDL audio stream.
 * On failure the error is logged, out is left empty and false is returned. The decoders' buffers
 * are freed once Convert is done with them.
 */
#include "platform/audio/PcmDecode.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

bool Convert(const AudioClip& clip, SDL_AudioFormat format, int channels, int rate, const void* data,
             int bytes, int outRate, int outChannels, std::vector<std::int16_t>& out) {
    SDL_AudioStream* s = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                            static_cast<Uint8>(outChannels), outRate);
    if (!s) {
        Debug::LogError("Sound clip " + clip.name() + ": cannot convert its samples: " + SDL_GetError());
        return false;
    }
    // SDL's resampler holds back a few hundred input frames even when flushed: silence after the
    // clip pushes them out, and the output is cut to the clip's own length.
    const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    // Unsigned 8-bit samples rest at 0x80, where zeros would be a full swing to one side; signed
    // and float samples rest at 0. For 16-bit stereo a frame is 4 bytes, so the padding is 16384
    // bytes.
    const std::vector<Uint8> pad(static_cast<std::size_t>(4096 * frameBytes), format == AUDIO_U8 ? 0x80 : 0);
    bool fed = SDL_AudioStreamPut(s, data, bytes) == 0 &&
               SDL_AudioStreamPut(s, pad.data(), static_cast<int>(pad.size())) == 0 &&
               SDL_AudioStreamFlush(s) == 0;
    out.clear();
    std::vector<std::int16_t> chunk(4096);
    while (fed) {
        // Counts bytes, not samples: a full chunk is 8192 bytes, or 4096 samples. 0 means the
        // stream is drained, a negative value an error.
        const int got =
            SDL_AudioStreamGet(s, chunk.data(), static_cast<int>(chunk.size() * sizeof(std::int16_t)));
        if (got < 0) fed = false;
        if (got <= 0) break;
        out.insert(out.end(), chunk.begin(), chunk.begin() + got / static_cast<int>(sizeof(std::int16_t)));
    }
    SDL_FreeAudioStream(s);
    if (!fed) {
        Debug::LogError("Sound clip " + clip.name() + ": cannot convert its samples: " + SDL_GetError());
        out.clear();
        return false;
    }
    const auto inFrames = static_cast<std::uint64_t>(bytes / std::max(frameBytes, 1));
    // Rounds up, in 64 bits as the product can pass 32: 1001 frames from 8000 to 44100 Hz come to
    // 5518.01, so up to 5519 are kept.
    const std::uint64_t frames =
        (inFrames * static_cast<std::uint64_t>(outRate) + static_cast<std::uint64_t>(rate) - 1) /
        static_cast<std::uint64_t>(rate);
    out.resize(std::min<std::size_t>(out.size(), frames * static_cast<std::size_t>(outChannels)));
    // Keeps whole frames: 7 samples of stereo become 6.
    out.resize(out.size() - out.size() % static_cast<std::size_t>(outChannels));
    return true;
}

}  // namespace

bool DecodePcm(const AudioClip& clip, int rate, int channels, std::vector<std::int16_t>& out) {
    out.clear();
    const std::string& bytes = clip.bytes();
    // Both decoders take the size as an int, so a larger count would not survive the casts below.
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        Debug::LogError("Sound clip " + clip.name() + ": too large to decode");
        return false;
    }
    if (clip.format() == "ogg") {
        int srcChannels = 0, srcRate = 0;
        short* pcm = nullptr;
        const int frames =
            stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<int>(bytes.size()), &srcChannels, &srcRate, &pcm);
        if (frames <= 0 || !pcm || srcChannels <= 0 || srcRate <= 0) {
            std::free(pcm);
            Debug::LogError("Sound clip " + clip.name() + ": cannot decode its Ogg Vorbis stream");
            return false;
        }
        const bool ok = Convert(clip, AUDIO_S16SYS, srcChannels, srcRate, pcm,
                                frames * srcChannels * static_cast<int>(sizeof(short)), rate, channels, out);
        std::free(pcm);
        return ok;
    }
    if (clip.format() == "wav") {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_AudioSpec spec{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        // The 1 makes SDL close rw itself, whether or not the load succeeds.
        if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
            Debug::LogError("Sound clip " + clip.name() + ": cannot decode its WAV data: " + SDL_GetError());
            return false;
        }
        const bool ok = Convert(clip, spec.format, spec.channels, spec.freq, buf, static_cast<int>(len), rate,
                                channels, out);
        SDL_FreeWAV(buf);
        return ok;
    }
    Debug::LogError("Sound clip " + clip.name() + ": no decoder for format \"" + clip.format() + "\"");
    return false;
}

}  // namespace naval
