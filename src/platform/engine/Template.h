#pragma once

#include <memory>
#include <string_view>

namespace naval {

class GameObject;
class Transform;

// Templates in our XML format:
//   <GameObject name="Panel" active="true" layer="UI">
//     <Transform position="0,0,0" euler="0,0,0" scale="1,1,1"/>
//     <Component type="Button"><Field name="speed" value="2"/><Field name="label" ref="Label"/></Component>
//     <GameObject name="Label"> ... </GameObject>
//   </GameObject>
// Components are created by registered name; "ref" paths are relative to the template root.
class Template {
public:
    // The template's root object, outside every scene; null and an error line on bad XML.
    static std::unique_ptr<GameObject> Parse(std::string_view xml, std::string_view origin);
    // A copy of `original` and its children under `parent` (or a root of the
    // active scene), named like Unity's copies with "(Clone)".
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                   bool worldPositionStays = false);
};

}  // namespace naval
