/*
 * Changes sprites and local positions for the store, accepting null throughout: setters do
 * nothing, readers return an empty name or the zero vector.
 */
#include "ui/battle/store/StoreSprites.h"

#include "app/windows/UIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace naval {

void StoreSprites::Set(Image* image, const std::string& atlas, const std::string& name) {
    if (image == nullptr) return;
    // An empty name skips the loader and yields null, which clears the picture.
    Sprite* sprite = name.empty() ? nullptr : UIManager::loadSprite(name, atlas);
    if (image->sprite() != sprite) image->SetSprite(sprite);
}

std::string StoreSprites::Shown(const Image* image) {
    return image != nullptr && image->sprite() != nullptr ? image->sprite()->name() : std::string();
}

namespace {
void Settle(Transform* t) {
    if (t == nullptr || t->gameObject() == nullptr) return;
    // Called for its side effect alone, hence the discarded result; objects without a
    // RectTransform are left alone.
    if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) (void)rt->anchoredPosition();
}
}  // namespace

Vector3 StorePlace::Local(Transform* t) {
    if (t == nullptr) return Vector3::zero();
    Settle(t);
    return t->localPosition();
}

void StorePlace::SetLocal(Transform* t, Vector3 p) {
    if (t == nullptr) return;
    // Settling after the write could overwrite p.
    Settle(t);
    t->SetLocalPosition(p);
}

}  // namespace naval
