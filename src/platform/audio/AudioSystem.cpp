#include "platform/audio/AudioSystem.h"

#include "platform/audio/NullAudioBackend.h"

namespace naval {

namespace {
std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> b = std::make_unique<NullAudioBackend>();
    return b;
}
std::uint64_t g_generation = 1;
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

}  // namespace naval
