/*
 * Finds the controls of the recommended-builds window by name and registers the view type; the
 * entries at one position of the row, text and image lists belong to the same build.
 */
#include "ui/battle/store/RecommendInfoView.h"

#include "app/windows/WindowRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace naval {

void RecommendInfoView::init() {
    ButtonGroupTran = GetControl<RectTransform>("Buttons");
    Buttons.clear();
    if (ButtonGroupTran != nullptr) {
        Transform* group = ButtonGroupTran->transform();
        // Control names count from 1 and children from 0, so a group with two children looks up
        // Button_1 and Button_2.
        for (size_t i = 0; i < group->childCount(); ++i)
            Buttons.push_back(GetControl<Image>("Button_" + std::to_string(i + 1), group));
    }
    RecommendReturn = GetControl<GameObject>("RecommendReturn");
    ScrollItemParent.clear();
    TextList.clear();
    ImageList.clear();
    // These lists get three entries however many buttons the group has.
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        ScrollItemParent.push_back(GetControl<RectTransform>("Items_" + n));
        TextList.push_back(GetControl<Text>("Text_" + n));
        ImageList.push_back(GetControl<GameObject>("Image_" + n + "_down"));
    }
}

void RecommendInfoView::RegisterType() {
    RegisterWindowView<RecommendInfoView>();
}

}  // namespace naval
