/*
 * Compares rendered images with stored PNG files, allowing small differences. ReferenceWindow
 * renders the current scene in a hidden window, reads the pixels back and passes them to the
 * comparison, which either checks the reference or, in update mode, rewrites it. Open has to
 * succeed before the first Shot.
 */
#include "platform/render/testing/ReferenceImage.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/render/Renderer.h"

namespace naval::testing {

bool UpdatingReferences() {
    // Only presence counts: the variable set to 0 also turns updating on.
    return std::getenv("NAVAL_UPDATE_REFERENCE") != nullptr;
}

std::filesystem::path SourcePath(const std::filesystem::path& relative) {
    const char* src = std::getenv("NAVAL_SOURCE_DIR");
    return std::filesystem::path(src ? src : ".") / relative;
}

void ExpectMatchesReference(const std::vector<std::uint8_t>& rgba, int width, int height,
                            const std::filesystem::path& reference, const std::filesystem::path& actual) {
    if (UpdatingReferences()) {
        std::filesystem::create_directories(reference.parent_path());
        ASSERT_TRUE(stbi_write_png(reference.string().c_str(), width, height, 4, rgba.data(), width * 4));
        return;
    }
    int rw = 0, rh = 0, rn = 0;
    stbi_set_flip_vertically_on_load(0);  // the backend turns it on for its textures
    unsigned char* expected = stbi_load(reference.string().c_str(), &rw, &rh, &rn, 4);
    ASSERT_NE(expected, nullptr) << "no reference image " << reference;
    // ASSERT_EQ returns from the function on a mismatch, so the image is freed first.
    if (rw != width || rh != height) stbi_image_free(expected);
    ASSERT_EQ(rw, width);
    ASSERT_EQ(rh, height);
    std::size_t off = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        int d = 0;
        // Takes the largest red, green or blue difference, leaving alpha out, so a pixel counts
        // once however many channels differ.
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(rgba[i + c]) - int(expected[i + c])));
        off += d > kReferenceChannelSteps;
    }
    stbi_image_free(expected);
    const double share = static_cast<double>(off) / static_cast<double>(width * height);
    EXPECT_LT(share, kReferenceDifferingShare) << off << " pixels differ";
    // The image is saved only on a mismatch, to compare with the reference by eye.
    if (share >= kReferenceDifferingShare) {
        stbi_write_png(actual.string().c_str(), width, height, 4, rgba.data(), width * 4);
        ADD_FAILURE() << "actual image written to " << actual;
    }
}

ReferenceWindow::ReferenceWindow(std::filesystem::path folder, std::string actualPrefix)
    : folder_(std::move(folder)), actualPrefix_(std::move(actualPrefix)) {
    gl_.hidden = true;
}

bool ReferenceWindow::Open(int width, int height, const std::string& title) {
    return gl_.Init(width, height, title);
}

void ReferenceWindow::Shot(const std::string& name) {
    SCOPED_TRACE(name);
    Renderer::RenderFrame(gl_, gl_.width(), gl_.height());
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    // Read back after RenderFrame has presented the frame; w and h from the backend are the size
    // the reference must have.
    ASSERT_TRUE(gl_.ReadPixels(px, w, h)) << gl_.lastError();
    ExpectMatchesReference(px, w, h, SourcePath(folder_) / (name + ".png"),
                           std::filesystem::temp_directory_path() / (actualPrefix_ + name + ".png"));
}

}  // namespace naval::testing
