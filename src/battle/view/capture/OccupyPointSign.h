#pragma once

// A progress point's floating label: shown only while a capture runs, with
// the capturing side's text in its colour, placed over the point on every
// rendered frame; off the screen it hides until the next change shows it.

#include <cstdint>
#include <functional>
#include <string>

#include "battle/objects/capture/OccupyPointServices.h"
#include "platform/engine/Component.h"

namespace naval {

class Text;
class Transform;

class OccupyPointSign final : public Component {
  public:
    // A label in the battle interface's label container: the template's when there is one.
    // `at` is the point's object, which the label follows.
    static OccupyPointSign* Create(int32_t pointIndex, Transform* at = nullptr);

    void Init(int32_t pointIndex, Transform* at = nullptr);
    // Hidden unless 0 < progress < 100.
    void SetSign(int32_t progress, ProgressDirection dir);
    void SetText(const std::string& text);
    // Over the point's screen point by offSetY; false (and hidden) when the point is off the screen.
    bool Place();

    int32_t pOccupyPoint = -1;
    Transform* target = nullptr;
    Text* pText = nullptr;
    std::string shown;
    float offSetY = 200.0f;
    // Told when the label goes (its interface may go before the battle does).
    std::function<void()> onGone;

  protected:
    void LateUpdate() override { Place(); }
    void OnDestroy() override {
        if (auto gone = std::move(onGone)) gone();
    }
};

}  // namespace naval
