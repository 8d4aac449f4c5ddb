/*
 * Reads the physics settings from JSON and answers whether two layers ignore each other. The pair
 * flags lie in one flat array that both accessors reach through FlagIndex, so reading and writing
 * agree on the place.
 */
#include "battle/space/VantrelConfig.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"

namespace naval {

namespace {

// Takes whole numbers or decimal text. A fractional JSON number is refused: 0.5 must be written as
// the string "0.5".
bool ReadComponent(const nlohmann::json& v, FInt& out) {
    if (v.is_number_integer()) {
        const auto whole = v.get<int64_t>();
        // Checked before the conversion to FInt, so 3000000000 is refused rather than converted.
        if (whole < INT32_MIN || whole > INT32_MAX) return false;
        out = FInt(whole);
        return true;
    }
    if (v.is_string()) return FInt::TryFromDecimal(v.get<std::string>(), out);
    return false;
}

}  // namespace

int VantrelConfig::FlagIndex(int layerA, int layerB) {
    if (layerA < 0 || layerA >= COLLISION_LAYERS || layerB < 0 || layerB >= COLLISION_LAYERS) return -1;
    // Sorting the pair makes the order of the arguments irrelevant: (2, 1) and (1, 2) both give lo
    // = 1, hi = 2 and index 2 + (64 * 1) / 2 = 34. The division is exact, since either lo or 65 -
    // lo is even.
    const int lo = layerA < layerB ? layerA : layerB;
    const int hi = layerA < layerB ? layerB : layerA;
    const int index = hi + ((65 - lo) * lo) / 2;
    // A result past the end of the array becomes -1, which both callers must test before indexing.
    return index < COLLISION_TOGGLES ? index : -1;
}

bool VantrelConfig::GetIgnoreLayerCollision(int layerA, int layerB) const {
    const int index = FlagIndex(layerA, layerB);
    if (index < 0) {
        Debug::LogError("VantrelConfig: the layer pair (" + std::to_string(layerA) + ", " +
                        std::to_string(layerB) + ") has no flag in the collision matrix");
        // A pair without a flag is reported and counts as not ignored.
        return false;
    }
    return physics2DIgnoreMatrix[static_cast<size_t>(index)];
}

void VantrelConfig::SetIgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    const int index = FlagIndex(layerA, layerB);
    if (index < 0) {
        Debug::LogError("VantrelConfig: the layer pair (" + std::to_string(layerA) + ", " +
                        std::to_string(layerB) + ") has no flag in the collision matrix");
        return;
    }
    physics2DIgnoreMatrix[static_cast<size_t>(index)] = ignore;
}

bool VantrelConfig::FromJson(const nlohmann::json& values, const std::string& origin, VantrelConfig& out) {
    const auto fail = [&origin](const std::string& what) {
        Debug::LogError("Settings asset " + origin + ": " + what);
        return false;
    };
    if (!values.is_object()) return fail("not a JSON object");
    // Filled in place of out, so a failure halfway leaves the caller's settings untouched. Keys
    // that are absent keep the defaults.
    VantrelConfig config;
    if (auto it = values.find("physics2DIgnoreMatrix"); it != values.end()) {
        // The exact length is required before the loop, which reads every index without a further
        // check.
        if (!it->is_array() || it->size() != COLLISION_TOGGLES)
            return fail("\"physics2DIgnoreMatrix\" must be an array of " + std::to_string(COLLISION_TOGGLES) +
                        " booleans");
        for (size_t i = 0; i < COLLISION_TOGGLES; ++i) {
            const auto& flag = (*it)[i];
            if (!flag.is_boolean())
                return fail("\"physics2DIgnoreMatrix\"[" + std::to_string(i) + "] is not a boolean");
            config.physics2DIgnoreMatrix[i] = flag.get<bool>();
        }
    }
    if (auto it = values.find("gravity2D"); it != values.end()) {
        // The contains() tests must come first: operator[] on a const JSON object may not be given
        // a missing key.
        if (!it->is_object() || !it->contains("x") || !it->contains("y") ||
            !ReadComponent((*it)["x"], config.gravity2D.x) || !ReadComponent((*it)["y"], config.gravity2D.y))
            return fail("\"gravity2D\" must be {\"x\": …, \"y\": …} with whole numbers or decimal text");
    }
    // Pairs each key with a pointer into the local config, so one loop checks and stores all three
    // switches.
    for (const auto& [key, field] : {std::pair{"speculativeContacts2D", &config.speculativeContacts2D},
                                     std::pair{"showStats", &config.showStats},
                                     std::pair{"useVantrelPhysicsEngine", &config.useVantrelPhysicsEngine}}) {
        if (auto it = values.find(key); it != values.end()) {
            if (!it->is_boolean()) return fail(std::string("\"") + key + "\" is not a boolean");
            *field = it->get<bool>();
        }
    }
    out = config;
    return true;
}

}  // namespace naval
