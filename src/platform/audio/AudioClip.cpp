/*
 * Builds clips from encoded bytes, finding their length from the headers without decoding any
 * sound. FromBytes picks a parser by extension; a negative length from it means unusable headers
 * and becomes an error line and null.
 */
#include "platform/audio/AudioClip.h"

#include <cstdint>

#include "platform/engine/Debug.h"

namespace naval {

namespace {
// Does no range check: callers make sure that at + bytes lies within b. Starting at the highest
// byte, 44 AC 00 00 (hex) becomes 0xAC44, or 44100.
std::uint64_t LittleEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Seconds of a RIFF WAVE file: data size over byte rate; negative when broken.
double WavLength(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return -1;
    std::uint64_t byteRate = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string_view id = b.substr(at, 4);
        const std::uint64_t size = LittleEndian(b, at + 4, 4);
        if (id == "fmt " && size >= 16 && at + 8 + 16 <= b.size()) byteRate = LittleEndian(b, at + 8 + 8, 4);
        if (id == "data") {
            // The format chunk has to come before the data, or there is no rate to divide by.
            if (byteRate == 0) return -1;
            // A declared size beyond the end is capped to the bytes present. At 176400 bytes per
            // second, 88200 bytes give 0.5 s.
            const std::uint64_t avail = b.size() - (at + 8);
            return static_cast<double>(size < avail ? size : avail) / static_cast<double>(byteRate);
        }
        // Chunks are padded to an even size: one of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return -1;
}

// Seconds of an Ogg Vorbis file: the last page's granule position over the
// identification header's sample rate; negative when broken.
double OggLength(std::string_view b) {
    if (b.size() < 28 || b.substr(0, 4) != "OggS") return -1;
    const std::size_t segments = static_cast<unsigned char>(b[26]);
    // The first packet follows the 27-byte page header and its segment table. The 16 bytes
    // required next reach to the end of the sample rate.
    const std::size_t packet = 27 + segments;
    if (b.size() < packet + 16 || b[packet] != 1 || b.substr(packet + 1, 6) != "vorbis") return -1;
    const std::uint64_t rate = LittleEndian(b, packet + 12, 4);
    if (rate == 0) return -1;
    const std::size_t last = b.rfind("OggS");
    if (last == std::string_view::npos || last + 14 > b.size()) return -1;
    // Counts samples up to the end of that page: 441000 at a rate of 44100 gives 10 s.
    const auto granule = static_cast<std::int64_t>(LittleEndian(b, last + 6, 8));
    if (granule < 0) return -1;
    return static_cast<double>(granule) / static_cast<double>(rate);
}
}  // namespace

// The extension is compared exactly, without a dot and in lower case. A length of zero is
// accepted.
std::unique_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string_view ext, std::string bytes,
                                                std::string_view origin) {
    double length = -1;
    if (ext == "ogg") {
        length = OggLength(bytes);
    } else if (ext == "wav") {
        length = WavLength(bytes);
    } else {
        Debug::LogError("Sound clip " + std::string(origin) + ": not an .ogg or .wav file");
        return nullptr;
    }
    if (length < 0) {
        Debug::LogError("Sound clip " + std::string(origin) + ": broken " + std::string(ext) + " headers");
        return nullptr;
    }
    return std::make_unique<AudioClip>(std::move(name), std::move(bytes), std::string(ext), length);
}

}  // namespace naval
