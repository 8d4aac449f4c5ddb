/*
 * Reduces a name comparison of two colliders to -1, 0 or 1.
 */
#include "battle/space/CorvaneUtils.h"

#include <string>

#include "battle/space/FSCollider2D.h"
#include "platform/engine/GameObject.h"

namespace naval {

const FSBody2DComparer CorvaneUtils::body2DComparer{};

int FSBody2DComparer::Compare(const FSCollider2D* a, const FSCollider2D* b) {
    static const std::string kNone;
    // A null collider, or one without an object, counts as having the empty name and so sorts
    // before named ones.
    const std::string& na = a && a->gameObject() ? a->gameObject()->name() : kNone;
    const std::string& nb = b && b->gameObject() ? b->gameObject()->name() : kNone;
    const int c = na.compare(nb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace naval
