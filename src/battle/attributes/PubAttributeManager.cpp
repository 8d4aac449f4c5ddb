/*
 * Parses each player's bonus text into an attribute set and keeps it by player id for later
 * lookup. AddPubAttrib sends the value text and the percent text through ProcessData into two maps
 * and builds one set from them. The store is created on first use, and Clear destroys it with its
 * sets, so pointers from GetPubAttrib must not be kept beyond that.
 */
#include "battle/attributes/PubAttributeManager.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "platform/engine/Debug.h"

namespace naval {

std::unique_ptr<PubAttributeManager>& PubAttributeManager::Slot() {
    static std::unique_ptr<PubAttributeManager> slot;
    return slot;
}

PubAttributeManager& PubAttributeManager::Instance() {
    if (!Slot()) Slot() = std::make_unique<PubAttributeManager>();
    return *Slot();
}

void PubAttributeManager::Clear() {
    Slot().reset();
}

void PubAttributeManager::AddPubAttrib(int32_t playerId, const std::vector<std::string>& attribInfo) {
    if (attribInfo.empty()) return;
    AttribMap values, percents;
    if (!attribInfo[0].empty()) ProcessData(attribInfo[0], false, values);
    if (attribInfo.size() > 1 && !attribInfo[1].empty()) ProcessData(attribInfo[1], true, percents);
    AttributeInfo set;
    set.ReSet(&values, &percents);
    // A second call for the same player replaces the whole set; nothing is merged.
    _pubAttrib.insert_or_assign(playerId, std::move(set));
}

// In percent mode "7:2500|9:100:3" gives 7 the value 0.25 and 9 the value 0.01; anything after a
// second colon is ignored.
void PubAttributeManager::ProcessData(std::string_view attribInfo, bool percent, AttribMap& data) {
    size_t start = 0;
    // At the last piece start becomes size + 1, which ends the loop.
    while (start <= attribInfo.size()) {
        size_t end = attribInfo.find('|', start);
        if (end == std::string_view::npos) end = attribInfo.size();
        const std::string_view piece = attribInfo.substr(start, end - start);
        start = end + 1;
        const size_t colon = piece.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view key = piece.substr(0, colon);
        std::string_view num = piece.substr(colon + 1);
        num = num.substr(0, num.find(':'));
        int32_t k = 0;
        float x = 0;
        // Numbers are read locale-free, so every client reads the same text to the same float.
        const auto rk = std::from_chars(key.data(), key.data() + key.size(), k);
        const auto rx = std::from_chars(num.data(), num.data() + num.size(), x, std::chars_format::general);
        // Both numbers must use up their text entirely, so "12x" is skipped and the remaining
        // pieces are still read.
        if (rk.ec != std::errc() || rk.ptr != key.data() + key.size() || rx.ec != std::errc() ||
            rx.ptr != num.data() + num.size() || !std::isfinite(x)) {
            Debug::LogError("public attribute text: skipped \"" + std::string(piece.substr(0, 80)) + "\"");
            continue;
        }
        x = percent ? x / 10000.0f : x / 1.0f;
        data.Set(k, FInt::FromFloat(x));
    }
}

const AttributeInfo* PubAttributeManager::GetPubAttrib(int32_t playerId) const {
    const auto it = _pubAttrib.find(playerId);
    return it == _pubAttrib.end() ? nullptr : &it->second;
}

}  // namespace naval
