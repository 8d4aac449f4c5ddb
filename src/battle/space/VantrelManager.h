#pragma once

// Sets up the physics of a battle from the build's settings asset.

#include <memory>

#include "battle/space/VantrelConfig.h"

namespace naval {

class Physics2DWorldManager;

class VantrelManager {
  public:
    static constexpr const char* serverSettingsAssetFile = "VantrelGlobalConfig";

    // The settings asset, loaded from the built-in resource folder on first
    // use and kept. Null while it is missing or malformed: one error line,
    // then the next use tries again.
    static const VantrelConfig* VantrelGlobalConfig();

    // Battle set-up: seeds the shared random generator, replaces the manager
    // of an earlier battle with a new one made from the settings (their
    // defaults when the asset cannot be read) and builds its world.
    static void Init(int seed);

    static std::unique_ptr<Physics2DWorldManager> New(const VantrelConfig& config);

    // Ends the current battle's world (tear-down, tests). Init replaces it too.
    static void Release();
    // Forgets the kept settings so that the next use loads them again (a new
    // resource folder, tests).
    static void ResetConfigCache();
};

}  // namespace naval
