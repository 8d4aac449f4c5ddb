#include "platform/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UiFields.h"

namespace naval {

namespace {

std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

Animation::Key Lerp(const Animation::Key& a, const Animation::Key& b, float p) {
    return {a.time + (b.time - a.time) * p, a.height + (b.height - a.height) * p, a.turn + (b.turn - a.turn) * p,
            a.scale + (b.scale - a.scale) * p};
}

}  // namespace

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
                !ComponentRegistry::ParseValue(v[1], k.height) || !ComponentRegistry::ParseValue(v[2], k.turn) ||
                !ComponentRegistry::ParseValue(v[3], k.scale))
                return false;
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
}

const Animation::Clip* Animation::GetClip(std::string_view name) const {
    for (const Clip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

const std::string& Animation::clipName() const {
    static const std::string none;
    return current_ != nullptr ? current_->name : none;
}

void Animation::Awake() {
    restPosition_ = transform()->localPosition();
    restEuler_ = transform()->localEulerAngles();
    restScale_ = transform()->localScale();
}

bool Animation::Play(std::string_view name) {
    const Clip* clip = GetClip(name);
    if (clip == nullptr) return false;
    current_ = clip;
    time_ = 0.0f;
    fadeLeft_ = 0.0f;
    Apply(Sample(*clip, 0.0f));
    return true;
}

bool Animation::CrossFade(std::string_view name, float fade) {
    const Clip* clip = GetClip(name);
    if (clip == nullptr) return false;
    from_ = shown_;
    current_ = clip;
    time_ = 0.0f;
    fade_ = fadeLeft_ = std::max(0.0f, fade);
    return true;
}

void Animation::Stop() {
    current_ = nullptr;
    time_ = 0.0f;
    fadeLeft_ = 0.0f;
}

Animation::Key Animation::Sample(const Clip& clip, float t) const {
    if (clip.keys.empty()) return {};
    if (t <= clip.keys.front().time) return clip.keys.front();
    for (std::size_t i = 1; i < clip.keys.size(); ++i) {
        const Key& a = clip.keys[i - 1];
        const Key& b = clip.keys[i];
        if (t <= b.time) return Lerp(a, b, b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f);
    }
    return clip.keys.back();
}

void Animation::Apply(const Key& k) {
    shown_ = k;
    transform()->SetLocalPosition(restPosition_ + Vector3{0.0f, k.height, 0.0f});
    transform()->SetLocalEulerAngles(restEuler_ + Vector3{0.0f, k.turn, 0.0f});
    transform()->SetLocalScale(restScale_ * k.scale);
}

void Animation::Update() {
    if (current_ == nullptr) return;
    time_ += Time::deltaTime();
    if (time_ >= current_->length) {
        if (wrapMode == WrapMode::Loop) {
            time_ = std::fmod(time_, current_->length);
        } else {
            Apply(Sample(*current_, current_->length));
            current_ = nullptr;
            return;
        }
    }
    Key k = Sample(*current_, time_);
    if (fadeLeft_ > 0.0f) {
        fadeLeft_ = std::max(0.0f, fadeLeft_ - Time::deltaTime());
        k = Lerp(from_, k, fade_ > 0.0f ? 1.0f - fadeLeft_ / fade_ : 1.0f);
    }
    Apply(k);
}

}  // namespace naval
