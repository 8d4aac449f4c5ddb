/*
 * Shows network quality with up to four bars in one colour. The bars are set either from a delay,
 * through Level, or from a strength given directly; both ways choose _nowColor and leave the
 * colouring to Paint.
 */
#include "ui/lobby/PhoneView.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/lobby/FunctionBtnBase.h"

namespace naval {

namespace {

void Enable(Image* image, bool on) {
    if (image != nullptr) image->SetEnabled(on);
}

}  // namespace

void PhoneView::Show(bool show) {
    _show = show;
    if (Go != nullptr) Go->SetActive(show);
}

int PhoneView::Level(float delayMs) {
    // The first three bounds belong to the better level, the last does not: 345 gives 3, but 460
    // gives 1.
    if (delayMs <= 115.0f) return 5;
    if (delayMs <= 230.0f) return 4;
    if (delayMs <= 345.0f) return 3;
    if (delayMs < 460.0f) return 2;
    return 1;
}

void PhoneView::SetDelay(float delayMs, Text* label) {
    if (!_show) return;
    const int level = Level(delayMs);
    Enable(Img_1, true);
    // Levels 4 and 5 look alike, four green bars. A delay of 300 ms is level 3: three yellow bars.
    Enable(Img_2, level >= 2);
    Enable(Img_3, level >= 3);
    Enable(Img_4, level >= 4);
    _nowColor = level == 2   ? FunctionBtnBase::kRed
                : level == 3 ? FunctionBtnBase::kYellow
                : level >= 4 ? FunctionBtnBase::kGreen
                             : FunctionBtnBase::kBlack;
    Paint(label);
}

void PhoneView::Show(int strength, bool show) {
    if (Go != nullptr) Go->SetActive(show);
    // Counts differently from SetDelay: strength 2 lights one bar, 4 lights three and 5 all four.
    // A negative strength lights none, and a value outside 0 to 5 keeps the previous colour.
    Enable(Img_1, strength >= 0);
    Enable(Img_2, strength > 2);
    Enable(Img_3, strength > 3);
    Enable(Img_4, strength > 4);
    if (strength == 2)
        _nowColor = FunctionBtnBase::kRed;
    else if (strength == 3)
        _nowColor = FunctionBtnBase::kYellow;
    else if (strength == 4 || strength == 5)
        _nowColor = FunctionBtnBase::kGreen;
    else if (strength == 0 || strength == 1)
        _nowColor = FunctionBtnBase::kBlack;
    Paint(nullptr);
}

void PhoneView::Paint(Text* label) {
    for (Image* bar : {Img_1, Img_2, Img_3, Img_4})
        if (bar != nullptr) bar->SetColor(_nowColor);
    if (label != nullptr) label->SetColor(_nowColor);
}

}  // namespace naval
