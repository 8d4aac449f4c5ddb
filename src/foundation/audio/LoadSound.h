#pragma once

#include <string>
#include <string_view>

namespace naval {

class AudioClip;

// Clips for the sound manager, from the built-in resource folder.
class LoadSound {
  public:
    // Clips from files under ResPath instead; off and never set in this client.
    static inline bool Enable = false;
    // The application's data folder followed by "/Music/".
    static std::string ResPath();

    // The clip stored under the path (".ogg" or ".wav"), null when there is none.
    static AudioClip* GetClip(std::string_view path);
};

}  // namespace naval
