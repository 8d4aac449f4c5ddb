#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace naval {

// A FreeType face with glyph metrics per pixel size and a glyph atlas: an
// 8-bit coverage texture the renderer uploads and text meshes sample. Main
// thread only.
class Font final : public Object {
  public:
    struct Glyph {
        float advance = 0.0f;
        float bearingX = 0.0f;  // pen to the bitmap's left edge
        float bearingY = 0.0f;  // baseline to the bitmap's top edge
        float width = 0.0f;
        float height = 0.0f;
        bool present = false;  // the face has this character
    };
    struct AtlasEntry {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        bool valid = false;
    };

    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    // The default font's fallback for emoji and symbols (Debian's fonts-symbola).
    static constexpr const char* kSymbolsPath = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

    ~Font() override;

    // The interface font (the CJK face); null and an error line when it cannot be read.
    static Font* Default();
    // A face from a font file; null and an error line on a missing or bad file.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path, int faceIndex = 0);

    // A face asked for the characters this one lacks (after those added before); false when the
    // file is missing or unreadable.
    bool AddFallback(const std::filesystem::path& path, int faceIndex = 0);

    const Glyph& GetGlyph(char32_t c, int size);
    float LineHeight(int size);
    float Ascender(int size);

    // Where a glyph's bitmap sits in the atlas, rasterising it on first use.
    AtlasEntry AtlasGlyph(char32_t c, int size);
    int atlasSize() const { return atlasSize_; }
    const std::vector<std::uint8_t>& atlasPixels() const { return atlas_; }
    // Grows when glyphs are added; the renderer re-uploads on a change.
    std::uint64_t atlasVersion() const { return atlasVersion_; }
    // Grows when the atlas was cleared (full): text meshes must be rebuilt.
    std::uint64_t atlasGeneration() const { return atlasGeneration_; }

  private:
    struct Impl;
    explicit Font(std::string name);
    bool SetSize(int size);
    // The glyph index of a character and the face (an FT_Face) that has it, sized; null when none.
    unsigned FaceFor(char32_t c, int size, void*& face);

    std::unique_ptr<Impl> impl_;
    std::map<std::uint64_t, Glyph> glyphs_;
    std::map<int, std::pair<float, float>> sizeMetrics_;  // size -> (line height, ascender)
    std::map<std::uint64_t, AtlasEntry> atlasEntries_;
    int atlasSize_ = 1024;
    std::vector<std::uint8_t> atlas_;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    std::uint64_t atlasVersion_ = 1;
    std::uint64_t atlasGeneration_ = 1;
    int currentSize_ = -1;
};

}  // namespace naval
