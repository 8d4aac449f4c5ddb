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
    const std::string_view bytes = asset->view();
    return Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, error);
}

const TAction::UnitActionInfo* ActionManager::GetUnitActionInfo(int32_t unitId) {
    if (auto it = mUnitActionInfos.find(unitId); it != mUnitActionInfos.end()) return it->second.get();
    if (failedIds_.count(unitId) != 0) return nullptr;
    std::string error;
    std::unique_ptr<TAction::UnitActionInfo> info = Load(unitId, error);
    if (!info) {
        failedIds_.insert(unitId);
        Debug::LogError("ActionManager: cannot load action file " + FilePath(unitId) + ": " + error);
        return nullptr;
    }
    return mUnitActionInfos.emplace(unitId, std::move(info)).first->second.get();
}

void ActionManager::InitInfo() {
    if (!mUnitActionInfos.empty()) return;
    for (int32_t id : actionIds) GetUnitActionInfo(id);
}

}  // namespace naval
