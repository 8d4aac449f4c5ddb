/*
 * Links plain code to the signals of the root context. Direct calls resolve a signal and dispatch
 * it at once, while queued ones wait under a lock until Update takes one per frame. The first
 * instance to wake owns the static pointer and the binder that both routes use.
 */
#include "app/contexts/MvcsManager.h"

#include "app/IRoleInformation.h"
#include "app/IRoomInformation.h"
#include "platform/di/Context.h"

namespace naval {

MvcsManager::~MvcsManager() {
    std::lock_guard lock(_queueLock);
    signalDataQueue.clear();
    closed_ = true;
    // Callers test Instance(); a pointer left to a freed bridge would not be safe to test.
    if (msInstance == this) msInstance = nullptr;
}

void MvcsManager::Awake() {
    // A second bridge stays without a binder: its dispatches log an error and return false, and
    // its Update pumps nothing.
    if (msInstance != nullptr) return;
    msInstance = this;
    // Looked up once, so the first context has to exist by now; without it no signal can be
    // resolved later.
    context = Context::FirstContext();
    injectionBinder = context ? &context->injectionBinder() : nullptr;
}

void MvcsManager::Update() {
    if (msInstance == this) Pump();
}

void MvcsManager::EnqueueSignal(TypeKey signal, ArgList args) {
    // The mutex is recursive because a handler running inside Pump may queue a signal on the same
    // thread, where a plain mutex would deadlock.
    std::lock_guard lock(_queueLock);
    if (closed_) return;
    signalDataQueue.push_back({signal, std::move(args)});
}

void MvcsManager::DispatchConnect(bool success) {
    Enqueue<ConnectServerResponseSignal>(ArgList{Boxed::Of(success)});
}

void MvcsManager::Pump() {
    // Held through the dispatch: a result queued meanwhile from another thread
    // waits; one queued from the main thread (re-entrant) waits for the next frame.
    std::lock_guard lock(_queueLock);
    if (signalDataQueue.empty()) return;
    // Taken off the queue before the dispatch, so a handler that pumps again does not meet the
    // same entry, and an unbound signal is not retried each frame.
    SignalData data = std::move(signalDataQueue.front());
    signalDataQueue.pop_front();
    BaseSignal* signal = injectionBinder ? injectionBinder->FindSignal(data.signal) : nullptr;
    if (signal == nullptr) {
        Debug::LogError("MvcsManager: queued signal " + std::string(data.signal.name()) +
                        " is not bound; dropped");
        return;
    }
    signal->DispatchBoxed(data.args);
}

std::size_t MvcsManager::queued() const {
    std::lock_guard lock(_queueLock);
    return signalDataQueue.size();
}

// Dispatched at once rather than queued, so unlike DispatchConnect it belongs on the main thread.
void MvcsManager::Reconnect() {
    Dispatch<ConnectServerRequestSignal>();
}

IRoleInformation* MvcsManager::GetRoleInformation() const {
    return injectionBinder ? injectionBinder->TryGetInstance<IRoleInformation>() : nullptr;
}

IRoomInformation* MvcsManager::GetRoomInformation() const {
    return injectionBinder ? injectionBinder->TryGetInstance<IRoomInformation>() : nullptr;
}

std::string MvcsManager::GetRoleName() const {
    const IRoleInformation* info = GetRoleInformation();
    // No role information and no selected role give the same empty string.
    return info && info->HasRole() ? info->RoleName() : std::string();
}

void MvcsManager::SendRoleInitSingle() {
    Dispatch<RoleInitSignal>();
}

void MvcsManager::LoadScene(const std::string& sceneName, bool synLoad, FInt b_Issue) {
    // Takes the plain scene name; LoadSceneCommand adds the suffix itself.
    Dispatch<LoadSceneSignal>(sceneName, synLoad, b_Issue);
}

void MvcsManager::SetTopUIIconSignal(int playerId) {
    // The naval:: prefix is needed because inside the class the plain name finds this method, not
    // the signal type.
    Dispatch<naval::SetTopUIIconSignal>(playerId);
}

void MvcsManager::SetTopUIHpSignal(int playerId, float hp) {
    Dispatch<naval::SetTopUIHpSignal>(playerId, hp);
}

void MvcsManager::SetTopUIReviveCDSignal(int playerId, int cd) {
    Dispatch<naval::SetTopUIReviveCDSignal>(playerId, cd);
}

void MvcsManager::SetMiniMapZoomSignal(Vector3 pos) {
    Dispatch<naval::SetMiniMapZoomSignal>(pos);
}

void MvcsManager::SetCancelYuGouSignal(int itemID) {
    Dispatch<naval::SetCancelYuGouSignal>(itemID);
}

void MvcsManager::SetRightUpSignal(int RightUpSignalType, int PlayID) {
    Dispatch<RightUpSignal>(RightUpSignalType, PlayID);
}

void MvcsManager::OpenNoviceGuideSign(RectTransform* tf, int eventID) {
    Dispatch<naval::OpenNoviceGuideSign>(tf, eventID);
}

}  // namespace naval
