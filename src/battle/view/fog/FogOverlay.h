#pragma once

// The fog of war drawn over the battle: a flat square just above the sea,
// textured with the fog core's last published texture and drawn after the
// scene as a blended overlay. Cells the local camp sees are clear; explored
// cells and the dark are dimmed, never blacked out, so the sea and the
// islands still read through. View state only: it reads the published copy
// the fog hands it and nothing of the simulation.

#include <cstdint>
#include <vector>

#include "battle/view/fog/BattleFog.h"
#include "platform/engine/Component.h"

namespace naval {

class Mesh;
class MeshRenderer;
class Texture2D;

class FogOverlay final : public Component, public IFogOverlay {
  public:
    // How dark full fog is (the overlay's alpha for a cell the core gives 255).
    static constexpr float kDarkAlpha = 0.7f;
    // Above the wave crests, below every hull's deck.
    static constexpr float kHeight = 0.3f;
    // World units the overlay reaches past the fog's grid, over the open sea.
    static constexpr float kMargin = 400.0f;

    // A child of the fog's object that draws its texture from the next pass on; null without fog.
    static FogOverlay* AttachTo(BattleFog* fog);

    void Upload(const std::vector<uint8_t>& rgba, int cells, float originX, float originZ,
                float worldSize) override;

    const Texture2D* texture() const { return texture_; }
    MeshRenderer* renderer() const { return renderer_; }
    // The overlay's colour for one fog texel (its alpha as the core wrote it).
    static void Shade(uint8_t fogAlpha, uint8_t out[4]);

  protected:
    void OnDestroy() override;

  private:
    BattleFog* fog_ = nullptr;
    MeshRenderer* renderer_ = nullptr;
    Texture2D* texture_ = nullptr;
    const Mesh* mesh_ = nullptr;
    std::vector<uint8_t> pixels_;
};

}  // namespace naval
