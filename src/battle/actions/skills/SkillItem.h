#pragma once

// One skill of one role: its definition row, where it came from, its level,
// its ban flag and its step machine. Hit volumes, projectiles, buff effects,
// skill objects, the AI and the HUD read a skill through its item (id, level,
// current stage, per-stage attribute sets). Items are made by the skill
// module and owned by SkillManager for the rest of the battle.
//
// An item that leaves its module for good is detached: its running step ends
// at once, it is no longer stepped, gives no step buffs and reports nothing to
// the display callbacks. It stays registered, so the hit volumes and
// projectiles that still name it read its id, level and sets.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/actions/skills/SkillEnums.h"
#include "battle/common/StateHasher.h"
#include "platform/memory/RecycledStorage.h"

namespace naval {

class AttributeInfo;
class IUnitRole;
class SkillBase;
class SkillModule;
class SkillProcess;
class StateHasher;
class Unit;

// An item's place in SkillManager: index + 1 (0 is none) and the registry's generation, which
// every Clear advances, so a handle from an earlier battle finds nothing.
struct SkillHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    explicit operator bool() const { return index != 0; }
};

class SkillItem : public RecycledStorage<SkillItem> {
  public:
    SkillItem();
    ~SkillItem();
    SkillItem(const SkillItem&) = delete;
    SkillItem& operator=(const SkillItem&) = delete;

    // (Re)binds the item; the first call makes its step machine, later ones rebuild the
    // machine's data and keep its step.
    void ReSet(SkillModule* module, const SkillBase* skillBase, IUnitRole* warRole, SkillSource source,
               int32_t itemId);
    void UpLevel();
    bool CanPress() const;
    bool CanPressOnAI() const;
    bool IsReleaseing() const;
    bool SameCamp() const;
    // The current stage's targets; null without a step machine.
    const std::vector<Unit*>* GetTaget(bool skillPos);
    std::string GetICON(int32_t stage) const;
    void BanSkill(bool ban);
    // One step of the machine; SkillManager's pass only.
    void FixedUpdate();
    void Update() {}

    int32_t ID() const;
    std::string Name() const;
    std::string Desc() const;
    std::string StageID() const;
    bool IsPassive() const;
    int32_t Level() const;
    void SetLevel(int32_t level) {
        _level = level;
        Wrote();
    }
    // -1 before the first stage.
    int32_t NowStage() const;
    // The per-stage attribute sets; null without a step machine.
    const std::vector<const AttributeInfo*>* Attrib() const;
    const std::vector<int32_t>* BuffIds() const;

    SkillModule* Module() const { return module_; }
    IUnitRole* Role() const { return role_; }
    Unit* GetUnit() const;
    const SkillBase* BaseData() const { return baseData_; }
    SkillSource Source() const { return source_; }
    int32_t ItemId() const { return itemId_; }
    bool Ban() const { return ban_; }
    SkillProcess* Process() const { return process_.get(); }
    SkillHandle Handle() const { return handle_; }

    // Leaves the module for good (see the top of the file); Attach when it is taken back.
    void Detach();
    void Attach();
    bool Detached() const { return detached_; }
    // Its module and role are gone (a role removed from the battle): detached, and it no
    // longer names them.
    void Orphan();

    // The item's values as a hash kept under a mark (StateHasher::AddKept), walked again only when its mark
    // moves: a write to the item (each member that writes a hashed field counts it), to its
    // process or to one of its sets, or another level or role index. One value, with the running
    // countdown where one runs.
    void Hash(StateHasher& h) const;

    // Not maintained by the skill system.
    int32_t Index = 0;

  private:
    friend class SkillManager;

    // What the item's hashed values follow from: its own writes, its process's (which count
    // every change of its list of sets too), the write counts of those sets summed (while the
    // process's count stands the sets are the same ones, and each count only grows, so the sum
    // stands only while none of them moves), and the level and role index as they read now.
    struct HashMark {
        uint64_t changes = 0, processChanges = 0, setChanges = 0;
        int32_t level = 0, role = 0;
        bool operator==(const HashMark&) const = default;
    };
    HashMark Mark() const;
    void HashValues(StateHasher& h) const;
    // The value Hash adds, untapped (kept) or tapped (as an untapped walk would add it, keeping
    // nothing).
    uint64_t Value(bool keep) const;
    int32_t LevelNow() const;
    // Every member that writes a hashed field: counted, and a sealed item (SkillManager) is
    // opened again.
    void Wrote() {
        ++changes_;
        if (sealed_) [[unlikely]]
            Unseal();
    }
    void Unseal();

    SkillModule* module_ = nullptr;
    IUnitRole* role_ = nullptr;
    int32_t itemId_ = 0;
    SkillSource source_ = SkillSource::Unit;
    const SkillBase* baseData_ = nullptr;
    std::unique_ptr<SkillProcess> process_;
    int32_t _level = 0;
    bool ban_ = false;
    bool detached_ = false;
    SkillHandle handle_;
    // Counts the writes to the hashed members (HashMark). With the kept hash, right after the
    // members the mark reads, so that the check of an item reads two lines or three.
    uint64_t changes_ = 0;
    MarkedHash<HashMark> keptHash_;
    // Sealed by SkillManager's hash: the item has no role and no running countdown, so only its
    // own or its process's writes change its value, which its manager holds summed until one does.
    bool sealed_ = false;
    uint64_t sealedTerm_ = 0;
    // The kept hash of the fields Hash folds, read only when the mark moved (after every member
    // it covers).
    BytesKeptHash<32> keptRuns_;
};

}  // namespace naval
