/*
 * Turns the settings asset into a battle's physics world and owns that world until the next battle
 * or a release. Init is the path through it all: seed the generator, get the settings, drop the
 * old manager, configure a new one, then start its world. Settings and manager are held apart, so
 * ending a battle keeps the settings loaded.
 */
#include "battle/space/VantrelManager.h"

#include <optional>

#include "battle/space/BattleStep.h"
#include "battle/space/FSDebugDrawComponent.h"
#include "battle/space/Physics2DWorldManager.h"
#include "math/FSRandom.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SettingsAsset.h"

namespace naval {

namespace {

std::optional<VantrelConfig> g_config;
// Set by the first failed load and cleared by a successful one, so that retries in between add no
// further report.
bool g_missReported = false;
std::unique_ptr<Physics2DWorldManager> g_manager;

}  // namespace

const VantrelConfig* VantrelManager::VantrelGlobalConfig() {
    // The pointer handed out aims into g_config, so it holds until ResetConfigCache.
    if (g_config) return &*g_config;
    const auto* asset = Resources::Load<SettingsAsset>(serverSettingsAssetFile);
    VantrelConfig config;
    if (asset != nullptr &&
        VantrelConfig::FromJson(asset->values(), std::string(serverSettingsAssetFile), config)) {
        g_config = config;
        g_missReported = false;
        return &*g_config;
    }
    if (!g_missReported) {
        g_missReported = true;
        Debug::LogError(
            std::string("Settings asset \"") + serverSettingsAssetFile +
            "\" is missing or unreadable: physics uses its defaults and every layer pair collides");
    }
    return nullptr;
}

void VantrelManager::Init(int seed) {
    FSRandom::Init(seed);
    const VantrelConfig* config = VantrelGlobalConfig();
    // The earlier battle's world goes first, so that colliders still alive
    // register in the new one.
    g_manager.reset();
    g_manager = New(config ? *config : VantrelConfig{});
    // The settings and the time step go in before Init, which builds the world.
    g_manager->SetLockedTimeStep(BattleStep::detalTime);
    g_manager->Init();
    if (g_manager->ShowStats()) {
        // A camera that still carries the overlay from an earlier battle gets no second one.
        if (GameObject* camera = GameObject::Find(FSDebugDrawComponent::MainCameraName);
            camera && camera->GetComponent<FSDebugDrawComponent>() == nullptr)
            camera->AddComponent<FSDebugDrawComponent>();
    }
}

std::unique_ptr<Physics2DWorldManager> VantrelManager::New(const VantrelConfig& config) {
    auto manager = std::make_unique<Physics2DWorldManager>();
    manager->SetGravity(config.gravity2D);
    manager->SetSpeculativeContacts(config.speculativeContacts2D);
    manager->SetShowStats(config.showStats);
    manager->SetUseVantrelPhysicsEngine(config.useVantrelPhysicsEngine);
    return manager;
}

void VantrelManager::Release() {
    g_manager.reset();
}

void VantrelManager::ResetConfigCache() {
    g_config.reset();
    g_missReported = false;
}

}  // namespace naval
