/*
 * Finds an identifier for the device and derives from it the keyed hash that the lobby sees.
 * UniqueIdentifier tries the override, the system's machine id files, the stored settings and
 * finally a random value, in that order.
 */
#include "lobby/net/DeviceIdentity.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cctype>
#include <fstream>
#include <random>

#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"

namespace naval {
namespace {

std::string ReadMachineId(const char* path) {
    std::ifstream in(path);
    std::string id;
    std::getline(in, id);
    // A file that cannot be opened leaves id empty and ends here as well, so the caller moves on
    // to its next source.
    if (id.size() < 16) return {};
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    return id;
}

}  // namespace

std::string DeviceIdentity::LobbyIdentity(const std::string& uniqueId, const std::string& key) {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(uniqueId.data()), uniqueId.size(), mac, &length);
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * length);
    // High half of the byte first, so 0x5b becomes "5b"; the 32 bytes of SHA-256 give 64 digits.
    for (unsigned int i = 0; i < length; ++i) {
        hex += digits[mac[i] >> 4];
        hex += digits[mac[i] & 15];
    }
    return hex;
}

std::string DeviceIdentity::UniqueIdentifier() {
    if (!override_.empty()) return override_;
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"})
        if (std::string id = ReadMachineId(path); !id.empty()) return id;
    constexpr const char* kKey = "DeviceUniqueId";
    // Settings are touched only while an engine exists. Changing the key name would give devices
    // that rely on the stored value a new identity.
    if (Engine::Current() != nullptr && PlayerPrefs::HasKey(kKey)) return PlayerPrefs::GetString(kKey);
    std::random_device rd;
    std::string id;
    static const char* digits = "0123456789abcdef";
    // 32 digits of four random bits each, 128 bits in all.
    for (int i = 0; i < 32; ++i) id += digits[rd() & 15];
    // Without an engine the new id is not stored, so the next call draws a different one.
    if (Engine::Current() != nullptr) {
        PlayerPrefs::SetString(kKey, id);
        PlayerPrefs::Save();
    }
    return id;
}

}  // namespace naval
