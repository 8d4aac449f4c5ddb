/*
 * Turns a window layer into the name of its root object, with a distinct name for each of the
 * seven layers.
 */
#include "app/windows/WindowsLayer.h"

namespace naval {

std::string WindowsLayerRootName(WindowsLayer layer) {
    switch (layer) {
        case WindowsLayer::Battle:
            return "UIBattle";
        case WindowsLayer::Bg:
            return "UIBackgroud";
        case WindowsLayer::Common:
            return "UICommon";
        case WindowsLayer::PopUI:
            return "UIPopUI";
        case WindowsLayer::Toast:
            return "UIToast";
        case WindowsLayer::Forward:
            return "UIForward";
        case WindowsLayer::BattleContextView:
            return "BattleContextView";
    }
    // Reached only by a value outside the enum: a cast 7 gives "7".
    return std::to_string(static_cast<int>(layer));
}

}  // namespace naval
