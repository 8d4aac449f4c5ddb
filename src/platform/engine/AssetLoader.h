#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace naval {

class Object;

// Makes an engine object from a file's bytes by its extension: "txt", "bytes"
// and other files are text assets, "xml" a template when its root element is
// <GameObject> (else text), "json" a settings asset, "png" a sprite.
// Bad content gives an error line naming `origin` and null.
// Higher layers add formats of their own (the renderer adds "glb" models):
// a registered format is tried before the built-in ones, so a model file
// wins over a template of the same path.
class AssetLoader {
  public:
    using Reader =
        std::function<std::unique_ptr<Object>(std::string name, std::string bytes, std::string_view origin)>;

    static std::unique_ptr<Object> FromBytes(std::string name, std::string_view extension, std::string bytes,
                                             std::string_view origin);
    // Extensions tried, in order, for a path without extension.
    static const std::vector<std::string>& KnownExtensions();
    // Changes whenever KnownExtensions() does: a path may then resolve to another file.
    static std::uint64_t FormatsSerial();
    // Adds (or replaces) the reader of an extension; idempotent.
    static void RegisterFormat(std::string extension, Reader reader);
};

}  // namespace naval
