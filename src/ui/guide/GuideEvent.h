#pragma once

// The machinery shared by the guide's events: an event is a small object that
// does one thing to the battle or the HUD and then ends, either at once or when
// what it waits for happens. Its observer hands control back to the step
// driver when it ends; the registry holds the running events by id, so that
// windows, watchers and set pieces can end them.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/tables/NoviceGuideItem.h"

namespace naval {

enum class GuideEventState : int { EventState_Null = 0, EventState_Start = 1, EventState_End = 2 };

// Event ids of the NoviceGuide table's Guide_Events column; classes exist for
// 100 to 116.
enum class GuideEventID : int {
    GuideEventID_100 = 100,
    GuideEventID_101,
    GuideEventID_102,
    GuideEventID_103,
    GuideEventID_104,
    GuideEventID_105,
    GuideEventID_106,
    GuideEventID_107,
    GuideEventID_108,
    GuideEventID_109,
    GuideEventID_110,
    GuideEventID_111,
    GuideEventID_112,
    GuideEventID_113,
    GuideEventID_114,
    GuideEventID_115,
    GuideEventID_116,
    GuideEventID_117,
    GuideEventID_118,
    GuideEventID_119,
    GuideEventID_120,
    GuideEventID_121,
    GuideEventID_122,
    GuideEventID_123,
    GuideEventID_124,
    GuideEventID_125,
};

// The member name of an id ("GuideEventID_105"); empty outside 100..125.
std::string GuideEventIDName(int id);

class GuideEventObserverBase;

// The observed subject.
class GuideEventBase0 {
  public:
    virtual ~GuideEventBase0() = default;
    virtual void SetState(GuideEventState state) { m_State = state; }
    virtual GuideEventState GetState() const { return m_State; }
    // Tells every observer, in the order they were added.
    void Notify();
    void AddObserver(GuideEventObserverBase* observer);
    void Remove(GuideEventObserverBase* observer);
    void RemoveAll() {}

    GuideEventState m_State = GuideEventState::EventState_Null;
    std::vector<GuideEventObserverBase*> m_observers;
};

// Base of every event class. The event keeps its own copy of its step's row:
// the step list may be reloaded while the event runs.
class GuideEventBase : public GuideEventBase0 {
  public:
    ~GuideEventBase() override;

    virtual void SetTableItem(const NoviceGuideItem* row);
    virtual void SetID(int id) { m_GuideEventID = id; }
    // Implementation, then Over unless the row waits for the event to end
    // itself. An event that has already ended (or been released) during its
    // own start is not ended a second time.
    virtual void StartImplementation();
    virtual void Implementation();
    virtual void Over();

    // Parameter n of the row (1..6 Guide_Param_1..6, 7 Guide_Param_other):
    // nothing without a row, for an empty cell, or when the text does not
    // convert to T. A flag that is not a boolean reads true unless it is "否"
    // or "0".
    template <class T = std::string>
    std::optional<T> GetParam(int n) const;
    // The end rule of StartImplementation on its own.
    void ToNext();
    void Release();

    // Whether the event still belongs to a step.
    bool HasRow() const { return pTableItem != nullptr; }

    const NoviceGuideItem* pTableItem = nullptr;
    int m_GuideEventID = -1;

  protected:
    // Start and end as every event begins its own Implementation and Over.
    void Started();
    void Ended();

  private:
    std::optional<NoviceGuideItem> row_;
};

class GuideEventObserverBase {
  public:
    virtual ~GuideEventObserverBase() = default;
    virtual void Update() {}
};

// Hands an ended event back to the step driver.
class GuideEventObserver final : public GuideEventObserverBase {
  public:
    explicit GuideEventObserver(GuideEventBase* blog) : m_blog(blog) {}
    void Update() override;
    GuideEventBase* m_blog = nullptr;
};

// Makes and wires one event.
class GuideEventFactory {
  public:
    GuideEventFactory() = default;
    ~GuideEventFactory();
    GuideEventFactory(const GuideEventFactory&) = delete;
    GuideEventFactory& operator=(const GuideEventFactory&) = delete;

    // The event class named after the id's member; none for an id without one.
    void CreatGuideEvent(int id, const NoviceGuideItem* row);
    void Release();

    std::unique_ptr<GuideEventBase> pGuideEvent;
    std::unique_ptr<GuideEventObserver> Observe;
};

// The registry of running events, one per id.
class GuideEventFactoryMgr {
  public:
    using Maker = std::function<std::unique_ptr<GuideEventBase>()>;

    static GuideEventFactoryMgr& GetInstance();

    // Starts the row's event unless its id is 0 or less or already running.
    void CreatGuideEvent(const NoviceGuideItem* row);
    GuideEventFactory* GetGuideEventFactory(int id);
    // Ends the running event of the id; nothing when none runs.
    void GuideEventFactoryOver(int id);
    // Releases the event of the id (when one runs) and moves the guide on.
    void DeleEventFactory(int id);
    // Releases the event of the id without moving the guide.
    void ReleaseEvent(int id);
    // Releases every running event.
    void Release();

    bool IsRegistered(int id) const { return m_EventDic.count(id) != 0; }
    std::size_t Count() const { return m_EventDic.size(); }

    // Event classes by class name ("NoviceGuide.GuideEventID_103").
    static void RegisterClass(const std::string& className, Maker maker);
    static std::unique_ptr<GuideEventBase> MakeByName(const std::string& className);

  private:
    // Released events may still be on the call stack (an event's own Over
    // leads to its release); they are freed once no registry call is running.
    void Retire(std::unique_ptr<GuideEventFactory> factory);
    void FreeRetired();
    struct Busy {
        explicit Busy(GuideEventFactoryMgr& m) : mgr(m) { ++mgr.depth_; }
        ~Busy() {
            if (--mgr.depth_ == 0) mgr.FreeRetired();
        }
        GuideEventFactoryMgr& mgr;
    };

    std::map<int, std::unique_ptr<GuideEventFactory>> m_EventDic;
    std::vector<std::unique_ptr<GuideEventFactory>> retired_;
    int depth_ = 0;
};

}  // namespace naval
