/*
 * Looks up a decoded object by its stream id; an unknown id gives null.
 */
#include "platform/nrbf/NrbfGraph.h"

namespace naval::nrbf {

const Object* Graph::FindObject(int32_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

}  // namespace naval::nrbf
