#pragma once

#include "platform/engine/Component.h"

namespace naval {

class FSCollider2D;

// Joins the bodies of two colliders. The joint is made at the end of the
// rendered frame in which the component starts, from the bodies the two
// colliders have then.
class FSJoint2D : public Component {
  public:
    FSCollider2D* BodyA = nullptr;
    FSCollider2D* BodyB = nullptr;
    // Whether the joined bodies may still touch each other.
    bool CollideConnected = false;

    virtual void InitJoint() {}

  protected:
    void Start() override { pending_ = true; }
    void OnEndOfFrame() override {
        if (!pending_) return;
        pending_ = false;
        InitJoint();
    }

  private:
    bool pending_ = false;
};

}  // namespace naval
