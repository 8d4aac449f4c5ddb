#pragma once

// What the battle's projectiles look like: each pooled shot gets an object of
// its own with the model of its id ("Model/Bullet/" + id) and a trail, placed
// where the shot's body flies; a hit plays the hit particle of the firing
// item at the shot and its hit sound. It lives on a scene object of the
// battle scene and hands itself to the battle's projectile manager (also to
// the manager of a battle started after it woke), and takes itself back when
// it goes. It only reads the shots: the battle runs the same without it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/objects/projectiles/IBulletView.h"
#include "platform/engine/Component.h"

namespace naval {

class BulletManager;
class GameObject;

class BulletView final : public Component, public IBulletView {
  public:
    // The trails behind shells and behind guided missiles (effect templates).
    static constexpr std::string_view ShellTrail = "Effects/Bullet_Trail";
    static constexpr std::string_view MissileTrail = "Effects/Missile_Trail";
    // Hit particles are shown at four fifths of their model's size: the largest bursts over less
    // than two thirds of the hull it strikes, so the ship stays seen under its hits.
    static constexpr float HitScale = 0.8f;

    void SetActive(const BulletBase& bullet, bool active) override;
    void Show(const BulletBase& bullet, bool shown) override;
    void SetBulletObjects(const BulletBase& bullet, bool on) override;
    void Moved(const BulletBase& bullet) override;
    void Hit(const BulletBase& bullet, std::string_view hitId, Vector3d at, int32_t soundId,
             int32_t firerIndex) override;
    void RecoverHitParticle(const BulletBase& bullet, std::string_view hitId) override;

    // The object of a shot (by its instance number), and of the hit particle it shows; null when
    // none was made.
    const GameObject* ShotObject(int32_t bulletId) const;
    const GameObject* HitObject(int32_t bulletId) const;
    // Hit particles made so far (pooled ones are reused).
    int32_t HitParticlesMade() const { return hitsMade_; }

    static BulletView* Instance() { return instance_; }

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    struct Shot {
        GameObject* object = nullptr;  // placed at the body
        GameObject* model = nullptr;   // first child: turned by the shot's model rotation
        GameObject* trail = nullptr;
        bool shown = true;
        bool flying = false;
    };
    // Hands this view to the running battle's manager; a new manager drops the last one's shots.
    void Attach();
    void Forget();
    Shot& ShotOf(const BulletBase& bullet);
    void Place(const Shot& shot, const BulletBase& bullet) const;
    void ShowParts(Shot& shot) const;
    GameObject* TakeHit(const std::string& hitId);

    static inline BulletView* instance_ = nullptr;
    BulletManager* manager_ = nullptr;
    GameObject* root_ = nullptr;
    std::map<int32_t, Shot> shots_;
    // Idle hit particles by id, and the one each shot shows.
    std::map<std::string, std::vector<GameObject*>, std::less<>> idleHits_;
    std::map<int32_t, std::pair<std::string, GameObject*>> hits_;
    std::map<std::string, bool, std::less<>> reported_;
    int32_t hitsMade_ = 0;
};

}  // namespace naval
