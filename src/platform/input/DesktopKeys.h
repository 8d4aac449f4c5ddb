#pragma once

// A desktop player's keys, beside the touch controls: which key does what. The map is data; the
// screens that act on it read the actions pressed in a frame, in the order their keys went down.

#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

namespace naval {

enum class DesktopAction {
    Skill1,  // the skills in slot order, aimed at the mouse
    Skill2,
    Skill3,
    Skill4,
    BackToBase,
    Pause,  // a local battle stops and goes on
    Back,   // the topmost window closes (in a battle with none open, the settings open)
};

struct DesktopKey {
    DesktopAction action;
    KeyCode key;
    std::string_view keyName;
    std::string_view what;
};

class DesktopKeys {
  public:
    // Every binding, one key each (a second key for an action follows the first).
    static const std::vector<DesktopKey>& Map();
    // The actions whose keys went down this frame, in the order they went down.
    static std::vector<DesktopAction> Pressed();
    // The skill slot (0 up) of a skill action; -1 for the others.
    static int SkillSlot(DesktopAction action);
};

}  // namespace naval
