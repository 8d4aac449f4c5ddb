#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "math/FInt.h"

namespace naval {

class GameObject;
class Object;
class Sprite;

// Shared helpers used all over the client. What lives in higher layers (the
// asset lookup, the window manager's sprites, the camera shake) is installed
// as a hook at start-up.
class CommonFunc {
  public:
    // The combat clock in integer milliseconds (the tag is ignored). Simulated
    // time, never the wall clock, so the lockstep step may call it.
    static int GetNowTime(int tag = 0);
    // The battle driver installs its combat clock; without one it reads 0.
    static void SetCombatTimeFunc(std::function<int()> fn);
    // Or the value it keeps the clock in, read directly (the step asks over a thousand times a
    // second); either installation replaces the other.
    static void SetCombatTimeSource(const int* now);

    // The template scene object under an asset path; null for an empty path, a
    // missing asset or another kind of asset.
    static GameObject* LoadResources(std::string_view path);
    // The asset lookup; without one the built-in resource folder is asked.
    static void SetAssetLookup(std::function<Object*(std::string_view)> fn);

    // The first object named `name` in root's hierarchy: root first, then
    // depth first in child order, inactive ones included.
    static GameObject* GetScenodeByName(GameObject* root, std::string_view name);

    // The sprite `spriteName` of the atlas; null when either is empty.
    static Sprite* LoadSprite(const std::string& spriteAtlasPath, const std::string& spriteName);
    // The window manager's loadSprite (sprite name, atlas file name).
    static void SetSpriteLoader(std::function<Sprite*(const std::string&, const std::string&)> fn);

    // Sets the layer of the object and of its active descendants, where it differs.
    static void ChangeLayer(GameObject* obj, int layer);

    // WarlevelId (and the tutorial flag) from the active scene's name.
    static void SetWarlevel();
    // The same from a given scene name; an empty or unknown name changes nothing.
    static void SetWarlevel(const std::string& sceneName);

    // The tooltip placement: the panel's anchored position beside the control,
    // on the side away from the pointer. (u, v) is the control's point in the
    // canvas rectangle, (w1, h1) its size, (w2, h2) the panel's.
    struct FloatQuadrant {
        float mx, my;  // pointer, screen pixels
        int screenWidth, screenHeight;
        float u, v, w1, h1, w2, h2;
    };
    static std::array<float, 2> SetFloatQuadrant(const FloatQuadrant& q);

    // Plays a "ShakeInfo" row on the main camera.
    static void CameraShake(int shakeId);
    static void SetCameraShake(std::function<void(int)> fn);

    // Whether f lies strictly between a and b, in either order.
    static bool between(FInt f, FInt a, FInt b);
};

}  // namespace naval
