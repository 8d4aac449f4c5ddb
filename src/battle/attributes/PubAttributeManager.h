#pragma once

// Each player's own attribute bonus, parsed from the match data once when the
// room set-up creates the players; lives for one battle.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/attributes/AttributeInfo.h"

namespace naval {

class PubAttributeManager {
  public:
    static PubAttributeManager& Instance();
    // Drops the store; the next Instance is a new, empty one.
    static void Clear();

    // Element 0: "id:value|..." values; element 1: percents in ten-thousandths.
    void AddPubAttrib(int32_t playerId, const std::vector<std::string>& attribInfo);
    static void ProcessData(std::string_view attribInfo, bool percent, AttribMap& data);
    // The stored set, or null.
    const AttributeInfo* GetPubAttrib(int32_t playerId) const;

  private:
    std::map<int32_t, AttributeInfo> _pubAttrib;
    static std::unique_ptr<PubAttributeManager>& Slot();
};

}  // namespace naval
