#pragma once

// Demo pieces a scene may place: a floating damage number that rises and goes
// after a while, a timed minimap sign that removes itself, and an empty
// platform bridge.

#include <string>

#include "battle/view/minimap/MiniMapElement.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace naval {

class ShowHurt final : public Component {
  public:
    int Value = 0;
    float ContentWidth = 100.0f;
    float ContentHeight = 50.0f;
    float FreeTime = 1.5f;
    float flootSpeed = 1.5f;
    Vector3 mTarget{};
    Vector3 mScreen{};
    Vector3 mPoint{};

    // The label the interface pass draws: red, size 30, at mPoint; none behind the camera.
    bool Visible() const { return mScreen.z > 0.0f; }
    std::string Label() const { return "-" + std::to_string(Value); }
    void Free();

  protected:
    void Start() override;
    void Update() override;

  private:
    void Project();
};

class Sign final : public MiniMapElementBase {
  public:
    void TimeEndFunc() override;
};

class CorvaneToIOS final : public Component {
  public:
    static inline CorvaneToIOS* Instance = nullptr;
};

}  // namespace naval
