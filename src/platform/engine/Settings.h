#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace naval {

// Key-value settings (int, float, string) kept as one JSON object in a file
// of the writable data folder. Loaded on first use; Save writes a temporary
// file of its own name and renames it over the old one, so a crash never leaves
// half a file and two clients saving into one folder at once never share it.
// A corrupt file gives an error line and empty settings.
class Settings {
  public:
    explicit Settings(std::filesystem::path file = {});
    ~Settings();

    void SetFile(std::filesystem::path file);
    const std::filesystem::path& file() const { return file_; }

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int fallback = 0);
    float GetFloat(std::string_view key, float fallback = 0.0f);
    std::string GetString(std::string_view key, std::string_view fallback = {});
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes when something changed; false (and an error line) when the file cannot be written.
    bool Save();

  private:
    void EnsureLoaded();

    std::filesystem::path file_;
    nlohmann::json values_ = nlohmann::json::object();
    bool loaded_ = false;
    bool dirty_ = false;
};

}  // namespace naval
