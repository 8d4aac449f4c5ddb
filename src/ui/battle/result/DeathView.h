#pragma once

#include "app/windows/WindowView.h"

namespace naval {

class Button;
class GameObject;
class Image;
class Text;
class Transform;

// The death overlay: a dark screen and the panel with the seconds until the
// own hero revives. Controls are looked up by name; each is optional.
class DeathView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "DeathView";

    GameObject* BGblackImage = nullptr;
    Transform* DeadthItem = nullptr;
    Image* DeathImage = nullptr;
    Button* DeathButton = nullptr;
    Text* DaojishiText = nullptr;

    void init();
    // Shows or hides the dark screen and the panel together.
    void SetOverlay(bool shown);

    static void RegisterType();
};

}  // namespace naval
