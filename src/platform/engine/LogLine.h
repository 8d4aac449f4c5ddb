#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <string_view>

namespace naval {

// A short log message put together in a fixed buffer, for lines the battle step writes (zone
// entries and exits), which must not cost it the heap:
//     Debug::Log(LogLine() << "进入浅滩，编号：" << id);
// A message longer than the buffer is cut at a character boundary, and nothing is added after
// the cut.
class LogLine {
  public:
    static constexpr std::size_t kCapacity = 256;

    LogLine& operator<<(std::string_view text);
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) LogLine& operator<<(T number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
    }

    std::string_view View() const { return {buffer_, size_}; }
    operator std::string_view() const { return View(); }

  private:
    char buffer_[kCapacity];
    std::size_t size_ = 0;
    bool cut_ = false;
};

}  // namespace naval
