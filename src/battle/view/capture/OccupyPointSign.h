#pragma once

// A progress point's floating label: shown only while a capture runs, with
// the capturing side's text in its colour.

#include <cstdint>
#include <string>

#include "battle/objects/capture/OccupyPointServices.h"
#include "platform/engine/Component.h"

namespace naval {

class Text;

class OccupyPointSign final : public Component {
  public:
    // A label in the battle interface's label container: the template's when there is one.
    static OccupyPointSign* Create(int32_t pointIndex);

    void Init(int32_t pointIndex);
    // Hidden unless 0 < progress < 100.
    void SetSign(int32_t progress, ProgressDirection dir);
    void SetText(const std::string& text);

    int32_t pOccupyPoint = -1;
    Text* pText = nullptr;
    std::string shown;
    float offSetY = 200.0f;
};

}  // namespace naval
