/*
 * Loads an XML manifest from disk, edits its node tree and writes it back. The ad fix-up notes
 * what is already declared, adds only what is absent and saves once at the end. The general
 * operations share one lookup: a root path leads to a parent, and an element name with attribute
 * values picks a child under it. Creating, updating and deleting build on that lookup and change
 * only the document in memory, so they belong inside the action handed to UpdateDocument, which
 * does the saving.
 */
#include "Ludrex/Scripts/Utils/OVXmlHandler.h"

#include <algorithm>

#include "Engine/Runtime/Application.h"
#include "Engine/Runtime/Debug.h"

using engine::XmlNode;

namespace {

// Whether a direct child named `name` has an attribute value containing `text`. A child that holds
// `first` is not looked at for `second`.
struct Presence {
    bool first = false, second = false;
};

Presence FindAmongChildren(const XmlNode& parent, std::string_view name, std::string_view first,
                           std::string_view second) {
    Presence found;
    // An absent parent counts as having neither, so a manifest without an application element
    // reports both activities as missing.
    if (!parent) return found;
    for (const XmlNode& child : parent.children()) {
        if (!child.isElement() || child.name() != name) continue;
        const auto values = child.attributes();
        // A substring is enough, in whichever attribute, so the match depends on neither prefix
        // nor attribute name.
        auto holds = [&](std::string_view text) {
            return std::ranges::any_of(
                values, [&](const auto& a) { return a.second.find(text) != std::string::npos; });
        };
        if (holds(first)) {
            found.first = true;
        } else if (holds(second)) {
            found.second = true;
        }
    }
    return found;
}

// A new element `name` with the Android attribute name = `value`, placed right after the last of
// `references`, or last in `parent` when there is none.
void AddNamed(engine::XmlDocument& document, XmlNode parent, std::string_view name, std::string_view value,
              const std::vector<XmlNode>& references) {
    XmlNode element = document.CreateElement(name);
    OVXmlHandler::SetAttribute(element, {"name", OVXmlHandler::OVAttributeType::Android, std::string(value)});
    if (!references.empty()) {
        // The insertion goes through the reference's own parent, because the references come from
        // a descendant search and may sit deeper than `parent`.
        references.back().parent().InsertAfter(element, references.back());
    } else {
        parent.AppendChild(element);
    }
}

}  // namespace

OVXmlHandler::OVXmlAttribute::OVXmlAttribute(std::string attributeName, OVAttributeType type,
                                             std::string attributeValue)
    : name(std::move(attributeName)), ovAttributeType(type), value(std::move(attributeValue)) {}

// The type stays None here, so SetAttribute writes the attribute under its bare name.
OVXmlHandler::OVXmlAttribute::OVXmlAttribute(std::string attributeName, std::string typeName,
                                             std::string attributeValue)
    : name(std::move(attributeName)),
      ovAttributeTypeName(std::move(typeName)),
      value(std::move(attributeValue)) {}

void OVXmlHandler::InitAmazon() {
    InitAmazon(std::filesystem::path(engine::Application::dataPath()) / MANIFEST_PATH);
}

bool OVXmlHandler::InitAmazon(const std::filesystem::path& file) {
    engine::XmlDocument document;
    std::string error;
    if (!document.Load(file, error)) {
        engine::Debug::LogError("OVXmlHandler: " + file.string() + ": " + error);
        return false;
    }
    const XmlNode root = document.DocumentElement();
    const XmlNode application = root.SelectSingleNode("descendant::application");
    const Presence permissions = FindAmongChildren(root, "uses-permission", COARSE_LOCATION, FINE_LOCATION);
    const Presence activities =
        FindAmongChildren(application, "activity", INTERSTITIAL_ACTIVITY, AD_ACTIVITY);
    // Both lists are taken before anything is added, so each new element goes right after the last
    // one already there. With INTERNET present and both locations absent, coarse is inserted after
    // INTERNET and then fine after INTERNET too, giving INTERNET, fine, coarse.
    const auto permissionList = root.SelectNodes("descendant::uses-permission");
    const auto activityList =
        application ? application.SelectNodes("descendant::activity") : std::vector<XmlNode>{};

    bool added = false;
    if (!permissions.first) AddNamed(document, root, "uses-permission", COARSE_LOCATION, permissionList);
    if (!permissions.second) AddNamed(document, root, "uses-permission", FINE_LOCATION, permissionList);
    added = !permissions.first || !permissions.second;
    // Permissions added above are still saved when there is no application element; only the
    // activities are given up.
    if (!application && (!activities.first || !activities.second)) {
        engine::Debug::LogError("OVXmlHandler: " + file.string() +
                                ": no application element to receive the ad activities");
    } else {
        if (!activities.first)
            AddNamed(document, application, "activity", INTERSTITIAL_ACTIVITY, activityList);
        if (!activities.second) AddNamed(document, application, "activity", AD_ACTIVITY, activityList);
        added = added || !activities.first || !activities.second;
    }
    // When nothing was added the file is not written at all, so a repeated run leaves it
    // untouched.
    if (added && !document.Save(file, error)) {
        engine::Debug::LogError("OVXmlHandler: " + file.string() +
                                ": cannot be written, left as it was: " + error);
        return false;
    }
    return true;
}

// `filePath` is taken relative to the data path. A load failure returns before the action runs,
// and an empty action still leads to a save.
void OVXmlHandler::UpdateDocument(const std::filesystem::path& filePath, const DocumentAction& action) {
    const std::filesystem::path file = std::filesystem::path(engine::Application::dataPath()) / filePath;
    engine::XmlDocument document;
    std::string error;
    if (!document.Load(file, error)) {
        engine::Debug::LogError("OVXmlHandler: " + file.string() + ": " + error);
        return;
    }
    if (action) action(document, document.DocumentElement());
    if (!document.Save(file, error))
        engine::Debug::LogError("OVXmlHandler: " + file.string() +
                                ": cannot be written, left as it was: " + error);
}

XmlNode OVXmlHandler::GetElementRoot(const XmlNode& documentElement, const OVXmlElement& element) {
    if (element.rootPath.empty()) return documentElement;
    // The empty node returned here means no place to work: the lookup then finds nothing and
    // CreateElement adds nothing.
    if (!element.rootPath.starts_with("/")) {
        engine::Debug::LogError("Root Path must start with a'/'");
        return {};
    }
    return documentElement.SelectSingleNode(element.rootPath);
}

XmlNode OVXmlHandler::GetExistingNode(const XmlNode& documentElement, const OVXmlElement& element) {
    const XmlNode root = GetElementRoot(documentElement, element);
    if (!root) return {};
    // Names and values travel as variables, so no value can change what the expression selects.
    engine::XPathVariables variables{{"element", element.elementName}};
    std::string conditions;
    for (std::size_t i = 0; i < element.attributes.size(); ++i) {
        const std::string index = std::to_string(i);
        if (i > 0) conditions += " and ";
        // local-name() ignores the prefix, so `name` matches android:name as well as a plain name
        // attribute.
        conditions += "@*[local-name()=$name" + index + "]=$value" + index;
        variables.emplace_back("name" + index, element.attributes[i].name);
        variables.emplace_back("value" + index, element.attributes[i].value);
    }
    // Selects among the direct children of the root. For one attribute the text is
    // *[name()=$element][@*[local-name()=$name0]=$value0]; with none, the second filter is left
    // out and the first child of that name matches.
    const std::string xpath = "*[name()=$element]" + (conditions.empty() ? "" : "[" + conditions + "]");
    return root.SelectSingleNode(xpath, variables);
}

void OVXmlHandler::CreateElement(engine::XmlDocument& document, const XmlNode& documentElement,
                                 const OVXmlElement& element) {
    // An existing match ends the call before anything is created; with no identifying attributes,
    // one child of that name is enough.
    if (GetExistingNode(documentElement, element)) return;
    XmlNode root = GetElementRoot(documentElement, element);
    if (!root) return;
    XmlNode created = document.CreateElement(element.elementName);
    SetAttributes(created, element.attributes);
    const auto sameName =
        root.SelectNodes("descendant::*[name()=$element]", {{"element", element.elementName}});
    if (!sameName.empty()) {
        sameName.back().parent().InsertAfter(created, sameName.back());
    } else {
        root.AppendChild(created);
    }
}

void OVXmlHandler::UpdateElement(engine::XmlDocument& document, const XmlNode& documentElement,
                                 const OVXmlElement& element,
                                 const std::vector<OVXmlAttribute>& newAttributes, bool createIfNotFound) {
    if (const XmlNode found = GetExistingNode(documentElement, element); found && found.isElement()) {
        SetAttributes(found, newAttributes);
    } else if (!found && createIfNotFound) {
        // The new element gets `newAttributes` alone; the attributes searched for are not copied
        // over. CreateElement looks again by these new attributes and stops if such a child
        // exists.
        CreateElement(document, documentElement, {element.rootPath, element.elementName, newAttributes});
    }
}

void OVXmlHandler::DeleteNode(const XmlNode& documentElement, const OVXmlElement& element) {
    // Only the first match goes; further matches need further calls.
    if (const XmlNode found = GetExistingNode(documentElement, element)) found.parent().RemoveChild(found);
}

void OVXmlHandler::SetAttributes(XmlNode element, const std::vector<OVXmlAttribute>& attributes) {
    for (const auto& attribute : attributes) SetAttribute(element, attribute);
}

void OVXmlHandler::SetAttribute(XmlNode element, const OVXmlAttribute& attribute) {
    switch (attribute.ovAttributeType) {
        case OVAttributeType::Android:
            // Namespace and prefix are supplied here, so a caller passes "name" and not
            // "android:name".
            element.SetAttribute(attribute.name, ANDROID_NAMESPACE, "android", attribute.value);
            break;
        case OVAttributeType::Tools:
            element.SetAttribute(attribute.name, TOOLS_NAMESPACE, "tools", attribute.value);
            break;
        case OVAttributeType::Xmlns:
            // A namespace declaration: the name `tools` becomes xmlns:tools, with the namespace as
            // its value.
            element.SetAttribute("xmlns:" + attribute.name, attribute.value);
            break;
        case OVAttributeType::None:
            element.SetAttribute(attribute.name, attribute.value);
            break;
    }
}
