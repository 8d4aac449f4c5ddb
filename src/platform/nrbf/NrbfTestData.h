#pragma once

// Loads the committed sample streams (written by tools/nrbf-samples) for the reader's tests.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace naval::nrbf::test {

inline std::string TestDataPath(const std::string& name) {
    const char* root = std::getenv("NAVAL_SOURCE_DIR");
    return std::string(root ? root : ".") + "/src/platform/nrbf/testdata/" + name;
}

inline std::vector<uint8_t> LoadTestData(const std::string& name) {
    std::ifstream in(TestDataPath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace naval::nrbf::test
