/*
 * Builds the ready-made tweens: a shortcut wraps a setter or a transform in a plugin, hands it to
 * the manager with a duration and a target key, and returns the handle. Plugins read the start in
 * Capture and write values in Apply. Transform tweens hold bare pointers, so they are also linked
 * to the owning object, whose link component kills them when it is destroyed.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenRunner.h"

namespace naval {

namespace {

Vector3 Snap(Vector3 v) {
    return {std::round(v.x), std::round(v.y), std::round(v.z)};
}

class FloatPlugin final : public TweenPlugin {
  public:
    FloatPlugin(float from, float to, std::function<void(float)> set)
        : from_(from), to_(to), set_(std::move(set)) {}
    void Capture() override {}
    void Apply(float e, int increment) override {
        // Each increment adds a whole span: from 10 to 30, e 0.5 with increment 1 gives 40.
        set_(from_ + (to_ - from_) * (e + static_cast<float>(increment)));
    }

  private:
    float from_, to_;
    std::function<void(float)> set_;
};

// Offsets that swing from side to side with shrinking (or even) strength and
// end at zero, so the shaken part comes back to rest.
std::vector<Vector3> ShakePoints(float duration, Vector3 strength, int vibrato, float randomness,
                                 bool fadeOut, std::mt19937& rng) {
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    // A vibrato of 20 over one second gives 20 points. At least two are kept, one swing and the
    // closing zero, which also keeps the divisor n - 1 below from being zero.
    const int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    // The jitter range needs a lower bound that is not above its upper one, which a negative value
    // would break.
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::uniform_real_distribution<float> angle0(0.0f, 360.0f);
    std::uniform_real_distribution<float> jitter(-randomness, randomness);
    std::uniform_real_distribution<float> depth(-1.0f, 1.0f);
    std::vector<Vector3> pts;
    pts.reserve(static_cast<std::size_t>(n));
    float a = angle0(rng);
    for (int i = 0; i < n - 1; ++i) {
        // With five points the fade runs 1, 0.75, 0.5, 0.25, and the zero added after the loop
        // ends it.
        const float f = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
        // Each point turns about half a circle: randomness 0 swings straight back, 90 lands
        // between 90 and 270 degrees from the last direction.
        if (i > 0) a += 180.0f + jitter(rng);
        pts.push_back({std::cos(a * kDeg) * strength.x * f, std::sin(a * kDeg) * strength.y * f,
                       depth(rng) * strength.z * f});
    }
    pts.push_back(Vector3::zero());
    return pts;
}

// Follows straight lines from zero through the points, each taking an equal share of p. With five
// points, p 0.5 gives s 2.5, halfway from the second point to the third; p 1 gives k 4 and u 1,
// the last point exactly. The list must not be empty, or size() - 1 wraps around.
Vector3 AlongPoints(const std::vector<Vector3>& pts, float p) {
    const float s = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(pts.size());
    const std::size_t k = std::min(pts.size() - 1, static_cast<std::size_t>(s));
    const float u = s - static_cast<float>(k);
    const Vector3 a = k == 0 ? Vector3::zero() : pts[k - 1];
    return a + (pts[k] - a) * u;
}

// Shakes a transform around the pose it had at Capture. The random path is drawn there and not in
// Apply, so the same progress gives the same pose; the loop increment is ignored.
class ShakePlugin final : public TweenPlugin {
  public:
    ShakePlugin(Transform* t, bool rotation, float duration, Vector3 strength, int vibrato, float randomness,
                bool snapping, bool fadeOut)
        : t_(t),
          rotation_(rotation),
          duration_(duration),
          strength_(strength),
          vibrato_(vibrato),
          randomness_(randomness),
          snapping_(snapping),
          fadeOut_(fadeOut) {}
    void Capture() override {
        rest_ = rotation_ ? t_->localEulerAngles() : t_->localPosition();
        restRotation_ = t_->localRotation();
        points_ = ShakePoints(duration_, strength_, vibrato_, randomness_, fadeOut_,
                              TweenManager::Instance().random());
    }
    void Apply(float e, int) override {
        const Vector3 off = AlongPoints(points_, e);
        if (rotation_) {
            // Angles turned back into a rotation need not match the original exactly, so rest is
            // restored from the saved rotation.
            if (off == Vector3::zero())
                t_->SetLocalRotation(restRotation_);
            else
                t_->SetLocalEulerAngles(rest_ + off);
        } else {
            const Vector3 p = rest_ + off;
            t_->SetLocalPosition(snapping_ ? Snap(p) : p);
        }
    }

  private:
    Transform* t_;
    bool rotation_;
    float duration_;
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool snapping_;
    bool fadeOut_;
    Vector3 rest_;
    Quaternion restRotation_;
    std::vector<Vector3> points_;
};

Tweener Vec3Tween(Transform* t, Vector3 end, float duration, Vector3 (Transform::*get)() const,
                  void (Transform::*set)(Vector3), bool snapping) {
    if (t == nullptr) return {};
    // Snapping rounds every written value, not just the end. The transform is the target key, so
    // killing by it ends its moves, turns and shakes together.
    return Tweens::To<Vector3>([t, get] { return (t->*get)(); },
                               [t, set, snapping](Vector3 v) { (t->*set)(snapping ? Snap(v) : v); }, end,
                               duration, t->gameObject(), t);
}

}  // namespace

// Has neither target nor owner, so no object's end stops it: whatever the setter writes to must
// last until the tween ends or is killed.
Tweener Tweens::Value(float from, float to, std::function<void(float)> setter, float duration) {
    return TweenManager::Instance().Add(duration, std::make_unique<FloatPlugin>(from, to, std::move(setter)),
                                        nullptr);
}

Tweener Tweens::Move(Transform* t, Vector3 end, float duration, bool snapping) {
    return Vec3Tween(t, end, duration, &Transform::position, &Transform::SetPosition, snapping);
}

Tweener Tweens::LocalMove(Transform* t, Vector3 end, float duration, bool snapping) {
    return Vec3Tween(t, end, duration, &Transform::localPosition, &Transform::SetLocalPosition, snapping);
}

Tweener Tweens::Scale(Transform* t, Vector3 end, float duration) {
    return Vec3Tween(t, end, duration, &Transform::localScale, &Transform::SetLocalScale, false);
}

Tweener Tweens::Rotate(Transform* t, Vector3 endEuler, float duration) {
    // With a reading of 350 and an end of 10 this turns 340 degrees back, not 20 forward.
    return Vec3Tween(t, endEuler, duration, &Transform::eulerAngles, &Transform::SetEulerAngles, false);
}

Tweener Tweens::LocalRotate(Transform* t, Vector3 endEuler, float duration) {
    return Vec3Tween(t, endEuler, duration, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles,
                     false);
}

Tweener Tweens::ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                              bool snapping, bool fadeOut) {
    if (t == nullptr) return {};
    Tweener tw = TweenManager::Instance().Add(
        duration,
        std::make_unique<ShakePlugin>(t, false, duration, strength, vibrato, randomness, snapping, fadeOut),
        t);
    // Even progress gives each swing the same time.
    tw.SetEase(Ease::Linear);
    LinkTo(t->gameObject(), t);
    return tw;
}

Tweener Tweens::ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                              bool fadeOut) {
    if (t == nullptr) return {};
    Tweener tw = TweenManager::Instance().Add(
        duration,
        std::make_unique<ShakePlugin>(t, true, duration, strength, vibrato, randomness, false, fadeOut), t);
    tw.SetEase(Ease::Linear);
    LinkTo(t->gameObject(), t);
    return tw;
}

void Tweens::LinkTo(GameObject* owner, const void* target) {
    if (owner == nullptr || target == nullptr) return;
    TweenLink* link = owner->GetComponent<TweenLink>();
    // One link component serves all targets of an object, and Link drops repeats.
    if (link == nullptr) link = owner->AddComponent<TweenLink>();
    link->Link(target);
}

}  // namespace naval
