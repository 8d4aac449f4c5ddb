/*
 * Packs named entries into one compressed archive and reads such archives back within fixed size
 * limits. FromBytes does the checking in order: magic, size claimed by the frame, index field by
 * field, then the data, inflating the payload only as far as the current step needs. An archive is
 * handed out only when all of that has passed, and its payload and index do not change afterwards,
 * so Read can copy a slice and LoadAsset can build an object from one and keep it. Pack writes the
 * layout that FromBytes parses, so the two must change together.
 */
#include "foundation/assets/AssetArchive.h"

#include <zstd.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/engine/AssetLoader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/files/RegularFile.h"

namespace naval {

namespace {

// Reads numbers and strings front to back from a view it does not own. Each read first checks what
// is left, so pos_ never passes the end and the subtraction cannot wrap; Reset keeps that true
// only with a buffer at least as long as the old one. A failed read moves nothing.
class Reader {
  public:
    explicit Reader(std::string_view b) : b_(b) {}
    // Lowest byte first, for 1 to 8 bytes: the bytes 02 01 read as two give 0x0102, which is 258.
    bool Get(std::uint64_t& v, int bytes) {
        if (b_.size() - pos_ < static_cast<std::size_t>(bytes)) return false;
        v = 0;
        // The step through unsigned char matters: where char is signed, a byte such as 0xff would
        // widen to a negative value and set all the higher bits.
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
    // The same position over a buffer that has grown (and may have moved).
    void Reset(std::string_view b) { b_ = b; }

  private:
    std::string_view b_;
    std::size_t pos_ = 0;
};

// Counterpart of Reader::Get. Only the low `bytes` bytes are kept, so the value must fit: 300
// written in one byte would be stored as 44.
void Put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Streams one zstd frame into a growing buffer, never further than asked, so a
// frame that claims much but holds little costs only what it really holds.
class Inflater {
  public:
    // Keeps a pointer into the frame, so the compressed bytes must outlive the inflater.
    explicit Inflater(std::string_view frame)
        : in_{frame.data(), frame.size(), 0}, dctx_(ZSTD_createDCtx()) {}
    ~Inflater() { ZSTD_freeDCtx(dctx_); }
    // A copy would free the same zstd context twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Decompresses until out holds `size` bytes; false when the frame ends first or is broken.
    bool Fill(std::string& out, std::uint64_t size) {
        while (out.size() < size) {
            if (!error_.empty() || ended_) return false;
            const std::size_t have = out.size();
            // The buffer grows by at most 1 MiB a round, so memory follows the bytes that really
            // arrive and not the size asked for.
            const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(size - have, kStep));
            out.resize(have + step);
            ZSTD_outBuffer o{out.data() + have, step, 0};
            const std::size_t rc = ZSTD_decompressStream(dctx_, &o, &in_);
            // Cut back to what was written, also after an error, so that out.size() counts real
            // content only.
            out.resize(have + o.pos);
            if (ZSTD_isError(rc)) {
                error_ = std::string("cannot decompress: ") + ZSTD_getErrorName(rc);
            } else if (rc == 0) {
                // Zero means the frame is complete and flushed. If out is still too short, the
                // check at the top of the loop returns false on the next round.
                ended_ = true;
            } else if (o.pos == 0 && in_.pos == in_.size) {
                // No output and no input left means the decoder waits for bytes that will not
                // come; without this case the loop would never end.
                error_ = "cannot decompress: the compressed data is cut short";
            }
        }
        return true;
    }
    // True when the frame has no content beyond what was read.
    bool AtEnd(std::string& out) {
        // All content may be out before zstd has reported the end of the frame, so when ended_ is
        // not set yet one extra byte is asked for and then cut off again. Compressed input left
        // behind the frame counts as extra content too.
        if (ended_) return in_.pos == in_.size;
        const std::size_t have = out.size();
        Fill(out, have + 1);
        const bool more = out.size() > have;
        out.resize(have);
        return !more && ended_ && in_.pos == in_.size;
    }
    const std::string& error() const { return error_; }

  private:
    static constexpr std::uint64_t kStep = 1u << 20;
    ZSTD_inBuffer in_;
    ZSTD_DCtx* dctx_;
    bool ended_ = false;
    std::string error_;
};

// What a frame of this many compressed bytes may decompress to.
std::uint64_t PayloadLimit(std::size_t compressed) {
    // 20 compressed bytes allow 20480 by ratio, which the floor lifts to 1 MiB; 1 MiB compressed
    // would allow 1 GiB, which the cap lowers to 512 MiB.
    const std::uint64_t byRatio = static_cast<std::uint64_t>(compressed) * AssetArchive::kMaxRatio;
    return std::min(AssetArchive::kMaxPayload, std::max(AssetArchive::kRatioFloor, byRatio));
}

// `claimed` is either the size in the frame header or the end that the index asks for. This only
// builds the text; the caller logs it and gives up.
std::string TooLarge(std::uint64_t claimed, std::size_t compressed, std::uint64_t limit) {
    return "claims " + std::to_string(claimed) + " bytes from " + std::to_string(compressed) +
           " compressed bytes, above its limit of " + std::to_string(limit) + " (at most " +
           std::to_string(AssetArchive::kMaxRatio) + ":1, " +
           std::to_string(AssetArchive::kMaxPayload >> 20) + " MiB); refused";
}

}  // namespace

// Defined here because the header only forward-declares Object, and destroying loaded_ needs the
// complete type.
AssetArchive::~AssetArchive() = default;

std::unique_ptr<AssetArchive> AssetArchive::FromBytes(std::string_view bytes, std::string origin) {
    auto fail = [&](const std::string& why) {
        Debug::LogError("Asset archive " + origin + ": " + why);
        return std::unique_ptr<AssetArchive>();
    };
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic)
        return fail("not an asset archive");
    const std::string_view frame = bytes.substr(kMagic.size());
    const std::uint64_t limit = PayloadLimit(frame.size());
    // The header's claim is checked before anything is allocated for it.
    const unsigned long long claimed = ZSTD_getFrameContentSize(frame.data(), frame.size());
    if (claimed == ZSTD_CONTENTSIZE_ERROR) return fail("cannot decompress: bad compressed data");
    // The unknown-size marker is itself a huge number, so it has to be excluded before the
    // comparison. Such a frame goes on, and the limit is enforced by `need` and the check on the
    // data's end.
    if (claimed != ZSTD_CONTENTSIZE_UNKNOWN && claimed > limit)
        return fail(TooLarge(claimed, frame.size(), limit));

    std::unique_ptr<AssetArchive> a(new AssetArchive());
    a->origin_ = origin;
    Inflater in(frame);
    std::string& payload = a->payload_;
    // Everything is decompressed only as far as the index asks, never past the limit.
    std::uint64_t overLimit = 0;
    // Remembers a refused request, so that the error further down can tell an index that asks for
    // too much from one that is cut short.
    auto need = [&](std::uint64_t end) {
        if (end > limit) overLimit = end;
        return end <= limit && in.Fill(payload, end);
    };

    std::uint64_t count = 0;
    // A frame that ends properly before four bytes leaves no inflater error, hence the fallback
    // text.
    if (!need(4)) return fail(in.error().empty() ? "bad entry count" : in.error());
    Reader r(payload);
    if (!r.Get(count, 4) || count > kMaxEntries) return fail("bad entry count");
    struct Pending {
        std::string name;
        Slot slot;
    };
    std::vector<Pending> entries;
    std::uint64_t dataEnd = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t nlen = 0, elen = 0;
        Pending p;
        // Growing the payload may move it, so the reader is pointed at the new buffer after each
        // fill and before the next read.
        auto field = [&](std::uint64_t n) { return need(r.pos() + n) && (r.Reset(payload), true); };
        // Each length is read before the bytes it counts, and && stops at the first failure. An
        // entry "A" with extension "txt" takes 2 + 1 + 1 + 3 + 16 = 23 bytes. An empty name is
        // refused, an empty extension is not.
        if (!field(2) || !r.Get(nlen, 2) || nlen == 0 || !field(nlen) || !r.Str(p.name, nlen) || !field(1) ||
            !r.Get(elen, 1) || !field(elen) || !r.Str(p.slot.extension, elen) || !field(16) ||
            !r.Get(p.slot.offset, 8) || !r.Get(p.slot.size, 8)) {
            if (!in.error().empty()) return fail(in.error());
            if (overLimit != 0) return fail(TooLarge(overLimit, frame.size(), limit));
            return fail("index entry " + std::to_string(i) + " is cut short");
        }
        // Compared by subtraction because offset + size could wrap around 64 bits; the first test
        // keeps the subtraction from going below zero.
        if (p.slot.offset > kMaxPayload || p.slot.size > kMaxPayload - p.slot.offset)
            return fail("entry \"" + p.name + "\" lies outside the archive");
        // Offsets count from the start of the data, which is unknown until the index ends, so only
        // the furthest end is kept for now.
        dataEnd = std::max(dataEnd, p.slot.offset + p.slot.size);
        entries.push_back(std::move(p));
    }
    const std::uint64_t dataStart = r.pos();
    if (dataStart + dataEnd > limit) return fail(TooLarge(dataStart + dataEnd, frame.size(), limit));
    if (!in.Fill(payload, dataStart + dataEnd)) {
        if (!in.error().empty()) return fail(in.error());
        // The frame ended early without an error. The entry that set dataEnd must reach past the
        // payload, so this loop always finds one to name.
        for (const Pending& p : entries)
            if (dataStart + p.slot.offset + p.slot.size > payload.size())
                return fail("entry \"" + p.name + "\" lies outside the archive");
    }
    if (!in.AtEnd(payload)) return fail("holds more data than its index describes");
    for (Pending& p : entries) {
        // From here on offsets count from the start of the payload, so Read and LoadAsset need no
        // base.
        p.slot.offset += dataStart;
        if (!a->index_.emplace(p.name, p.slot).second) return fail("entry \"" + p.name + "\" appears twice");
    }
    return a;
}

std::unique_ptr<AssetArchive> AssetArchive::OpenFile(const std::filesystem::path& file) {
    std::string error;
    std::optional<std::string> bytes = RegularFile::Read(file, error);
    if (!bytes) {
        Debug::LogError("Asset archive " + error);
        return nullptr;
    }
    return FromBytes(*bytes, file.string());
}

// Offsets are running sums in entry order: data of 5 and 3 bytes gets offsets 0 and 5. The second
// loop must append the data in that same order. A zstd failure gives an empty string.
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

// Replaces the content of `out`, or leaves it untouched when the name is absent.
bool AssetArchive::Read(std::string_view name, std::string& out) const {
    auto it = index_.find(name);
    if (it == index_.end()) return false;
    out.assign(payload_, it->second.offset, it->second.size);
    return true;
}

// The archive owns the object, so the pointer is valid only as long as the archive. A load that
// gives null is not kept and is tried again on the next call.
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
