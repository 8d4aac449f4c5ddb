/*
 * Holds the process's one audio backend and a record of the voices started on it. Play hands the
 * clip to the backend first and notes the voice only if its number is not 0, so the record and the
 * log speak of real starts. Install swaps the backend and raises the generation, by which sources
 * find that their voice is gone; the record carries on across a swap.
 */
#include "platform/audio/AudioSystem.h"

#include <set>

#include "platform/audio/AudioClip.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace naval {

namespace {
std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<NullAudioBackend>();
    return b;
}
std::uint64_t g_generation = 1;

struct PlayRecord {
    std::set<std::string, std::less<>> logged;  // clips named in the log, for the whole run
    std::uint64_t started = 0;
    std::deque<PlayedSound> latest;
    std::map<std::string, std::uint64_t, std::less<>> counts;
};
PlayRecord& Record() {
    static PlayRecord r;
    return r;
}
}  // namespace

AudioBackend& AudioSystem::Backend() {
    return *Current();
}

void AudioSystem::Install(std::unique_ptr<AudioBackend> backend) {
    Current() = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++g_generation;
}

std::uint64_t AudioSystem::Generation() {
    return g_generation;
}

NullAudioBackend* AudioSystem::Null() {
    return dynamic_cast<NullAudioBackend*>(Current().get());
}

void AudioSystem::Tick(float seconds) {
    Current()->Tick(seconds);
}

AudioBackend::Voice AudioSystem::Play(const AudioClip& clip, const VoiceParams& params) {
    const AudioBackend::Voice voice = Current()->Play(clip, params);
    if (voice == 0) return voice;
    PlayRecord& r = Record();
    r.latest.push_back({++r.started, clip.name(), Time::time(), Time::frameCount(),
                        params.spatialBlend > 0.0f, params.position, params.mute});
    // One voice comes in per call, so dropping one is enough: 257 entries go back to 256.
    if (r.latest.size() > kPlayedKept) r.latest.pop_front();
    ++r.counts[clip.name()];
    // Which sounds a run used, readable in its log: each clip once, when first heard.
    if (r.logged.insert(clip.name()).second)
        Debug::Log("Sound: \"" + clip.name() + "\" plays" + (params.mute ? " muted" : "") +
                   (params.spatialBlend > 0.0f ? " at a place" : "") + " (its first voice of the run)");
    return voice;
}

const std::deque<PlayedSound>& AudioSystem::Played() {
    return Record().latest;
}

std::uint64_t AudioSystem::PlayedCount(std::string_view clip) {
    const auto& counts = Record().counts;
    // find, unlike operator[], adds no zero entry for a name that was never played.
    const auto it = counts.find(clip);
    return it == counts.end() ? 0 : it->second;
}

const std::map<std::string, std::uint64_t, std::less<>>& AudioSystem::PlayedCounts() {
    return Record().counts;
}

// The started count and the logged names stay: after three voices and a clear, the next one is
// still number 4, and known clips are not announced again.
void AudioSystem::ClearPlayed() {
    Record().latest.clear();
    Record().counts.clear();
}

}  // namespace naval
