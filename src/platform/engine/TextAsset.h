#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

namespace naval {

// Text or raw bytes from a resource file or an archive entry.
class TextAsset final : public Object {
public:
    TextAsset(std::string name, std::string content) : Object(std::move(name)), content_(std::move(content)) {}

    const std::string& text() const { return content_; }
    std::vector<std::uint8_t> bytes() const { return {content_.begin(), content_.end()}; }
    std::string_view view() const { return content_; }

private:
    std::string content_;
};

}  // namespace naval
