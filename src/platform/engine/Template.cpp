/*
 * Builds object trees, either from template XML or by copying an existing tree. Both ways work in
 * two passes: first the whole tree is made outside any scene, then references between its parts
 * are filled in, since a component may point at an object that comes later. Parse hands the
 * finished tree to its caller still detached, while Instantiate attaches its copy to a parent or a
 * scene and returns a plain pointer. Errors in single values are logged and skipped; broken XML, a
 * wrong root element or too deep nesting gives null.
 */
#include "platform/engine/Template.h"

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Scene.h"

namespace naval {

namespace {

// Bounds the recursion of BuildNode. The root has depth 0, so 65 levels are accepted and the next
// one fails the template.
constexpr int kMaxDepth = 64;

// A reference field noted while the tree is built, for Parse to resolve afterwards. The component
// belongs to the tree, so the pointer holds as long as the tree does; `owner` serves only the
// error message.
struct PendingRef {
    Component* component;
    const ComponentRegistry::Field* field;
    std::string path;
    std::string owner;
};

// State shared by the whole descent. Error only logs and lets parsing go on; `failed` is what
// makes BuildNode give up the entire tree.
struct ParseContext {
    std::string_view origin;
    std::vector<PendingRef> refs;
    bool failed = false;

    void Error(const std::string& what) { Debug::LogError("Template " + std::string(origin) + ": " + what); }
};

// Each attribute is optional, and one that is missing or malformed leaves that part of the
// transform as it was.
void ReadTransform(const pugi::xml_node& n, GameObject& go, ParseContext& ctx) {
    Transform* t = go.transform();
    Vector3 v;
    if (auto a = n.attribute("position")) {
        if (ComponentRegistry::ParseValue(a.value(), v))
            t->SetLocalPosition(v);
        else
            ctx.Error("bad position \"" + std::string(a.value()) + "\" on \"" + go.name() + "\"");
    }
    if (auto a = n.attribute("euler")) {
        if (ComponentRegistry::ParseValue(a.value(), v))
            t->SetLocalEulerAngles(v);
        else
            ctx.Error("bad euler \"" + std::string(a.value()) + "\" on \"" + go.name() + "\"");
    }
    if (auto a = n.attribute("scale")) {
        if (ComponentRegistry::ParseValue(a.value(), v))
            t->SetLocalScale(v);
        else
            ctx.Error("bad scale \"" + std::string(a.value()) + "\" on \"" + go.name() + "\"");
    }
}

void ReadComponent(const pugi::xml_node& n, GameObject& go, ParseContext& ctx) {
    const std::string type = n.attribute("type").value();
    const ComponentRegistry::Type* info = ComponentRegistry::Instance().Find(type);
    if (info == nullptr) {
        // Types the registry lists as left out are skipped without an error line; any other
        // unknown name is reported. Either way the object is built without the component.
        if (!ComponentRegistry::Instance().IsLeftOut(type))
            ctx.Error("unknown component type \"" + type + "\" on \"" + go.name() + "\"");
        return;
    }
    Component* c = go.AddComponent(ComponentRegistry::Instance().Create(type));
    if (auto en = n.attribute("enabled")) {
        bool b = true;
        if (ComponentRegistry::ParseValue(en.value(), b)) c->SetEnabled(b);
    }
    for (pugi::xml_node f : n.children("Field")) {
        const std::string name = f.attribute("name").value();
        const ComponentRegistry::Field* field = info->FindField(name);
        if (field == nullptr) {
            ctx.Error("component \"" + type + "\" has no field \"" + name + "\"");
            continue;
        }
        // The target may not exist yet, so the path is only recorded. A reference field without a
        // "ref" attribute stays as the component set it up.
        if (field->isReference) {
            if (auto ref = f.attribute("ref")) ctx.refs.push_back({c, field, ref.value(), go.name()});
            continue;
        }
        const std::string value = f.attribute("value").value();
        if (!field->parse(*c, value, {}))
            ctx.Error("bad value \"" + value + "\" for " + type + "." + name + " on \"" + go.name() + "\"");
    }
}

// Makes one object with its attributes, then walks its child elements in document order and calls
// itself for nested objects. The caller owns the result; null comes back only when the depth limit
// was passed.
std::unique_ptr<GameObject> BuildNode(const pugi::xml_node& n, ParseContext& ctx, int depth) {
    if (depth > kMaxDepth) {
        ctx.Error("objects nested deeper than " + std::to_string(kMaxDepth));
        ctx.failed = true;
        return nullptr;
    }
    std::unique_ptr<GameObject> go = GameObject::CreateDetached(n.attribute("name").value());
    if (auto a = n.attribute("active")) {
        bool b = true;
        if (ComponentRegistry::ParseValue(a.value(), b))
            go->SetActive(b);
        else
            ctx.Error("bad active flag on \"" + go->name() + "\"");
    }
    if (auto a = n.attribute("layer")) {
        int layer = -1;
        // A number is tried first, then a name: "5" is taken as it is, "UI" is looked up. The
        // range check below covers both results.
        if (!ComponentRegistry::ParseValue(a.value(), layer)) layer = Layers::NameToLayer(a.value());
        if (layer >= 0 && layer < Layers::kCount)
            go->SetLayer(layer);
        else
            ctx.Error("unknown layer \"" + std::string(a.value()) + "\" on \"" + go->name() + "\"");
    }
    for (pugi::xml_node c : n.children()) {
        const std::string_view tag = c.name();
        if (tag == "Transform") {
            ReadTransform(c, *go, ctx);
        } else if (tag == "Component") {
            ReadComponent(c, *go, ctx);
        } else if (tag == "GameObject") {
            std::unique_ptr<GameObject> child = BuildNode(c, ctx, depth + 1);
            // Must come before AdoptChild, since the child is null now. Each level returns in
            // turn, and the part built so far is freed on the way up.
            if (ctx.failed) return nullptr;
            go->AdoptChild(std::move(child));
        } else if (c.type() == pugi::node_element) {
            ctx.Error("unknown element <" + std::string(tag) + "> in \"" + go->name() + "\"");
        }
    }
    return go;
}

}  // namespace

std::unique_ptr<GameObject> Template::Parse(std::string_view xml, std::string_view origin) {
    ParseContext ctx{origin, {}, false};
    pugi::xml_document doc;
    const pugi::xml_parse_result res = doc.load_buffer(xml.data(), xml.size());
    if (!res) {
        ctx.Error(std::string("bad XML: ") + res.description() + " at offset " + std::to_string(res.offset));
        return nullptr;
    }
    const pugi::xml_node rootNode = doc.document_element();
    if (std::string_view(rootNode.name()) != "GameObject") {
        ctx.Error("root element is <" + std::string(rootNode.name()) + ">, not <GameObject>");
        return nullptr;
    }
    // From here on the tree is complete or absent, so the recorded paths can be looked up in it.
    std::unique_ptr<GameObject> root = BuildNode(rootNode, ctx, 0);
    if (!root) return nullptr;
    GameObject* r = root.get();
    // Paths start at the template's root, not at the object that holds the field: "Label" means a
    // child of the root wherever the component sits. An empty path or "." means the root itself.
    const RefResolver resolve = [r](std::string_view path) -> GameObject* {
        if (path.empty() || path == ".") return r;
        Transform* t = r->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    };
    for (const PendingRef& p : ctx.refs) {
        // An unresolved reference costs an error line, not the template.
        if (!p.field->parse(*p.component, p.path, resolve))
            ctx.Error("reference \"" + p.path + "\" of field \"" + p.field->name + "\" on \"" + p.owner +
                      "\" not found");
    }
    return root;
}

namespace {

// Copies one object and, recursively, its children, still detached. `map` takes each original to
// its copy and `comps` lists the component pairs, both of which Instantiate needs to redirect
// references once the whole tree exists.
std::unique_ptr<GameObject> CloneTree(const GameObject* src, CloneMap& map,
                                      std::vector<std::pair<const Component*, Component*>>& comps) {
    std::unique_ptr<GameObject> copy = GameObject::CreateDetached(src->name());
    map.objects[src] = copy.get();
    copy->SetActive(src->activeSelf());
    copy->SetLayer(src->layer());
    copy->transform()->SetLocalPosition(src->transform()->localPosition());
    copy->transform()->SetLocalRotation(src->transform()->localRotation());
    copy->transform()->SetLocalScale(src->transform()->localScale());
    // Makes room for all the copies at once, on top of what the new object already holds.
    copy->ReserveComponents(copy->componentCount() + src->componentCount());
    for (std::size_t i = 0; i < src->componentCount(); ++i) {
        const Component* c = src->componentAt(i);
        // Components and children already destroyed but still listed are left out, and so get no
        // entry in `map`.
        if (c->IsDestroyed()) continue;
        std::unique_ptr<Component> cc = ComponentRegistry::Instance().Clone(*c);
        if (!cc) {
            Debug::LogWarning("Instantiate: component of \"" + src->name() +
                              "\" has no registered type; not copied");
            continue;
        }
        Component* raw = copy->AddComponent(std::move(cc));
        map.components[c] = raw;
        comps.emplace_back(c, raw);
    }
    for (std::size_t i = 0; i < src->childCount(); ++i) {
        const GameObject* ch = src->child(i);
        if (ch->IsDestroyed()) continue;
        copy->AdoptChild(CloneTree(ch, map, comps));
    }
    return copy;
}

}  // namespace

// Runs in a fixed order: copy the tree, redirect its references, name it, attach it, place it,
// then tell the engine. Null is returned for a null original or when attaching fails.
GameObject* Template::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (original == nullptr) {
        Debug::LogError("Instantiate: the object to copy is null");
        return nullptr;
    }
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> comps;
    std::unique_ptr<GameObject> copy = CloneTree(original, map, comps);
    // Waits until all objects are copied, because a component near the root may refer to one deep
    // in the tree.
    for (auto& [src, dst] : comps) ComponentRegistry::Instance().RemapReferences(*dst, *src, map);
    copy->SetName(original->name() + "(Clone)");
    // Taken before the move below, which gives the ownership away.
    GameObject* raw = copy.get();
    if (!GameObject::AttachInstance(std::move(copy), parent)) return nullptr;
    // The copy carries the original's local values, which under another parent mean another place.
    // An original at world x = 5 with local x = 2 would land at 2 from the new parent; this sets
    // it back to 5. Scale keeps its local value.
    if (worldPositionStays && parent != nullptr) {
        raw->transform()->SetPosition(original->transform()->position());
        raw->transform()->SetRotation(original->transform()->rotation());
    }
    if (Engine* e = Engine::Current()) e->Refresh(raw);
    return raw;
}

GameObject* Template::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                  Transform* parent) {
    GameObject* go = Instantiate(original, parent, false);
    if (go != nullptr) {
        // Position and rotation are set in world space once the copy hangs under its parent, so
        // the parent's own placement does not shift them.
        go->transform()->SetPosition(position);
        go->transform()->SetRotation(rotation);
    }
    return go;
}

}  // namespace naval
