/*
 * Parses colour text and attaches hand-built fields to types already in the component registry.
 */
#include "platform/ui/UiFields.h"

#include <charconv>

#include "platform/engine/Debug.h"

namespace naval {

bool UiFields::ParseColor(std::string_view text, Color& out) {
    if (auto c = Color::ParseHtml(text)) {
        out = *c;
        return true;
    }
    float v[4] = {0, 0, 0, 1};
    int n = 0;
    std::size_t start = 0;
    // "0.5,0.2,1" fills three slots and leaves alpha at 1. The <= lets the empty part after a
    // trailing comma reach ParseValue too, and a fifth part is refused before v is indexed. `out`
    // stays untouched when this numeric form fails.
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        std::string_view part =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (n >= 4 || !ComponentRegistry::ParseValue(part, v[n])) return false;
        ++n;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    if (n < 3) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

void UiFields::Add(std::string_view type, ComponentRegistry::Field f) {
    // The registry's builder only makes value and reference fields; the type
    // record itself takes any field.
    const ComponentRegistry::Type* t = ComponentRegistry::Instance().Find(type);
    if (t == nullptr) {
        Debug::LogError("UiFields: component type \"" + std::string(type) + "\" is not registered");
        return;
    }
    auto* mt = const_cast<ComponentRegistry::Type*>(t);
    for (auto& existing : mt->fields)
        if (existing.name == f.name) {
            // A field of the same name is replaced in place, so registering a type's fields again
            // adds no duplicates.
            existing = std::move(f);
            return;
        }
    mt->fields.push_back(std::move(f));
}

}  // namespace naval
