/*
 * Runs the tutorial script as one static state machine. A window opening filters the rows of the
 * current war level into a step list, and Next moves the index on and either shows a highlight or
 * starts the row's event. An ending event comes back through EventEnded and a pressed control
 * through HighlightDone; both can lead through the event factory to Next again, sometimes inside
 * the call that began the step. StartRun resets all this for a new battle, Release closes a script
 * that is through, and EndRun stops one whose battle goes first.
 */
#include "ui/guide/NoviceGuideMgr.h"

#include "foundation/Constant.h"
#include "platform/engine/Debug.h"
#include "platform/ui/RectTransform.h"
#include "ui/guide/GuideEvent.h"
#include "ui/guide/GuideScreen.h"
#include "ui/guide/GuideSeams.h"

namespace naval {

namespace {

NoviceGuideMgr::RowSource& Source() {
    static NoviceGuideMgr::RowSource source;
    return source;
}

// Either function may be empty; StartRun and ReleaseRun test before they call.
struct RunHooks {
    std::function<void()> startRun;
    std::function<void()> release;
};
std::vector<RunHooks>& Hooks() {
    static std::vector<RunHooks> hooks;
    return hooks;
}

const std::vector<NoviceGuideItem>& Rows() {
    if (Source()) return Source()();
    return NoviceGuideTable::Instance().GetAllItem();
}

// Empty parts are kept: "1,,3" gives "1", "" and "3", and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == sep) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// The whole text must be a number, apart from blanks around it. For "2x" stof reads one character
// of two, so the result is false; text without a number, or out of range, makes stof throw and is
// false too.
bool ParseFloat(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        while (used < text.size() && (text[used] == ' ' || text[used] == '\t')) ++used;
        return used == text.size();
    } catch (...) {
        return false;
    }
}

}  // namespace

void NoviceGuideMgr::SetRowSource(RowSource source) {
    Source() = std::move(source);
}

void NoviceGuideMgr::AddRunHooks(std::function<void()> startRun, std::function<void()> release) {
    Hooks().push_back({std::move(startRun), std::move(release)});
}

void NoviceGuideMgr::Init() {
    m_GuideList.clear();
}

void NoviceGuideMgr::StartRun() {
    GuideEventFactoryMgr::GetInstance().Release();
    for (const RunHooks& h : Hooks())
        if (h.startRun) h.startRun();
    if (IGuideSetPieces* pieces = GuideSeams::setPieces()) pieces->ReleaseWalls();
    m_GuideList.clear();
    m_CurrNoviceGuideItem.reset();
    // Next adds one before it reads the list, so -1 makes the first step row 0.
    CurrIndex = -1;
    pWarSituation = 0;
    highlightWaiting_ = false;
    steps_ = false;
    released_ = false;
    _bStop = false;
}

// The index is not reset here. Opening the same window again during step 0 reloads the list and
// Next goes to step 1. A window without rows returns before anything changes, so the running step
// stays.
void NoviceGuideMgr::AddGuideList(const std::string& SystemName) {
    if (StopGuide()) return;
    std::vector<NoviceGuideItem> rows;
    for (const NoviceGuideItem& r : Rows())
        if (r.Guide_levelID == Constant::WarlevelId && r.Guide_System == SystemName) rows.push_back(r);
    if (rows.empty()) return;
    steps_ = true;
    m_GuideList = std::move(rows);
    Next();
}

void NoviceGuideMgr::Next() {
    CurrIndex += 1;
    // Cleared before the window closes, so a late report from the old highlight is ignored by
    // HighlightDone.
    highlightWaiting_ = false;
    IGuideScreen& screen = IGuideScreen::Current();
    if (screen.IsOpen(kNoviceGuideSignViewClass)) screen.Close(kNoviceGuideSignViewClass);
    // Past the last row the index still grows but nothing starts: with three rows, index 3 returns
    // here and the current row remains the third.
    if (CurrIndex < 0 || CurrIndex >= static_cast<int>(m_GuideList.size())) return;
    m_CurrNoviceGuideItem = m_GuideList[static_cast<std::size_t>(CurrIndex)];
    // A copy, because an event may end during its own start and re-enter Next, which replaces the
    // current row while this call still uses its own.
    const NoviceGuideItem row = *m_CurrNoviceGuideItem;
    Debug::Log("------------Next-----------" + std::to_string(CurrIndex) +
               " --------------->    索引号 : " + std::to_string(row.Guide_Index));
    if (row.Guide_Events < 1) {
        ShowHightLight(row.Guide_Events);
    } else {
        GuideEventFactoryMgr::GetInstance().CreatGuideEvent(&row);
    }
}

Vector3 NoviceGuideMgr::ParseOffset(const std::string& text) {
    if (text.empty()) return Vector3::zero();
    const std::vector<std::string> parts = Split(text, ',');
    // Parts after the third are ignored, so "4,5,6,7" gives 4, 5, 6, while "1,2" gives zero.
    if (parts.size() < 3) return Vector3::zero();
    float v[3] = {0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 3; ++i) {
        if (!ParseFloat(parts[static_cast<std::size_t>(i)], v[i])) {
            Debug::Log("NoviceGuideMgr: tip offset \"" + text + "\" is not three numbers; no offset");
            return Vector3::zero();
        }
    }
    return {v[0], v[1], v[2]};
}

// A row without a control ends its step here, which is how event rows without a highlight move on.
// For plain highlight rows EventId is 0 or below.
void NoviceGuideMgr::ShowHightLight(int EventId) {
    if (!m_CurrNoviceGuideItem) return;
    const NoviceGuideItem row = *m_CurrNoviceGuideItem;
    RectTransform* control = row.Guide_Control.empty() ? nullptr : GetControl(row.Guide_Control, false);
    if (control == nullptr) {
        if (!row.Guide_Control.empty())
            Debug::Log("NoviceGuideMgr: no shown control " + row.Guide_Control +
                       " to highlight; the step goes on");
        GuideEventFactoryMgr::GetInstance().DeleEventFactory(EventId);
        return;
    }
    const Vector3 off = ParseOffset(row.Guide_Param_1);
    NoviceGuideSignParam param;
    param.offX = off.x;
    param.offY = off.y;
    param.offZ = off.z;
    param.ViewType = row.GetParam<int>(2).value_or(-1);
    param.TextId = row.GetParam<int>(3).value_or(-1);
    IGuideScreen& screen = IGuideScreen::Current();
    if (!screen.Open(kNoviceGuideSignViewClass, {Boxed::Of(param)})) {
        // No highlight window: nothing would ever end the step.
        Debug::Log("NoviceGuideMgr: no highlight window for " + row.Guide_Control + "; the step goes on");
        GuideEventFactoryMgr::GetInstance().DeleEventFactory(EventId);
        return;
    }
    // Set before the signal goes out, so that a report arriving during the signal already finds
    // its highlight waiting.
    highlightWaiting_ = true;
    highlightEventId_ = EventId;
    screen.OpenNoviceGuideSign(control, EventId);
}

// If the guide has moved from 120 to a running 121, the end of 120 only releases 120. If the
// current row also has id 120, its step ends or its highlight shows.
void NoviceGuideMgr::EventEnded(int EventId) {
    GuideEventFactoryMgr& events = GuideEventFactoryMgr::GetInstance();
    if (m_CurrNoviceGuideItem) {
        const int current = m_CurrNoviceGuideItem->Guide_Events;
        if (current != EventId && current > 0 && events.IsRegistered(current)) {
            // Ending it as the current step would cut the running one short.
            Debug::Log("NoviceGuideMgr: event " + std::to_string(EventId) + " ended after its step; step " +
                       std::to_string(CurrIndex) + " goes on");
            events.ReleaseEvent(EventId);
            return;
        }
    }
    ShowHightLight(EventId);
}

void NoviceGuideMgr::HighlightDone(int EventId) {
    if (!highlightWaiting_ || EventId != highlightEventId_) {
        // A second report of the same release (the mask clears its id after the first) or one from a
        // closed highlight must not skip a step.
        Debug::Log("NoviceGuideMgr: highlight end " + std::to_string(EventId) +
                   " without a waiting highlight");
        return;
    }
    // Cleared before the factory call, which can enter Next and set the flag again for the
    // following highlight; clearing it afterwards would leave that step deaf to its press.
    highlightWaiting_ = false;
    GuideEventFactoryMgr::GetInstance().DeleEventFactory(EventId);
}

RectTransform* NoviceGuideMgr::GetControl(const std::string& controlName, bool checkIsClone) {
    if (controlName.empty()) return nullptr;
    std::string path = controlName;
    // The suffix goes on the first name only: "UICommon/NRightDown" becomes
    // "UICommon(Clone)/NRightDown". A path without a slash stays as it is.
    if (checkIsClone) {
        const std::size_t slash = path.find('/');
        if (slash != std::string::npos) path.insert(slash, "(Clone)");
    }
    return IGuideScreen::Current().FindControl(path);
}

void NoviceGuideMgr::Release() {
    // The script is through: its battle may now be won or lost, as any battle. (A run stopped with
    // its battle has nothing left to hold: the battle is over or its scene going.)
    if (IGuideSetPieces* pieces = GuideSeams::setPieces()) pieces->HoldBases(false);
    ReleaseRun();
    IGuideScreen::Current().SendNoviceDone();
}

void NoviceGuideMgr::ReleaseRun() {
    // Once this is set, HoldTheBattle does nothing, so a later frame cannot take up the hold that
    // Release has just dropped.
    released_ = true;
    m_GuideList.clear();
    if (IGuideSetPieces* pieces = GuideSeams::setPieces()) pieces->ReleaseWalls();
    for (const RunHooks& h : Hooks())
        if (h.release) h.release();
    GuideEventFactoryMgr::GetInstance().Release();
}

// A battle that never loaded steps returns at once and leaves the stop flag alone. The windows
// close before ReleaseRun, because closing the dialogue can end its event and start another step,
// which ReleaseRun then drops.
void NoviceGuideMgr::EndRun(bool finished) {
    if (!steps_) return;
    const bool underWay = RunUnderWay();
    // Window openings after the battle (the result window, the harbour's) start nothing.
    _bStop = true;
    highlightWaiting_ = false;
    IGuideScreen& screen = IGuideScreen::Current();
    for (const char* window : {kNoviceGuideSignViewClass, kNoviceGuideViewClass})
        if (screen.IsOpen(window)) screen.Close(window);
    if (!underWay) return;
    // Logged first, since ReleaseRun empties the list whose size is shown.
    Debug::Log("NoviceGuideMgr: the battle " + std::string(finished ? "ended" : "went") + " at step " +
               std::to_string(CurrIndex) + " of " + std::to_string(m_GuideList.size()) +
               "; the guide stops with it");
    // The script did not reach its last step: the tutorial is not done, and is offered again.
    ReleaseRun();
}

void NoviceGuideMgr::HoldTheBattle() {
    if (!RunUnderWay()) return;
    if (IGuideSetPieces* pieces = GuideSeams::setPieces()) pieces->HoldBases(true);
}

}  // namespace naval
