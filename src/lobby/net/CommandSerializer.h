#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace naval {

// Writes or reads (never both) the fixed-layout binary messages: little-endian
// byte, float, int32, uint32 and int16, no header. Reading past the end gives
// zeros and marks the serializer failed.
class CommandSerializer {
  public:
    CommandSerializer() : saving_(true) {}
    explicit CommandSerializer(std::span<const std::uint8_t> data)
        : saving_(false), mMemoryStream(data.begin(), data.end()) {}
    virtual ~CommandSerializer() = default;

    bool Saving() const { return saving_; }
    bool Loading() const { return !saving_; }
    bool failed() const { return failed_; }

    virtual void Ser(std::uint8_t& v);
    virtual void Ser(float& v);
    virtual void Ser(std::int32_t& v);
    virtual void Ser(std::uint32_t& v);
    virtual void Ser(std::int16_t& v);

    // The bytes written (or the stream read); the serializer is done after this.
    std::vector<std::uint8_t> FetchBytes();

  private:
    void Bytes(std::uint8_t* p, std::size_t n);

    bool saving_;
    bool failed_ = false;
    std::vector<std::uint8_t> mMemoryStream;
    std::size_t position_ = 0;
};

}  // namespace naval
