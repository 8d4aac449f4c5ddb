/*
 * Moves fixed-width values between variables and a byte buffer. Each Ser converts to or from
 * little-endian bytes and leaves the buffer work to Bytes, which appends when saving and advances
 * position_ when loading.
 */
#include "lobby/net/CommandSerializer.h"

#include <bit>
#include <cstring>

namespace naval {

void CommandSerializer::Bytes(std::uint8_t* p, std::size_t n) {
    // p holds the value's little-endian bytes (converted by the callers).
    if (saving_) {
        mMemoryStream.insert(mMemoryStream.end(), p, p + n);
        return;
    }
    // position_ never passes the size, so the subtraction cannot wrap. After a short read it is
    // set to the end, so later reads fail too instead of picking up leftover bytes.
    if (mMemoryStream.size() - position_ < n) {
        std::memset(p, 0, n);
        failed_ = true;
        position_ = mMemoryStream.size();
        return;
    }
    std::memcpy(p, mMemoryStream.data() + position_, n);
    position_ += n;
}

namespace {

template <class U>
void ToLittle(U value, std::uint8_t* out) {
    for (std::size_t i = 0; i < sizeof(U); ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}
template <class U>
U FromLittle(const std::uint8_t* in) {
    U v = 0;
    // The shift binds tighter than the OR, and the outer cast narrows the result that integer
    // promotion widened for 16-bit types.
    for (std::size_t i = 0; i < sizeof(U); ++i) v = static_cast<U>(v | static_cast<U>(in[i]) << (8 * i));
    return v;
}

}  // namespace

void CommandSerializer::Ser(std::uint8_t& v) {
    Bytes(&v, 1);
}

void CommandSerializer::Ser(std::uint32_t& v) {
    std::uint8_t b[4];
    ToLittle(v, b);
    Bytes(b, 4);
    if (!saving_) v = FromLittle<std::uint32_t>(b);
}

void CommandSerializer::Ser(std::int32_t& v) {
    auto u = static_cast<std::uint32_t>(v);
    // Goes through the virtual uint32 overload, so overriding that one also affects int32 and
    // float. When saving, u comes back unchanged and v keeps its value.
    Ser(u);
    v = static_cast<std::int32_t>(u);
}

void CommandSerializer::Ser(float& v) {
    // Copies the bit pattern, not the number: 1.0f is 0x3f800000 and is written as 00 00 80 3f.
    auto u = std::bit_cast<std::uint32_t>(v);
    Ser(u);
    v = std::bit_cast<float>(u);
}

void CommandSerializer::Ser(std::int16_t& v) {
    std::uint8_t b[2];
    ToLittle(static_cast<std::uint16_t>(v), b);
    Bytes(b, 2);
    if (!saving_) v = static_cast<std::int16_t>(FromLittle<std::uint16_t>(b));
}

std::vector<std::uint8_t> CommandSerializer::FetchBytes() {
    return std::move(mMemoryStream);
}

}  // namespace naval
