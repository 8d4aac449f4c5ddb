#pragma once

#include "app/windows/WindowView.h"

namespace naval {

// The view of an empty window that stands in for a screen of a higher layer
// not built yet; its template names the layer it goes in.
class PlaceholderWindowView final : public WindowView {
  public:
    static constexpr const char* kViewClassName = "PlaceholderWindowView";
    int layer = 2;

    static void RegisterType();

  protected:
    // Over a battle a stand-in shows nothing: its title would sit over the sea and the HUD.
    void Awake() override;
};

}  // namespace naval
