#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "relay/wire/QelBufUtil.h"
#include "relay/wire/QelError.h"
#include "relay/wire/QelReadBuf.h"
#include "relay/wire/QelVisualBuf.h"
#include "relay/wire/QelWriteBuf.h"

namespace naval::cs_relay {

// Every record can dump itself as text.
class plenth_drovik_interface {
  public:
    virtual ~plenth_drovik_interface() = default;
    virtual int visualize(QelVisualBuf& buf, int indent, char sep) const = 0;
};

// Version rule shared by every record: 0 or anything above the current version means the
// current one; below the base version is refused.
inline int ApplyCutVer(uint32_t& cutVer, uint32_t baseVersion, uint32_t currVersion) {
    if (cutVer == 0 || cutVer > currVersion) cutVer = currVersion;
    if (cutVer < baseVersion) return QelError::QEL_ERR_CUTVER_TOO_SMALL;
    return QelError::QEL_NO_ERROR;
}

// The three operations walk a record's fields in wire order through one of these walkers. A
// walker keeps the first error and ignores every later step, so a record returns at once on
// its first failing field.
class QelPackWalker {
  public:
    QelPackWalker(QelWriteBuf& buf, uint32_t cutVer) : buf_(buf), cutVer_(cutVer) {}

    template <class T>
    void Field(std::string_view, const T& v) {
        if (result) return;
        if constexpr (std::is_same_v<T, uint8_t>)
            result = buf_.writeUInt8(v);
        else if constexpr (std::is_same_v<T, int8_t>)
            result = buf_.writeInt8(v);
        else if constexpr (std::is_same_v<T, uint16_t>)
            result = buf_.writeUInt16(v);
        else if constexpr (std::is_same_v<T, int16_t>)
            result = buf_.writeInt16(v);
        else if constexpr (std::is_same_v<T, uint32_t>)
            result = buf_.writeUInt32(v);
        else if constexpr (std::is_same_v<T, int32_t>)
            result = buf_.writeInt32(v);
        else if constexpr (std::is_same_v<T, int64_t>)
            result = buf_.writeInt64(v);
        else
            static_assert(sizeof(T) == 0, "no wire form for this field type");
    }
    void Ip(std::string_view name, const uint32_t& v) { Field(name, v); }
    template <class R>
    void Record(std::string_view, const R& r) {
        if (!result) result = r.pack(buf_, cutVer_);
    }
    template <class C, class R>
    void Array(std::string_view countName, const C& count, size_t limit, std::string_view,
               const std::vector<R>& arr) {
        Field(countName, count);
        if (result) return;
        if (static_cast<size_t>(count) > limit) {
            result = QelError::QEL_ERR_REFER_SURPASS_COUNT;
            return;
        }
        if (arr.size() < static_cast<size_t>(count)) {
            result = QelError::QEL_ERR_VAR_ARRAY_CONFLICT;
            return;
        }
        for (size_t i = 0; i < static_cast<size_t>(count) && !result; ++i) Record({}, arr[i]);
    }
    template <class C>
    void Bytes(std::string_view countName, const C& count, size_t limit, std::string_view,
               const std::vector<uint8_t>& b) {
        Field(countName, count);
        if (result) return;
        if (static_cast<size_t>(count) > limit) {
            result = QelError::QEL_ERR_REFER_SURPASS_COUNT;
            return;
        }
        if (b.size() < static_cast<size_t>(count)) {
            result = QelError::QEL_ERR_VAR_ARRAY_CONFLICT;
            return;
        }
        result = buf_.writeBytes(b, count);
    }

    int result = 0;

  private:
    QelWriteBuf& buf_;
    uint32_t cutVer_;
};

// The sizes a new record's arrays have, in walk order: what an array that was not read (or read
// with a smaller count) goes back to.
class QelArraySizeCollector {
  public:
    template <class T>
    void Field(std::string_view, T&) {}
    void Ip(std::string_view, uint32_t&) {}
    template <class R>
    void Record(std::string_view, R&) {}
    template <class C, class R>
    void Array(std::string_view, C&, size_t, std::string_view, std::vector<R>& arr) {
        sizes.push_back(arr.size());
    }
    template <class C>
    void Bytes(std::string_view, C&, size_t, std::string_view, std::vector<uint8_t>& b) {
        sizes.push_back(b.size());
    }
    std::vector<size_t> sizes;
};

// Reads a record in place. A record read before ends exactly as a new one read from the same bytes
// would, whether the read succeeds or fails: a field that was not read (after the first error)
// gets a new record's value, an array has a new record's size for the count read, and elements or
// bytes beyond the count are a new record's. Arrays keep their storage where the sizes allow, so
// reading burst after burst of one shape into the same records allocates nothing.
class QelUnpackWalker {
  public:
    // `buf` null: nothing is read, every field is reset (Clear).
    QelUnpackWalker(QelReadBuf* buf, uint32_t cutVer, const std::vector<size_t>& newSizes)
        : buf_(buf), cutVer_(cutVer), newSizes_(newSizes) {
        if (buf_ == nullptr) result = QelError::QEL_ERR_ARG_IS_NULL;
    }

    template <class T>
    void Field(std::string_view, T& v) {
        if (result) {
            v = T{};  // a failed read leaves its destination alone: a new record's value
            return;
        }
        if constexpr (std::is_same_v<T, uint8_t>)
            result = buf_->readUInt8(v);
        else if constexpr (std::is_same_v<T, int8_t>)
            result = buf_->readInt8(v);
        else if constexpr (std::is_same_v<T, uint16_t>)
            result = buf_->readUInt16(v);
        else if constexpr (std::is_same_v<T, int16_t>)
            result = buf_->readInt16(v);
        else if constexpr (std::is_same_v<T, uint32_t>)
            result = buf_->readUInt32(v);
        else if constexpr (std::is_same_v<T, int32_t>)
            result = buf_->readInt32(v);
        else if constexpr (std::is_same_v<T, int64_t>)
            result = buf_->readInt64(v);
        else
            static_assert(sizeof(T) == 0, "no wire form for this field type");
        if (result) v = T{};
    }
    void Ip(std::string_view name, uint32_t& v) { Field(name, v); }
    template <class R>
    void Record(std::string_view, R& r) {
        if (result) {
            r.Clear();
        } else {
            result = r.unpack(*buf_, cutVer_);
        }
    }
    template <class C, class R>
    void Array(std::string_view countName, C& count, size_t limit, std::string_view, std::vector<R>& arr) {
        const size_t fresh = newSizes_[next_++];
        Field(countName, count);
        if (!result && static_cast<size_t>(count) > limit) result = QelError::QEL_ERR_REFER_SURPASS_COUNT;
        const size_t n = result ? 0 : static_cast<size_t>(count);
        arr.resize(std::max(n, fresh));
        size_t i = 0;
        for (; i < n && !result; ++i) result = arr[i].unpack(*buf_, cutVer_);
        for (; i < arr.size(); ++i) arr[i].Clear();
    }
    template <class C>
    void Bytes(std::string_view countName, C& count, size_t limit, std::string_view,
               std::vector<uint8_t>& b) {
        const size_t fresh = newSizes_[next_++];
        Field(countName, count);
        if (!result && static_cast<size_t>(count) > limit) result = QelError::QEL_ERR_REFER_SURPASS_COUNT;
        const size_t n = result ? 0 : static_cast<size_t>(count);
        b.assign(std::max(n, fresh), 0);
        if (!result) result = buf_->readBytes(b, static_cast<int32_t>(n));
    }

    int result = 0;

  private:
    QelReadBuf* buf_;
    uint32_t cutVer_;
    const std::vector<size_t>& newSizes_;
    size_t next_ = 0;
};

class QelVisualizeWalker {
  public:
    QelVisualizeWalker(QelVisualBuf& buf, int indent, char sep) : buf_(buf), indent_(indent), sep_(sep) {}

    template <class T>
    void Field(std::string_view name, const T& v) {
        if (result) return;
        if constexpr (sizeof(T) == 1) {
            result = QelBufUtil::printVariable(buf_, indent_, sep_, Bracket(name), "0x{0:x2}", {v});
        } else {
            result = QelBufUtil::printVariable(buf_, indent_, sep_, Bracket(name), "{0:d}", {v});
        }
    }
    void Ip(std::string_view name, const uint32_t& v) {
        if (!result) result = QelBufUtil::printQelIP(buf_, indent_, sep_, Bracket(name), v);
    }
    template <class R>
    void Record(std::string_view name, const R& r) {
        if (!result) result = QelBufUtil::printVariable(buf_, indent_, sep_, Bracket(name), true);
        if (!result) result = r.visualize(buf_, QelBufUtil::Deeper(indent_), sep_);
    }
    template <class C, class R>
    void Array(std::string_view countName, const C& count, size_t limit, std::string_view name,
               const std::vector<R>& arr) {
        Field(countName, count);
        if (result) return;
        if (static_cast<size_t>(count) > limit) {
            result = QelError::QEL_ERR_REFER_SURPASS_COUNT;
            return;
        }
        for (size_t i = 0; i < static_cast<size_t>(count) && i < arr.size() && !result; ++i) {
            result = QelBufUtil::printVariable(buf_, indent_, sep_, Bracket(name), static_cast<int>(i), true);
            if (!result) result = arr[i].visualize(buf_, QelBufUtil::Deeper(indent_), sep_);
        }
    }
    template <class C>
    void Bytes(std::string_view countName, const C& count, size_t limit, std::string_view name,
               const std::vector<uint8_t>& b) {
        Field(countName, count);
        if (result) return;
        if (static_cast<size_t>(count) > limit) {
            result = QelError::QEL_ERR_REFER_SURPASS_COUNT;
            return;
        }
        result = QelBufUtil::printArray(buf_, indent_, sep_, Bracket(name), count);
        for (size_t i = 0; i < static_cast<size_t>(count) && i < b.size() && !result; ++i)
            result = buf_.sprintf("0x{0:x2}", {b[i]});
        if (!result) result = buf_.sprintf("{0}", {sep_});
    }

    int result = 0;

  private:
    static std::string Bracket(std::string_view name) {
        std::string text;
        text.reserve(name.size() + 2);
        text += '[';
        text += name;
        text += ']';
        return text;
    }

    QelVisualBuf& buf_;
    int indent_;
    char sep_;
};

// Common operations of every record. The derived record `D` declares its fields once, in wire
// order, in `template <class W> void Walk(W& w)`.
template <class D>
class QelRecord : public plenth_drovik_interface {
  public:
    static constexpr bool usereflection = false;
    static constexpr uint32_t BASEVERSION = 1;
    static constexpr uint32_t CURRVERSION = 1;

    int pack(QelWriteBuf& destBuf, uint32_t cutVer) const {
        if (const int r = ApplyCutVer(cutVer, BASEVERSION, CURRVERSION); r != 0) return r;
        QelPackWalker w(destBuf, cutVer);
        Self().Walk(w);
        return w.result;
    }
    // Into this record, which may have been read before: it ends as a new record read from the
    // same bytes would (see QelUnpackWalker), also when the read fails.
    int unpack(QelReadBuf& srcBuf, uint32_t cutVer) {
        if (const int r = ApplyCutVer(cutVer, BASEVERSION, CURRVERSION); r != 0) {
            Clear();
            return r;
        }
        QelUnpackWalker w(&srcBuf, cutVer, NewArraySizes());
        static_cast<D&>(*this).Walk(w);
        return w.result;
    }
    // Back to a new record's values, keeping the arrays' storage where the sizes allow.
    void Clear() {
        QelUnpackWalker w(nullptr, 0, NewArraySizes());
        static_cast<D&>(*this).Walk(w);
    }
    int visualize(QelVisualBuf& buf, int indent, char sep) const override {
        QelVisualizeWalker w(buf, indent, sep);
        Self().Walk(w);
        return w.result;
    }

  private:
    static const std::vector<size_t>& NewArraySizes() {
        static const std::vector<size_t> sizes = [] {
            D fresh;
            QelArraySizeCollector c;
            fresh.Walk(c);
            return c.sizes;
        }();
        return sizes;
    }
    // Walking never modifies a record when packing or dumping.
    D& Self() const { return const_cast<D&>(static_cast<const D&>(*this)); }
};

}  // namespace naval::cs_relay
