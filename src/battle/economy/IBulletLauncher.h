#pragma once

// Where the items' shots leave the bag: the projectile system above the roles
// installs one per battle; until then no shot is made.

#include <cstdint>

namespace naval {

class AttributeInfo;
class ItemBase;
class SkillItem;
class Unit;

class IBulletLauncher {
  public:
    virtual ~IBulletLauncher() = default;

    // One projectile of `source.ModleID` from the source's owner at `target`, carrying `attrib`
    // (copied: the caller's set may be a temporary) and the source's ParabolaHeight; `skill`
    // marks a skill's shot. `active`: shown from the moment it is made (a skill's bullet source)
    // rather than after its set-up (a weapon).
    virtual void CreateBullet(const ItemBase& source, Unit* target, const AttributeInfo* attrib, SkillItem* skill,
                              bool active) = 0;

    // The running battle's launcher, or null.
    static IBulletLauncher* Current() { return current_; }
    // Not owned; null removes it.
    static void Install(IBulletLauncher* launcher) { current_ = launcher; }

  private:
    static inline IBulletLauncher* current_ = nullptr;
};

}  // namespace naval
