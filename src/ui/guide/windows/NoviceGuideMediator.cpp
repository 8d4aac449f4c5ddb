/*
 * Runs the tutorial's dialogue: injection supplies the parameter, and Show() turns on the one look
 * it names, fills in text and picture and arms the delayed calls. The banner look drops in by a
 * tween first, and its completion starts the typing. How the event ends hangs on `param`:
 * CloseWindow() empties it before closing and reports the event as over, while OnRemove() that
 * still finds it takes the close as coming from outside and drops the event.
 */
#include "ui/guide/windows/NoviceGuideMediator.h"

#include "app/windows/UIButtonTrigger.h"
#include "app/windows/UIManager.h"
#include "app/windows/UIWindowsState.h"
#include "foundation/CommonFunc.h"
#include "foundation/tables/NarratorTable.h"
#include "foundation/tables/TipsTableItem.h"
#include "platform/di/Injector.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/guide/GuideSeams.h"
#include "ui/guide/windows/GuideEventLink.h"
#include "ui/guide/windows/NoviceGuideView.h"

namespace naval {

namespace {

// Separate keys let one delayed call be cancelled without the others: restarting the typing leaves
// the timed close running.
constexpr const char* kTypingKey = "NoviceGuide.Typing";
constexpr const char* kForcedEndKey = "NoviceGuide.ForcedEnd";
constexpr const char* kTimedCloseKey = "NoviceGuide.TimedClose";
constexpr const char* kBadTypeKey = "NoviceGuide.BadType";

// Length in bytes of the UTF-8 character that starts at `at` (1 for a stray byte).
std::size_t CharLength(const std::string& s, std::size_t at) {
    const auto c = static_cast<unsigned char>(s[at]);
    // The lead byte's high bits give the length: 0xE6, the first byte of "拖", has 0xE as its upper
    // half, so 3.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A character cut off at the end of the text is shortened to the bytes that are there, which
    // keeps the loop below inside the string.
    if (at + n > s.size()) n = s.size() - at;
    for (std::size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return 1;
    return n;
}

// Byte offset of character `index` of the text; the text's size past its end.
std::size_t CharOffset(const std::string& s, int index) {
    std::size_t at = 0;
    for (int i = 0; i < index && at < s.size(); ++i) at += CharLength(s, at);
    return at;
}

std::size_t CharCount(const std::string& s) {
    std::size_t n = 0;
    // Ends for malformed text too, since CharLength() returns at least 1 for a position inside the
    // string.
    for (std::size_t at = 0; at < s.size(); at += CharLength(s, at)) ++n;
    return n;
}

}  // namespace

void NoviceGuideMediator::Inject(Injector& in) {
    WindowMediator::Inject(in);
    in(view)(injected_);
    param = injected_;
}

void NoviceGuideMediator::OnRegister() {
    if (view != nullptr) view->init();
}

void NoviceGuideMediator::OnRemove() {
    // The delayed calls and the tween's completion capture this mediator, so they are stopped
    // before it goes.
    CancelInvoke();
    if (moving_ != nullptr) Tweens::Kill(moving_);
    moving_ = nullptr;
    // Closed from outside (another step closed the window): nothing will end
    // the event that opened it, so drop it, or it would block every later
    // dialogue of the same event. The window goes at the end of the frame, so
    // a later step may already have opened the next dialogue for that event:
    // then the event is the new window's.
    if (param.has_value() && param->EventId > 0 && !EventShownElsewhere(param->EventId))
        GuideEventLink::ForgetEvent(param->EventId);
    param.reset();
}

bool NoviceGuideMediator::EventShownElsewhere(int eventId) const {
    UIManager* windows = UIManager::Instance();
    UIWindowsState* state =
        windows != nullptr && view != nullptr ? windows->GetUIState(view->InstanceName) : nullptr;
    auto* other = state != nullptr ? dynamic_cast<NoviceGuideMediator*>(state->UIWindowMediator) : nullptr;
    // A new window that has already ended its event has an empty `param` and does not count as
    // showing it.
    return other != nullptr && other != this && other->param.has_value() && other->param->EventId == eventId;
}

void NoviceGuideMediator::Show() {
    if (view == nullptr || !param.has_value()) return;
    const Param p = *param;
    if (!IsViewType(p.ViewType)) {
        // No look to show means no close button: end the step instead of waiting for ever.
        Debug::LogWarning("NoviceGuideView: unknown view type " + std::to_string(p.ViewType) + ", event " +
                          std::to_string(p.EventId) + " ends without a dialogue");
        // Delayed so that the window is not closed while it is still being shown.
        Invoke([this] { CloseWindow(); }, 0.0f, kBadTypeKey);
        return;
    }
    // A repeated Show() starts both timers afresh.
    CancelInvoke(kForcedEndKey);
    CancelInvoke(kTimedCloseKey);
    for (int i = 0; i < static_cast<int>(view->m_SunViews.size()); ++i) {
        NoviceGuideView::SunView& sub = view->m_SunViews[static_cast<std::size_t>(i)];
        if (i != p.ViewType) {
            if (sub.obj != nullptr) sub.obj->SetActive(false);
            continue;
        }
        if (sub.obj != nullptr) sub.obj->SetActive(true);
        btn = sub.m_pButton;
        tipObj = sub.tipobj;
        // The close handler and the tip arrive together after ForcedTime; until then the tip is
        // hidden and the button does nothing.
        if (btn != nullptr && tipObj != nullptr) {
            tipObj->SetActive(false);
            Invoke([this] { ForcedEnd(); }, ForcedTime, kForcedEndKey);
        }
        if (p.TextId > 0) {
            const NarratorTable* row = NarratorTableMgr::Instance().GetItem(p.TextId);
            if (row != nullptr && row->NarratorTable_Type == 0) {
                if (row->NarratorTable_ID > 0) {
                    const TipsTableItem* tip = TipsTableMgr::Instance().GetItem(row->NarratorTable_ID);
                    const std::string text = tip != nullptr ? tip->Tips_Str : std::string();
                    if (p.ViewType != static_cast<int>(NoviceGuideViewType::ViewType_Top)) {
                        if (sub.m_pText != nullptr) sub.m_pText->SetText(text);
                    } else {
                        // The banner's text is only stored here. The label is emptied at once, so
                        // nothing can be read during the drop.
                        Showtext = sub.m_pText;
                        sContent = text;
                        if (Showtext != nullptr) Showtext->SetText("");
                        if (sub.obj != nullptr) Moved(sub.obj->transform());
                    }
                }
                // The end time is in milliseconds and counts from Show(), so 4500 closes the
                // banner after 4.5 s, drop and typing included.
                if (p.ViewType == static_cast<int>(NoviceGuideViewType::ViewType_Top) &&
                    row->NarratorTable_endTime > 0)
                    Invoke([this] { CloseWindow(); },
                           static_cast<float>(row->NarratorTable_endTime) / 1000.0f, kTimedCloseKey);
            }
        }
        // An index outside the list keeps the template's picture.
        if (p.ImgId >= 0 && p.ImgId < static_cast<int>(ImagList.size()) && sub.m_pImage != nullptr)
            sub.m_pImage->SetSprite(
                CommonFunc::LoadSprite("NoviceGuide", ImagList[static_cast<std::size_t>(p.ImgId)]));
    }
}

void NoviceGuideMediator::CloseWindow() {
    // The record goes first: the close below must not also count as a close from outside.
    const std::optional<Param> p = param;
    param.reset();
    CancelInvoke();
    if (view != nullptr) {
        if (UIManager* windows = UIManager::Instance()) windows->CloseWindow(view->InstanceName);
    }
    // Comes after the close, which goes by window name: a dialogue opened in answer to this call
    // would otherwise be closed with the old one.
    if (p.has_value() && p->EventId > 0) GuideEventOver(p->EventId);
}

void NoviceGuideMediator::CleseWindow(GameObject* obj) {
    if (obj != nullptr) CloseWindow();
}

void NoviceGuideMediator::ForcedEnd() {
    if (tipObj != nullptr) tipObj->SetActive(true);
    if (btn != nullptr) UIButtonTrigger::Get(btn)->onClick = [this](GameObject* go) { CleseWindow(go); };
}

void NoviceGuideMediator::Moved(Transform* t) {
    if (t == nullptr) return;
    if (moving_ != nullptr) Tweens::Kill(moving_);
    moving_ = t;
    const Vector3 p = t->position();
    // Starts 2 units above the resting place and moves back to it: from y 7 down to 5, for
    // example.
    t->SetPosition({p.x, p.y + 2.0f, p.z});
    Tweens::Move(t, p, movetime).OnComplete([this] {
        moving_ = nullptr;
        ShowText();
    });
}

void NoviceGuideMediator::ShowText() {
    curPos = 0;
    if (Showtext == nullptr) return;
    if (typing) {
        Showtext->SetText("");
        CancelInvoke(kTypingKey);
        // No initial delay, so the first character appears as soon as the drop ends.
        InvokeRepeating([this] { Typing(); }, 0.0f, fSpeed, kTypingKey);
    } else {
        Showtext->SetText(sContent);
    }
}

void NoviceGuideMediator::Typing() {
    const std::size_t count = CharCount(sContent);
    if (count == 0 || Showtext == nullptr) {
        CancelInvoke(kTypingKey);
        return;
    }
    // The repeat is cancelled on the last character, which is still appended below: with three
    // characters, at curPos 2.
    if (count <= static_cast<std::size_t>(curPos) + 1) CancelInvoke(kTypingKey);
    if (static_cast<std::size_t>(curPos) >= count) return;
    const std::size_t from = CharOffset(sContent, curPos);
    Showtext->SetText(Showtext->text() + sContent.substr(from, CharLength(sContent, from)));
    ++curPos;
}

}  // namespace naval
