#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "app/windows/WindowView.h"

namespace naval {

class GameObject;
class Slider;

// The team bar across the top of the battle screen: a row of hero slots for
// the local player's side (0) and one for the other side (1). A slot's object
// name is the player id it serves, "-1" while free.
class TopUIView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "TopUIView";
    static constexpr size_t kSlotsPerSide = 5;

    struct ICONList {
        std::vector<GameObject*> m_Icons;
    };

    std::array<ICONList, 2> IconList;
    std::map<int, Slider*> m_HpSliderList;
    std::map<int, GameObject*> m_DieList;
    std::string TouXiangAtlasPath = "TouXiang";

    // Forgets every slot's player and frees the template's slots.
    void init();

    static void RegisterType();
};

}  // namespace naval
