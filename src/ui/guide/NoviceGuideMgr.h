#pragma once

// The tutorial's step driver. The script is the NoviceGuide table: rows of
// one war level and one window, run in file order. Every window opening
// reports its resource name here; the rows written for it become the step
// list. A step either highlights a HUD control and waits for the player to
// press it, or runs a guide event (optionally followed by a highlight).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/NoviceGuideItem.h"
#include "platform/engine/Vector3.h"

namespace naval {

class RectTransform;

class NoviceGuideMgr {
  public:
    using RowSource = std::function<const std::vector<NoviceGuideItem>&()>;

    NoviceGuideMgr() = default;

    static void Init();
    // A tutorial battle begins: the step list, the step index, running
    // events, watchers and set-piece handles of an earlier run are dropped.
    static void StartRun();
    static void AddGuideList(const std::string& SystemName);
    static void Next();
    // The current step's highlight, or the end of the step when it has none.
    static void ShowHightLight(int EventId);
    // An event reached its end. It ends the current step unless the guide has
    // already moved on to a step whose own, different event is running; then
    // it is only released.
    static void EventEnded(int EventId);
    // The finger was lifted from the highlighted control: the step ends once.
    static void HighlightDone(int EventId);
    static RectTransform* GetControl(const std::string& controlName, bool checkIsClone);
    static void Release();
    // The run's battle is over (`finished`: played to its end) or its scene goes: a guide still
    // under way stops with it (its windows close, its events and watchers end, later window
    // openings start no steps). Only the script's last event tells the lobby that the tutorial
    // is done; a run stopped before it is not.
    static void EndRun(bool finished);
    // While the script runs, its battle is neither won nor lost, at whatever pace the player
    // reads and sails: its bases are held until the run is released. Called every rendered
    // frame of a battle, so that bases made after the script began are held too.
    static void HoldTheBattle();
    // Whether this run loaded steps and has not been released yet.
    static bool RunUnderWay() { return steps_ && !released_; }

    // A highlight of the current step waits for its control, and its event id.
    static bool HighlightWaiting() { return highlightWaiting_; }
    static int HighlightEventId() { return highlightEventId_; }

    static bool StopGuide() { return _bStop; }
    static void StopGuide(bool stop) { _bStop = stop; }

    // The tip offset of a highlight cell "x,y,z"; zero unless it has three numbers.
    static Vector3 ParseOffset(const std::string& text);

    // Work of the event catalogue at a run's start and at the tutorial's end
    // (its watchers), added once when the catalogue is registered.
    static void AddRunHooks(std::function<void()> startRun, std::function<void()> release);

    // Where the rows come from (the NoviceGuide table by default).
    static void SetRowSource(RowSource source);

    static inline std::vector<NoviceGuideItem> m_GuideList;
    static inline int CurrIndex = -1;
    // The current step's row; kept when the list runs out, as the last step's.
    static inline std::optional<NoviceGuideItem> m_CurrNoviceGuideItem;
    // The situation watcher of events 107 and 110 (a set-piece handle, 0 none).
    static inline int pWarSituation = 0;

  private:
    // Release without the lobby request.
    static void ReleaseRun();
    static inline bool _bStop = false;
    // This run loaded a step list; it was released (by its last event or with its battle).
    static inline bool steps_ = false;
    static inline bool released_ = false;
    // A highlight of the current step waits for its control.
    static inline bool highlightWaiting_ = false;
    static inline int highlightEventId_ = -1;
};

}  // namespace naval
