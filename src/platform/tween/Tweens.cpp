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
    const int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::uniform_real_distribution<float> angle0(0.0f, 360.0f);
    std::uniform_real_distribution<float> jitter(-randomness, randomness);
    std::uniform_real_distribution<float> depth(-1.0f, 1.0f);
    std::vector<Vector3> pts;
    pts.reserve(static_cast<std::size_t>(n));
    float a = angle0(rng);
    for (int i = 0; i < n - 1; ++i) {
        const float f = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n - 1) : 1.0f;
        if (i > 0) a += 180.0f + jitter(rng);
        pts.push_back({std::cos(a * kDeg) * strength.x * f, std::sin(a * kDeg) * strength.y * f,
                       depth(rng) * strength.z * f});
    }
    pts.push_back(Vector3::zero());
    return pts;
}

Vector3 AlongPoints(const std::vector<Vector3>& pts, float p) {
    const float s = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(pts.size());
    const std::size_t k = std::min(pts.size() - 1, static_cast<std::size_t>(s));
    const float u = s - static_cast<float>(k);
    const Vector3 a = k == 0 ? Vector3::zero() : pts[k - 1];
    return a + (pts[k] - a) * u;
}

// Alternating kicks shrinking to zero: forth by the full punch, back by elasticity of it.
std::vector<Vector3> PunchPoints(Vector3 punch, float duration, int vibrato, float elasticity) {
    const int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> pts;
    for (int i = 0; i < n - 1; ++i) {
        const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(n - 1);
        pts.push_back(punch * (i % 2 == 0 ? decay : -decay * elasticity));
    }
    pts.push_back(Vector3::zero());
    return pts;
}

class OffsetPlugin final : public TweenPlugin {
  public:
    OffsetPlugin(Transform* t, bool scale, std::vector<Vector3> pts)
        : t_(t), scale_(scale), pts_(std::move(pts)) {}
    void Capture() override { rest_ = scale_ ? t_->localScale() : t_->localPosition(); }
    void Apply(float e, int) override {
        const Vector3 v = rest_ + AlongPoints(pts_, e);
        scale_ ? t_->SetLocalScale(v) : t_->SetLocalPosition(v);
    }

  private:
    Transform* t_;
    bool scale_;
    std::vector<Vector3> pts_;
    Vector3 rest_;
};

Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float s) {
    const float s2 = s * s, s3 = s2 * s;
    return (p1 * 2.0f + (p2 - p0) * s + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * s2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * s3) *
           0.5f;
}

class PathPlugin final : public TweenPlugin {
  public:
    PathPlugin(Transform* t, std::vector<Vector3> pts, Tweens::PathType type, int resolution)
        : t_(t), points_(std::move(pts)), type_(type), resolution_(std::max(1, resolution)) {}
    void Capture() override {
        std::vector<Vector3> way{t_->position()};
        way.insert(way.end(), points_.begin(), points_.end());
        line_.clear();
        if (type_ == Tweens::PathType::Linear || way.size() < 3) {
            line_ = way;
        } else {
            for (std::size_t i = 0; i + 1 < way.size(); ++i) {
                const Vector3 p0 = way[i == 0 ? 0 : i - 1], p1 = way[i], p2 = way[i + 1];
                const Vector3 p3 = way[std::min(i + 2, way.size() - 1)];
                for (int k = 0; k < resolution_; ++k)
                    line_.push_back(
                        CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(resolution_)));
            }
            line_.push_back(way.back());
        }
        lengths_.assign(1, 0.0f);
        for (std::size_t i = 1; i < line_.size(); ++i)
            lengths_.push_back(lengths_.back() + Vector3::Distance(line_[i - 1], line_[i]));
    }
    void Apply(float e, int) override {
        if (line_.size() < 2 || lengths_.back() <= 0.0f) {
            if (!line_.empty()) t_->SetPosition(line_.back());
            return;
        }
        const float at = std::clamp(e, 0.0f, 1.0f) * lengths_.back();
        const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), at);
        const std::size_t k = std::min(
            line_.size() - 1, static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - lengths_.begin())));
        const float seg = lengths_[k] - lengths_[k - 1];
        const float u = seg > 0.0f ? (at - lengths_[k - 1]) / seg : 1.0f;
        t_->SetPosition(line_[k - 1] + (line_[k] - line_[k - 1]) * u);
    }

  private:
    Transform* t_;
    std::vector<Vector3> points_;
    Tweens::PathType type_;
    int resolution_;
    std::vector<Vector3> line_;
    std::vector<float> lengths_;
};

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
    return Tweens::To<Vector3>([t, get] { return (t->*get)(); },
                               [t, set, snapping](Vector3 v) { (t->*set)(snapping ? Snap(v) : v); }, end,
                               duration, t->gameObject(), t);
}

}  // namespace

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

Tweener Tweens::PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (t == nullptr) return {};
    Tweener tw = TweenManager::Instance().Add(
        duration, std::make_unique<OffsetPlugin>(t, false, PunchPoints(punch, duration, vibrato, elasticity)),
        t);
    tw.SetEase(Ease::OutQuad);
    LinkTo(t->gameObject(), t);
    return tw;
}

Tweener Tweens::PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (t == nullptr) return {};
    Tweener tw = TweenManager::Instance().Add(
        duration, std::make_unique<OffsetPlugin>(t, true, PunchPoints(punch, duration, vibrato, elasticity)),
        t);
    tw.SetEase(Ease::OutQuad);
    LinkTo(t->gameObject(), t);
    return tw;
}

Tweener Tweens::Path(Transform* t, std::vector<Vector3> points, float duration, PathType type,
                     int resolution) {
    if (t == nullptr) return {};
    Tweener tw = TweenManager::Instance().Add(
        duration, std::make_unique<PathPlugin>(t, std::move(points), type, resolution), t);
    LinkTo(t->gameObject(), t);
    return tw;
}

void Tweens::LinkTo(GameObject* owner, const void* target) {
    if (owner == nullptr || target == nullptr) return;
    TweenLink* link = owner->GetComponent<TweenLink>();
    if (link == nullptr) link = owner->AddComponent<TweenLink>();
    link->Link(target);
}

}  // namespace naval
