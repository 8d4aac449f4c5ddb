#pragma once

namespace naval {

class RectTransform;

// Runs the layout of a hierarchy: layout groups report their children's
// needs bottom-up, then fitters and groups size and place top-down. It runs
// twice, so sizes that depend on a width set in the first run (wrapped text)
// settle.
class LayoutRebuilder {
  public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace naval
