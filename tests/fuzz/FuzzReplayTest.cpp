// Runs a fuzz target's entry point over its committed corpus and a fixed set of
// random inputs, so that the ordinary test build keeps every seed passing. Built
// once per target with NAVAL_FUZZ_CORPUS (the corpus folder) and NAVAL_FUZZ_READERS
// (how many readers the first byte chooses among).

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

TEST(FuzzReplay, CorpusSeeds) {
    const char* source = std::getenv("NAVAL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    int seeds = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(source) / "tests/fuzz/corpus" / NAVAL_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::vector<uint8_t> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(LLVMFuzzerTestOneInput(data.data(), data.size()), 0) << entry.path();
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

TEST(FuzzReplay, RandomInputs) {
    std::mt19937 rng(29);
    for (int i = 0; i < 300; ++i) {
        std::vector<uint8_t> data(rng() % 400);
        for (uint8_t& b : data) b = static_cast<uint8_t>(rng() % 3 == 0 ? '\t' : rng());
        if (!data.empty()) data[0] = static_cast<uint8_t>(i % NAVAL_FUZZ_READERS);
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
}

}  // namespace
