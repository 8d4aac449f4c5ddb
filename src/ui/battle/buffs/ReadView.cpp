/*
 * Runs a cast bar that drains from cur / max to zero while the remaining time is printed. SetRead
 * is the way in: a positive cur starts or restarts the drain through SetProgress, and a cur of
 * zero or less for the name on display plays the interruption effect through StopAnimal. Both the
 * full drain and the finished shake end in ClearView, which hides the slider and blanks the texts.
 */
#include "ui/battle/buffs/ReadView.h"

#include <cmath>
#include <cstdio>

#include "app/windows/CorvaneExtensions.h"
#include "foundation/audio/GameMusicMgr.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace naval {

void ReadView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ReadView>("ReadView")
        .Field("nameText", &ReadView::nameText)
        .Field("timeText", &ReadView::timeText)
        .Field("normal", &ReadView::normal);
}

std::string ReadView::Name() const { return nameText != nullptr ? nameText->text() : std::string(); }
void ReadView::SetName(const std::string& v) {
    if (nameText != nullptr) nameText->SetText(v);
}
std::string ReadView::Time() const { return timeText != nullptr ? timeText->text() : std::string(); }
void ReadView::SetTime(const std::string& v) {
    if (timeText != nullptr) timeText->SetText(v);
}
float ReadView::Normal() const { return normal != nullptr ? normal->value() : 0.0f; }
void ReadView::SetNormal(float v) {
    if (normal != nullptr) normal->SetValueWithoutNotify(v);
}
// Also false when a parent is inactive, not just when the slider itself is switched off.
bool ReadView::ShowNormal() const { return normal != nullptr && normal->gameObject()->activeInHierarchy(); }
void ReadView::SetShowNormal(bool on) {
    if (normal != nullptr) normal->gameObject()->SetActive(on);
}

void ReadView::SetShowSlider(bool on) {
    // Read before the switch, so the sound follows only real changes: restarting a cast on a
    // visible bar does not play it again.
    const bool was = ShowNormal();
    if (on && !was) GameMusicMgr::effect(kCastSound);
    if (!on && was) GameMusicMgr::Stop_effect(kCastSound, 0);
    SetShowNormal(on);
}

Image* ReadView::FillImage() {
    if (_img == nullptr && normal != nullptr && normal->fillRect != nullptr)
        _img = normal->fillRect->gameObject()->GetComponent<Image>();
    return _img;
}

void ReadView::SetRead(const std::string& name, float cur, float max) {
    if (max <= 0.0f) return;
    if (ShowSlider()) {
        if (cur <= 0.0f) {
            // A stop for a name not on display is ignored, so the late end of an earlier cast
            // cannot interrupt the current one.
            if (name == Name()) StopAnimal();
            return;
        }
    } else if (cur <= 0.0f) {
        return;
    }
    SetName(name);
    SetProgress(cur, max);
}

void ReadView::SetProgress(float cur, float max) {
    // An interruption effect may still be running; this ends it and restores the fill colour and
    // position before the bar is used again.
    KillAnimal();
    KillNormal();
    SetShowSlider(true);
    SetNormal(cur / max);
    // The text comes from the slider: max 2.0 at 0.75 prints "1.5". The tween outlives this call,
    // so max is captured by value.
    auto write = [this, max] {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(max * Normal()));
        SetTime(text);
    };
    write();
    // The duration is cur and the easing linear, so 1.5 of 2.0 falls from 0.75 to 0 in 1.5 seconds
    // and the text keeps pace with the clock.
    _normalTw = Tweens::Value(Normal(), 0.0f, [this, write](float v) {
                    SetNormal(v);
                    write();
                }, cur)
                    .SetEase(Ease::Linear)
                    .SetTarget(this)
                    .OnComplete([this] { ClearView(); });
}

void ReadView::StopAnimal() {
    if (!ShowSlider()) return;
    // The drain stops first, so its completion cannot clear the bar in the middle of the shake.
    // KillAnimal then restores the colour before it is sampled below; otherwise a second stop
    // would save a half-red tint as the base.
    KillNormal();
    KillAnimal();
    Image* img = FillImage();
    if (img != nullptr) {
        _imgColor = img->color();
        _haveColor = true;
        const Color from = _imgColor;
        const Color red{1.0f, 0.0f, 0.0f, from.a};
        // This pulse loops without end, a quarter second each way, until KillAnimal stops it,
        // normally when the shake completes.
        _colorTw = Tweens::Value(0.0f, 1.0f, [img, from, red](float t) { img->SetColor(from + (red - from) * t); },
                                 0.25f)
                       .SetLoops(-1, LoopType::Yoyo)
                       .SetTarget(this);
    }
    if (normal != nullptr)
        _punchTw = Tweens::PunchPosition(normal->transform(), Vector3{10.0f, 0.0f, 0.0f}, 0.5f, 10, 1.0f)
                       .SetTarget(this)
                       .OnComplete([this] {
                           // The bar is hidden before its colour and position are put back, so the
                           // reset is not seen.
                           ClearView();
                           KillAnimal();
                       });
}

void ReadView::KillAnimal() {
    _colorTw.Kill();
    _punchTw.Kill();
    // Until StopAnimal has sampled a colour, _imgColor holds nothing worth restoring.
    if (_haveColor) {
        if (Image* img = FillImage()) img->SetColor(_imgColor);
    }
    if (normal != nullptr) CorvaneExtensions::SetLocalPositionX(normal->transform(), 0.0f);
}

void ReadView::KillNormal() {
    _normalTw.Kill();
}

void ReadView::ClearView() {
    SetShowSlider(false);
    SetName({});
    SetTime({});
}

void ReadView::OnDestroy() {
    UIView::OnDestroy();
    // Only the tweens are killed, not through KillAnimal, which would also write to the image and
    // slider while the view is being torn down.
    _normalTw.Kill();
    _colorTw.Kill();
    _punchTw.Kill();
}

}  // namespace naval
