#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tweener.h"

namespace naval {

class GameObject;
class Transform;

// One short HUD effect: placed under a control (or left at the effect root),
// played for its duration and handed back to its pool.
class UIEff final : public Component {
  public:
    float Duration = 2.0f;
    std::string Name;
    // Shown while the effect flies (ShowItemLine).
    std::vector<GameObject*> points;
    std::vector<GameObject*> effets;

    // Places the effect under parent and plays it for Duration. With position (0, 0, 0) it sits at
    // (0, 0, z), else at (x, y, 0); detach leaves it where it was placed, under the effect root.
    void init(Transform* parent, bool detach, float z, Vector3 position);
    void ShowEnd();
    // Ends a playing effect now; its pending end does not run again.
    void ToStop();
    // Flies the effect from parent to the target's screen-plane position.
    void ShowItemLine(Transform* parent, Vector3 target);
    void StateInit(Transform* parent, float duration);
    void ToEnd();
    void ShowEff(Transform* parent, bool show);

    // Plays or stops every particle system below the effect.
    void PlayParticles(bool play);
    bool Playing() const { return playing_; }

    static void RegisterType();

  protected:
    void OnDestroy() override;

  private:
    void ToRoot(bool keepWorld);
    bool playing_ = false;
    Tweener move_;
};

}  // namespace naval
