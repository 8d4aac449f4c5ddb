// The comparison every screenshot test relies on, on small made-up images:
// what the tolerance lets through, what it catches, and the update mode.

#include "platform/render/testing/ReferenceImage.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

constexpr int kW = 20;
constexpr int kH = 10;  // 200 pixels: 2 of them are 1 %

// The fill sets all four bytes of a pixel; the loop then makes the image opaque by putting each
// alpha byte (index 3, 7, 11...) back to 255.
std::vector<std::uint8_t> Plain(std::uint8_t grey, int h = kH) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(kW * h * 4), grey);
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

class ReferenceImageTest : public ::testing::Test {
  protected:
    // The variable belongs to the whole process, so it is cleared before and after each test; left
    // set, it would make a comparison rewrite its reference instead of checking it.
    ReferenceImageTest() { unsetenv("NAVAL_UPDATE_REFERENCE"); }
    ~ReferenceImageTest() override { unsetenv("NAVAL_UPDATE_REFERENCE"); }

    // The folder is made first because the PNG writer does not create one. `h` can differ from kH
    // to give a reference of the wrong size.
    void WriteReference(const std::vector<std::uint8_t>& px, int h = kH) {
        std::filesystem::create_directories(reference.parent_path());
        ASSERT_TRUE(stbi_write_png(reference.string().c_str(), kW, h, 4, px.data(), kW * 4));
    }
    // The failures one comparison of `drawn` reports, a fatal one marked so; they do not fail this test.
    std::vector<std::string> Failures() {
        ::testing::TestPartResultArray results;
        {
            ::testing::ScopedFakeTestPartResultReporter intercept(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            // A fatal failure only returns from the called function, so control comes back here.
            // Leaving this block ends the interception, and later assertions report to the real
            // test again.
            testing::ExpectMatchesReference(drawn, kW, kH, reference, actual);
        }
        std::vector<std::string> out;
        for (int i = 0; i < results.size(); ++i) {
            const ::testing::TestPartResult& r = results.GetTestPartResult(i);
            out.push_back(std::string(r.fatally_failed() ? "fatal: " : "") + r.message());
        }
        return out;
    }
    static bool Mentions(const std::vector<std::string>& lines, const std::string& part) {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // Declared before the two paths: members are initialised in declaration order and both paths
    // are built from it.
    testing::TempDir dir;
    std::filesystem::path reference = dir.path() / "refs" / "Shot.png";
    std::filesystem::path actual = dir.path() / "actual.png";
    std::vector<std::uint8_t> drawn;
};

TEST_F(ReferenceImageTest, DifferencesWithinTheToleranceMatchAndBeyondItFailWithTheDrawnImageKept) {
    struct Case {
        const char* what;
        int pixels;   // pixels changed, from the first
        int channel;  // 0..2 colour, 3 alpha
        int steps;    // by how much
        bool matches;
    };
    // The limit is 0.01 * 200 = 2 pixels and a match needs fewer, so one changed pixel passes and
    // two fail. For the channel limit, 40 becomes 64 (24 off, passes) or 65 (25 off, fails).
    const Case cases[] = {
        {"identical", 0, 0, 0, true},
        {"every pixel at the channel tolerance", kW * kH, 1, testing::kReferenceChannelSteps, true},
        {"every pixel one step past it", kW * kH, 2, testing::kReferenceChannelSteps + 1, false},
        {"alpha is not compared", kW * kH, 3, 200, true},
        {"one pixel far off, under the share", 1, 0, 200, true},
        {"the share itself fails", 2, 0, 200, false},
    };
    WriteReference(Plain(40));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A file left by an earlier failing case would break the check that a match writes none.
        std::filesystem::remove(actual);
        drawn = Plain(40);
        // The sum wraps in a byte: alpha 255 + 200 gives 199, still 56 off and so past the colour
        // limit; colour 40 + 200 gives 240 without wrapping.
        for (int i = 0; i < c.pixels; ++i)
            drawn[static_cast<std::size_t>(i * 4 + c.channel)] += static_cast<std::uint8_t>(c.steps);
        const std::vector<std::string> failures = Failures();
        if (c.matches) {
            EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
            EXPECT_FALSE(std::filesystem::exists(actual));
            continue;
        }
        EXPECT_TRUE(Mentions(failures, std::to_string(c.pixels) + " pixels differ"))
            << ::testing::PrintToString(failures);
        EXPECT_TRUE(Mentions(failures, "actual image written to"));
        EXPECT_FALSE(Mentions(failures, "fatal: "));
        // The drawn image is kept for a look, as drawn.
        int w = 0, h = 0, n = 0;
        // Asking for 4 channels gives the same layout as `drawn`, and PNG is lossless, so the
        // bytes can be compared exactly.
        unsigned char* kept = stbi_load(actual.string().c_str(), &w, &h, &n, 4);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(std::vector<std::uint8_t>(kept, kept + w * h * 4), drawn);
        stbi_image_free(kept);
    }
}

TEST_F(ReferenceImageTest, AMissingReferenceOrOneOfAnotherSizeFails) {
    drawn = Plain(40);
    // Nothing has been written yet, so even the reference folder is absent.
    const std::vector<std::string> missing = Failures();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_TRUE(Mentions(missing, "fatal: ")) << missing[0];
    EXPECT_TRUE(Mentions(missing, "no reference image " + ::testing::PrintToString(reference))) << missing[0];
    WriteReference(Plain(40, kH + 1), kH + 1);
    const std::vector<std::string> failures = Failures();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(Mentions(failures, "fatal: ")) << failures[0];
    // Nothing removes this file in between, so the check covers both failures above.
    EXPECT_FALSE(std::filesystem::exists(actual));
}

TEST_F(ReferenceImageTest, TheUpdateModeWritesTheReferenceThatThenMatches) {
    drawn = Plain(90);
    setenv("NAVAL_UPDATE_REFERENCE", "1", 1);
    ASSERT_TRUE(testing::UpdatingReferences());
    EXPECT_TRUE(Failures().empty());
    ASSERT_TRUE(std::filesystem::exists(reference)) << "the folder is made as well";
    unsetenv("NAVAL_UPDATE_REFERENCE");
    EXPECT_TRUE(Failures().empty());
    // From 90 to 10 is 80 steps in each colour channel, so all 200 pixels count as different.
    drawn = Plain(10);
    EXPECT_TRUE(Mentions(Failures(), std::to_string(kW * kH) + " pixels differ"));
}

}  // namespace
}  // namespace naval
