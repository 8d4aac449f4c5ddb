/*
 * Runs guide events from their table row to their end. The registry has a factory build the event
 * by class name and attach an observer, files it under its id and starts it. When the event's
 * state becomes End, Notify reaches the observer, which reports the id to NoviceGuideMgr. That can
 * release the event while its own code is still on the call stack, so released factories are set
 * aside and freed when the outermost Busy guard closes.
 */
#include "ui/guide/GuideEvent.h"

#include <algorithm>

#include "foundation/tables/TableParam.h"
#include "platform/engine/Debug.h"
#include "ui/guide/NoviceGuideMgr.h"

namespace naval {

std::string GuideEventIDName(int id) {
    if (id < static_cast<int>(GuideEventID::GuideEventID_100) ||
        id > static_cast<int>(GuideEventID::GuideEventID_125))
        return {};
    return "GuideEventID_" + std::to_string(id);
}

// ---- subject ----

void GuideEventBase0::Notify() {
    // An observer may end the guide step and with it this event's wiring; walk a copy.
    const std::vector<GuideEventObserverBase*> observers = m_observers;
    for (GuideEventObserverBase* o : observers) o->Update();
}

void GuideEventBase0::AddObserver(GuideEventObserverBase* observer) {
    if (observer == nullptr) return;
    // Adding an observer twice keeps one entry, so a single end is not reported twice.
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void GuideEventBase0::Remove(GuideEventObserverBase* observer) {
    auto it = std::find(m_observers.begin(), m_observers.end(), observer);
    if (it != m_observers.end()) m_observers.erase(it);
}

// ---- event base ----

GuideEventBase::~GuideEventBase() = default;

void GuideEventBase::SetTableItem(const NoviceGuideItem* row) {
    if (row == nullptr) {
        row_.reset();
        pTableItem = nullptr;
        return;
    }
    row_ = *row;
    // Points at the event's own copy, never at the caller's row, which may disappear when the step
    // list is reloaded.
    pTableItem = &*row_;
}

void GuideEventBase::StartImplementation() {
    Implementation();
    // Ended (and maybe released) during its own start: once is enough.
    if (GetState() == GuideEventState::EventState_End) return;
    ToNext();
}

void GuideEventBase::ToNext() {
    // An event released during its start has no row any more and is left alone here. With a row, a
    // false Guide_WaitEventsOver ends the event at once; true leaves it running until something
    // calls Over.
    if (pTableItem != nullptr && !pTableItem->Guide_WaitEventsOver) Over();
}

void GuideEventBase::Implementation() {
    Started();
}

void GuideEventBase::Over() {
    Ended();
}

void GuideEventBase::Started() {
    SetState(GuideEventState::EventState_Start);
    Notify();
}

void GuideEventBase::Ended() {
    // The state is set before Notify because the observer reads it. Notify can lead to this
    // event's release, so an override that does more after Ended must expect the row to be gone.
    SetState(GuideEventState::EventState_End);
    Notify();
}

void GuideEventBase::Release() {
    SetTableItem(nullptr);
    // The observer ignores negative ids, so a late Over on a released event does not move the
    // guide.
    m_GuideEventID = -1;
}

template <class T>
std::optional<T> GuideEventBase::GetParam(int n) const {
    if (pTableItem == nullptr) return std::nullopt;
    const std::string& text = pTableItem->GetParam(n);
    if (text.empty()) return std::nullopt;
    return TableParam::Convert<T>(text);
}

// The template body is only visible in this source file, so each type used elsewhere needs a line
// here or the program will not link.
template std::optional<std::string> GuideEventBase::GetParam<std::string>(int) const;
template std::optional<int> GuideEventBase::GetParam<int>(int) const;
template std::optional<float> GuideEventBase::GetParam<float>(int) const;
template std::optional<double> GuideEventBase::GetParam<double>(int) const;
template std::optional<FInt> GuideEventBase::GetParam<FInt>(int) const;
template std::optional<bool> GuideEventBase::GetParam<bool>(int) const;

// ---- observer ----

void GuideEventObserver::Update() {
    // Started notifies too; this check lets only the end through.
    if (m_blog == nullptr || m_blog->GetState() != GuideEventState::EventState_End) return;
    // A released event no longer belongs to a step.
    if (m_blog->m_GuideEventID < 0) return;
    NoviceGuideMgr::EventEnded(m_blog->m_GuideEventID);
}

// ---- factory ----

GuideEventFactory::~GuideEventFactory() = default;

void GuideEventFactory::CreatGuideEvent(int id, const NoviceGuideItem* row) {
    const std::string member = GuideEventIDName(id);
    pGuideEvent = member.empty() ? nullptr : GuideEventFactoryMgr::MakeByName("NoviceGuide." + member);
    if (pGuideEvent == nullptr) {
        Debug::Log("GuideEventFactory: no event class for id " + std::to_string(id));
        return;
    }
    pGuideEvent->SetID(id);
    pGuideEvent->SetTableItem(row);
    Observe = std::make_unique<GuideEventObserver>(pGuideEvent.get());
    pGuideEvent->AddObserver(Observe.get());
}

void GuideEventFactory::Release() {
    if (pGuideEvent == nullptr) return;
    pGuideEvent->Release();
    // Only detaches the observer. Both objects live on until the factory is destroyed.
    if (Observe) pGuideEvent->Remove(Observe.get());
}

// ---- registry ----

namespace {
// Built on first use, so classes can be registered during static initialisation whatever the order
// of the source files.
std::map<std::string, GuideEventFactoryMgr::Maker>& Classes() {
    static std::map<std::string, GuideEventFactoryMgr::Maker> classes;
    return classes;
}
}  // namespace

GuideEventFactoryMgr& GuideEventFactoryMgr::GetInstance() {
    static GuideEventFactoryMgr instance;
    return instance;
}

void GuideEventFactoryMgr::RegisterClass(const std::string& className, Maker maker) {
    Classes()[className] = std::move(maker);
}

std::unique_ptr<GuideEventBase> GuideEventFactoryMgr::MakeByName(const std::string& className) {
    auto it = Classes().find(className);
    return it == Classes().end() || !it->second ? nullptr : it->second();
}

void GuideEventFactoryMgr::CreatGuideEvent(const NoviceGuideItem* row) {
    if (row == nullptr) return;
    const int id = row->Guide_Events;
    if (id <= 0 || IsRegistered(id)) return;
    // Held until the function returns, which keeps an event that ends during its own start alive
    // for the rest of StartImplementation.
    Busy busy(*this);
    auto factory = std::make_unique<GuideEventFactory>();
    factory->CreatGuideEvent(id, row);
    GuideEventBase* event = factory->pGuideEvent.get();
    if (event == nullptr) {
        // No class for the id: the step would wait for ever.
        Debug::Log("GuideEventFactoryMgr: step event " + std::to_string(id) +
                   " has no class; the step is skipped");
        NoviceGuideMgr::ShowHightLight(id);
        return;
    }
    // Registered first, so the event can end itself (or be ended by id) while it starts.
    m_EventDic[id] = std::move(factory);
    event->StartImplementation();
}

GuideEventFactory* GuideEventFactoryMgr::GetGuideEventFactory(int id) {
    auto it = m_EventDic.find(id);
    return it == m_EventDic.end() ? nullptr : it->second.get();
}

void GuideEventFactoryMgr::GuideEventFactoryOver(int id) {
    GuideEventFactory* f = GetGuideEventFactory(id);
    if (f == nullptr || f->pGuideEvent == nullptr) return;
    // Over can lead to DeleEventFactory for this same id, and the guard keeps the object behind f
    // alive until Over has returned.
    Busy busy(*this);
    f->pGuideEvent->Over();
}

void GuideEventFactoryMgr::DeleEventFactory(int id) {
    Busy busy(*this);
    if (id >= 0) {
        auto it = m_EventDic.find(id);
        if (it != m_EventDic.end()) {
            std::unique_ptr<GuideEventFactory> f = std::move(it->second);
            // Taken out of the map before the guide moves on, because the next step may use the
            // same id and CreatGuideEvent skips an id that is still registered.
            m_EventDic.erase(it);
            f->Release();
            Retire(std::move(f));
        }
    }
    // Also reached for a negative id or one that is not running: the guide moves on even when
    // there was nothing to release.
    NoviceGuideMgr::Next();
}

void GuideEventFactoryMgr::ReleaseEvent(int id) {
    auto it = m_EventDic.find(id);
    if (it == m_EventDic.end()) return;
    Busy busy(*this);
    std::unique_ptr<GuideEventFactory> f = std::move(it->second);
    m_EventDic.erase(it);
    f->Release();
    Retire(std::move(f));
}

void GuideEventFactoryMgr::Release() {
    Busy busy(*this);
    std::map<int, std::unique_ptr<GuideEventFactory>> all = std::move(m_EventDic);
    // The registry is already empty while the events are released, so a lookup made meanwhile
    // finds none of them.
    m_EventDic.clear();
    for (auto& [id, f] : all) {
        f->Release();
        Retire(std::move(f));
    }
}

void GuideEventFactoryMgr::Retire(std::unique_ptr<GuideEventFactory> factory) {
    retired_.push_back(std::move(factory));
}

// Called by the last Busy guard to close. If a start leads to a delete, the depth goes 1, 2, 1, 0,
// and the released event is destroyed only at 0, after its own functions have returned.
void GuideEventFactoryMgr::FreeRetired() {
    // Destroying an event can stop its timer, which calls nothing back; still, take the list first.
    std::vector<std::unique_ptr<GuideEventFactory>> gone = std::move(retired_);
    retired_.clear();
}

}  // namespace naval
