#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace naval {

class Transform;

// Named clips that move the object and the objects below it. Usage:
//     auto* anim = model->GetComponent<Animation>();    // models (.glb) carry one
//     anim->Play("Appear");                             // from the start
//     anim->CrossFade("Idle", 0.2f);                    // blend over 0.2 s
//     if (Animation::State* s = anim->GetState("Die")) {
//         s->speed = 1.5f;
//         s->wrapMode = Animation::WrapMode::ClampForever;  // hold the last frame
//         anim->Play("Die");
//     }
//     float t = anim->normalizedTime();                 // 0..1 through the clip
// A clip holds node curves (from a model: translation, rotation or scale of
// one object, linear or step) and/or the template keys below; both are
// sampled at the clip's time on every rendered frame (scaled time × speed).
// Template keys move the object about its rest pose: each gives, at a time in
// seconds, a height offset, a turn about the up axis in degrees and a uniform
// scale factor, interpolated linearly. Template text of `clips`:
//     "Appear:1.4:0,-3,0,0.2|1.4,0,0,1;Idle:3:0,0,0,1|1.5,0.1,0,1|3,0,0,1"
// (name, length, then keys "time,height,turn,scale").
class Animation final : public Component {
  public:
    // Default: the component's `wrapMode`. Once stops on the last frame (the
    // pose stays), Loop wraps, ClampForever holds the last frame and keeps playing.
    enum class WrapMode { Default = 0, Once = 1, Loop = 2, ClampForever = 8 };
    struct Key {
        float time = 0.0f;
        float height = 0.0f;
        float turn = 0.0f;
        float scale = 1.0f;
    };
    struct Curve {
        enum class Property { Position, Rotation, Scale };
        std::string path;  // below the animation's object ("" is the object itself)
        Property property = Property::Position;
        bool step = false;
        std::vector<float> times;   // seconds, not decreasing
        std::vector<float> values;  // 3 a key (x, y, z), 4 for rotations (x, y, z, w)
    };
    struct Clip {
        std::string name;
        float length = 0.0f;
        std::vector<Key> keys;
        std::vector<Curve> curves;
        WrapMode wrapMode = WrapMode::Default;
    };
    // The playback settings of one clip, kept across plays.
    struct State {
        std::string name;
        float length = 0.0f;
        float speed = 1.0f;
        float time = 0.0f;  // seconds
        WrapMode wrapMode = WrapMode::Default;
        float normalizedTime() const { return length > 0.0f ? time / length : 0.0f; }
        void SetNormalizedTime(float t) { time = t * length; }
    };

    std::vector<Clip> clips;
    WrapMode wrapMode = WrapMode::Once;

    const Clip* GetClip(std::string_view name) const;
    // The clip's state, or null when there is no clip of that name.
    State* GetState(std::string_view name);
    // Starts the clip from its beginning; false when there is none of that name.
    bool Play(std::string_view name);
    // Blends from the current pose into the clip over `fade` seconds.
    bool CrossFade(std::string_view name, float fade = 0.3f);
    void Stop();
    bool isPlaying() const { return !current_.empty(); }
    bool IsPlaying(std::string_view name) const { return !current_.empty() && current_ == name; }
    const std::string& clipName() const { return current_; }
    float clipTime() const;
    float normalizedTime() const;
    // Poses the objects as the clip gives them at `time` seconds, without playing.
    bool SampleAt(std::string_view name, float time);

    static bool ParseClips(std::string_view text, std::vector<Clip>& out);
    static void RegisterType();

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct Pose {
        Key key{};
        std::vector<float> curveValues;  // 4 a curve, in the clip's curve order
    };
    WrapMode EffectiveWrap(const Clip& clip, const State& s) const;
    Pose Sample(const Clip& clip, float t) const;
    Pose Current(const Clip& clip) const;
    void Apply(const Clip& clip, const Pose& p);
    Transform* Target(const std::string& path) const;

    std::map<std::string, State, std::less<>> states_;
    std::string current_;
    float fade_ = 0.0f, fadeLeft_ = 0.0f;
    Pose from_{};
    Key shown_{};
    Vector3 restPosition_{}, restEuler_{}, restScale_{1, 1, 1};
};

}  // namespace naval
