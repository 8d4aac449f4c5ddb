/*
 * Turns file bytes into an engine object and keeps the one list of formats for the process.
 * FromBytes asks a registered reader first, then goes through the built-in cases, and falls back
 * to plain text. RegisterFormat changes the same state that KnownExtensions and FormatsSerial
 * report, so a caller that remembers resolved paths can compare serials.
 */
#include "platform/engine/AssetLoader.h"

#include <iterator>
#include <map>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SettingsAsset.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/engine/TextAsset.h"

namespace naval {

namespace {
constexpr const char* kBuiltIn[] = {"txt", "xml", "json", "bytes", "png"};

struct Formats {
    std::vector<std::string> extensions{std::begin(kBuiltIn), std::end(kBuiltIn)};
    std::map<std::string, AssetLoader::Reader, std::less<>> readers;
    // Grows when an extension is added, not when a reader is replaced, since only the former
    // changes the search order.
    std::uint64_t serial = 0;
};

// Built on first use, so a format can be registered even during static initialisation.
Formats& Registered() {
    static Formats f;
    return f;
}

// A template is an XML file whose first element is <GameObject>; checked on the
// text so that a broken template is reported as one, not read as plain text.
bool StartsWithGameObject(std::string_view x) {
    if (x.substr(0, 3) == "\xEF\xBB\xBF") x.remove_prefix(3);
    for (;;) {
        while (!x.empty() &&
               (x.front() == ' ' || x.front() == '\t' || x.front() == '\r' || x.front() == '\n'))
            x.remove_prefix(1);
        // Declarations and comments may come in any number before the root element; one left
        // unclosed means the text is not a template.
        if (x.substr(0, 2) == "<?") {
            const auto end = x.find("?>");
            if (end == std::string_view::npos) return false;
            x.remove_prefix(end + 2);
        } else if (x.substr(0, 4) == "<!--") {
            const auto end = x.find("-->");
            if (end == std::string_view::npos) return false;
            x.remove_prefix(end + 3);
        } else {
            break;
        }
    }
    constexpr std::string_view tag = "<GameObject";
    if (x.substr(0, tag.size()) != tag || x.size() == tag.size()) return false;
    // The character after the name must end it, so an element called GameObjects does not count.
    const char next = x[tag.size()];
    return next == ' ' || next == '>' || next == '/' || next == '\t' || next == '\r' || next == '\n';
}

// Reads four bytes, highest first: 00 00 01 00 gives 256. The caller makes sure that at + 3 lies
// inside the string. The cast through unsigned char keeps bytes from 0x80 up from being
// sign-extended over the higher bits.
std::uint32_t BigEndian32(const std::string& b, std::size_t at) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
}  // namespace

const std::vector<std::string>& AssetLoader::KnownExtensions() {
    return Registered().extensions;
}

std::uint64_t AssetLoader::FormatsSerial() {
    return Registered().serial;
}

void AssetLoader::RegisterFormat(std::string extension, Reader reader) {
    Formats& f = Registered();
    if (f.readers.find(extension) == f.readers.end()) {
        // The front place means the latest extension registered is tried first for a path without
        // one.
        f.extensions.insert(f.extensions.begin(), extension);
        ++f.serial;
    }
    f.readers[std::move(extension)] = std::move(reader);
}

std::unique_ptr<Object> AssetLoader::FromBytes(std::string name, std::string_view ext, std::string bytes,
                                               std::string_view origin) {
    if (auto it = Registered().readers.find(ext); it != Registered().readers.end())
        return it->second(std::move(name), std::move(bytes), origin);
    if (ext == "xml" && StartsWithGameObject(bytes)) {
        std::unique_ptr<GameObject> t = Template::Parse(bytes, origin);
        if (!t) return nullptr;
        return t;
    }
    if (ext == "json") {
        // With exceptions turned off, malformed text comes back as a discarded value, which the
        // next check catches together with arrays and bare values.
        nlohmann::json j = nlohmann::json::parse(bytes, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Debug::LogError("Settings asset " + std::string(origin) + ": not a JSON object");
            return nullptr;
        }
        return std::make_unique<SettingsAsset>(std::move(name), std::move(j));
    }
    if (ext == "png") {
        static const char kSig[] = "\x89PNG\r\n\x1a\n";
        // The 24 bytes reach just past the height: 8 of signature, 4 of chunk length, IHDR at 12,
        // width at 16, height at 20.
        if (bytes.size() < 24 || bytes.compare(0, 8, kSig, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
            Debug::LogError("Image " + std::string(origin) + ": not a PNG file");
            return nullptr;
        }
        const auto w = BigEndian32(bytes, 16);
        const auto h = BigEndian32(bytes, 20);
        // Sides from 1 to 32768 pass, so the casts to int below cannot overflow.
        if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) {
            Debug::LogError("Image " + std::string(origin) + ": bad size");
            return nullptr;
        }
        std::vector<std::uint8_t> png(bytes.begin(), bytes.end());
        return std::make_unique<Sprite>(std::move(name), std::move(png), static_cast<int>(w),
                                        static_cast<int>(h));
    }
    // Unknown extensions and xml with another root element end up here too.
    return std::make_unique<TextAsset>(std::move(name), std::move(bytes));
}

}  // namespace naval
