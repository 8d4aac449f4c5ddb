#include "battle/space/TriggerManager.h"

#include <algorithm>

#include "battle/space/BodyBehaviour.h"
#include "battle/space/IHeroRegistry.h"
#include "battle/space/Physics2DWorldManager.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {

std::unique_ptr<TriggerManager> g_instance;
const IHeroRegistry* g_heroes = nullptr;

}  // namespace

TriggerManager* TriggerManager::GetInstance() {
    if (!g_instance) g_instance = std::make_unique<TriggerManager>();
    return g_instance.get();
}

TriggerManager* TriggerManager::CurrentInstance() {
    return g_instance.get();
}

void TriggerManager::Clear() {
    g_instance.reset();
}

void TriggerManager::SetHeroRegistry(const IHeroRegistry* registry) {
    g_heroes = registry;
}

void TriggerManager::AddTrigger(BodyBehaviour* body) {
    if (body != nullptr) triggerList_.push_back(body);
}

void TriggerManager::RemoveTrigger(BodyBehaviour* body) {
    // During a pass the slots stay, so that the pass goes on in order.
    for (BodyBehaviour*& b : triggerList_)
        if (b == body) b = nullptr;
    if (!passing_) std::erase(triggerList_, nullptr);
}

std::vector<BodyBehaviour*> TriggerManager::triggerList() const {
    std::vector<BodyBehaviour*> out;
    for (BodyBehaviour* b : triggerList_)
        if (b != nullptr) out.push_back(b);
    return out;
}

void TriggerManager::Logic() {
    const Physics2DWorldManager* m = Physics2DWorldManager::instance;
    if ((m != nullptr && m->UseVantrelPhysicsEngine()) || g_heroes == nullptr) return;
    passing_ = true;
    g_heroes->heroList(heroes_);
    for (const int roleIndex : heroes_) {
        IHeroRegistry::Hero hero;
        if (!g_heroes->GetWarRole(roleIndex, hero) || hero.gameObject == nullptr) continue;
        // By index: a callback may register or drop bodies meanwhile.
        for (size_t i = 0; i < triggerList_.size(); ++i) {
            BodyBehaviour* body = triggerList_[i];
            // A disabled body has left its place in the world: it is passed over.
            if (body == nullptr || !body->isActiveAndEnabled()) continue;
            if (!body->IsTrigger || body->Radius == FInt::Zero) continue;
            const FInt d2 = Vector2d::DistanceSquared(hero.point, body->Position());
            // On the circle counts as outside.
            if (d2 < body->Radius * body->Radius)
                body->OnSyncedTriggerEnter(hero.gameObject);
            else
                body->OnSyncedTriggerExit(hero.gameObject);
        }
    }
    passing_ = false;
    std::erase(triggerList_, nullptr);
}

}  // namespace naval
