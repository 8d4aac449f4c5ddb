#pragma once

#include <deque>
#include <mutex>
#include <string>

#include "app/contexts/AppSignals.h"
#include "platform/di/Boxed.h"
#include "platform/di/InjectionBinder.h"
#include "platform/di/TypeKey.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"

namespace naval {

class Context;
class IRoleInformation;
class IRoomInformation;

// The one door from code that the injection framework does not build (battle
// logic, table managers, the lobby transports) to the signals: it resolves a
// signal from the root context at the moment of the call and dispatches it,
// or, for connection results that may come from another thread, queues it
// and dispatches one queued signal per rendered frame on the main thread. It
// lives on the root context's scene object for the whole run.
class MvcsManager final : public Component {
  public:
    ~MvcsManager() override;

    // The first bridge made; never replaced.
    static MvcsManager* Instance() { return msInstance; }

    Context* context = nullptr;
    // The root context's binder every resolution goes through.
    InjectionBinder* binder() const { return injectionBinder; }

    // Resolves S from the root binder now and dispatches it on the calling
    // (main) thread; false and an error line when S is not bound.
    template <class S, class... A>
    bool Dispatch(const A&... args) {
        S* signal = injectionBinder ? injectionBinder->TryGetInstance<S>() : nullptr;
        if (signal == nullptr) {
            Debug::LogError("MvcsManager: no signal " + std::string(TypeKeyOf<S>().name()) + " bound");
            return false;
        }
        signal->Dispatch(args...);
        return true;
    }
    // Queues S with its arguments for the main thread; any thread may call it.
    // The signal is resolved when it is dispatched, from the contexts live then.
    template <class S>
    void Enqueue(ArgList args) {
        EnqueueSignal(TypeKeyOf<S>(), std::move(args));
    }

    // Queues ConnectServerResponseSignal(success); safe from any thread.
    void DispatchConnect(bool success);
    void Reconnect();
    IRoleInformation* GetRoleInformation() const;
    IRoleInformation* GeRoleInformation() const { return GetRoleInformation(); }
    IRoomInformation* GetRoomInformation() const;
    // The selected role's name; empty without a role.
    std::string GetRoleName() const;
    void SendRoleInitSingle();
    void LoadScene(const std::string& sceneName, bool synLoad, FInt b_Issue);
    void SetTopUIIconSignal(int playerId);
    void SetTopUIHpSignal(int playerId, float hp);
    void SetTopUIReviveCDSignal(int playerId, int cd);
    void SetMiniMapZoomSignal(Vector3 pos);
    void SetCancelYuGouSignal(int itemID);
    void SetRightUpSignal(int RightUpSignalType, int PlayID);
    void OpenNoviceGuideSign(RectTransform* tf, int eventID);

    // Dispatches the oldest queued signal, if any (the per-frame step).
    void Pump();
    std::size_t queued() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct SignalData {
        TypeKey signal;
        ArgList args;
    };
    void EnqueueSignal(TypeKey signal, ArgList args);

    static inline MvcsManager* msInstance = nullptr;
    InjectionBinder* injectionBinder = nullptr;
    std::deque<SignalData> signalDataQueue;
    mutable std::recursive_mutex _queueLock;
    bool closed_ = false;
};

}  // namespace naval
