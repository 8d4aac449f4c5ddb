#pragma once

#include <functional>
#include <string_view>

namespace naval {

class Object;

// Where table text comes from: a lookup of an asset path ("TxtTable/Model")
// that gives the engine object stored there or null. By default the engine's
// built-in resource folder; the start-up code installs the full asset lookup
// (archives included) with Set before the first table is read.
class TableSource {
  public:
    using Lookup = std::function<Object*(std::string_view path)>;

    static Object* Find(std::string_view path);
    // An empty function restores the built-in resource folder.
    static void Set(Lookup lookup);
    static Lookup Default();
};

}  // namespace naval
