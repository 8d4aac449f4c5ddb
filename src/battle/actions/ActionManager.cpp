/*
 * Loads unit action files from the resources, decodes them and keeps the results by unit id.
 * GetUnitActionInfo is the way into the cache: it answers from the map, then from the set of
 * failed ids, and only then calls Load, which reads the asset and passes its bytes to Decode.
 * InitInfo fills the cache through the same path, and EffectPaths reports only on what is cached
 * so far.
 */
#include "battle/actions/ActionManager.h"

#include "battle/actions/records/RecordReader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"

namespace naval {

ActionManager& ActionManager::Instance() {
    static ActionManager instance;
    return instance;
}

std::string ActionManager::FilePath(int32_t unitId) {
    return std::string(path) + "Action_" + std::to_string(unitId);
}

std::unique_ptr<TAction::UnitActionInfo> ActionManager::Decode(std::span<const uint8_t> bytes,
                                                               std::string& error) {
    return DecodeRecordStream<TAction::UnitActionInfo>(bytes, ActionFileClasses(), error);
}

std::unique_ptr<TAction::UnitActionInfo> ActionManager::Load(int32_t unitId, std::string& error) {
    const TextAsset* asset = Resources::Load<TextAsset>(FilePath(unitId));
    if (!asset) {
        error = "no such resource";
        return nullptr;
    }
    // The bytes are viewed in place, not copied, so the asset must stay loaded until Decode
    // returns.
    const std::string_view bytes = asset->view();
    return Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, error);
}

const TAction::UnitActionInfo* ActionManager::GetUnitActionInfo(int32_t unitId) {
    if (auto it = mUnitActionInfos.find(unitId); it != mUnitActionInfos.end()) return it->second.get();
    if (failedIds_.count(unitId) != 0) return nullptr;
    std::string error;
    std::unique_ptr<TAction::UnitActionInfo> info = Load(unitId, error);
    if (!info) {
        // Remembering the id keeps later requests from reading the file and logging the error
        // again.
        failedIds_.insert(unitId);
        Debug::LogError("ActionManager: cannot load action file " + FilePath(unitId) + ": " + error);
        return nullptr;
    }
    // The map owns the record through a unique_ptr, so the returned pointer stays valid while
    // further files are added.
    return mUnitActionInfos.emplace(unitId, std::move(info)).first->second.get();
}

std::set<std::string> ActionManager::EffectPaths() const {
    std::set<std::string> paths;
    const auto add = [&paths](const NullableString& name) {
        if (!name.IsNullOrEmpty()) paths.insert("Effects/" + name.str());
    };
    for (const auto& [id, info] : mUnitActionInfos)
        for (const auto& group : info->ActionGroups) {
            // Groups, actions, events and hit definitions may each be null in a decoded file, and
            // every level skips such entries.
            if (!group) continue;
            for (const auto& action : group->actions) {
                if (!action) continue;
                for (const auto& e : action->events) {
                    // An event without details leaves this null; both casts below then fail and
                    // the event adds nothing.
                    const TAction::EventData* detail = e ? e->eventDetailData.get() : nullptr;
                    if (const auto* r = dynamic_cast<const TAction::EventPlayEffect*>(detail))
                        add(r->effectName);
                    else if (const auto* hit = dynamic_cast<const TAction::EventAttackDef*>(detail);
                             hit != nullptr && hit->attackDef != nullptr)
                        add(hit->attackDef->hitedEffect);
                }
                for (const auto& def : action->attackDefs)
                    if (def) add(def->hitedEffect);
            }
        }
    return paths;
}

void ActionManager::InitInfo() {
    // One cached file is enough to skip the whole preload, whoever asked for it. Failed ids do not
    // count as cached.
    if (!mUnitActionInfos.empty()) return;
    for (int32_t id : actionIds) GetUnitActionInfo(id);
}

}  // namespace naval
