#pragma once

// The physics settings of a build: which layer pairs never touch, gravity, the
// engine options and the physics engine switch. Read from the settings asset
// "VantrelGlobalConfig" of the built-in resource folder.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "math/Vector2d.h"

namespace naval {

class VantrelConfig {
  public:
    static constexpr int COLLISION_LAYERS = 32;
    static constexpr int COLLISION_TOGGLES = 516;

    // True at a pair's index: that pair of layers never touches.
    std::array<bool, COLLISION_TOGGLES> physics2DIgnoreMatrix{};
    Vector2d gravity2D{FInt(0), FInt(-10)};
    bool speculativeContacts2D = false;
    bool showStats = false;
    // On: the world steps and its contacts report triggers. Off: bodies keep
    // their own pose and triggers are found by distance.
    bool useVantrelPhysicsEngine = false;

    // Index of the pair's flag in the triangle laid out for layers 0 to 31, or
    // -1 when the pair has none (a layer outside 0..31, or both 24 or more).
    static int FlagIndex(int layerA, int layerB);
    // A pair without a flag is refused with an error line and reads as
    // "not ignored"; nothing past the matrix is read.
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    void SetIgnoreLayerCollision(int layerA, int layerB, bool ignore);

    // The asset's values. A missing key keeps its default; a value of the
    // wrong kind rejects the whole asset with an error line naming the key
    // and origin (false, out untouched). Gravity components are whole numbers
    // or decimal text ("-9.8"), so that they convert exactly.
    static bool FromJson(const nlohmann::json& values, const std::string& origin, VantrelConfig& out);
};

}  // namespace naval
