#pragma once

#include <map>
#include <memory>

namespace naval {

// Zones of one kind by their grid id, with one shared instance per kind.
template <class TZone, class TMgr>
class ZoneRegistry {
  public:
    static TMgr& GetInstance() {
        auto& slot = Slot();
        if (!slot) slot = std::make_unique<TMgr>();
        return *slot;
    }
    // The shared instance when there is one (asking never makes it).
    static TMgr* CurrentInstance() { return Slot().get(); }
    // Drops the shared instance.
    static void Clear() { Slot().reset(); }

    TZone* GetById(int id) {
        const auto it = zones_.find(id);
        return it == zones_.end() ? nullptr : it->second.get();
    }
    // Creates the zone unless the id is present.
    void Add(int id) {
        if (zones_.count(id) == 0) zones_.emplace(id, std::make_unique<TZone>(id));
    }
    void Release() { zones_.clear(); }
    void Logic() {}
    std::size_t Count() const { return zones_.size(); }
    const std::map<int, std::unique_ptr<TZone>>& Zones() const { return zones_; }

  private:
    static std::unique_ptr<TMgr>& Slot() {
        static std::unique_ptr<TMgr> instance;
        return instance;
    }
    std::map<int, std::unique_ptr<TZone>> zones_;
};

}  // namespace naval
