#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace naval {

// Named clips that move the object about its rest pose: each key gives, at a
// time in seconds, a height offset, a turn about the up axis in degrees and a
// uniform scale factor, interpolated linearly. Template text of `clips`:
//     "Appear:1.4:0,-3,0,0.2|1.4,0,0,1;Idle:3:0,0,0,1|1.5,0.1,0,1|3,0,0,1"
// (name, length, then keys "time,height,turn,scale").
class Animation final : public Component {
  public:
    enum class WrapMode { Once = 1, Loop = 2 };
    struct Key {
        float time = 0.0f;
        float height = 0.0f;
        float turn = 0.0f;
        float scale = 1.0f;
    };
    struct Clip {
        std::string name;
        float length = 0.0f;
        std::vector<Key> keys;
    };

    std::vector<Clip> clips;
    WrapMode wrapMode = WrapMode::Once;

    const Clip* GetClip(std::string_view name) const;
    // Starts the clip from its beginning; false when there is none of that name.
    bool Play(std::string_view name);
    // Blends from the current pose into the clip over `fade` seconds.
    bool CrossFade(std::string_view name, float fade = 0.3f);
    void Stop();
    bool isPlaying() const { return current_ != nullptr; }
    const std::string& clipName() const;
    float clipTime() const { return time_; }

    static bool ParseClips(std::string_view text, std::vector<Clip>& out);
    static void RegisterType();

  protected:
    void Awake() override;
    void Update() override;

  private:
    Key Sample(const Clip& clip, float t) const;
    void Apply(const Key& k);

    const Clip* current_ = nullptr;
    float time_ = 0.0f;
    float fade_ = 0.0f, fadeLeft_ = 0.0f;
    Key from_{};
    Key shown_{};
    Vector3 restPosition_{}, restEuler_{}, restScale_{1, 1, 1};
};

}  // namespace naval
