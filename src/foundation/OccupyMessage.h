#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace naval::OccupyPoint {

template <class T, class X = void>
struct CallBackOf {
    using type = std::function<void(T, X)>;
};
template <class T>
struct CallBackOf<T, void> {
    using type = std::function<void(T)>;
};
// Listener types of one argument (CallBack<T>) and of two (CallBack<T, X>).
template <class T, class X = void>
using CallBack = typename CallBackOf<T, X>::type;

class ListenerLife;

// The process-wide event bus keyed by text. A key holds listeners of one
// signature; a broadcast of another signature is ignored. There is no way to
// remove a single listener; a listener registered with a ListenerLife is never
// called once that life has ended, so an owner that goes stays silent.
class OccupyMessage {
  public:
    template <class T>
    static void AddListener(std::string_view key, CallBack<T> cb, ListenerLife* life = nullptr) {
        Add(key, typeid(void (*)(T)), std::any(std::move(cb)), life);
    }
    template <class T, class X>
    static void AddListener(std::string_view key, CallBack<T, X> cb, ListenerLife* life = nullptr) {
        Add(key, typeid(void (*)(T, X)), std::any(std::move(cb)), life);
    }

    template <class T>
    static void Broadcast(std::string_view key, T arg) {
        Call(key, typeid(void (*)(T)), [&](const std::any& fn) { (*std::any_cast<CallBack<T>>(&fn))(arg); });
    }
    template <class T, class X>
    static void Broadcast(std::string_view key, T arg1, X arg2) {
        Call(key, typeid(void (*)(T, X)),
             [&](const std::any& fn) { (*std::any_cast<CallBack<T, X>>(&fn))(arg1, arg2); });
    }

    // Removes every key and listener.
    static void Release();

    // Listeners under the key that would still be called.
    static std::size_t ListenerCount(std::string_view key);

  private:
    friend class ListenerLife;
    friend struct BusState;

    struct Listener {
        std::any fn;
        std::uint64_t life = 0;
        bool alive = true;
    };
    struct Entry {
        std::type_index signature = typeid(void);
        std::vector<Listener> listeners;
    };

    static void Add(std::string_view key, std::type_index sig, std::any fn, ListenerLife* life);
    static void Call(std::string_view key, std::type_index sig,
                     const std::function<void(const std::any&)>& invoke);
    static void EndLife(std::uint64_t life);
    static void Compact();
};

// Held by a listener's owner as a member: when it is destroyed (or Revoke is
// called, e.g. from OnDestroy) the listeners registered with it are dropped.
class ListenerLife {
  public:
    ListenerLife();
    ~ListenerLife() { Revoke(); }
    ListenerLife(const ListenerLife&) = delete;
    ListenerLife& operator=(const ListenerLife&) = delete;

    void Revoke();
    std::uint64_t id() const { return id_; }

  private:
    std::uint64_t id_;
};

// The keys the battle uses.
struct Event {
    struct Manager {
        static constexpr const char* OneRoleDie = "OneRoleDie";
        static constexpr const char* CameraMove = "CameraMove";
        static constexpr const char* OpenBattleFinish = "OpenBattleFinish";
        static constexpr const char* CameraMoveUnbundl = "CameraMoveUnbundl";
        static constexpr const char* CameraMoveUnbundlSign = "CameraMoveUnbundlSign";
        static constexpr const char* CameraMoveUnbundl2 = "CameraMoveUnbundl2";
    };
};

}  // namespace naval::OccupyPoint
