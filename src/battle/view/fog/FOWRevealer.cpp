/*
 * Keeps one fog core record in step with the object it sits on. Init obtains the record,
 * LateUpdate copies position, radii and sight mode into it, and Clear or OnDestroy gives it back.
 * The core can go before this component does, so the serial stored by Init decides whether the
 * pointer may still be used.
 */
#include "battle/view/fog/FOWRevealer.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace naval {

// The serial is compared before the record is touched: the pointer alone cannot tell whether its
// core still exists.
FogRevealer* FOWRevealer::Live() const {
    return mRevealer != nullptr && !cleared_ && core_ == FogCore::Serial() ? mRevealer : nullptr;
}

bool FOWRevealer::HasLiveRecord() const {
    return Live() != nullptr;
}

// Repeating Init replaces the record instead of adding a second one, so a role may be set up again
// without a Clear.
void FOWRevealer::Init() {
    if (FogRevealer* old = Live()) FogCore::DeleteRevealer(old);
    mRevealer = FogCore::CreateRevealer();
    core_ = FogCore::Serial();
    cleared_ = false;
}

void FOWRevealer::Clear() {
    if (mRevealer == nullptr || cleared_) return;
    if (FogRevealer* live = Live()) FogCore::DeleteRevealer(live);
    // The core frees the record; the frame step writes into this stand-in instead.
    detached_ = FogRevealer{};
    mRevealer = &detached_;
    cleared_ = true;
}

void FOWRevealer::Rebuild() {
    if (FogRevealer* live = Live()) live->DropMask();
}

void FOWRevealer::ShowName() const {
    Debug::Log("Name : " + (gameObject() != nullptr ? gameObject()->name() : std::string()));
}

void FOWRevealer::LateUpdate() {
    // The fog is only drawn: its core stands still while nobody sees it.
    if (Engine::FramesUnseen()) {
        QuietLateWhileUnseen();
        return;
    }
    // A record of a core that has gone is never written.
    if (mRevealer == nullptr || (!cleared_ && core_ != FogCore::Serial())) return;
    if (_isActive) {
        // A moving viewer needs its mask worked out again from the new position; OnlyOnce keeps
        // the first one.
        if (lineOfSightCheck != FogLineOfSight::OnlyOnce) mRevealer->DropMask();
        const Vector3 p = transform()->position();
        mRevealer->x = p.x;
        mRevealer->y = p.y;
        mRevealer->z = p.z;
        mRevealer->inner = range.x;
        mRevealer->outer = range.y;
        mRevealer->los = lineOfSightCheck;
        mRevealer->isActive = true;
    } else {
        mRevealer->isActive = false;
        mRevealer->DropMask();
    }
}

void FOWRevealer::OnDisable() {
    if (FogRevealer* live = Live()) live->isActive = false;
}

void FOWRevealer::OnDestroy() {
    if (FogRevealer* live = Live()) FogCore::DeleteRevealer(live);
    mRevealer = nullptr;
    cleared_ = false;
}

}  // namespace naval
