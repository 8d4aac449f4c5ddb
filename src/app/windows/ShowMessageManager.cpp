/*
 * Takes requests for floating notices, filters out battle messages meant for other heroes, and
 * shows the rest with pooled items. Start builds the pool on a provider that clones kItemTemplate.
 * ShowMessage borrows an item and starts it, and the item calls RecoveryItem through Instance()
 * when its fade ends.
 */
#include "app/windows/ShowMessageManager.h"

#include "app/windows/MessageManager.h"
#include "app/windows/ResourceInstanceProvider.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace naval {

namespace {

std::function<int()>& protagonist() {
    static std::function<int()> fn;
    return fn;
}

}  // namespace

ShowMessageManager::~ShowMessageManager() {
    msInstance = nullptr;
}

void ShowMessageManager::Awake() {
    // The first manager to wake keeps the place while it lives.
    if (msInstance == nullptr) msInstance = this;
    MessageManager::DrawOnTop(gameObject());
}

void ShowMessageManager::Start() {
    const int layer = Layers::NameToLayer(CurrentLayerMask);
    // An unknown layer name gives a negative number, which is replaced by layer 0.
    bulletPool = std::make_unique<Pool<ShowMessageItem>>(
        std::make_unique<ResourceInstanceProvider<ShowMessageItem>>(kItemTemplate, layer < 0 ? 0 : layer));
}

void ShowMessageManager::SetProtagonistIndexSource(std::function<int()> source) {
    protagonist() = std::move(source);
}

void ShowMessageManager::ShowMessage(const std::string& text, int warRoldIndex, bool isServer) {
    // With isServer set, an empty source rejects the message before it can be called; calling an
    // empty std::function would throw.
    if (isServer && (!protagonist() || protagonist()() != warRoldIndex)) return;
    if (!bulletPool) Start();
    ShowMessageItem* item = bulletPool->GetInstance();
    if (item == nullptr) return;
    // Only an item not yet under this transform, such as a fresh clone, needs attaching and its
    // scale reset.
    if (item->transform()->parent() != transform()) {
        item->transform()->SetParent(transform(), false);
        item->transform()->SetLocalScale(Vector3::one());
    }
    // Reused items get the start position too, before their fade begins.
    item->transform()->SetLocalPosition({0.0f, 300.0f, 0.0f});
    item->ShowMessage(text);
}

void ShowMessageManager::RecoveryItem(ShowMessageItem* item) {
    if (bulletPool) bulletPool->ReturnInstance(item);
}

void ShowMessageManager::RegisterType() {
    ComponentRegistry::Instance()
        .Register<ShowMessageManager>("ShowMessageManager")
        .Field("CurrentLayerMask", &ShowMessageManager::CurrentLayerMask);
}

}  // namespace naval
