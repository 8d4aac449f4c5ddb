#pragma once

#include <array>
#include <string>

namespace naval {

// The seven layer roots of the window canvas; a higher value draws above a lower one.
enum class WindowsLayer {
    Battle = 0,
    Bg = 1,
    Common = 2,
    PopUI = 3,
    Toast = 4,
    Forward = 5,
    BattleContextView = 6
};

inline constexpr std::array<WindowsLayer, 7> kAllWindowsLayers = {
    WindowsLayer::Battle, WindowsLayer::Bg,      WindowsLayer::Common,           WindowsLayer::PopUI,
    WindowsLayer::Toast,  WindowsLayer::Forward, WindowsLayer::BattleContextView};

// The root object's name of a layer ("UIBattle", "UIBackgroud", ...).
std::string WindowsLayerRootName(WindowsLayer layer);

}  // namespace naval
