#pragma once

#include "math/Vec3.h"

namespace naval {

// Kinds of a camera-shake step: position shake, rotation shake, field-of-view tween.
enum class ShakeType : int { 位置 = 0, 角度 = 1, 视野 = 2 };

// One camera-shake step as the "ShakeInfo" JSON gives it; members the JSON
// leaves out keep these values.
struct ShakeAnim {
    bool Use = true;
    naval::ShakeType ShakeType = naval::ShakeType::位置;
    float Duration = 0.2f;
    float Delay = 0.0f;
    bool IgnoreTimeScale = false;
    int Ease = 0;  // easing kind of the tweening platform, by number
    int Loops = 0;
    int From = 20;
    int To = 0;
    Vec3 ToV3;
    int Vibrato = 45;
    int Randomness = 90;
    bool Snapping = false;
};

}  // namespace naval
