#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/nrbf/NrbfObject.h"

namespace naval::nrbf {

// A decoded stream: owns every object, class description and string; values point into it, so the
// graph must outlive whatever reads them.
class Graph {
  public:
    const Object* Root() const { return root_; }
    const Object* FindObject(int32_t id) const;
    size_t ObjectCount() const { return objects_.size(); }
    // How many records of a kind the stream held (library and null-run records included).
    size_t RecordCount(RecordType type) const {
        auto code = static_cast<size_t>(type);
        return code < kRecordKinds ? recordCounts_[code] : 0;
    }

  private:
    friend class GraphBuilder;

    std::deque<Object> objects_;  // chunked: stable addresses without one allocation per object
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<std::unique_ptr<std::string>> texts_;  // decimal values
    std::unordered_map<int32_t, Object*> byId_;
    const Object* root_ = nullptr;
    static constexpr size_t kRecordKinds = 23;
    std::array<size_t, kRecordKinds> recordCounts_{};
};

}  // namespace naval::nrbf
