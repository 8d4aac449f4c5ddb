#pragma once

namespace naval {

// Ease kinds, numbered as data files store them.
enum class Ease {
    Unset = 0,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

constexpr int kEaseCount = 36;

// The ease kind of a stored number; out-of-range numbers give Unset.
Ease EaseFromInt(int n);

// Eased progress of t in [0, 1]. Unset eases like OutQuad (the default).
// `overshoot` shapes Back (its overshoot) and Flash (its number of flashes);
// `period` shapes Elastic (0 picks 0.3) and how fast flashes die down.
float Evaluate(Ease ease, float t, float overshoot = 1.70158f, float period = 0.0f);

}  // namespace naval
