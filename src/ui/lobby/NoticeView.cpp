/*
 * Opens and shuts the notice by changing the height of Mask. ToPlayAnim sets the target, and
 * PlayAnim, run from Update, moves the height toward it.
 */
#include "ui/lobby/NoticeView.h"

#include "app/windows/CorvaneExtensions.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/lobby/HarbourWindows.h"

namespace naval {

void NoticeView::Init() {
    if (Mask != nullptr) CorvaneExtensions::SetHeight(Mask, MaxY);
}

void NoticeView::ToPlayAnim(bool show) {
    if (Mask == nullptr) return;
    // Starts from the present height, so turning round halfway makes no jump.
    _fromY = Mask->rect().height;
    _toY = show ? MaxY : MinY;
    _runAnim = true;
}

void NoticeView::PlayAnim() {
    if (!_runAnim || Mask == nullptr) return;
    // A share of the distance left, negative when shutting. From 0 to 880 at 0.02 s the first step
    // is 264, the next 184.8; a long frame that overshoots is clamped below.
    const float step = (_toY - _fromY) * _speed * Time::deltaTime();
    if (_fromY < _toY) {
        _fromY += step;
        if (_fromY >= _toY) {
            _fromY = _toY;
            _runAnim = false;
        }
    } else if (_fromY > _toY) {
        _fromY += step;
        if (_fromY <= _toY) {
            _fromY = _toY;
            _runAnim = false;
        }
    } else {
        _runAnim = false;
    }
    CorvaneExtensions::SetHeight(Mask, _fromY);
}

void NoticeView::RegisterType() {
    RegisterWindowView<NoticeView>()
        .Field("CloseBtn", &NoticeView::CloseBtn)
        .Field("MaskBtn", &NoticeView::MaskBtn)
        .Field("Content", &NoticeView::Content)
        .Field("Mask", &NoticeView::Mask);
}

}  // namespace naval
