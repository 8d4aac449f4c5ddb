/*
 * Places one segment of a recipe line from the local positions of its two cells and the scrolled
 * grid parent. Each call works out the full position afresh, so repeated calls do not add up.
 */
#include "ui/battle/store/LineItemMove.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "ui/battle/store/StoreMediator.h"
#include "ui/battle/store/StoreSprites.h"
#include "ui/battle/store/StoreView.h"

namespace naval {

void LineItemMove::Adjust() {
    if (target == nullptr || target2 == nullptr) return;
    const Vector3 t = StorePlace::Local(target);
    const StoreView* view = StoreClass != nullptr ? StoreClass->view : nullptr;
    const float p = view != nullptr && view->StoreItemParent != nullptr
                        ? StorePlace::Local(view->StoreItemParent->transform()).y
                        : 0.0f;
    // With p = 0, target at y -100 and target2 at y -300, d is -200: Line1 lands at -101, Line2 at
    // -201 and Line3 at -301. With no flag set the segment stays where it is.
    const float d = StorePlace::Local(target2).y - t.y;
    float y = p - 1.0f;
    if (Line1)
        y = p - 1.0f;
    else if (Line2)
        y = p - 1.0f + d * 0.5f;
    else if (Line3)
        y = p - 1.0f + d;
    else
        return;
    StorePlace::SetLocal(transform(), {t.x + PosX, t.y + y, t.z});
}

void LineItemMove::RegisterType() {
    ComponentRegistry::Instance().Register<LineItemMove>("LineItemMove").Field("PosX", &LineItemMove::PosX);
}

}  // namespace naval
