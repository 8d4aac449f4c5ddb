/*
 * For as long as a GuideSeamsScope lives, the guide opens windows on its FakeGuideScreen, calls
 * its FakeSetPieces and reads its steps from its rows. A test fills rows, for which Row is a
 * shorthand, runs the guide and then looks at the recorded calls and state. Calls are recorded as
 * plain text in the order they arrive, so a check compares exact strings. Build the scope before
 * running a step, because its constructor resets the guide.
 */
#pragma once

// Fakes of the guide's seams for its tests: a screen that records what the
// guide opens, toggles and closes and answers control look-ups from a table,
// set pieces that record their calls and hand out handles, and rows written
// in one line each.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/Constant.h"
#include "foundation/tables/NoviceGuideItem.h"
#include "ui/guide/GuideEvent.h"
#include "ui/guide/GuideScreen.h"
#include "ui/guide/GuideSeams.h"
#include "ui/guide/NoviceGuideMgr.h"

namespace naval::testing {

// Open windows are a set of class names, so opening one twice changes only the call record and the
// stored arguments.
class FakeGuideScreen final : public IGuideScreen {
  public:
    bool IsOpen(const std::string& viewClass) override { return open.count(viewClass) != 0; }
    bool Open(const std::string& viewClass, ArgList args) override {
        // Recorded before the missing check, so a refused window still counts as an open call.
        calls.push_back("open " + viewClass);
        if (missing.count(viewClass)) return false;
        open.insert(viewClass);
        // Close and Toggle leave this entry alone, so Arg still answers after the window has
        // closed.
        lastArgs[viewClass] = std::move(args);
        return true;
    }
    void Toggle(const std::string& viewClass) override {
        calls.push_back("toggle " + viewClass);
        // erase returns the number of names removed: 1 means the window was open and is now
        // closed, 0 means it was closed and is opened here, with no arguments stored.
        if (!open.erase(viewClass)) open.insert(viewClass);
    }
    void Close(const std::string& viewClass) override {
        calls.push_back("close " + viewClass);
        open.erase(viewClass);
    }
    RectTransform* FindControl(const std::string& path) override {
        auto it = controls.find(path);
        return it == controls.end() ? nullptr : it->second;
    }
    void OpenNoviceGuideSign(RectTransform* control, int eventId) override {
        signs.push_back({control, eventId});
    }
    void SendRoleInit() override { ++roleInits; }
    void SendNoviceDone() override { ++noviceDone; }
    void SetJoystick(bool enabled) override { joystick = enabled; }

    // Reads the first argument of the latest successful Open; null when there was none or its list
    // was empty.
    template <class T>
    const T* Arg(const std::string& viewClass) const {
        auto it = lastArgs.find(viewClass);
        return it == lastArgs.end() || it->second.empty() ? nullptr : it->second.front().As<T>();
    }
    // Matches the whole text: after two opens and one close of a window called Shop, the count for
    // "open Shop" is 2.
    int Count(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls) n += c == call;
        return n;
    }

    std::set<std::string> open;
    // Windows that fail to open.
    std::set<std::string> missing;
    bool joystick = true;
    std::vector<std::string> calls;
    std::map<std::string, ArgList> lastArgs;
    std::map<std::string, RectTransform*> controls;
    std::vector<std::pair<RectTransform*, int>> signs;
    int roleInits = 0;
    int noviceDone = 0;
};

// Signs and watchers draw their handles from one counter, so no two share a number and 0 is never
// handed out: a first sign gets 1 and a watcher added next gets 2. StartCheck only records; it
// never reports the event as over.
class FakeSetPieces final : public IGuideSetPieces {
  public:
    void ShowOrHideFengQiang(const NoviceGuideItem& row) override {
        calls.push_back("walls " + row.Guide_Param_1 + ":" + row.Guide_Param_2);
    }
    void ReleaseWalls() override { calls.push_back("release walls"); }
    void CreatSoldie(const NoviceGuideItem& row) override {
        calls.push_back("soldiers " + row.Guide_Param_1 + ":" + row.Guide_Param_2);
    }
    int ShowPathSign(int roleIndex, int targetIndex, int eventId) override {
        calls.push_back("sign " + std::to_string(roleIndex) + ":" + std::to_string(targetIndex) + ":" +
                        std::to_string(eventId));
        const int h = ++next;
        signs.insert(h);
        return h;
    }
    void DestroyPathSign(int sign) override {
        calls.push_back("destroy sign " + std::to_string(sign));
        signs.erase(sign);
    }
    int AddWarSituation() override {
        const int h = ++next;
        watchers.insert(h);
        calls.push_back("add watcher " + std::to_string(h));
        return h;
    }
    bool HasWarSituation(int watcher) const override { return watchers.count(watcher) != 0; }
    void ShowSignAndRecord(int watcher, int kind, int range) override {
        calls.push_back("tag " + std::to_string(watcher) + ":" + std::to_string(kind) + ":" +
                        std::to_string(range));
    }
    void StartCheck(int watcher, int eventId) override {
        calls.push_back("check " + std::to_string(watcher) + ":" + std::to_string(eventId));
    }
    void DestroyWarSituation(int watcher) override {
        calls.push_back("destroy watcher " + std::to_string(watcher));
        watchers.erase(watcher);
    }
    // Kept as state only; nothing is added to calls.
    void HoldBases(bool hold) override { basesHeld = hold; }

    std::vector<std::string> calls;
    std::set<int> signs;
    std::set<int> watchers;
    int next = 0;
    bool basesHeld = false;
};

// One step row. Params p[0..6] are Guide_Param_1..6 and Guide_Param_other.
inline NoviceGuideItem Row(int index, const std::string& system, int event, bool wait,
                           const std::string& control = {}, std::vector<std::string> p = {}, int level = 2) {
    NoviceGuideItem r;
    r.Guide_Index = index;
    r.Guide_levelID = level;
    r.Guide_System = system;
    r.Guide_Events = event;
    r.Guide_WaitEventsOver = wait;
    r.Guide_Control = control;
    // Pads a short list with empty strings so the seven reads below stay in range, and drops
    // anything past the seventh: {"5", "8"} fills the first two parameters and leaves five empty.
    p.resize(7);
    r.Guide_Param_1 = p[0];
    r.Guide_Param_2 = p[1];
    r.Guide_Param_3 = p[2];
    r.Guide_Param_4 = p[3];
    r.Guide_Param_5 = p[4];
    r.Guide_Param_6 = p[5];
    r.Guide_Param_other = p[6];
    return r;
}

// The guide with fake seams and its own rows, on war level 2, reset before and after.
class GuideSeamsScope {
  public:
    GuideSeamsScope() {
        IGuideScreen::Install(&screen);
        GuideSeams::SetSetPieces(&pieces);
        // Hands out a reference to the member, so rows assigned later are seen without installing
        // the source again. It captures this, so the scope must stay where it was built.
        NoviceGuideMgr::SetRowSource([this]() -> const std::vector<NoviceGuideItem>& { return rows; });
        level_ = Constant::WarlevelId;
        Constant::WarlevelId = 2;
        NoviceGuideMgr::StartRun();
        NoviceGuideMgr::StopGuide(false);
        // Drops anything the reset above made the set pieces record, so a test starts from an
        // empty list.
        pieces.calls.clear();
    }
    // Resets the guide while the fakes are still installed, then takes them out. The members are
    // destroyed after this body, so the fakes outlive their installation.
    ~GuideSeamsScope() {
        NoviceGuideMgr::StartRun();
        NoviceGuideMgr::SetRowSource({});
        GuideSeams::SetSetPieces(nullptr);
        IGuideScreen::Install(nullptr);
        Constant::WarlevelId = level_;
    }
    GuideSeamsScope(const GuideSeamsScope&) = delete;
    GuideSeamsScope& operator=(const GuideSeamsScope&) = delete;

    FakeGuideScreen screen;
    FakeSetPieces pieces;
    std::vector<NoviceGuideItem> rows;

  private:
    int level_ = 1;
};

}  // namespace naval::testing
