#include "Xml/XmlDocument.h"

#include <optional>
#include <pugixml.hpp>

#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {

constexpr std::string_view kXmlnsPrefix = "xmlns:";

// The prefix bound to `namespaceUri` on this element or above it, if any.
std::optional<std::string> PrefixFor(pugi::xml_node element, std::string_view namespaceUri) {
    for (; element; element = element.parent()) {
        for (const pugi::xml_attribute& attribute : element.attributes()) {
            const std::string_view name = attribute.name();
            if (name.starts_with(kXmlnsPrefix) && namespaceUri == attribute.value()) {
                return std::string(name.substr(kXmlnsPrefix.size()));
            }
        }
    }
    return std::nullopt;
}

void Set(pugi::xml_node element, std::string_view name, std::string_view value) {
    const std::string key(name);
    pugi::xml_attribute attribute = element.attribute(key.c_str());
    if (!attribute) attribute = element.append_attribute(key.c_str());
    attribute.set_value(std::string(value).c_str());
}

}  // namespace

XmlNode::XmlNode(const pugi::xml_node& node) : node_(node.internal_object()) {}

pugi::xml_node XmlNode::node() const {
    return pugi::xml_node(node_);
}

XmlNode::operator bool() const {
    return node_ != nullptr;
}

bool XmlNode::isElement() const {
    return node().type() == pugi::node_element;
}

std::string XmlNode::name() const {
    return node().name();
}

std::vector<std::pair<std::string, std::string>> XmlNode::attributes() const {
    std::vector<std::pair<std::string, std::string>> list;
    for (const pugi::xml_attribute& attribute : node().attributes())
        list.emplace_back(attribute.name(), attribute.value());
    return list;
}

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> list;
    for (const pugi::xml_node& child : node().children()) list.push_back(XmlNode(child));
    return list;
}

XmlNode XmlNode::parent() const {
    return node_ ? XmlNode(node().parent()) : XmlNode();
}

void XmlNode::SetAttribute(std::string_view qualifiedName, std::string_view value) {
    if (node_) Set(node(), qualifiedName, value);
}

void XmlNode::SetAttribute(std::string_view localName, std::string_view namespaceUri,
                           std::string_view preferredPrefix, std::string_view value) {
    if (!node_) return;
    std::optional<std::string> prefix = PrefixFor(node(), namespaceUri);
    if (!prefix) {
        pugi::xml_node root =
            node().root().find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
        Set(root, std::string(kXmlnsPrefix) + std::string(preferredPrefix), namespaceUri);
        prefix = std::string(preferredPrefix);
    }
    Set(node(), *prefix + ":" + std::string(localName), value);
}

void XmlNode::AppendChild(const XmlNode& child) {
    if (node_ && child) node().append_move(child.node());
}

void XmlNode::InsertAfter(const XmlNode& child, const XmlNode& reference) {
    if (node_ && child && reference) node().insert_move_after(child.node(), reference.node());
}

void XmlNode::RemoveChild(const XmlNode& child) {
    if (node_ && child) node().remove_child(child.node());
}

std::vector<XmlNode> XmlNode::SelectNodes(std::string_view xpath, const XPathVariables& variables) const {
    std::vector<XmlNode> found;
    if (!node_) return found;
    pugi::xpath_variable_set set;
    for (const auto& [name, value] : variables) set.set(name.c_str(), value.c_str());
    const std::string expression(xpath);
    pugi::xpath_query query(expression.c_str(), &set);
    if (!query) {
        Debug::LogError("XPath \"" + expression + "\": " + query.result().description());
        return found;
    }
    for (const pugi::xpath_node& match : node().select_nodes(query)) {
        if (match.node()) found.push_back(XmlNode(match.node()));
    }
    return found;
}

XmlNode XmlNode::SelectSingleNode(std::string_view xpath, const XPathVariables& variables) const {
    const auto found = SelectNodes(xpath, variables);
    return found.empty() ? XmlNode() : found.front();
}

XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;

bool XmlDocument::Load(const std::filesystem::path& file, std::string& error) {
    const pugi::xml_parse_result result = document_->load_file(file.c_str());
    if (!result) error = result.description();
    return static_cast<bool>(result);
}

bool XmlDocument::LoadText(std::string_view text, std::string& error) {
    const pugi::xml_parse_result result = document_->load_buffer(text.data(), text.size());
    if (!result) error = result.description();
    return static_cast<bool>(result);
}

bool XmlDocument::Save(const std::filesystem::path& file) const {
    return document_->save_file(file.c_str(), "    ");
}

std::string XmlDocument::ToText() const {
    struct Collect : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } writer;
    document_->save(writer, "    ");
    return writer.text;
}

XmlNode XmlDocument::DocumentElement() const {
    return XmlNode(document_->document_element());
}

XmlNode XmlDocument::CreateElement(std::string_view name) {
    return XmlNode(document_->append_child(std::string(name).c_str()));
}

}  // namespace engine
