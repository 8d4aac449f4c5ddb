/*
 * Shows the battle's projectiles as game objects, and the particles and sounds of their hits.
 * Attach registers the view with the current BulletManager, and the methods that take a bullet
 * read its state and convert its fixed-point values to floats for drawing. Shots are made on first
 * use and kept by bullet id; hit particles move between a pool per hit id and the map of hits
 * being shown. Both hang under one root object, and while that root is null the calls that would
 * make objects do nothing.
 */
#include "battle/view/shots/BulletView.h"

#include <cmath>

#include "battle/objects/projectiles/BulletBase.h"
#include "battle/objects/projectiles/BulletManager.h"
#include "battle/view/shots/ViewRoot.h"
#include "battle/view/units/UnitEff.h"
#include "foundation/CommonFunc.h"
#include "foundation/audio/GameMusicMgr.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animation.h"
#include "platform/render/ParticleSystem.h"

namespace naval {

namespace {

Vector3 ToView(const Vector3d& v) {
    return Vector3(v.x.ToFloat(), v.y.ToFloat(), v.z.ToFloat());
}

Quaternion ToView(const FSQuaternion& q) {
    return Quaternion(q.x.ToFloat(), q.y.ToFloat(), q.z.ToFloat(), q.w.ToFloat());
}

}  // namespace

// The first view to wake becomes the instance and a later one leaves it in place. The root's
// callback empties the maps, so no pointer to an object destroyed with the root stays behind.
void BulletView::Awake() {
    if (instance_ == nullptr) instance_ = this;
    root_ = ViewRoot::Create("Bullets", [this] {
        // Every shot and hit object went with it.
        shots_.clear();
        idleHits_.clear();
        hits_.clear();
        root_ = nullptr;
    });
    Attach();
}

// Checked again each frame, because a battle's manager may appear or be replaced after Awake.
void BulletView::LateUpdate() {
    Attach();
}

void BulletView::OnDestroy() {
    // The manager may have gone with its battle already: only the registered one is still there.
    if (manager_ != nullptr && BulletManager::Instance() == manager_ && &manager_->View() == this)
        manager_->SetView(nullptr);
    manager_ = nullptr;
    if (root_ != nullptr) {
        root_->GetComponent<ViewRoot>()->Release();
        Object::Destroy(root_);
    }
    root_ = nullptr;
    shots_.clear();
    idleHits_.clear();
    hits_.clear();
    if (instance_ == this) instance_ = nullptr;
}

// Shots are keyed by bullet id alone, so entries kept from the last manager would be taken for a
// new bullet with the same id. The view is registered again even when the manager is unchanged, in
// case another view took its place.
void BulletView::Attach() {
    BulletManager* current = BulletManager::Instance();
    if (current != manager_) {
        // Another battle: the shots of the last one are gone with its manager.
        Forget();
        manager_ = current;
    }
    if (manager_ != nullptr && &manager_->View() != this) manager_->SetView(this);
}

// A hit object is either in a pool or in hits_, not in both, so each is destroyed once. The ids in
// reported_ stay, so a missing model is not reported again in the next battle.
void BulletView::Forget() {
    for (auto& [id, shot] : shots_)
        if (shot.object != nullptr) Object::Destroy(shot.object);
    shots_.clear();
    for (auto& [id, pool] : idleHits_)
        for (GameObject* go : pool) Object::Destroy(go);
    idleHits_.clear();
    for (auto& [id, hit] : hits_) Object::Destroy(hit.second);
    hits_.clear();
}

// Bullet 12 with model id "Bullet_Chain" gets a parent named "Bullet_Chain#12" and the model at
// "Model/Bullet/Bullet_Chain". If that model is missing, the parent is still made and kept, so the
// other methods can place and switch it, and the warning comes once per model id.
BulletView::Shot& BulletView::ShotOf(const BulletBase& bullet) {
    auto it = shots_.find(bullet.Id);
    if (it != shots_.end()) return it->second;
    Shot shot;
    shot.object = GameObject::Create(bullet.ModleID + "#" + std::to_string(bullet.Id), root_->transform());
    const std::string path = "Model/Bullet/" + bullet.ModleID;
    if (const GameObject* model = CommonFunc::LoadResources(path)) {
        shot.model = Template::Instantiate(model, shot.object->transform());
    } else if (reported_.emplace(bullet.ModleID, true).second) {
        Debug::LogWarning("BulletView: no projectile model \"" + path + "\"");
    }
    const bool missile = std::string_view(bullet.KindName()) == "BulletGuidedMissile";
    if (const GameObject* trail = CommonFunc::LoadResources(missile ? MissileTrail : ShellTrail))
        shot.trail = Template::Instantiate(trail, shot.object->transform());
    shot.object->SetActive(bullet.active);
    return shots_.emplace(bullet.Id, shot).first->second;
}

void BulletView::Place(const Shot& shot, const BulletBase& bullet) const {
    const BulletBody& body = bullet.Bounding;
    Transform* t = shot.object->transform();
    // The body's position is flat: its y is the world's z, and the height comes from OffsetY.
    t->SetPosition(Vector3(body.Position.x.ToFloat(), body.OffsetY.ToFloat(), body.Position.y.ToFloat()));
    // A shell turns to its heading and pitches its model along the arc; a missile's model carries
    // its whole orientation.
    const bool missile = std::string_view(bullet.KindName()) == "BulletGuidedMissile";
    float yaw = 0.0f;
    // The arguments are x then y, so yaw is measured from the world's z axis: a look of (0, 1)
    // gives 0 degrees and (1, 0) gives 90. A zero look has no heading and leaves yaw at 0.
    if (!missile && (body.Look.x != FInt::Zero || body.Look.y != FInt::Zero))
        yaw = std::atan2(body.Look.x.ToFloat(), body.Look.y.ToFloat()) * 57.29578f;
    t->SetRotation(Quaternion::Euler(0.0f, yaw, 0.0f));
    if (shot.model != nullptr) shot.model->transform()->SetLocalRotation(ToView(bullet.ModelRotation));
}

// The parts show while the shot is both shown and flying. Comparing with activeSelf means the
// trail restarts when it is switched on, not on each call.
void BulletView::ShowParts(Shot& shot) const {
    const bool on = shot.shown && shot.flying;
    if (shot.model != nullptr && shot.model->activeSelf() != on) shot.model->SetActive(on);
    if (shot.trail != nullptr && shot.trail->activeSelf() != on) {
        shot.trail->SetActive(on);
        if (on) PlayEffectObject(shot.trail, true);
    }
}

void BulletView::SetActive(const BulletBase& bullet, bool active) {
    // The scene is going: nothing is made any more.
    if (root_ == nullptr) return;
    Shot& shot = ShotOf(bullet);
    // Placed before it is activated, so it does not appear where its last flight ended.
    if (active) Place(shot, bullet);
    shot.object->SetActive(active);
}

void BulletView::Show(const BulletBase& bullet, bool shown) {
    // The scene is going: nothing is made any more.
    if (root_ == nullptr) return;
    Shot& shot = ShotOf(bullet);
    shot.shown = shown;
    ShowParts(shot);
}

void BulletView::SetBulletObjects(const BulletBase& bullet, bool on) {
    // The scene is going: nothing is made any more.
    if (root_ == nullptr) return;
    Shot& shot = ShotOf(bullet);
    shot.flying = on;
    // Placed first, so that the trail starts playing at the bullet's present position.
    if (on) Place(shot, bullet);
    ShowParts(shot);
}

void BulletView::Moved(const BulletBase& bullet) {
    // The scene is going: nothing is made any more.
    if (root_ == nullptr) return;
    Place(ShotOf(bullet), bullet);
}

// Reuses the object last returned to the pool, else makes one, which hitsMade_ counts. Pooled
// objects come back inactive, so the caller has to place and activate them.
GameObject* BulletView::TakeHit(const std::string& hitId) {
    // The scene is going: nothing is made any more.
    if (root_ == nullptr) return nullptr;
    auto& pool = idleHits_[hitId];
    if (!pool.empty()) {
        GameObject* go = pool.back();
        pool.pop_back();
        return go;
    }
    const std::string path = "Model/Bullet/" + hitId;
    const GameObject* model = CommonFunc::LoadResources(path);
    if (model == nullptr) {
        if (reported_.emplace(hitId, true).second)
            Debug::LogWarning("BulletView: no hit particle \"" + path + "\"");
        return nullptr;
    }
    ++hitsMade_;
    return Template::Instantiate(model, root_->transform());
}

void BulletView::Hit(const BulletBase& bullet, std::string_view hitId, Vector3d at, int32_t soundId,
                     int32_t firerIndex) {
    const Vector3 where = ToView(at);
    if (!hitId.empty()) {
        // A shot shows one hit at a time: one still shown from an earlier flight goes back first.
        RecoverHitParticle(bullet, hitId);
        if (GameObject* go = TakeHit(std::string(hitId))) {
            go->transform()->SetPosition(where);
            go->transform()->SetLocalScale(Vector3(HitScale, HitScale, HitScale));
            go->SetActive(true);
            PlayEffectObject(go, true);
            // The hit id is stored with the object because it names the pool the object returns
            // to.
            hits_[bullet.Id] = {std::string(hitId), go};
        }
    }
    // The sound does not depend on the particle: it plays with an empty hit id or a missing model
    // too. Ids below 1 are silent.
    if (soundId >= 1) GameMusicMgr::effect3D(soundId, where.x, where.y, where.z, firerIndex);
}

// Uses the hit id stored when the particle was shown, not the one passed in, so an object shown as
// one kind cannot end up in another kind's pool. With no hit showing it does nothing, so repeated
// calls are harmless.
void BulletView::RecoverHitParticle(const BulletBase& bullet, std::string_view) {
    auto it = hits_.find(bullet.Id);
    if (it == hits_.end()) return;
    it->second.second->SetActive(false);
    idleHits_[it->second.first].push_back(it->second.second);
    hits_.erase(it);
}

const GameObject* BulletView::ShotObject(int32_t bulletId) const {
    auto it = shots_.find(bulletId);
    return it != shots_.end() ? it->second.object : nullptr;
}

// Null before the bullet's hit is shown and again once its particle is recovered.
const GameObject* BulletView::HitObject(int32_t bulletId) const {
    auto it = hits_.find(bulletId);
    return it != hits_.end() ? it->second.second : nullptr;
}

}  // namespace naval
