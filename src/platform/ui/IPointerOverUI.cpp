#include "platform/ui/IPointerOverUI.h"

#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace naval {

IPointerOverUI& IPointerOverUI::Instance() {
    static IPointerOverUI instance;
    return instance;
}

bool IPointerOverUI::IsPointerOverUIObject(float x, float y) const {
    // Laid out first: nothing else need have placed the canvases since they last changed.
    Canvas::ForceUpdateCanvases();
    std::vector<Graphic*> hits;
    Canvas::RaycastAll({x, y}, hits);
    return !hits.empty();
}

}  // namespace naval
