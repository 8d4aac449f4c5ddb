#pragma once

// The battle's projectiles: one manager per battle, pools of projectiles by
// model id (kept in the order each model was first asked for), stepped once
// per logic frame after the skill manager. Pooled projectiles are never freed
// while the battle runs; they go when the manager goes with the battle.
//
// The manager is also the launcher through which the bag's weapons and the
// skills' bullet sources fire (IBulletLauncher), and it registers itself as
// the battle's manager while it lives.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/common/StateHasher.h"
#include "battle/economy/IBulletLauncher.h"
#include "battle/objects/projectiles/IBulletView.h"
#include "math/Vector2d.h"
#include "math/Vector3d.h"

namespace naval {

class BulletBase;

// Which kind a projectile model carries.
enum class BulletKind : int32_t { Normal = 0, GuidedMissile = 1 };

class BulletManager final : public IBulletLauncher {
  public:
    static constexpr std::string_view EmptyModel = "Bullet_Empty";

    BulletManager();
    ~BulletManager() override;
    BulletManager(const BulletManager&) = delete;
    BulletManager& operator=(const BulletManager&) = delete;

    // The registered manager of the running battle, or null.
    static BulletManager* Instance() { return instance_; }
    // Registers this manager (as the launcher too) unless another one is registered.
    void Register();

    // A projectile of that model (an empty id: "Bullet_Empty"), active or not.
    BulletBase* GetBullet(std::string_view modleID, bool active);
    // Deactivates it and returns it to the pool of its model.
    void RecoveryBullet(BulletBase* item);
    // The projectile tick.
    void FixedUpdateFunction();
    // Empties every pool (battle end): projectiles in flight end, their damage sets go back.
    void Clear();

    // IBulletLauncher: the creators' set-up sequences (a weapon's shot, a bullet source's shot).
    void CreateBullet(const ItemBase& source, Unit* target, const AttributeInfo* attrib, SkillItem* skill,
                      bool active) override;

    // Models carrying the guided missile: those named here, and every id that starts with
    // "Missile"; all others carry the shell.
    void SetKind(const std::string& modleID, BulletKind kind) { kinds_[modleID] = kind; }
    BulletKind KindOf(std::string_view modleID) const;

    // The view; none: nothing is shown. Not owned.
    void SetView(IBulletView* view) { view_ = view; }
    IBulletView& View() const;

    // Projectiles of a model in use, in stepping order (tests and tools).
    std::vector<const BulletBase*> InUse(std::string_view modleID) const;
    size_t PoolSize(std::string_view modleID) const;
    int32_t InstancesMade() const { return nextId_; }

    void Hash(StateHasher& h) const;

    // The parking point of hidden projectiles, outside every map.
    Vector2d BulletCreatePoint{900, 0};
    // When set, nothing is stepped.
    bool over = false;

  private:
    struct Pool {
        std::string model;
        std::vector<std::unique_ptr<BulletBase>> all;
        std::vector<BulletBase*> inUse;
        std::vector<BulletBase*> idle;
        // Moved by every take and return (the only writes to the lists, and to an idle shot's
        // return count): the lists, and a pool with no shot out whole, are kept as a run of the
        // hash under it.
        uint64_t writes = 0;
        KeptRun<uint64_t> kept;
    };
    Pool& PoolOf(const std::string& model);
    const Pool* FindPool(std::string_view model) const;

    static inline BulletManager* instance_ = nullptr;
    std::vector<std::unique_ptr<Pool>> pools_;
    std::map<std::string, size_t, std::less<>> poolIndex_;
    std::map<std::string, BulletKind, std::less<>> kinds_;
    IBulletView* view_ = nullptr;
    int32_t nextId_ = 0;
};

}  // namespace naval
