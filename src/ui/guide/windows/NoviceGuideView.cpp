#include "ui/guide/windows/NoviceGuideView.h"

#include "app/windows/WindowRegistration.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace naval {

namespace {

// The first object of that name in the subtree, the root included, depth first, inactive ones too:
// a look's parts start hidden.
GameObject* FirstNamed(GameObject* root, std::string_view name) {
    if (root == nullptr) return nullptr;
    if (root->name() == name) return root;
    for (std::size_t i = 0; i < root->childCount(); ++i)
        if (GameObject* hit = FirstNamed(root->child(i), name)) return hit;
    return nullptr;
}

}  // namespace

void NoviceGuideView::init() {
    GameObject* root = gameObject();
    for (std::size_t i = 0; i < m_SunViews.size(); ++i) {
        SunView& v = m_SunViews[i];
        v = SunView{};
        v.obj = root->child(i);
        if (v.obj == nullptr) continue;
        v.tipobj = FirstNamed(v.obj, "tip");
        if (GameObject* t = FirstNamed(v.obj, "Text")) v.m_pText = t->GetComponent<Text>();
        if (GameObject* im = FirstNamed(v.obj, "Image")) v.m_pImage = im->GetComponent<Image>();
        v.m_pButton = FirstNamed(v.obj, "CloseBtn");
    }
}

void NoviceGuideView::RegisterType() {
    RegisterWindowView<NoviceGuideView>();
}

}  // namespace naval
