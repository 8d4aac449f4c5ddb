#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace naval {

class Object;

// Makes an engine object from a file's bytes by its extension: "txt", "bytes"
// and other files are text assets, "xml" a template when its root element is
// <GameObject> (else text), "json" a settings asset, "png" a sprite.
// Bad content gives an error line naming `origin` and null.
class AssetLoader {
public:
    static std::unique_ptr<Object> FromBytes(std::string name, std::string_view extension, std::string bytes,
                                             std::string_view origin);
    // Extensions tried, in order, for a path without extension.
    static const char* const* KnownExtensions();
};

}  // namespace naval
