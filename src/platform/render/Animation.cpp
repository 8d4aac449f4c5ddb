/*
 * Turns template text into clips and poses an object, and the objects below it, from the clip
 * being played. Play and CrossFade pick the current clip and reset its time; Update then advances
 * that time, wraps or clamps it, samples a pose, blends it with the stored start pose while a fade
 * runs, and passes it to Apply, which writes the transforms. Awake has to record the rest pose
 * before template keys are applied, because they are offsets from it. An empty `current_` means
 * that nothing is playing.
 */
#include "platform/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {

// Empty parts are kept: "a||b" split at '|' gives three, and empty text gives one empty part, so
// the result always has an element. The parts are views into `text` and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

Animation::Key Lerp(const Animation::Key& a, const Animation::Key& b, float p) {
    return {a.time + (b.time - a.time) * p, a.height + (b.height - a.height) * p,
            a.turn + (b.turn - a.turn) * p, a.scale + (b.scale - a.scale) * p};
}

// Spherical interpolation along the shorter arc; nearly equal rotations lerp.
void Slerp(const float* a, const float* b, float t, float* out) {
    float bb[4] = {b[0], b[1], b[2], b[3]};
    float d = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
    // A quaternion and its negation are the same rotation, so a negative dot product means that
    // the negated `b` is the nearer one.
    if (d < 0.0f) {
        d = -d;
        for (float& v : bb) v = -v;
    }
    float wa = 1.0f - t, wb = t;
    // As d nears 1, sin(th) nears zero and the division becomes unstable, so the linear weights
    // are kept there. For rotations 90 degrees apart d is 0.707 and th 45 degrees; t = 0.5 then
    // gives both weights 0.541.
    if (d < 0.9995f) {
        const float th = std::acos(std::min(d, 1.0f));
        const float s = std::sin(th);
        wa = std::sin((1.0f - t) * th) / s;
        wb = std::sin(t * th) / s;
    }
    float n = 0.0f;
    for (int i = 0; i < 4; ++i) {
        out[i] = wa * a[i] + wb * bb[i];
        n += out[i] * out[i];
    }
    // Linear weights give a result shorter than one, so it is scaled back to unit length.
    n = n > 0.0f ? 1.0f / std::sqrt(n) : 0.0f;
    for (int i = 0; i < 4; ++i) out[i] *= n;
}

int Width(const Animation::Curve& c) {
    return c.property == Animation::Curve::Property::Rotation ? 4 : 3;
}

// An empty curve writes four floats and a filled one three or four, so `out` needs room for four
// whatever the property.
void SampleCurve(const Animation::Curve& c, float t, float* out) {
    const int w = Width(c);
    // Only keys with both a time and a full set of values count, which keeps arrays of unequal
    // length from being read past their end.
    const std::size_t n = std::min(c.times.size(), c.values.size() / static_cast<std::size_t>(w));
    if (n == 0) {
        const float id[4] = {0, 0, 0, 1};
        const float one[4] = {1, 1, 1, 0};
        std::copy_n(c.property == Animation::Curve::Property::Scale ? one : id, 4, out);
        return;
    }
    auto at = [&](std::size_t i) { return &c.values[i * static_cast<std::size_t>(w)]; };
    // `hi` is the first key later than t. With times 0, 1, 2, t = 1 gives hi = 2, so the second
    // span starts at p = 0, while t = 2 gives hi = 3 and holds the last key. Of several keys at
    // the same time, the last one wins.
    std::size_t hi =
        static_cast<std::size_t>(std::upper_bound(c.times.begin(), c.times.begin() + n, t) - c.times.begin());
    if (hi == 0 || hi >= n || c.step) {
        const std::size_t i = hi == 0 ? 0 : hi - 1;
        std::copy_n(at(std::min(i, n - 1)), w, out);
        return;
    }
    const std::size_t lo = hi - 1;
    const float span = c.times[hi] - c.times[lo];
    const float p = span > 0.0f ? (t - c.times[lo]) / span : 1.0f;
    if (w == 4) {
        Slerp(at(lo), at(hi), p, out);
    } else {
        for (int i = 0; i < 3; ++i) out[i] = at(lo)[i] + (at(hi)[i] - at(lo)[i]) * p;
    }
}

void ReadPose(const Transform* t, Animation::Curve::Property p, float* out) {
    using P = Animation::Curve::Property;
    if (p == P::Rotation) {
        const Quaternion q = t->localRotation();
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        return;
    }
    const Vector3 v = p == P::Position ? t->localPosition() : t->localScale();
    out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = 0.0f;
}

}  // namespace

// Empty text is valid and means no clips. Otherwise every clip needs a name, a positive length and
// at least one key, so a trailing ';' fails as an unnamed clip. On false, `out` still holds the
// clips read before the bad one.
bool Animation::ParseClips(std::string_view text, std::vector<Clip>& out) {
    out.clear();
    if (text.empty()) return true;
    for (std::string_view part : Split(text, ';')) {
        const auto head = Split(part, ':');
        if (head.size() != 3 || head[0].empty()) return false;
        Clip clip;
        clip.name = std::string(head[0]);
        if (!ComponentRegistry::ParseValue(head[1], clip.length) || clip.length <= 0.0f) return false;
        for (std::string_view keyText : Split(head[2], '|')) {
            const auto v = Split(keyText, ',');
            Key k;
            if (v.size() != 4 || !ComponentRegistry::ParseValue(v[0], k.time) ||
                !ComponentRegistry::ParseValue(v[1], k.height) ||
                !ComponentRegistry::ParseValue(v[2], k.turn) || !ComponentRegistry::ParseValue(v[3], k.scale))
                return false;
            // Sample walks the keys in order, so times may not go back; equal times are allowed
            // and make the pose jump.
            if (!clip.keys.empty() && k.time < clip.keys.back().time) return false;
            clip.keys.push_back(k);
        }
        out.push_back(std::move(clip));
    }
    return true;
}

void Animation::RegisterType() {
    ComponentRegistry::Instance().Register<Animation>("Animation");
    UiFields::Custom<Animation, std::vector<Clip>>(
        "Animation", "clips", &Animation::clips,
        [](std::string_view text, std::vector<Clip>& out) { return ParseClips(text, out); });
    UiFields::Enum("Animation", "wrapMode", &Animation::wrapMode);
}

const Animation::Clip* Animation::GetClip(std::string_view name) const {
    for (const Clip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// The state is made on first request and takes the clip's wrap mode only then, so later settings
// by the caller are kept. The length is refreshed on each call to follow a changed clip. Map nodes
// do not move, so the pointer survives the adding of other states.
Animation::State* Animation::GetState(std::string_view name) {
    const Clip* clip = GetClip(name);
    if (clip == nullptr) return nullptr;
    auto it = states_.find(name);
    if (it == states_.end()) {
        it = states_.emplace(std::string(name), State{}).first;
        it->second.name = std::string(name);
        it->second.wrapMode = clip->wrapMode;
    }
    it->second.length = clip->length;
    return &it->second;
}

float Animation::clipTime() const {
    auto it = states_.find(current_);
    return current_.empty() || it == states_.end() ? 0.0f : it->second.time;
}

float Animation::normalizedTime() const {
    auto it = states_.find(current_);
    return current_.empty() || it == states_.end() ? 0.0f : it->second.normalizedTime();
}

// Taken once, so that each Apply adds its offsets to a fixed base and not to the result of the
// frame before.
void Animation::Awake() {
    restPosition_ = transform()->localPosition();
    restEuler_ = transform()->localEulerAngles();
    restScale_ = transform()->localScale();
}

Transform* Animation::Target(const std::string& path) const {
    if (gameObject() == nullptr) return nullptr;
    return path.empty() ? transform() : transform()->Find(path);
}

bool Animation::Play(std::string_view name) {
    State* s = GetState(name);
    if (s == nullptr) return false;
    current_ = s->name;
    // With a negative speed the clip's beginning is its end, from where the time runs back to
    // zero.
    s->time = s->speed < 0.0f ? s->length : 0.0f;
    fadeLeft_ = 0.0f;
    const Clip& clip = *GetClip(name);
    // Posed at once, so the old pose is not shown until the next Update.
    Apply(clip, Sample(clip, s->time));
    return true;
}

bool Animation::CrossFade(std::string_view name, float fade) {
    State* s = GetState(name);
    if (s == nullptr) return false;
    const Clip& clip = *GetClip(name);
    // The transforms are read as they stand, so a fade begun in the middle of another starts from
    // the blended pose. Nothing is applied here; the next Update shows the first step.
    from_ = Current(clip);
    current_ = s->name;
    s->time = s->speed < 0.0f ? s->length : 0.0f;
    fade_ = fadeLeft_ = std::max(0.0f, fade);
    return true;
}

void Animation::Stop() {
    current_.clear();
    fadeLeft_ = 0.0f;
}

// The current clip and its time are left alone, so if one is playing, the next Update poses over
// this.
bool Animation::SampleAt(std::string_view name, float time) {
    const Clip* clip = GetClip(name);
    if (clip == nullptr) return false;
    Apply(*clip, Sample(*clip, time));
    return true;
}

// The state's mode wins, then the clip's, then the component's, and Once when all three are
// Default.
Animation::WrapMode Animation::EffectiveWrap(const Clip& clip, const State& s) const {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (clip.wrapMode != WrapMode::Default) return clip.wrapMode;
    return wrapMode == WrapMode::Default ? WrapMode::Once : wrapMode;
}

Animation::Pose Animation::Sample(const Clip& clip, float t) const {
    Pose p;
    if (!clip.keys.empty()) {
        if (t <= clip.keys.front().time) {
            p.key = clip.keys.front();
        } else {
            // The last key holds for times after it. For keys at 0, 1.5 and 3 s with heights 0,
            // 0.1 and 0, t = 2.25 falls halfway through the second span and gives 0.05.
            p.key = clip.keys.back();
            for (std::size_t i = 1; i < clip.keys.size(); ++i) {
                const Key& a = clip.keys[i - 1];
                const Key& b = clip.keys[i];
                if (t <= b.time) {
                    p.key = Lerp(a, b, b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f);
                    break;
                }
            }
        }
    }
    // Each curve gets four slots even if it uses three, so curve i always starts at i * 4.
    p.curveValues.resize(clip.curves.size() * 4);
    for (std::size_t i = 0; i < clip.curves.size(); ++i)
        SampleCurve(clip.curves[i], t, &p.curveValues[i * 4]);
    return p;
}

// The pose shown now, read for the curves of `clip` (the start of a fade into it).
Animation::Pose Animation::Current(const Clip& clip) const {
    Pose p;
    p.key = shown_;
    p.curveValues.resize(clip.curves.size() * 4);
    for (std::size_t i = 0; i < clip.curves.size(); ++i) {
        if (const Transform* t = Target(clip.curves[i].path))
            ReadPose(t, clip.curves[i].property, &p.curveValues[i * 4]);
        else
            SampleCurve(clip.curves[i], 0.0f, &p.curveValues[i * 4]);
    }
    return p;
}

void Animation::Apply(const Clip& clip, const Pose& p) {
    // A clip without keys leaves the rest-based pose alone. Curves are written afterwards, so a
    // curve on the object itself overrides what the keys set.
    if (!clip.keys.empty()) {
        shown_ = p.key;
        transform()->SetLocalPosition(restPosition_ + Vector3{0.0f, p.key.height, 0.0f});
        transform()->SetLocalEulerAngles(restEuler_ + Vector3{0.0f, p.key.turn, 0.0f});
        transform()->SetLocalScale(restScale_ * p.key.scale);
    }
    for (std::size_t i = 0; i < clip.curves.size() && i * 4 + 3 < p.curveValues.size(); ++i) {
        Transform* t = Target(clip.curves[i].path);
        if (t == nullptr) continue;  // a missing object is skipped, the rest still moves
        const float* v = &p.curveValues[i * 4];
        switch (clip.curves[i].property) {
            case Curve::Property::Position:
                t->SetLocalPosition({v[0], v[1], v[2]});
                break;
            case Curve::Property::Rotation:
                t->SetLocalRotation({v[0], v[1], v[2], v[3]});
                break;
            case Curve::Property::Scale:
                t->SetLocalScale({v[0], v[1], v[2]});
                break;
        }
    }
}

void Animation::Update() {
    if (current_.empty()) return;
    State* s = GetState(current_);
    if (s == nullptr) {  // the clip was removed
        Stop();
        return;
    }
    const Clip& clip = *GetClip(current_);
    const float dt = Time::deltaTime();
    s->time += dt * s->speed;
    const WrapMode wrap = EffectiveWrap(clip, *s);
    bool ended = false;
    if (s->time >= clip.length || s->time < 0.0f) {
        if (wrap == WrapMode::Loop && clip.length > 0.0f) {
            // fmod keeps the sign of the time, so a clip running backwards needs the length added:
            // for a 3 s clip, 3.5 becomes 0.5 and -0.5 becomes 2.5.
            s->time = std::fmod(s->time, clip.length);
            if (s->time < 0.0f) s->time += clip.length;
        } else {
            s->time = std::clamp(s->time, 0.0f, clip.length);
            ended = wrap != WrapMode::ClampForever;
        }
    }
    Pose p = Sample(clip, s->time);
    // A clip that ends in this frame skips the blend and stops exactly on its end pose.
    if (fadeLeft_ > 0.0f && !ended) {
        fadeLeft_ = std::max(0.0f, fadeLeft_ - dt);
        // The fade runs on scaled time but not on the clip's speed. With a 0.2 s fade and 0.15 s
        // left, w is 0.25, a quarter of the way into the new clip.
        const float w = fade_ > 0.0f ? 1.0f - fadeLeft_ / fade_ : 1.0f;
        p.key = Lerp(from_.key, p.key, w);
        for (std::size_t i = 0; i < clip.curves.size() && i * 4 + 3 < from_.curveValues.size(); ++i) {
            float* v = &p.curveValues[i * 4];
            const float* f = &from_.curveValues[i * 4];
            if (clip.curves[i].property == Curve::Property::Rotation) {
                float out[4];
                Slerp(f, v, w, out);
                std::copy_n(out, 4, v);
            } else {
                for (int k = 0; k < 3; ++k) v[k] = f[k] + (v[k] - f[k]) * w;
            }
        }
    }
    Apply(clip, p);
    // Cleared only after Apply, so the end pose has been written by the time isPlaying turns
    // false.
    if (ended) current_.clear();
}

}  // namespace naval
