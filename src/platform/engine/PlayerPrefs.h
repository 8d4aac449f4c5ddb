/*
 * Lets code read and write stored values by key without holding an engine; the class has no data
 * of its own, so whichever engine is current at the call answers.
 */
#pragma once

#include <string>
#include <string_view>

namespace naval {

// Static access to the current engine's settings.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static int GetInt(std::string_view key, int fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace naval
