/*
 * Adds the UITipsLimit component to a tooltip's object unless it already has one.
 */
#include "ui/guide/windows/UITipsBase.h"

#include "app/windows/UITipsLimit.h"
#include "platform/engine/GameObject.h"

namespace naval {

void UITipsBase::init() {
    if (gameObject()->GetComponent<UITipsLimit>() == nullptr) gameObject()->AddComponent<UITipsLimit>();
}

}  // namespace naval
