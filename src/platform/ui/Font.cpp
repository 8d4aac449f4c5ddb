/*
 * Loads faces through FreeType and answers two kinds of question: metrics for laying out text, and
 * the place of a rendered glyph in a shared atlas. Both go through FaceFor, which tries the main
 * face and then the fallbacks, and both cache their answers by character and size. The atlas is
 * filled in rows called shelves; when it is full it is cleared, and a generation counter tells
 * holders of old coordinates to ask again.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <system_error>

#include "platform/engine/Debug.h"

namespace naval {

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Faces asked, in order, for characters the main face lacks; each with its pixel size set.
    std::vector<std::pair<FT_Face, int>> fallbacks;
};

namespace {
constexpr int kMaxSize = 512;
// Size in the high 32 bits, character in the low 32, so pairs cannot collide: 'A' (0x41) at size
// 16 gives 0x1000000041.
std::uint64_t Key(char32_t c, int size) {
    return (static_cast<std::uint64_t>(size) << 32) | c;
}
}  // namespace

Font::Font(std::string name) : Object(std::move(name)), impl_(std::make_unique<Impl>()) {
    atlas_.assign(static_cast<std::size_t>(atlasSize_) * static_cast<std::size_t>(atlasSize_), 0);
    // A white texel at (0, 0) for untextured quads drawn with the font's texture.
    atlas_[0] = 255;
}

Font::~Font() {
    // Faces belong to the library, so they are released before it. The null checks cover a font
    // that Load gave up on halfway.
    for (auto& [face, size] : impl_->fallbacks) FT_Done_Face(face);
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

Font* Font::Default() {
    // Runs once. A failed load leaves the pointer null for the rest of the run, with no second
    // try.
    static std::unique_ptr<Font> font = [] {
        std::unique_ptr<Font> f = Load(kDefaultPath, 0);
        // Emoji and symbols typed into the chat: the CJK face has none of them.
        if (f && !f->AddFallback(kSymbolsPath))
            Debug::LogWarning(std::string("Font: the symbol face ") + kSymbolsPath +
                              " is missing; emoji and symbols are not drawn");
        return f;
    }();
    return font.get();
}

bool Font::AddFallback(const std::filesystem::path& path, int faceIndex) {
    // With an error code the file check reports a bad path as false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    FT_Face face = nullptr;
    if (FT_New_Face(impl_->library, path.string().c_str(), faceIndex, &face) != 0) {
        Debug::LogError("Font: cannot read face " + std::to_string(faceIndex) + " of \"" + path.string() +
                        "\"");
        return false;
    }
    // -1 marks a face with no size set yet; FaceFor sizes it on first use.
    impl_->fallbacks.emplace_back(face, -1);
    return true;
}

unsigned Font::FaceFor(char32_t c, int size, void*& faceOut) {
    faceOut = nullptr;
    if (!SetSize(size)) return 0;
    FT_UInt index = FT_Get_Char_Index(impl_->face, c);
    // FreeType returns index 0 for a character the face lacks. Character 0 itself stays with the
    // main face and does not search the fallbacks.
    if (index != 0 || c == 0) {
        faceOut = impl_->face;
        return index;
    }
    for (auto& [face, faceSize] : impl_->fallbacks) {
        index = FT_Get_Char_Index(face, c);
        if (index == 0) continue;
        // Each fallback remembers its own size, so a run of text at one size sets it only once.
        if (faceSize != size) {
            if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) continue;
            faceSize = size;
        }
        faceOut = face;
        return index;
    }
    return 0;
}

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, int faceIndex) {
    std::unique_ptr<Font> f(new Font(path.stem().string()));
    if (FT_Init_FreeType(&f->impl_->library) != 0) {
        Debug::LogError("Font: FreeType could not start");
        return nullptr;
    }
    if (FT_New_Face(f->impl_->library, path.string().c_str(), faceIndex, &f->impl_->face) != 0) {
        Debug::LogError("Font: cannot read face " + std::to_string(faceIndex) + " of \"" + path.string() +
                        "\"");
        return nullptr;
    }
    return f;
}

bool Font::SetSize(int size) {
    if (size == currentSize_) return true;
    if (FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(size)) != 0) return false;
    currentSize_ = size;
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t c, int size) {
    size = std::clamp(size, 1, kMaxSize);
    // The entry is stored before the lookup, so a character that no face has is searched once and
    // then stays cached with present false. Later insertions do not move map nodes, so the
    // returned reference remains valid.
    auto [it, inserted] = glyphs_.try_emplace(Key(c, size));
    if (!inserted) return it->second;
    Glyph& g = it->second;
    void* found = nullptr;
    const FT_UInt index = FaceFor(c, size, found);
    auto* face = static_cast<FT_Face>(found);
    if (face == nullptr) return g;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return g;
    const FT_GlyphSlot s = face->glyph;
    // FreeType gives these in 1/64 pixel: an advance of 640 is 10 pixels.
    g.advance = static_cast<float>(s->advance.x) / 64.0f;
    g.bearingX = static_cast<float>(s->metrics.horiBearingX) / 64.0f;
    g.bearingY = static_cast<float>(s->metrics.horiBearingY) / 64.0f;
    g.width = static_cast<float>(s->metrics.width) / 64.0f;
    g.height = static_cast<float>(s->metrics.height) / 64.0f;
    g.present = true;
    return g;
}

float Font::LineHeight(int size) {
    size = std::clamp(size, 1, kMaxSize);
    auto it = sizeMetrics_.find(size);
    if (it == sizeMetrics_.end()) {
        // Used when the face refuses the size: at 20 the height is 20 and the ascender 16.
        float h = static_cast<float>(size), asc = static_cast<float>(size) * 0.8f;
        if (SetSize(size)) {
            h = static_cast<float>(impl_->face->size->metrics.height) / 64.0f;
            asc = static_cast<float>(impl_->face->size->metrics.ascender) / 64.0f;
        }
        it = sizeMetrics_.emplace(size, std::make_pair(h, asc)).first;
    }
    return it->second.first;
}

float Font::Ascender(int size) {
    // Called for its side effect: it fills the cache entry read on the next line.
    LineHeight(size);
    return sizeMetrics_[std::clamp(size, 1, kMaxSize)].second;
}

Font::AtlasEntry Font::AtlasGlyph(char32_t c, int size) {
    size = std::clamp(size, 1, kMaxSize);
    const std::uint64_t key = Key(c, size);
    if (auto it = atlasEntries_.find(key); it != atlasEntries_.end()) return it->second;
    AtlasEntry e;
    void* found = nullptr;
    const FT_UInt index = FaceFor(c, size, found);
    auto* face = static_cast<FT_Face>(found);
    if (face == nullptr || index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) {
        // Failures are cached too, as an entry with valid false, so they are not rendered again.
        atlasEntries_[key] = e;
        return e;
    }
    const FT_Bitmap& bm = face->glyph->bitmap;
    const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // Too big even for an empty atlas. Leaving here keeps such a glyph from clearing the atlas for
    // nothing.
    if (w + 2 > atlasSize_ || h + 2 > atlasSize_) return e;
    // Starts a new shelf below the tallest glyph of this one. With a 1024 atlas, shelfX_ at 1000
    // and a width of 30, 1000 + 30 + 1 passes the edge.
    if (shelfX_ + w + 1 > atlasSize_) {
        shelfX_ = 1;
        shelfY_ += shelfH_ + 1;
        shelfH_ = 0;
    }
    if (shelfY_ + h + 1 > atlasSize_) {
        // Full: start again; meshes notice the new generation and re-add their glyphs.
        std::fill(atlas_.begin(), atlas_.end(), 0);
        atlas_[0] = 255;
        atlasEntries_.clear();
        // Starting at (1, 1) keeps glyphs off the white texel at (0, 0).
        shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
        ++atlasGeneration_;
    }
    // Rows are stepped by pitch, which can differ from the width. The copy must finish before the
    // face loads another glyph, which reuses the same bitmap slot.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            atlas_[static_cast<std::size_t>((shelfY_ + y) * atlasSize_ + shelfX_ + x)] =
                bm.buffer[static_cast<std::ptrdiff_t>(y) * bm.pitch + x];
    const float inv = 1.0f / static_cast<float>(atlasSize_);
    e.u0 = static_cast<float>(shelfX_) * inv;
    e.u1 = static_cast<float>(shelfX_ + w) * inv;
    // v grows downwards in the atlas rows; the bitmap's top row is v0.
    e.v0 = static_cast<float>(shelfY_) * inv;
    e.v1 = static_cast<float>(shelfY_ + h) * inv;
    e.valid = true;
    // The extra texel leaves a gap, so that sampling at a glyph's edge does not pick up its
    // neighbour.
    shelfX_ += w + 1;
    shelfH_ = std::max(shelfH_, h);
    ++atlasVersion_;
    atlasEntries_[key] = e;
    return e;
}

}  // namespace naval
