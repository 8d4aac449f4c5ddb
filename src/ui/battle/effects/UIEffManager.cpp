/*
 * Lends out effect instances by name and takes them back. GetEff moves an instance from idle to
 * inUse, or builds one when none is idle; UIEff calls Remove when it ends, which moves it back,
 * and Forget when it is destroyed. The lists hold plain pointers, so Forget is what keeps a
 * destroyed effect from being lent again.
 */
#include "ui/battle/effects/UIEffManager.h"

#include <algorithm>

#include "app/windows/ResourceInstanceProvider.h"
#include "battle/loop/SceneObjSprite.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Transform.h"
#include "ui/battle/effects/UIEff.h"

namespace naval {

namespace {
int HudLayer() {
    const int l = Layers::NameToLayer("3DUI");
    return l >= 0 ? l : Layers::NameToLayer("UI");
}
}  // namespace

UIEffManager::UIEffManager() = default;
// Defined here because the header only forward-declares the provider type, and unique_ptr needs
// the complete type to delete it.
UIEffManager::~UIEffManager() = default;

Transform* UIEffManager::EffectRoot() {
    return SceneObjSprite::EffectParentTF;
}

void UIEffManager::Start() {
    // The first manager to start becomes the shared one; a later one leaves it in place.
    if (instance_ == nullptr) instance_ = this;
}

void UIEffManager::OnDestroy() {
    pools_.clear();
    // Any manager going clears the shared one (the scene that placed it is ending).
    instance_ = nullptr;
}

UIEff* UIEffManager::GetEff(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = pools_.find(name);
    if (it == pools_.end()) {
        EffPool pool;
        pool.provider = std::make_unique<ResourceInstanceProviderBase>("Effects/" + name, HudLayer());
        it = pools_.emplace(name, std::move(pool)).first;
    }
    EffPool& pool = it->second;
    UIEff* eff = nullptr;
    if (!pool.idle.empty()) {
        eff = pool.idle.back();
        pool.idle.pop_back();
    } else {
        GameObject* go = pool.provider->MakeObject();
        if (go == nullptr) return nullptr;
        eff = go->GetComponent<UIEff>();
        // A template without the component still works: it gets one with the default Duration of 2
        // seconds.
        if (eff == nullptr) {
            eff = go->AddComponent<UIEff>();
        }
        go->transform()->SetParent(EffectRoot(), false);
    }
    pool.inUse.push_back(eff);
    eff->Name = name;
    eff->gameObject()->SetActive(false);
    return eff;
}

void UIEffManager::Remove(UIEff* eff) {
    if (eff == nullptr) return;
    auto it = pools_.find(eff->Name);
    if (it == pools_.end()) return;
    auto& in = it->second.inUse;
    auto at = std::find(in.begin(), in.end(), eff);
    // Only an instance in use may turn idle. Without this check a second Remove would list it
    // twice, and two callers could be given the same effect.
    if (at == in.end()) return;
    in.erase(at);
    it->second.idle.push_back(eff);
}

void UIEffManager::Forget(UIEff* eff) {
    // Searches the pools one by one instead of looking up Name, so the entry is found even if Name
    // was changed.
    for (auto& [name, pool] : pools_) {
        std::erase(pool.idle, eff);
        std::erase(pool.inUse, eff);
    }
}

size_t UIEffManager::IdleCount(const std::string& name) const {
    auto it = pools_.find(name);
    return it == pools_.end() ? 0 : it->second.idle.size();
}

}  // namespace naval
