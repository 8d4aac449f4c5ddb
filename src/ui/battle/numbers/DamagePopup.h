#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Color.h"

namespace naval {

class GameObject;
class Text;

// A damage value rising from a unit, drawn as a plain label at the point where
// the main camera sees it. The interface toolkit has no immediate-mode pass, so
// the label is a retained text on a screen canvas inside the pop-up's own
// template ("Screen/Label"), placed every frame; it goes with the pop-up.
//
// The pop-up frees itself after FreeTime: it is raised on every hit, and one
// that lived as long as its unit would pile up for the whole battle.
class DamagePopup final : public Component {
  public:
    static constexpr const char* kTemplate = "UI/Prefab/DamagePopup";
    static constexpr int kFontSize = 23;
    static constexpr float kRiseSpeed = 1.7f;

    Vector3 mTarget{};
    Vector3 mScreen{};
    int Value = 0;
    float ContentWidth = 100.0f;
    float ContentHeight = 50.0f;
    // The label's top-left corner in interface coordinates (origin top left, y down).
    Vector2 mPoint{};
    float FreeTime = 2.0f;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Text* Label = nullptr;

    // Under `parent`, raised by the height of its collider, projected at once.
    void init(GameObject* parent, int value);
    void Free2() {}
    // Whether the label is drawn this frame: the point is in front of the main camera.
    bool Drawn() const { return mScreen.z > 0.0f; }

    // A pop-up from the template on `parent`; none without either.
    static DamagePopup* Show(GameObject* parent, int value);
    static void RegisterType();

  protected:
    void Update() override;
    // The label pass: after every object moved this frame.
    void LateUpdate() override;

  private:
    void Project();
    void Draw();
    bool timed_ = false;
};

}  // namespace naval
