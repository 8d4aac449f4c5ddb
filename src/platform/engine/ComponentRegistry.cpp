/*
 * Creates components by registered name, copies them and reads their field values from template
 * text. Copying takes two passes: Clone makes the component and copies its fields with references
 * still at the originals, then RemapReferences points them at the copies. Both find the type by
 * the name that Create and Clone stamp on a component, so one made in another way, without a type
 * name, cannot be cloned.
 */
#include "platform/engine/ComponentRegistry.h"

#include <charconv>

namespace naval {

namespace {
// Strips spaces and tabs only; a line break stays and makes a number fail to parse.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Reads exactly N numbers separated by commas. On failure `out` may be partly filled, so the
// vector parsers pass a local array.
template <std::size_t N>
bool ParseFloats(std::string_view text, float (&out)[N]) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t comma = text.find(',', start);
        // A comma must be missing at the last part and nowhere else. For N = 3, "1,2" fails at i =
        // 1, where no comma is left; "1,2,3,4" fails at i = 2, where one still follows.
        if ((comma == std::string_view::npos) != (i == N - 1)) return false;
        const std::string_view part =
            Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (!ComponentRegistry::ParseValue(part, out[i])) return false;
        // After the last part this wraps from npos to 0, but the loop ends before it is used.
        start = comma + 1;
    }
    return true;
}
}  // namespace

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry r;
    return r;
}

const ComponentRegistry::Type* ComponentRegistry::Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const Type* t = Find(name);
    if (t == nullptr) {
        Debug::LogError("Unknown component type \"" + std::string(name) + "\": not registered");
        return nullptr;
    }
    std::unique_ptr<Component> c = t->create();
    SetTypeName(*c, t->name);
    return c;
}

std::unique_ptr<Component> ComponentRegistry::Clone(const Component& src) const {
    const Type* t = Find(src.typeName());
    if (t == nullptr) return nullptr;
    std::unique_ptr<Component> c = t->create();
    SetTypeName(*c, t->name);
    // Besides the registered fields only the enabled flag is carried over; message handlers are
    // not.
    c->enabled_ = src.enabled_;
    // With an empty map each reference is copied as it is.
    const CloneMap none;
    for (const Field& f : t->fields) f.copy(*c, src, none);
    return c;
}

// The map must already hold the copies. A target that is not in it lies outside the cloned tree
// and keeps its original pointer.
void ComponentRegistry::RemapReferences(Component& copy, const Component& src, const CloneMap& map) const {
    const Type* t = Find(src.typeName());
    if (t == nullptr) return;
    for (const Field& f : t->fields)
        if (f.isReference) f.copy(copy, src, map);
}

bool ComponentRegistry::ParseValue(std::string_view text, int& out) {
    text = Trim(text);
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be used up, so "12px" fails, and so does a number out of range. `out`
    // keeps its old value then.
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return false;
    out = v;
    return true;
}

bool ComponentRegistry::ParseValue(std::string_view text, float& out) {
    text = Trim(text);
    float v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || text.empty()) return false;
    out = v;
    return true;
}

bool ComponentRegistry::ParseValue(std::string_view text, bool& out) {
    text = Trim(text);
    if (text == "true" || text == "True" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "False" || text == "0") {
        out = false;
        return true;
    }
    return false;
}

// Text is taken as it stands, with its outer spaces, and cannot fail.
bool ComponentRegistry::ParseValue(std::string_view text, std::string& out) {
    out = std::string(text);
    return true;
}

// `out` is written only after both parts have parsed, so bad text leaves it unchanged.
bool ComponentRegistry::ParseValue(std::string_view text, Vector2& out) {
    float v[2];
    if (!ParseFloats(text, v)) return false;
    out = {v[0], v[1]};
    return true;
}

bool ComponentRegistry::ParseValue(std::string_view text, Vector3& out) {
    float v[3];
    if (!ParseFloats(text, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

}  // namespace naval
