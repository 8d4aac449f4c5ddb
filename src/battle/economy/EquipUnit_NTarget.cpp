/*
 * Turns one skill shot into a launcher call per target, with this item as the bullet source.
 */
#include "battle/economy/EquipUnit_NTarget.h"

#include "battle/economy/IBulletLauncher.h"

namespace naval {

void EquipUnit_NTarget::Init(WarRole* self, int32_t parabolaHeight) {
    Self = self;
    ParabolaHeight = parabolaHeight;
}

void EquipUnit_NTarget::Fire(const std::vector<Unit*>& targets, std::string_view model,
                             const AttributeInfo& attrib, SkillItem* skill) {
    // Moves the write count, so the kept hash is rebuilt with the new ModleID.
    TextsWritten();
    ModleID = std::string(model);
    for (Unit* target : targets) CreateBullet(target, attrib, skill);
}

void EquipUnit_NTarget::CreateBullet(Unit* target, const AttributeInfo& attrib, SkillItem* skill) {
    // With no launcher installed the shot is dropped.
    if (IBulletLauncher* launcher = IBulletLauncher::Current())
        launcher->CreateBullet(*this, target, &attrib, skill, true);
}

}  // namespace naval
