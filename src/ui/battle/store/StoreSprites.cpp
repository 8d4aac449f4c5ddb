#include "ui/battle/store/StoreSprites.h"

#include "app/windows/UIManager.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Image.h"

namespace naval {

void StoreSprites::Set(Image* image, const std::string& atlas, const std::string& name) {
    if (image == nullptr) return;
    Sprite* sprite = name.empty() ? nullptr : UIManager::loadSprite(name, atlas);
    if (image->sprite() != sprite) image->SetSprite(sprite);
}

std::string StoreSprites::Shown(const Image* image) {
    return image != nullptr && image->sprite() != nullptr ? image->sprite()->name() : std::string();
}

}  // namespace naval
