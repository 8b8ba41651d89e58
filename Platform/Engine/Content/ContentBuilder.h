#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Objects/GameObject.h"

namespace engine {

// Builds objects from content JSON and copies live objects, outside every scene; the caller puts
// the result into a scene, which runs the hooks.
//
// An object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees), "scale",
// "components": [{"type": "Name", fields...}], "children": [...]}, or {"template": "Resource/Path",
// with the same keys as overrides and "components" overriding fields of the template's components}.
// A reference field holds "#" (the file's root), "#Child/Grandchild" (a path from the file's root;
// in a scene the first name is a root object) or a resource path; the field's type picks the
// component of the object it names.
class ContentBuilder {
public:
    static std::vector<std::unique_ptr<GameObject>> BuildScene(const nlohmann::json& content,
                                                               const std::string& source);
    static std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& content,
                                                     const std::string& source);
    // A deep copy; references into the copied objects point at their copies.
    static std::unique_ptr<GameObject> Clone(const GameObject& original);
};

}  // namespace engine
