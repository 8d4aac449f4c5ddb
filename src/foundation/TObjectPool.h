#pragma once

#include <algorithm>
#include <any>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"

namespace naval {

// A pool of reusable objects made and disposed of by the caller's callbacks.
// T is a handle (a pointer or similar) whose default value means "no object".
// The pool neither activates nor hides its objects; its users do.
template <class T>
class TObjectPool {
  public:
    using Creat = std::function<T(const std::vector<std::any>&)>;
    using Destroy = std::function<void(T)>;

    TObjectPool(int count, Creat pcreat, Destroy pdestroy, std::vector<std::any> vparams = {}) {
        if (!pcreat) {
            Debug::LogError("TObjectPool 对象池,委托为空");
            return;
        }
        pCreat = std::move(pcreat);
        pDestroy = std::move(pdestroy);
        _params = std::move(vparams);
        built_ = true;
        const int n = std::clamp(count, 0, 100);
        for (int i = 0; i < n; ++i) m_inactitveScenodes.push_back(pCreat(_params));
    }
    TObjectPool(const TObjectPool&) = delete;
    TObjectPool& operator=(const TObjectPool&) = delete;

    // False for a pool built without a create callback: every call on it is
    // refused with an error line instead of failing later.
    bool IsValid() const { return built_; }

    T OnActiveScenode() {
        if (!Usable("OnActiveScenode")) return T{};
        T obj{};
        if (!m_inactitveScenodes.empty()) {
            obj = m_inactitveScenodes.front();
            m_inactitveScenodes.pop_front();
        } else {
            obj = pCreat(_params);
        }
        m_actitveScenodes.push_back(obj);
        return obj;
    }

    bool InActiveScenode(T obj) {
        if (obj == T{} || !Usable("InActiveScenode")) return false;
        Erase(m_actitveScenodes, obj);
        if (std::find(m_inactitveScenodes.begin(), m_inactitveScenodes.end(), obj) ==
            m_inactitveScenodes.end())
            m_inactitveScenodes.push_back(obj);
        return true;
    }

    bool DeleOneScenode(T obj) {
        if (obj == T{} || !Usable("DeleOneScenode")) return false;
        if (!Erase(m_actitveScenodes, obj)) {
            auto it = std::find(m_inactitveScenodes.begin(), m_inactitveScenodes.end(), obj);
            if (it != m_inactitveScenodes.end()) m_inactitveScenodes.erase(it);
        }
        if (pDestroy) pDestroy(obj);
        return true;
    }

    void Release() {
        if (!built_) return;
        // Taken out first: a destroy callback may touch the pool.
        std::deque<T> parked = std::exchange(m_inactitveScenodes, {});
        std::vector<T> active = std::exchange(m_actitveScenodes, {});
        if (!pDestroy) return;
        for (T o : parked) pDestroy(o);
        for (T o : active) pDestroy(o);
    }

    int GetActiveObjectCount() const { return static_cast<int>(m_actitveScenodes.size()); }

    void InActiveGameAllObjects() {
        std::vector<T> active = m_actitveScenodes;
        for (T o : active) InActiveScenode(o);
    }

    const std::deque<T>& Parked() const { return m_inactitveScenodes; }
    const std::vector<T>& HandedOut() const { return m_actitveScenodes; }

  private:
    bool Usable(const char* what) const {
        if (!built_) Debug::LogError(std::string("TObjectPool.") + what + ": pool has no create callback");
        return built_;
    }
    static bool Erase(std::vector<T>& v, const T& obj) {
        auto it = std::find(v.begin(), v.end(), obj);
        if (it == v.end()) return false;
        v.erase(it);
        return true;
    }

    Creat pCreat;
    Destroy pDestroy;
    std::deque<T> m_inactitveScenodes;
    std::vector<T> m_actitveScenodes;
    std::vector<std::any> _params;
    bool built_ = false;
};

}  // namespace naval
