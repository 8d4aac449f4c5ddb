#pragma once

#include <array>

#include "app/windows/WindowView.h"

namespace naval {

class AnimaColorA;
class GameObject;
class Image;

// The kill feed: one tip at a time, a hero kill (killer and victim in their
// side frames) or a capture (the capturer beside a taken-or-lost picture).
class Kill_TipView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "Kill_TipView";

    struct Kill_TipICON {
        Image* Image_Kuang = nullptr;
        Image* Image_Icon = nullptr;
    };

    // 0 the killer, 1 the victim.
    std::array<Kill_TipICON, 2> m_Icons;
    Image* m_Tip = nullptr;
    AnimaColorA* panelBg = nullptr;
    GameObject* Kill_Tip_Hero = nullptr;
    GameObject* Kill_Tip_Occupy = nullptr;
    Kill_TipICON m_OccupyIcons;
    Image* m_OccupyImg = nullptr;

    void init();

    static void RegisterType();
};

}  // namespace naval
