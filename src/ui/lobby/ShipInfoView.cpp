/*
 * Builds the text of a ship from the unit, attribute and skill tables and shows it in one shared
 * panel that moves from ship to ship. ShipItemView reaches the panel through Instance(), calls
 * SetInfo on press and Hide on release. The skill mode decides which table the skills come from,
 * their order and the background height.
 */
#include "ui/lobby/ShipInfoView.h"

#include <vector>

#include "app/windows/CorvaneExtensions.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/attributes/AttributeInfo.h"
#include "foundation/tables/SkillBase.h"
#include "foundation/tables/UnitBase.h"
#include "foundation/tables/UnitSkill.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/lobby/TextFields.h"

namespace naval {

namespace {

// Accepts a whole integer with spaces around it. " 2001 " gives 2001; "20x" fails because stoi
// uses 2 of 3 characters; an empty or too large number makes stoi throw, which also returns false.
bool ParseInt(std::string s, int& out) {
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    while (!s.empty() && s.back() == ' ') s.pop_back();
    try {
        std::size_t used = 0;
        out = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

void SetBgHeight(RectTransform* bg, float height) {
    if (bg != nullptr) CorvaneExtensions::SetHeight(bg, height);
}

}  // namespace

void ShipInfoView::Awake() {
    // A later panel does not replace the first one that registered.
    if (instance_ == nullptr) instance_ = this;
}

void ShipInfoView::OnDestroy() {
    instance_ = nullptr;
    Component::OnDestroy();
}

void ShipInfoView::SetInfo(int unitId, Transform* anchor) {
    // The panel keeps its local values on the move, so position and scale are reset to sit exactly
    // on the new anchor.
    transform()->SetParent(anchor, false);
    transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    if (Info != nullptr) Info->SetText(ShipInfo(unitId));
    if (Go != nullptr) Go->SetActive(true);
}

std::string ShipInfoView::ShipInfo(int unitId) {
    const UnitBase* unit = UnitBaseManager::Instance().GetItem(unitId);
    // Both early returns come before the mode switch, so Bg keeps its height when the unit or its
    // attributes are not found.
    if (unit == nullptr) return {};
    const AttributeInfo* attributes = AttributeInfo::GetFullAttrib(unit->FullAttribID, 1);
    if (attributes == nullptr) return {};
    auto value = [&](AttributeTarget a) { return std::to_string(attributes->GetFinalAttrib(a).ToInt()); };
    std::string text = "生命：" + value(AttributeTarget::HP) + "\r\n" + "航速：" +
                       value(AttributeTarget::MoveSpeed) + "\r\n" + "视野：" +
                       value(AttributeTarget::ViewRadius) + "\r\n" + "技能：\r\n";
    std::vector<std::string> skills;
    switch (SkillModule::Mode) {
        case SkillMode::MixSkill: {
            const UnitSkill* row = UnitSkillManager::Instance().GetItem(unitId);
            if (row == nullptr) {
                SetBgHeight(Bg, 240.0f);
                return {};
            }
            // Passive skills come first in this mode; in Normal mode the single passive goes last.
            skills = SplitFields(row->PassiveSkill, '|');
            for (std::string& s : SplitFields(row->ActiveSkill, '|')) skills.push_back(std::move(s));
            SetBgHeight(Bg, 240.0f);
            break;
        }
        case SkillMode::Normal:
            // SplitFields returns one empty field for an empty cell, so a unit without equipped
            // skills logs one warning below and then lists its passive.
            skills = SplitFields(unit->EquipSkills, '|');
            skills.push_back(std::to_string(unit->PassiveSkill));
            SetBgHeight(Bg, 280.0f);
            break;
        // Another mode adds no skills and leaves the height alone; the text then ends after the
        // skill heading.
        default:
            break;
    }
    for (std::size_t i = 0; i < skills.size(); ++i) {
        int id = 0;
        if (!ParseInt(skills[i], id)) {
            Debug::LogWarning("船只信息：技能\"" + skills[i] + "\"不是整数");
            continue;
        }
        const SkillBase* skill = SkillBaseManager::Instance().GetItem(id);
        if (skill == nullptr) continue;
        text += skill->Name;
        // The break follows a printed name unless it is the last entry, so "2001|x|2003" gives two
        // names on two lines with no gap for the bad field.
        if (i + 1 < skills.size()) text += "\r\n";
    }
    return text;
}

void ShipInfoView::Hide() {
    if (Go != nullptr) Go->SetActive(false);
}

void ShipInfoView::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ShipInfoView>("ShipInfoView")
        .Field("Go", &ShipInfoView::Go)
        .Field("Bg", &ShipInfoView::Bg)
        .Field("Info", &ShipInfoView::Info);
}

}  // namespace naval
