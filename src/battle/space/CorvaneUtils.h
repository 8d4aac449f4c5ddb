#pragma once

namespace naval {

class FSCollider2D;

// Orders colliders by their scene objects' names, ascending, comparing the
// bytes ordinally: a culture-aware compare would make body ids depend on the
// user's locale.
struct FSBody2DComparer {
    static int Compare(const FSCollider2D* a, const FSCollider2D* b);
    bool operator()(const FSCollider2D* a, const FSCollider2D* b) const { return Compare(a, b) < 0; }
};

class CorvaneUtils {
  public:
    static const FSBody2DComparer body2DComparer;
};

}  // namespace naval
