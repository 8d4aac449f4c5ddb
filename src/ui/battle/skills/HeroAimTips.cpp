#include "ui/battle/skills/HeroAimTips.h"

#include "battle/roles/WarRole.h"
#include "battle/view/tips/RangeTipManager.h"
#include "battle/view/tips/RangeTips.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace naval {

namespace {

using TAction::RangeTipManager;
using TAction::SkillRangeTip;

// The hero's shown indicator, or none; never made here.
SkillRangeTip* ShownTip(const WarRole& hero) {
    RangeTipManager* tips = RangeTipManager::CurrentInstance();
    if (tips == nullptr || tips->SkillTipOf(hero.GetRoleIndex()) == nullptr) return nullptr;
    return tips->GetSkillTip(const_cast<WarRole*>(&hero));
}

}  // namespace

bool HeroAimTips::HasSkillTip(const WarRole& hero) const {
    return ShownTip(hero) != nullptr;
}

void HeroAimTips::RefreshAngle(WarRole& hero, float degrees) {
    if (SkillRangeTip* tip = ShownTip(hero)) tip->RefreshAngle(degrees);
}

void HeroAimTips::CancelState(WarRole& hero, bool on) {
    SkillRangeTip* tip = ShownTip(hero);
    if (tip == nullptr) return;
    // A part made from a template may have looked for its renderer before its children had
    // their components; it is found here once they have.
    for (auto& [type, part] : tip->_tips)
        if (part.Mate == nullptr && part.Transform != nullptr)
            part.Mate = part.Transform->gameObject()->GetComponentInChildren<MeshRenderer>(true);
    tip->CancelState(on);
    for (auto& [type, part] : tip->_tips) {
        Material* m = part.Mate != nullptr ? part.Mate->material() : nullptr;
        if (m == nullptr || part.Warn != nullptr) continue;
        if (on && part.Use()) {
            if (!m->HasProperty(kNormalColor)) m->SetColor(kNormalColor, m->color());
            m->SetColor(kCancelColor);
        } else if (!on && m->HasProperty(kNormalColor)) {
            // Put back on every part, shown or not: a release over the area hides them first.
            m->SetColor(m->GetColor(kNormalColor));
        }
    }
}

void HeroAimTips::SetWeaponTip(WarRole& hero, bool show) {
    RangeTipManager::Instance().SetWeaponTip(&hero, show ? TAction::WeaponTipType::Show : TAction::WeaponTipType::Hide,
                                             show ? hero.ItemManager.get() : nullptr);
}

}  // namespace naval
