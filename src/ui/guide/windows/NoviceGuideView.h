#pragma once

#include <array>

#include "app/windows/WindowView.h"

namespace naval {

class Button;
class GameObject;
class Image;
class Text;

// The tutorial's dialogue window: four looks (the typed banner, two
// character panels, a large panel), the root's children in that order.
class NoviceGuideView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "NoviceGuideView";

    // One look; every field is optional.
    struct SunView {
        GameObject* obj = nullptr;
        // Shown once the close button becomes usable.
        GameObject* tipobj = nullptr;
        Text* m_pText = nullptr;
        Image* m_pImage = nullptr;
        GameObject* m_pButton = nullptr;
    };

    std::array<SunView, 4> m_SunViews{};

    // Takes the looks from the root's first four children.
    void init();

    static void RegisterType();
};

}  // namespace naval
