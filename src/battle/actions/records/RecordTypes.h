#pragma once

// Value types shared by the generated configuration records.
#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "math/FInt.h"

namespace naval {

namespace nrbf {
class Object;
}
class RecordReader;

// Text of a configuration record. The files keep null apart from the empty string, and so does this:
// a null reads as empty through str() but equals nothing but another null.
class NullableString {
  public:
    NullableString() = default;  // null
    NullableString(std::nullptr_t) {}
    NullableString(const char* text) : text_(text), null_(false) {}
    NullableString(std::string text) : text_(std::move(text)), null_(false) {}
    NullableString(std::string_view text) : text_(text), null_(false) {}

    bool IsNull() const { return null_; }
    bool IsNullOrEmpty() const { return null_ || text_.empty(); }
    const std::string& str() const { return text_; }
    operator std::string_view() const { return text_; }

    friend bool operator==(const NullableString& a, const NullableString& b) {
        return a.null_ == b.null_ && a.text_ == b.text_;
    }
    friend bool operator==(const NullableString& a, std::string_view b) { return !a.null_ && a.text_ == b; }
    friend bool operator==(const NullableString& a, const char* b) { return a == std::string_view(b); }

  private:
    std::string text_;
    bool null_ = true;
};

// A list member: the elements (each may be null) and whether the list itself was null. Consumers walk
// a null list as an empty one.
template <typename T>
class RecordList : public std::vector<std::unique_ptr<T>> {
  public:
    bool isNull = false;
};

// Stream class names, looked up by view.
using StreamClassSet = std::set<std::string, std::less<>>;

// Specialised by the generated headers: the stream class name and the member binding of each record.
template <typename T>
struct RecordTraits;

}  // namespace naval
