#include "foundation/assets/AssetArchive.h"

#include <zstd.h>

#include <fstream>
#include <sstream>

#include "platform/engine/AssetLoader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"

namespace naval {

namespace {

class Reader {
  public:
    explicit Reader(std::string_view b) : b_(b) {}
    bool Get(std::uint64_t& v, int bytes) {
        if (b_.size() - pos_ < static_cast<std::size_t>(bytes)) return false;
        v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(b_[pos_ + i])) << (8 * i);
        pos_ += static_cast<std::size_t>(bytes);
        return true;
    }
    bool Str(std::string& s, std::size_t n) {
        if (b_.size() - pos_ < n) return false;
        s.assign(b_.substr(pos_, n));
        pos_ += n;
        return true;
    }
    std::size_t pos() const { return pos_; }

  private:
    std::string_view b_;
    std::size_t pos_ = 0;
};

void Put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

}  // namespace

AssetArchive::~AssetArchive() = default;

std::unique_ptr<AssetArchive> AssetArchive::FromBytes(std::string_view bytes, std::string origin) {
    auto fail = [&](const std::string& why) {
        Debug::LogError("Asset archive " + origin + ": " + why);
        return std::unique_ptr<AssetArchive>();
    };
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic)
        return fail("not an asset archive");
    const std::string_view frame = bytes.substr(kMagic.size());
    const unsigned long long size = ZSTD_getFrameContentSize(frame.data(), frame.size());
    if (size == ZSTD_CONTENTSIZE_ERROR || size == ZSTD_CONTENTSIZE_UNKNOWN)
        return fail("bad compressed data");
    if (size > kMaxPayload) return fail("content too large");
    std::unique_ptr<AssetArchive> a(new AssetArchive());
    a->origin_ = origin;
    a->payload_.resize(size);
    const std::size_t got =
        ZSTD_decompress(a->payload_.data(), a->payload_.size(), frame.data(), frame.size());
    if (ZSTD_isError(got) || got != size)
        return fail(std::string("cannot decompress: ") +
                    (ZSTD_isError(got) ? ZSTD_getErrorName(got) : "short content"));

    Reader r(a->payload_);
    std::uint64_t count = 0;
    if (!r.Get(count, 4) || count > kMaxEntries) return fail("bad entry count");
    struct Pending {
        std::string name;
        Slot slot;
    };
    std::vector<Pending> entries;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t nlen = 0, elen = 0;
        Pending p;
        if (!r.Get(nlen, 2) || nlen == 0 || !r.Str(p.name, nlen) || !r.Get(elen, 1) ||
            !r.Str(p.slot.extension, elen) || !r.Get(p.slot.offset, 8) || !r.Get(p.slot.size, 8))
            return fail("index entry " + std::to_string(i) + " is cut short");
        entries.push_back(std::move(p));
    }
    const std::uint64_t dataStart = r.pos();
    const std::uint64_t dataSize = a->payload_.size() - dataStart;
    for (Pending& p : entries) {
        if (p.slot.offset > dataSize || p.slot.size > dataSize - p.slot.offset)
            return fail("entry \"" + p.name + "\" lies outside the archive");
        p.slot.offset += dataStart;
        if (!a->index_.emplace(p.name, p.slot).second) return fail("entry \"" + p.name + "\" appears twice");
    }
    return a;
}

std::unique_ptr<AssetArchive> AssetArchive::OpenFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError("Asset archive " + file.string() + ": cannot open");
        return nullptr;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return FromBytes(ss.str(), file.string());
}

std::string AssetArchive::Pack(const std::vector<Entry>& entries, int level) {
    std::string payload;
    Put(payload, entries.size(), 4);
    std::uint64_t offset = 0;
    for (const Entry& e : entries) {
        Put(payload, e.name.size(), 2);
        payload += e.name;
        Put(payload, e.extension.size(), 1);
        payload += e.extension;
        Put(payload, offset, 8);
        Put(payload, e.data.size(), 8);
        offset += e.data.size();
    }
    for (const Entry& e : entries) payload += e.data;
    std::string out(kMagic);
    std::string frame(ZSTD_compressBound(payload.size()), '\0');
    const std::size_t n = ZSTD_compress(frame.data(), frame.size(), payload.data(), payload.size(), level);
    if (ZSTD_isError(n)) return {};
    frame.resize(n);
    return out + frame;
}

std::vector<std::string> AssetArchive::names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : index_) out.push_back(k);
    return out;
}

bool AssetArchive::Read(std::string_view name, std::string& out) const {
    auto it = index_.find(name);
    if (it == index_.end()) return false;
    out.assign(payload_, it->second.offset, it->second.size);
    return true;
}

Object* AssetArchive::LoadAsset(std::string_view name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second.get();
    auto it = index_.find(name);
    if (it == index_.end()) return nullptr;
    std::string data(payload_, it->second.offset, it->second.size);
    std::unique_ptr<Object> obj = AssetLoader::FromBytes(std::string(name), it->second.extension,
                                                         std::move(data), origin_ + ":" + std::string(name));
    Object* raw = obj.get();
    if (obj) loaded_.emplace(std::string(name), std::move(obj));
    return raw;
}

}  // namespace naval
