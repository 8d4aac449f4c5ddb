/*
 * Answers what the canvas groups on an object and above it add up to: a product of alphas, or
 * whether every group allows interaction or raycasts. The three queries share Walk, which climbs
 * the parents, and differ only in how they fold each group in.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace naval {

namespace {

// With a null go, fn is never called, so the queries return 1 or true.
template <class Fn>
void Walk(const GameObject* go, Fn&& fn) {
    for (; go != nullptr; go = go->parent()) {
        bool stop = false;
        for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped whole, so its ignoreParentGroups does not stop the climb
            // either.
            if (!g->enabled()) continue;
            fn(*g);
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the inner loop, so other groups on the same object still count.
        if (stop) return;
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const GameObject* go) {
    float a = 1.0f;
    // Alpha 0.5 under a parent of 0.5 gives 0.25.
    Walk(go, [&](const CanvasGroup& g) { a *= g.alpha(); });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
    bool on = true;
    Walk(go, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
    bool on = true;
    Walk(go, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

void CanvasGroup::RegisterType() {
    ComponentRegistry::Instance()
        .Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha_)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace naval
