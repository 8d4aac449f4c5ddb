/*
 * Finds the kill feed's objects by name and child position and keeps their images for the mediator
 * to fill. The mediator calls init once at registration, before it touches any of these fields.
 */
#include "ui/battle/team/Kill_TipView.h"

#include "app/windows/AnimaColorA.h"
#include "app/windows/WindowRegistration.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace naval {

namespace {

Image* ImageOf(GameObject* go) {
    return go != nullptr ? go->GetComponent<Image>() : nullptr;
}

// A frame on the object, its portrait on the object's first child.
Kill_TipView::Kill_TipICON IconOf(GameObject* go) {
    // A null object gives a pair of null images, which the mediator skips when it sets sprites.
    return {ImageOf(go), ImageOf(go != nullptr ? go->child(0) : nullptr)};
}

}  // namespace

void Kill_TipView::RegisterType() {
    RegisterWindowView<Kill_TipView>();
}

void Kill_TipView::init() {
    Kill_Tip_Hero = CommonFunc::GetScenodeByName(gameObject(), "Kill_Tip_Hero");
    // Leaving early, here or at the next check, keeps panelBg null; the mediator then hides the
    // window without a fade.
    if (Kill_Tip_Hero == nullptr) return;
    for (size_t i = 0; i < m_Icons.size(); ++i) m_Icons[i] = IconOf(Kill_Tip_Hero->child(i));
    m_Tip = ImageOf(CommonFunc::GetScenodeByName(gameObject(), "Tip"));
    Kill_Tip_Occupy = CommonFunc::GetScenodeByName(gameObject(), "Kill_Tip_Occupy");
    if (Kill_Tip_Occupy == nullptr) return;
    m_OccupyIcons = IconOf(Kill_Tip_Occupy->child(0));
    m_OccupyImg = ImageOf(Kill_Tip_Occupy->child(1));
    panelBg = gameObject()->GetComponent<AnimaColorA>();
}

}  // namespace naval
