/*
 * Turns the bytes of the buff table resource into a record tree. Load finds the asset and hands
 * its bytes to Decode, which runs the record stream reader over them with the classes from
 * BuffTableClasses.
 */
#include "battle/attributes/buffs/BuffTableLoader.h"

#include "battle/actions/records/RecordReader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"

namespace naval {

std::unique_ptr<TAction::BuffTable> BuffTableLoader::Decode(std::span<const uint8_t> bytes,
                                                            std::string& error) {
    return DecodeRecordStream<TAction::BuffTable>(bytes, BuffTableClasses(), error);
}

std::unique_ptr<TAction::BuffTable> BuffTableLoader::Load() {
    // Remains the logged reason when the asset is not found, because Decode is skipped then.
    std::string error = "no such resource";
    std::unique_ptr<TAction::BuffTable> table;
    if (const TextAsset* asset = Resources::Load<TextAsset>(kPath)) {
        const std::string_view bytes = asset->view();
        table = Decode({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, error);
    }
    if (!table) Debug::LogError("BuffTable: cannot load " + std::string(kPath) + ": " + error);
    return table;
}

}  // namespace naval
