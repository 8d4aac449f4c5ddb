// Writes the three trigonometry tables of FInt, built by their defining formulas (ExactTrig): to
// the first file named, sine, arc cosine and tangent, LUT_SIZE raw values each, as little-endian
// 64-bit integers; to the second, a source that embeds that file. The build runs it, so that no
// process builds the tables at its start. The source names a digest of the tables, so that a
// compiler cache never takes an object of other tables for it.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "math/ExactTrig.h"
#include "math/FInt.h"

namespace {

bool WriteFile(const char* path, const void* data, std::size_t size) {
    std::FILE* out = std::fopen(path, "wb");
    if (out == nullptr) {
        std::perror(path);
        return false;
    }
    const bool written = std::fwrite(data, 1, size, out) == size;
    if (std::fclose(out) != 0 || !written) {
        std::perror(path);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TABLES.bin TABLES.cpp\n", argv[0]);
        return 2;
    }
    constexpr std::size_t kSize = naval::FInt::LUT_SIZE;
    const auto tables = std::make_unique<int64_t[]>(3 * kSize);
    if (naval::ExactTrig::BuildLuts(tables.get(), tables.get() + kSize, tables.get() + 2 * kSize) != 0) {
        std::fprintf(stderr, "%s: a table entry did not settle\n", argv[0]);
        return 1;
    }
    const auto bytes = std::make_unique<unsigned char[]>(3 * kSize * 8);
    uint64_t digest = 14695981039346656037ull;  // FNV-1a over the bytes
    for (std::size_t i = 0; i < 3 * kSize; ++i) {
        const auto v = static_cast<uint64_t>(tables[i]);
        for (std::size_t b = 0; b < 8; ++b) {
            bytes[i * 8 + b] = static_cast<unsigned char>(v >> (8 * b));
            digest = (digest ^ bytes[i * 8 + b]) * 1099511628211ull;
        }
    }
    if (!WriteFile(argv[1], bytes.get(), 3 * kSize * 8)) return 1;
    char digestText[32];
    std::snprintf(digestText, sizeof digestText, "%016llx", static_cast<unsigned long long>(digest));
    const std::string source =
        "// Written by naval_trig_tables_writer: the trigonometry tables of FInt (sine, arc cosine,\n"
        "// tangent), embedded as the build wrote them. Tables digest " +
        std::string(digestText) +
        ".\n"
        "__asm__(\".pushsection .rodata\\n\"\n"
        "        \".balign 64\\n\"\n"
        "        \".globl naval_trig_tables\\n\"\n"
        "        \".hidden naval_trig_tables\\n\"\n"
        "        \".type naval_trig_tables, %object\\n\"\n"
        "        \"naval_trig_tables:\\n\"\n"
        "        \".incbin \\\"" +
        std::string(argv[1]) +
        "\\\"\\n\"\n"
        "        \".size naval_trig_tables, . - naval_trig_tables\\n\"\n"
        "        \".popsection\\n\");\n";
    return WriteFile(argv[2], source.data(), source.size()) ? 0 : 1;
}
