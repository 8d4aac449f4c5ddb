/*
 * Keeps the settings in memory as one JSON object and moves it to and from its file. Every getter,
 * setter and delete first calls EnsureLoaded, which reads the file once; changes then only mark
 * the object dirty, and nothing reaches the disk until Save. Getters give the fallback for a
 * missing key or a value of another type.
 */
#include "platform/engine/Settings.h"

#include <limits>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/engine/Debug.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"

namespace naval {

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {}
Settings::~Settings() = default;

// Drops the values in memory, unsaved changes included; the new file is read at the next access.
void Settings::SetFile(std::filesystem::path file) {
    file_ = std::move(file);
    values_ = nlohmann::json::object();
    loaded_ = false;
    dirty_ = false;
}

void Settings::EnsureLoaded() {
    if (loaded_) return;
    // Set before the read, so a missing or broken file is tried once and its error is logged once,
    // not at each access.
    loaded_ = true;
    if (file_.empty()) return;
    std::string error;
    RegularFile::Failure failure = RegularFile::Failure::None;
    const std::optional<std::string> text =
        RegularFile::Read(file_, error, std::numeric_limits<std::uint64_t>::max(), &failure);
    if (!text) {
        // A missing file is the normal state of a first start and gets no error line.
        if (failure != RegularFile::Failure::Missing)
            Debug::LogError("Settings file not read (" + error + "); using defaults");
        return;
    }
    // The last argument turns exceptions off: bad text comes back as a discarded value. Valid JSON
    // that is no object, such as [1,2], is refused too, as keys need an object.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Debug::LogError("Settings file " + file_.string() + " is corrupt; using defaults");
        return;
    }
    values_ = std::move(j);
}

void Settings::SetInt(std::string_view key, int value) {
    // Loading must come first: it replaces values_ as a whole and would wipe out a value set
    // before it.
    EnsureLoaded();
    values_[std::string(key)] = value;
    dirty_ = true;
}

void Settings::SetFloat(std::string_view key, float value) {
    EnsureLoaded();
    values_[std::string(key)] = static_cast<double>(value);
    dirty_ = true;
}

void Settings::SetString(std::string_view key, std::string_view value) {
    EnsureLoaded();
    values_[std::string(key)] = std::string(value);
    dirty_ = true;
}

int Settings::GetInt(std::string_view key, int fallback) {
    EnsureLoaded();
    auto it = values_.find(std::string(key));
    if (it == values_.end() || !it->is_number_integer()) return fallback;
    const auto v = it->get<std::int64_t>();
    // JSON integers can be wider than int: 3000000000 gives the fallback rather than a wrapped
    // number.
    return v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) {
    EnsureLoaded();
    auto it = values_.find(std::string(key));
    return it != values_.end() && it->is_number_float() ? static_cast<float>(it->get<double>()) : fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
    EnsureLoaded();
    auto it = values_.find(std::string(key));
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

bool Settings::HasKey(std::string_view key) {
    EnsureLoaded();
    return values_.contains(std::string(key));
}

void Settings::DeleteKey(std::string_view key) {
    EnsureLoaded();
    if (values_.erase(std::string(key)) > 0) dirty_ = true;
}

void Settings::DeleteAll() {
    // Without this the next access would still load the file and bring the deleted keys back.
    EnsureLoaded();
    values_ = nlohmann::json::object();
    dirty_ = true;
}

bool Settings::Save() {
    if (!dirty_ || file_.empty()) return true;
    std::error_code ec;
    // The error code is not looked at: if the folder cannot be made, the write below fails and
    // reports it.
    std::filesystem::create_directories(file_.parent_path(), ec);
    // A temporary file of this write's own, renamed over the old file: another client saving
    // into the same folder at the same time never writes into ours.
    std::string error;
    if (!AtomicFile::Replace(file_, values_.dump(2) + "\n", error)) {
        Debug::LogError("Cannot save the settings file " + file_.string() + ": " + error);
        // dirty_ stays set, so a later Save tries again.
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace naval
