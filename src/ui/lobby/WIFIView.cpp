/*
 * Turns a delay or a ready strength value into one of three pictures, with Pick enabling the
 * chosen one and disabling the others.
 */
#include "ui/lobby/WIFIView.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/lobby/FunctionBtnBase.h"

namespace naval {

void WIFIView::Show(bool show) {
    _show = show;
    if (Go != nullptr) Go->SetActive(show);
}

void WIFIView::Pick(int picture) {
    if (WifiImg_1 != nullptr) WifiImg_1->SetEnabled(picture == 1);
    if (WifiImg_2 != nullptr) WifiImg_2->SetEnabled(picture == 2);
    if (WifiImg_3 != nullptr) WifiImg_3->SetEnabled(picture == 3);
}

void WIFIView::SetDelay(float delayMs, Text* label) {
    // A hidden indicator keeps its last picture and colour, and the label is left alone.
    if (!_show) return;
    // 300 is red, 299 and 151 are yellow, and exactly 150 is still green.
    if (delayMs >= 300.0f) {
        _nowColor = FunctionBtnBase::kRed;
        Pick(1);
    } else if (delayMs > 150.0f) {
        _nowColor = FunctionBtnBase::kYellow;
        Pick(2);
    } else {
        _nowColor = FunctionBtnBase::kGreen;
        Pick(3);
    }
    if (label != nullptr) label->SetColor(_nowColor);
}

// Strength 0 or 1 gives picture 1, 2 gives 2, and 3 or more gives 3. _show is not changed, so
// SetDelay still follows the last Show(bool).
void WIFIView::Show(int strength, bool show) {
    if (Go != nullptr) Go->SetActive(show);
    Pick(strength < 2 ? 1 : strength == 2 ? 2 : 3);
}

}  // namespace naval
