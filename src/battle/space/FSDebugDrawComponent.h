#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace naval {

// Developer overlay of the battle's physics, on the main camera's object
// when the settings ask for statistics. Headless here: it keeps the world's
// statistics line and logs every current contact when asked (F3).
class FSDebugDrawComponent : public Component {
  public:
    static constexpr const char* MainCameraName = "Main Camera";

    // "a+b , c+d": each contact's two body names; an object named "trigger"
    // is shown as its parent's name followed by "_trigger".
    static std::string ContactsLine();
    // The engine's statistics in one line.
    static std::string StatisticsLine();
    // What releasing F3 does.
    void OnF3Released() const;
};

}  // namespace naval
