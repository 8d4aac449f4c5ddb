#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/nrbf/NrbfGraph.h"
#include "platform/nrbf/NrbfTypes.h"

namespace naval::nrbf {

struct ReadOptions {
    Limits limits;
    // When set, every class record is checked against it (class name, library name; the library is
    // empty for system classes) and a class it refuses ends the load.
    std::function<bool(std::string_view className, std::string_view libraryName)> allowClass;
};

struct ReadResult {
    std::unique_ptr<Graph> graph;  // set on success
    std::string error;             // set on failure: what was wrong and at which byte offset

    bool ok() const { return graph != nullptr; }
    const Object* root() const { return graph ? graph->Root() : nullptr; }
};

// Decodes one complete MS-NRBF stream (header, records, message end, nothing after) into a Graph.
// Never throws; a malformed, truncated or over-limit stream gives an error text and no graph.
class NrbfReader {
  public:
    static ReadResult Read(std::span<const uint8_t> bytes, const ReadOptions& options = {});
};

}  // namespace naval::nrbf
