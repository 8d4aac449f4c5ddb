// Runs the lobby fuzz target over the committed corpus and a fixed set of random
// inputs, so that the ordinary test build keeps every seed passing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

TEST(LobbyFuzzReplay, CorpusSeeds) {
    const char* source = std::getenv("NAVAL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(source) / "tests/fuzz/corpus/lobby")) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(LLVMFuzzerTestOneInput(data.data(), data.size()), 0) << entry.path();
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

TEST(LobbyFuzzReplay, RandomInputs) {
    std::mt19937 rng(13);
    for (int i = 0; i < 500; ++i) {
        std::vector<uint8_t> data(rng() % 600);
        for (uint8_t& b : data) b = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng());
        if (!data.empty()) data[0] = static_cast<uint8_t>(i % 5);
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
}

}  // namespace
