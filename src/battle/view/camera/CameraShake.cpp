/*
 * Plays a table row as a set of tweens on the main camera, each with its own delay, kept in one
 * shared list. Process checks the row and the camera before it stops anything, then kills the old
 * tweens, puts the local pose at rest and starts each step in use. Handles stay listed after their
 * tweens finish, until the next KillAll.
 */
#include "battle/view/camera/CameraShake.h"

#include "foundation/tables/ShakeItem.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

namespace naval {

void CameraShake::KillAll() {
    for (Tweener& t : running_) t.Kill(false);
    running_.clear();
}

void CameraShake::Process(int id) {
    const ShakeItem* row = ShakeManager::Instance().GetItem(id);
    const std::vector<ShakeAnim>* steps = row != nullptr ? row->AnimList() : nullptr;
    if (steps == nullptr || steps->empty()) return;
    Camera* camera = Camera::main();
    if (camera == nullptr) return;
    // A killed tween does not complete, so its OnComplete cannot restore the pose; it is put to
    // rest here, or the new shake would start from a displaced camera. The field of view is not
    // reset.
    KillAll();
    Transform* t = camera->transform();
    t->SetLocalPosition(Vector3());
    t->SetLocalEulerAngles(Vector3());
    t->SetLocalScale(Vector3::one());
    for (const ShakeAnim& step : *steps) {
        if (!step.Use) continue;
        const Vector3 strength(step.ToV3.x, step.ToV3.y, step.ToV3.z);
        Tweener tween;
        switch (step.ShakeType) {
            case ShakeType::位置:
                tween = Tweens::ShakePosition(t, step.Duration, strength, step.Vibrato,
                                              static_cast<float>(step.Randomness), step.Snapping, true)
                            .OnComplete([t] { t->SetLocalPosition(Vector3()); });
                break;
            case ShakeType::角度:
                tween = Tweens::ShakeRotation(t, step.Duration, strength, step.Vibrato,
                                              static_cast<float>(step.Randomness), true)
                            .OnComplete([t] { t->SetLocalEulerAngles(Vector3()); });
                break;
            case ShakeType::视野: {
                // The camera rig kills the running shakes before its camera goes.
                tween = Tweens::Value(
                            static_cast<float>(step.From), static_cast<float>(step.To),
                            [camera](float v) { camera->fieldOfView = v; }, step.Duration)
                            .SetTarget(t);
                break;
            }
            default:
                // Continues the step loop, not just the switch, so an unknown type adds no empty
                // tween to the list.
                continue;
        }
        tween.SetDelay(step.Delay).SetLoops(step.Loops).SetEase(step.Ease).SetUpdate(step.IgnoreTimeScale);
        running_.push_back(tween);
    }
}

}  // namespace naval
