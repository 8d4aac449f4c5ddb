// The script commands that action and buff records send by name to the unit's scene object (the
// role's object): the role is their receiver. Every argument is a decimal id; a command whose
// argument is not one is logged and skipped.

#include <any>
#include <charconv>
#include <string>

#include "battle/actions/skills/SkillItem.h"
#include "battle/actions/skills/SkillModule.h"
#include "battle/actions/skills/SkillProcess.h"
#include "battle/actions/skills/SkillServices.h"
#include "battle/actions/units/UnitServices.h"
#include "battle/attributes/buffs/BuffManager.h"
#include "battle/attributes/buffs/BuffRecords.h"
#include "battle/roles/IRoleView.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "platform/engine/Debug.h"

namespace naval {

namespace {

bool ScriptId(std::string_view command, const std::any& arg, int32_t& id) {
    const std::string* text = std::any_cast<std::string>(&arg);
    if (text != nullptr) {
        const char* end = text->data() + text->size();
        const auto [at, ec] = std::from_chars(text->data(), end, id);
        if (ec == std::errc() && at == end) return true;
    }
    Debug::LogError(std::string("脚本命令参数不是编号，已跳过: ") + std::string(command) + "(" +
                    (text != nullptr ? *text : std::string()) + ")");
    return false;
}

}  // namespace

void WarRole::InstallScriptCommands() {
    // One table for every role: a wave's roles are made in one frame.
    static constexpr MessageEntry kCommands[] = {
        {"OnExternalSkill",
         [](Component& self, const std::any& arg) {
             if (int32_t n = 0; ScriptId("OnExternalSkill", arg, n))
                 static_cast<WarRole&>(self).OnExternalSkill(n);
         }},
        {"ShowSkillTip",
         [](Component& self, const std::any& arg) {
             if (int32_t id = 0; ScriptId("ShowSkillTip", arg, id))
                 static_cast<WarRole&>(self).ShowSkillTip(id);
         }},
        {"ShowTip",
         [](Component& self, const std::any& arg) {
             if (int32_t id = 0; ScriptId("ShowTip", arg, id)) static_cast<WarRole&>(self).ShowTip(id);
         }},
        {"PlayCheer",
         [](Component& self, const std::any& arg) {
             if (int32_t everyone = 0; ScriptId("PlayCheer", arg, everyone))
                 static_cast<WarRole&>(self).PlayCheer(everyone != 0);
         }},
    };
    UseMessageTable(kCommands);
}

void WarRole::OnExternalSkill(int32_t n) {
    // External skills are the bag's item skills, numbered from 1 in the module's order.
    if (!skill_ || n < 1) return;
    const SkillTable* items = skill_->SkillData(SkillSource::Item);
    if (items == nullptr || static_cast<size_t>(n) > items->size()) return;
    skill_->AutoProcessSkill((items->begin() + (n - 1))->first);
}

void WarRole::ShowSkillTip(int32_t skillId) {
    SkillItem* item = skill_ ? skill_->GetSkillItem(skillId) : nullptr;
    if (item == nullptr || item->Process() == nullptr) return;
    IRoleView::Current().ShowSkillTip(*this, WarAPI::AimOf(*item));
}

void WarRole::ShowTip(int32_t buffId) {
    const TAction::Buff* record = BuffManager::Instance().GetBuffInfo(buffId);
    if (record == nullptr) return;
    const std::string text = !record->Desc.str().empty() ? record->Desc.str() : record->Name.str();
    if (!text.empty()) SkillServices::Current().ShowMessage(text, GetRoleIndex());
}

void WarRole::PlayCheer(bool everyone) {
    UnitServices::Current().PlaySoundEffect(kCheerSound, !everyone, this);
}

}  // namespace naval
