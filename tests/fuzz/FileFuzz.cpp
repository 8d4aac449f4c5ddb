// Feeds arbitrary bytes to the readers of the files the client finds on disk or in
// an archive: prefab templates and scene object lists (XML), the settings file and
// settings assets (JSON), PNG and sound headers, the map walls text and the relay
// connection snapshot. The first byte picks the reader.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "app/windows/LoadingWindowMediator.h"
#include "battle/space/MapWalls.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/AssetLoader.h"
#include "FuzzSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Settings.h"
#include "platform/engine/SettingsAsset.h"
#include "platform/engine/Template.h"
#include "relay/wire/ConnSnapshot.h"

namespace {

using namespace naval;

using fuzz::Check;

// Text that gives no object is an accepted outcome; only a crash or a sanitizer report would count
// here.
void Prefab(std::string_view xml) {
    if (auto go = Template::Parse(xml, "fuzz")) (void)go->name();
}

void SceneList(std::string_view xml) {
    for (const auto& e : LoadingWindowMediator::ReadSceneList(xml, "fuzz")) (void)e.path.size();
}

// A settings file is read from disk: the bytes go to a file of this process first.
void SettingsFile(std::string_view json) {
    // Made once and rewritten for each input. The process id keeps fuzzers running side by side
    // from overwriting each other's file.
    static const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                              ("naval-fuzz-settings-" + std::to_string(getpid()) + ".json");
    {
        // The inner block closes the stream, so the bytes are flushed before Settings opens the
        // file. Truncating keeps the tail of a longer earlier input out of this one.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(json.data(), static_cast<std::streamsize>(json.size()));
    }
    Settings s(file);
    for (const char* key : {"a", "b", "Music", ""}) {
        (void)s.GetInt(key, 1);
        (void)s.GetFloat(key, 1.0f);
        (void)s.GetString(key, "x");
        (void)s.HasKey(key);
    }
}

// The extension tells the loader how to read the bytes. A failed load gives null, which the cast
// passes on as null; an object of another type is just released.
void Asset(std::string_view bytes, std::string_view extension) {
    std::unique_ptr<Object> o = AssetLoader::FromBytes("fuzz", extension, std::string(bytes), "fuzz");
    if (auto* s = dynamic_cast<SettingsAsset*>(o.get())) {
        for (const char* key : {"a", "b", ""}) {
            (void)s->GetInt(key, 1);
            (void)s->GetFloat(key, 1.0f);
            (void)s->GetBool(key, true);
            (void)s->GetString(key, "x");
        }
    }
}

// Bytes that give no clip are skipped; a clip that was made must not report a negative length.
void Sound(std::string_view bytes, std::string_view extension) {
    if (auto clip = AudioClip::FromBytes("fuzz", extension, std::string(bytes), "fuzz"))
        Check(clip->length() >= 0);
}

void Walls(std::string_view text) {
    const auto walls = MapWalls::Parse(text, "fuzz");
    if (!walls) return;
    // Text may be refused as a whole, but a wall that is accepted must have at least one corner.
    for (const auto& w : walls->Walls()) Check(!w.corners.empty());
    (void)walls->OverlapPoint({}, MapWalls::RaycastMapAndShallow2D);
}

void Snapshot(std::span<const std::uint8_t> bytes) {
    cs_relay::ConnSnapshot s;
    std::int32_t used = 0;
    const int r =
        s.unpack(bytes, static_cast<std::int32_t>(bytes.size()), used, cs_relay::ConnSnapshot::CURRVERSION);
    // The count is checked only when unpacking succeeds: for 10 bytes of input it must lie between
    // 0 and 10.
    if (r == 0) Check(used >= 0 && static_cast<std::size_t>(used) <= bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    naval::fuzz::QuietConsole();
    // An empty input has no first byte to choose a reader by.
    if (size == 0) return 0;
    // Leaves out the choosing byte and may be empty, so each reader also meets empty input.
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    // A first byte of 13 gives 13 % 9 = 4, the PNG reader. A new reader needs a larger divisor
    // here, and changing it sends existing corpus files to other readers.
    switch (data[0] % 9) {
        case 0:
            Prefab(rest);
            break;
        case 1:
            SceneList(rest);
            break;
        case 2:
            SettingsFile(rest);
            break;
        case 3:
            Asset(rest, "json");
            break;
        case 4:
            Asset(rest, "png");
            break;
        case 5:
            Sound(rest, "wav");
            break;
        case 6:
            Sound(rest, "ogg");
            break;
        case 7:
            Walls(rest);
            break;
        default:
            // Built from the raw data because the snapshot takes unsigned bytes, not characters.
            Snapshot(std::span(data + 1, size - 1));
            break;
    }
    return 0;
}
