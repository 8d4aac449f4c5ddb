#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "battle/actions/records/ActionRecords.h"

namespace naval {

// The cache of unit action files: each file is decoded once per run and shared by every unit of its id.
class ActionManager {
  public:
    static constexpr std::string_view path = "ActionConfig/";
    // Unit ids loaded ahead at the first battle scene.
    static constexpr std::array<int32_t, 17> actionIds = {1,   99,  100,  101,  102,  200,  201,  202, 300,
                                                          301, 302, 1000, 1001, 1002, 1003, 1004, 1005};

    // The shared instance, created on first use.
    static ActionManager& Instance();

    // The cached file of a unit id, loading it on the first request. Null when the file is missing or
    // does not decode: that is logged once per id and not retried (the resources do not change in a run).
    const TAction::UnitActionInfo* GetUnitActionInfo(int32_t unitId);

    // Loads ahead the ids of `actionIds` when nothing is cached yet; a bad file skips only itself.
    void InitInfo();

    // Reads and decodes the file of a unit id, without touching the cache. Null and `error` on failure.
    static std::unique_ptr<TAction::UnitActionInfo> Load(int32_t unitId, std::string& error);
    // Decodes the bytes of one action file.
    static std::unique_ptr<TAction::UnitActionInfo> Decode(std::span<const uint8_t> bytes,
                                                           std::string& error);
    static std::string FilePath(int32_t unitId);

    size_t CachedCount() const { return mUnitActionInfos.size(); }

    // The effect assets the cached files' actions show while they play ("Effects/<name>": their
    // effect events' and their hits' effects), each once, in name order.
    std::set<std::string> EffectPaths() const;

  private:
    std::map<int32_t, std::unique_ptr<TAction::UnitActionInfo>> mUnitActionInfos;
    std::set<int32_t> failedIds_;
};

}  // namespace naval
