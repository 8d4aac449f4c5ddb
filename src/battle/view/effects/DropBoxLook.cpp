/*
 * Turns a drop box to a random heading as it appears and plays the clip for each stage, skipping a
 * box without a model or animation.
 */
#include "battle/view/effects/DropBoxLook.h"

#include <random>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animation.h"

namespace naval {

namespace {

void PlayClip(DropBoxItem& box, std::string_view clip) {
    if (box.box == nullptr) return;
    if (Animation* animation = box.box->GetComponent<Animation>()) {
        animation->Stop();
        animation->Play(clip);
    }
}

}  // namespace

void DropBoxLook::Appear(DropBoxItem& box) {
    // Seeded once per process; later calls continue the same sequence.
    static std::mt19937 engineRandom{std::random_device{}()};
    if (box.box != nullptr) {
        // Both bounds are inclusive, so a draw of 17 gives 170 degrees.
        const int step = std::uniform_int_distribution<int>(0, 17)(engineRandom);
        box.box->transform()->SetLocalEulerAngles(Vector3{0.0f, static_cast<float>(step * 10), 0.0f});
    }
    PlayClip(box, "Appear");
}

void DropBoxLook::Idle(DropBoxItem& box) {
    PlayClip(box, "Idle");
}

void DropBoxLook::PickUp(DropBoxItem& box) {
    PlayClip(box, "PickUp");
}

}  // namespace naval
