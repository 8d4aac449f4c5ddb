/*
 * Implements the services a component offers its scripts: messages by name, delayed calls and
 * coroutines. Messages are handled here, from the component's own handlers and its type's table.
 * Timers and coroutines are handed to the current engine with this component as owner, so they can
 * be cancelled per component; without an engine those calls do nothing.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace naval {

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The engine hears of real changes only; without one the flag is still kept.
    if (Engine* e = Engine::Current()) e->ComponentEnabledChanged(this);
}

void Component::OnMessage(std::string method, MessageHandler handler) {
    handlers_[std::move(method)] = std::move(handler);
}

namespace {

// A linear search, so the first entry wins if a table lists a method twice.
const Component::MessageEntry* FindEntry(std::span<const Component::MessageEntry> table,
                                         std::string_view method) {
    for (const Component::MessageEntry& e : table)
        if (e.method == method) return &e;
    return nullptr;
}

}  // namespace

bool Component::HasMessageHandler(std::string_view method) const {
    return handlers_.find(method) != handlers_.end() || FindEntry(messageTable_, method) != nullptr;
}

// The component's own handler hides a table entry of the same name. The result tells whether a
// receiver was found, not whether it succeeded: a standard exception is logged and still gives
// true. Other thrown types pass through to the caller.
bool Component::ReceiveMessage(std::string_view method, const std::any& arg) {
    auto it = handlers_.find(method);
    try {
        if (it != handlers_.end()) {
            // Copy: the handler may replace itself.
            MessageHandler h = it->second;
            h(arg);
        } else if (const MessageEntry* e = FindEntry(messageTable_, method)) {
            e->receive(*this, arg);
        } else {
            return false;
        }
    } catch (const std::exception& ex) {
        Debug::LogException(std::string(method) + ": " + ex.what());
    }
    return true;
}

// The lambda keeps the name, not the handler, so the lookup happens when the call is due. A
// handler registered or replaced in the meantime is the one that runs, and a name without a
// receiver is ignored silently.
void Component::Invoke(std::string method, float delay) {
    Engine* e = Engine::Current();
    if (e == nullptr) return;
    std::string key = method;
    // The due time is absolute scaled time: at time 10 a delay of 2 gives 12. The last value is
    // the repeat interval, 0 for a single call.
    e->AddInvoke(
        {this, std::move(key), [this, method] { ReceiveMessage(method, {}); }, e->time().time + delay, 0.0f});
}

void Component::InvokeRepeating(std::string method, float delay, float rate) {
    Engine* e = Engine::Current();
    if (e == nullptr) return;
    std::string key = method;
    e->AddInvoke(
        {this, std::move(key), [this, method] { ReceiveMessage(method, {}); }, e->time().time + delay, rate});
}

void Component::Invoke(std::function<void()> fn, float delay, std::string key) {
    if (Engine* e = Engine::Current())
        e->AddInvoke({this, std::move(key), std::move(fn), e->time().time + delay, 0.0f});
}

// A rate of 0 makes the same request as a single Invoke.
void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate, std::string key) {
    if (Engine* e = Engine::Current())
        e->AddInvoke({this, std::move(key), std::move(fn), e->time().time + delay, rate});
}

void Component::CancelInvoke() {
    // A null key stands for all calls of this component, whatever their key.
    if (Engine* e = Engine::Current()) e->CancelInvokes(this, nullptr);
}

void Component::CancelInvoke(std::string_view key) {
    const std::string k(key);
    if (Engine* e = Engine::Current()) e->CancelInvokes(this, &k);
}

bool Component::IsInvoking(std::string_view key) const {
    Engine* e = Engine::Current();
    return e && e->IsInvoking(this, key);
}

// Returns 0 when nothing was started. A missing engine or an invalid coroutine is passed over
// silently, while a destroyed component or an inactive object gets an error line.
CoroutineId Component::StartCoroutine(Coroutine co) {
    Engine* e = Engine::Current();
    if (e == nullptr || !co.valid()) return 0;
    if (destroyed_ || gameObject_ == nullptr || !gameObject_->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (gameObject_ ? gameObject_->name() : std::string()) + "' is inactive");
        return 0;
    }
    return e->StartCoroutine(this, std::move(co));
}

void Component::StopCoroutine(CoroutineId id) {
    if (Engine* e = Engine::Current()) e->StopCoroutine(this, id);
}

void Component::StopAllCoroutines() {
    if (Engine* e = Engine::Current()) e->StopCoroutines(this);
}

}  // namespace naval
