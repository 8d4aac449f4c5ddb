#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/CustomEventE.h"

namespace naval {

// Base of every custom analytics event: its id and the keys it carries.
class CustomEventBase {
  public:
    virtual ~CustomEventBase() = default;

    // Takes the collected values of its keys and sends the event.
    void CollectInformationToMetrova();

    CustomEventE EventId = CustomEventE::Event_Null;
    std::vector<CustomEventKeyE> KeysList;
    // The parameters of the last send.
    nlohmann::ordered_json dic;
};

}  // namespace naval
