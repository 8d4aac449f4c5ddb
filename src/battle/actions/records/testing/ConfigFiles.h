/*
 * Locates and loads test inputs under one source root: a test lists a folder's streams, then reads
 * each as raw bytes or parses a dump as JSON. A file that cannot be opened gives an empty or
 * discarded result, so callers have to check what they get.
 */
#pragma once

// Paths and bytes of the committed configuration files and their generator dumps, for tests.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace naval::testing {

inline std::filesystem::path SourceDir() {
    // Without the variable, paths are relative to the working directory.
    const char* root = std::getenv("NAVAL_SOURCE_DIR");
    return root ? root : ".";
}

inline std::filesystem::path ConfigDir() {
    return SourceDir() / "data" / "ActionConfig";
}
inline std::filesystem::path DumpDir() {
    return SourceDir() / "tools" / "action-config" / "dumps";
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    // With exceptions off, bad or empty input returns a discarded value; test is_discarded().
    return nlohmann::json::parse(in, nullptr, false);
}

// The ".bytes" files of a folder whose names start with `prefix`, sorted.
inline std::vector<std::filesystem::path> StreamFiles(const std::filesystem::path& dir,
                                                      const std::string& prefix) {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    // The error_code overload makes a missing folder an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".bytes" && name.rfind(prefix, 0) == 0) out.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting keeps runs repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace naval::testing
