/*
 * Routes each Find through one process-wide lookup, which Set replaces for later calls only.
 */
#include "foundation/tables/TableSource.h"

#include <utility>

#include "platform/engine/Resources.h"

namespace naval {

namespace {
TableSource::Lookup& Current() {
    // Built on first use, so a Find made before Set already has the default.
    static TableSource::Lookup lookup = TableSource::Default();
    return lookup;
}
}  // namespace

TableSource::Lookup TableSource::Default() {
    return [](std::string_view path) { return Resources::Load(path); };
}

Object* TableSource::Find(std::string_view path) {
    return Current()(path);
}

void TableSource::Set(Lookup lookup) {
    Current() = lookup ? std::move(lookup) : Default();
}

}  // namespace naval
