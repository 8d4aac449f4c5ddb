#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace naval {

class Object;

// Our asset archive: "NAVALAB1", then one zstd frame holding
//   u32 count, count x (u16 name length, name, u8 extension length, extension,
//   u64 offset, u64 size), then the data the offsets point into (all little-endian).
// Entry names are asset names (the last path segment, no extension).
// Reading is bounded: a corrupt or hostile file gives an error line and null. The
// frame is decompressed only as far as its index describes, and never beyond a
// ratio of its compressed size, so a small file that claims a huge content is
// refused without allocating it.
class AssetArchive {
  public:
    struct Entry {
        std::string name;
        std::string extension;
        std::string data;
    };

    static constexpr std::string_view kMagic = "NAVALAB1";
    static constexpr std::uint64_t kMaxPayload = 512ull << 20;
    // A frame may decompress to at most kMaxRatio times its size (but always to kRatioFloor).
    static constexpr std::uint64_t kMaxRatio = 1024;
    static constexpr std::uint64_t kRatioFloor = 1ull << 20;
    static constexpr std::uint32_t kMaxEntries = 1u << 16;

    static std::unique_ptr<AssetArchive> FromBytes(std::string_view bytes, std::string origin);
    static std::unique_ptr<AssetArchive> OpenFile(const std::filesystem::path& file);
    // The archive bytes for these entries (names must be unique).
    static std::string Pack(const std::vector<Entry>& entries, int level = 19);

    ~AssetArchive();

    const std::string& origin() const { return origin_; }
    bool Contains(std::string_view name) const { return index_.find(name) != index_.end(); }
    std::vector<std::string> names() const;
    // Raw bytes of an entry; false when there is none.
    bool Read(std::string_view name, std::string& out) const;
    // The engine object of an entry, made on first use and kept with the archive; null when absent.
    Object* LoadAsset(std::string_view name);

  private:
    struct Slot {
        std::string extension;
        std::uint64_t offset;
        std::uint64_t size;
    };
    AssetArchive() = default;

    std::string origin_;
    std::string payload_;
    std::map<std::string, Slot, std::less<>> index_;
    std::map<std::string, std::unique_ptr<Object>, std::less<>> loaded_;
};

}  // namespace naval
