#include "Engine/Content/ContentBuilder.h"

#include <algorithm>

#include "Engine/Content/FieldCopier.h"
#include "Engine/Content/JsonReflector.h"
#include "Engine/Content/Resources.h"
#include "Engine/Objects/Borrowed.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

using nlohmann::json;

namespace {

// One component waiting for its fields until every object of the build exists.
struct PendingFields {
    Ref<Component> component;
    const json* fields;
    std::string pointer;
};

class Build {
public:
    explicit Build(std::string source) : source_(std::move(source)) {}

    std::unique_ptr<GameObject> Object(const json& node, const std::string& pointer) {
        if (!node.is_object()) {
            Debug::LogError(source_ + ": " + pointer + ": expected an object");
            return nullptr;
        }
        const bool fromTemplate = node.contains("template");
        std::unique_ptr<GameObject> object = fromTemplate ? FromTemplate(node, pointer) : Plain(node);
        Fill(*object, node, pointer, fromTemplate);
        return object;
    }

    // Loads the fields of every component, now that references can be resolved.
    void Fields(const JsonReader::ResolveReference& resolve) {
        for (auto& pending : pending_) {
            if (auto* component = pending.component.get()) {
                JsonReader reader(*pending.fields, source_, pending.pointer, resolve);
                component->Reflect(reader);
            }
        }
    }

    const std::string& source() const { return source_; }

private:
    // What the node says about the object; `overriding` when the object came from a template, so
    // that its components take the node's fields instead of being added again.
    void Fill(GameObject& object, const json& node, const std::string& pointer, bool overriding) {
        Describe(object, node, pointer);
        Components(object, node, pointer, overriding);
        Children(object, node, pointer, overriding);
    }

    // Describe reads the name again and reports one that is not text.
    std::unique_ptr<GameObject> Plain(const json& node) {
        const auto name = node.find("name");
        return GameObject::CreateDetached(name != node.end() && name->is_string() ? name->get<std::string>()
                                                                                  : "GameObject");
    }

    std::unique_ptr<GameObject> FromTemplate(const json& node, const std::string& pointer) {
        const auto& path = node["template"];
        GameObject* original =
            path.is_string() ? Resources::Load<GameObject>(path.get<std::string>()) : nullptr;
        if (!original) {
            Debug::LogError(source_ + ": " + pointer + "/template: no template " + path.dump());
            return Plain(node);
        }
        return ContentBuilder::Clone(*original);
    }

    void Describe(GameObject& object, const json& node, const std::string& pointer) {
        JsonReader reader(node, source_, pointer, nullptr);
        std::string name = object.name(), tag = object.tag();
        int layer = object.layer();
        bool active = object.activeSelf();
        reader.Field("name", name);
        reader.Field("tag", tag);
        reader.Field("layer", layer);
        reader.Field("active", active);
        object.SetName(std::move(name));
        object.SetTag(std::move(tag));
        object.SetLayer(layer);
        object.SetActive(active);
        object.transform().Reflect(reader);
    }

    // The list under `key`; none when it is absent, or (after an error line) not a list.
    const json* List(const json& node, const std::string& key, const std::string& pointer) const {
        auto at = node.find(key);
        if (at == node.end()) return nullptr;
        if (at->is_array()) return &*at;
        Debug::LogError(source_ + ": " + pointer + "/" + key + ": expected a list");
        return nullptr;
    }

    void Components(GameObject& object, const json& node, const std::string& pointer, bool overriding) {
        const json* at = List(node, "components", pointer);
        if (!at) return;
        for (size_t i = 0; i < at->size(); ++i) {
            const json& entry = (*at)[i];
            const std::string here = pointer + "/components/" + std::to_string(i);
            const ComponentType* type =
                entry.is_object() && entry.contains("type") && entry["type"].is_string()
                    ? ComponentType::Find(entry["type"].get<std::string>())
                    : nullptr;
            if (!type || !type->create) {
                Debug::LogError(source_ + ": " + here + ": unknown component type " +
                                (entry.is_object() ? entry.value("type", json()).dump() : entry.dump()));
                continue;
            }
            Component* component = overriding ? Existing(object, *type) : nullptr;
            if (!component) component = &object.AddComponent(*type);
            pending_.push_back({component, &entry, here});
        }
    }

    static Component* Existing(GameObject& object, const ComponentType& type) {
        for (const auto& component : object.components()) {
            if (&component->type() == &type) return component.get();
        }
        return nullptr;
    }

    // Below an object that came from a template, a child entry without a template of its own that
    // names one of the object's children changes that child; every other entry adds a child.
    void Children(GameObject& object, const json& node, const std::string& pointer, bool overriding) {
        const json* at = List(node, "children", pointer);
        if (!at) return;
        for (size_t i = 0; i < at->size(); ++i) {
            const json& entry = (*at)[i];
            const std::string here = pointer + "/children/" + std::to_string(i);
            if (auto* existing = overriding ? Overridden(object, entry) : nullptr) {
                Fill(*existing, entry, here, true);
            } else if (auto child = Object(entry, here)) {
                object.transform().AdoptChild(std::move(child));
            }
        }
    }

    static GameObject* Overridden(GameObject& object, const json& entry) {
        if (!entry.is_object() || entry.contains("template")) return nullptr;
        const auto name = entry.find("name");
        if (name == entry.end() || !name->is_string()) return nullptr;
        for (size_t i = 0; i < object.transform().childCount(); ++i) {
            auto& child = object.transform().GetChild(i)->gameObject();
            if (child.name() == name->get_ref<const std::string&>()) return &child;
        }
        return nullptr;
    }

    std::string source_;
    std::vector<PendingFields> pending_;
};

// "#" is the root; "#a/b" a path below it. In a scene the first name picks the root object.
GameObject* FindByPath(const std::vector<GameObject*>& roots, bool firstNamesRoot, std::string_view path) {
    if (roots.empty()) return nullptr;
    if (!firstNamesRoot) {
        if (path.empty()) return roots.front();
        auto* found = roots.front()->transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    }
    const auto slash = path.find('/');
    const auto rootName = path.substr(0, slash);
    for (auto* root : roots) {
        if (root->name() != rootName) continue;
        if (slash == std::string_view::npos) return root;
        auto* found = root->transform().Find(path.substr(slash + 1));
        if (found) return &found->gameObject();
    }
    return nullptr;
}

JsonReader::ResolveReference FileReferences(std::vector<GameObject*> roots, bool firstNamesRoot) {
    return [roots = std::move(roots), firstNamesRoot](const json& value,
                                                      ReferenceBinding& binding) -> engine::Object* {
        if (!value.is_string()) return nullptr;
        const auto& text = value.get_ref<const std::string&>();
        if (text.front() != '#') return binding.LoadResource(text);
        auto* object = FindByPath(roots, firstNamesRoot, std::string_view(text).substr(1));
        return object ? binding.FromGameObject(*object) : nullptr;
    };
}

}  // namespace

std::vector<std::unique_ptr<GameObject>> ContentBuilder::BuildScene(const json& content,
                                                                    const std::string& source) {
    std::vector<std::unique_ptr<GameObject>> roots;
    const json* objects = content.is_object() && content.contains("objects") ? &content["objects"] : &content;
    if (content.is_null()) return roots;
    if (!objects->is_array()) {
        Debug::LogError(source + ": expected a list of objects or {\"objects\": [...]}");
        return roots;
    }
    Build build(source);
    std::vector<GameObject*> built;
    for (size_t i = 0; i < objects->size(); ++i) {
        if (auto root = build.Object((*objects)[i], "/objects/" + std::to_string(i))) {
            built.push_back(root.get());
            roots.push_back(std::move(root));
        }
    }
    build.Fields(FileReferences(built, true));
    return roots;
}

std::unique_ptr<GameObject> ContentBuilder::BuildTemplate(const json& content, const std::string& source) {
    Build build(source);
    auto root = build.Object(content, "");
    if (root) build.Fields(FileReferences({root.get()}, false));
    return root;
}

namespace {

// What one copy needs besides the copy itself: each original object and component with its
// counterpart, sorted by the original once the copy stands, and the components whose fields are
// still to be copied, in build order.
struct CloneLists {
    using Counterpart = std::pair<const engine::Object*, engine::Object*>;
    std::vector<Counterpart> counterparts;
    std::vector<std::pair<Component*, Component*>> fieldsToCopy;
    FieldCopier copier;

    void clear() {
        counterparts.clear();
        fieldsToCopy.clear();
    }

    // The copy of `target` when the copy holds one, else `target` itself.
    engine::Object* CounterpartOf(engine::Object* target) const {
        const auto at =
            std::ranges::lower_bound(counterparts, target, std::ranges::less{}, &Counterpart::first);
        return at != counterparts.end() && at->first == target ? at->second : target;
    }
};

// The object and its subtree with their names, tags, layers, poses and every component, which get
// their fields once every object of the copy exists.
std::unique_ptr<GameObject> CopyStructure(const GameObject& original, CloneLists& lists) {
    auto copy = GameObject::CreateDetached(original.name());
    copy->SetTag(original.tag());
    copy->SetLayer(original.layer());
    copy->SetActive(original.activeSelf());
    lists.copier.Copy(original.transform(), copy->transform(), [](engine::Object* target) { return target; });
    lists.counterparts.emplace_back(&original, copy.get());
    lists.counterparts.emplace_back(&original.transform(), &copy->transform());
    for (const auto& owned : original.components()) {
        Component* component = owned.get();
        if (component == &original.transform()) continue;
        Component& added = copy->AddComponent(component->type());
        lists.counterparts.emplace_back(component, &added);
        lists.fieldsToCopy.emplace_back(component, &added);
    }
    for (size_t i = 0; i < original.transform().childCount(); ++i)
        copy->transform().AdoptChild(CopyStructure(original.transform().GetChild(i)->gameObject(), lists));
    return copy;
}

}  // namespace

std::unique_ptr<GameObject> ContentBuilder::Clone(const GameObject& original) {
    // Allocated afresh, these lists had glibc consolidate every small block freed since (the
    // previous copy's content, a level torn down) for every copy, on a heap that grows with the level.
    thread_local std::vector<CloneLists> spareLists;
    Borrowed<CloneLists> lists(spareLists);
    auto copy = CopyStructure(original, *lists);
    std::ranges::sort(lists->counterparts, std::ranges::less{}, &CloneLists::Counterpart::first);
    const FieldCopier::MapReference counterpart = [&lists](engine::Object* target) {
        return lists->CounterpartOf(target);
    };
    for (const auto& [from, to] : lists->fieldsToCopy) lists->copier.Copy(*from, *to, counterpart);
    return copy;
}

}  // namespace engine
