#pragma once

// Screenshot tests: frames drawn with OpenGL in a hidden window and compared
// with reference images committed beside the test.
//
//   testing::ReferenceWindow window("src/ui/battle/store/testdata", "StorePixelTest-");
//   if (!window.Open(640, 360, "store pixel test")) GTEST_SKIP() << "no display: " << window.Error();
//   ...
//   window.Shot("StoreWeapons");  // compared with testdata/StoreWeapons.png
//
// With NAVAL_UPDATE_REFERENCE set the shots rewrite their references instead.
// On a mismatch the drawn image is written to the temporary folder and named
// in the failure. Tests that skip without a display run once more under Xvfb
// (the `_xvfb` ctest entries).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/render/GlBackend.h"

namespace naval::testing {

// Rasterisers differ at edges and in blending by a few steps: a pixel differs
// when one of its colour channels is further off than this...
inline constexpr int kReferenceChannelSteps = 24;
// ...and a shot matches while fewer than this share of its pixels differ.
inline constexpr double kReferenceDifferingShare = 0.01;

// True when NAVAL_UPDATE_REFERENCE asks for the references to be rewritten.
bool UpdatingReferences();

// `relative` under the source tree (NAVAL_SOURCE_DIR, or the working folder).
std::filesystem::path SourcePath(const std::filesystem::path& relative);

// Compares RGBA pixels, rows top down, with the PNG at `reference` (or writes
// it when updating references); on a mismatch writes them to `actual`.
void ExpectMatchesReference(const std::vector<std::uint8_t>& rgba, int width, int height,
                            const std::filesystem::path& reference, const std::filesystem::path& actual);

// A hidden OpenGL window whose frames are compared with the PNG files of one
// reference folder.
class ReferenceWindow {
  public:
    // `folder` under the source tree; `actualPrefix` leads the file name of a
    // mismatching frame in the temporary folder.
    ReferenceWindow(std::filesystem::path folder, std::string actualPrefix);
    ReferenceWindow(const ReferenceWindow&) = delete;
    ReferenceWindow& operator=(const ReferenceWindow&) = delete;

    // False when no display can be opened (see Error()).
    bool Open(int width, int height, const std::string& title);
    const std::string& Error() const { return gl_.lastError(); }
    GlBackend& gl() { return gl_; }

    // Draws the frame, reads it back and compares it with <folder>/<name>.png.
    void Shot(const std::string& name);

  private:
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps allocations past its unloading; they are not ours.
    __lsan::ScopedDisabler driverAllocations_;
#endif
    GlBackend gl_;
    std::filesystem::path folder_;
    std::string actualPrefix_;
};

}  // namespace naval::testing
