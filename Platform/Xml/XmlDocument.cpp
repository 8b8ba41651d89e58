/*
 * Wraps a pugixml tree so that edits keep the layout of the text around them. Loading keeps white
 * space as text nodes in the tree and records the encoding and byte-order mark; ToText then writes
 * the tree raw, adding no layout. So every insertion or removal of an element must handle the
 * white space nodes beside it itself. XmlNode is a bare pointer into the tree, and its editing
 * methods do nothing on a none node.
 */
#include "Xml/XmlDocument.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <pugixml.hpp>

#include "Engine/Runtime/AtomicFile.h"
#include "Engine/Runtime/Debug.h"

namespace engine {

namespace {

constexpr std::string_view kXmlnsPrefix = "xmlns:";
// One step of indentation, for an element that gets the first child of its own.
constexpr std::string_view kIndent = "    ";

// Everything pugixml can give back: comments, processing instructions, the declaration, the
// doctype, the white space between elements and the line ends as they are.
constexpr unsigned kReadEverything = (pugi::parse_full | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
// Raw output adds no indentation, since the white space is already in the tree. The second flag
// only stops pugixml from adding a declaration of its own; one that was read is a node and is
// still written.
constexpr unsigned kWriteAsRead = pugi::format_raw | pugi::format_no_declaration;

// False for a null node, so callers can pass a sibling that may not exist.
bool IsBlank(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata &&
           std::string_view(node.value()).find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The white space a new child of `parent` stands on: what its first element child stands on, or one
// step deeper than the parent's closing tag or, for an empty parent, than the parent itself. None
// when the document has no such layout.
std::optional<std::string> ChildIndent(const pugi::xml_node& parent) {
    for (const pugi::xml_node& child : parent.children()) {
        if (child.type() != pugi::node_element) continue;
        const pugi::xml_node before = child.previous_sibling();
        // The first element child decides alone: in <a>text<b/></a> no white space precedes b, so
        // new children get none either.
        return IsBlank(before) ? std::optional<std::string>(before.value()) : std::nullopt;
    }
    // With no element children, the last blank text is what the closing tag stands on: a line end
    // and 4 spaces there give a line end and 8 spaces for the child.
    if (IsBlank(parent.last_child())) return parent.last_child().value() + std::string(kIndent);
    if (IsBlank(parent.previous_sibling())) return parent.previous_sibling().value() + std::string(kIndent);
    return std::nullopt;
}

bool HasByteOrderMark(std::string_view text) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero bytes of the last mark; as a plain C string it would be empty
    // and match every text. The little-endian UTF-32 mark begins with FF FE, so the third entry
    // covers it.
    for (const std::string_view mark : {"\xEF\xBB\xBF"sv, "\xFE\xFF"sv, "\xFF\xFE"sv, "\0\0\xFE\xFF"sv}) {
        if (text.starts_with(mark)) return true;
    }
    return false;
}

// pugixml keeps no white space outside the document element: put each node there on a line of its
// own, in the line ends the text uses, and end the text as it ended.
void SeparateTopLevelNodes(pugi::xml_document& document, std::string_view text) {
    const std::string lineEnd = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    // The step skips the node just inserted: A B C becomes A, line end, B, line end, C, with
    // nothing after C.
    for (pugi::xml_node node = document.first_child(); node && node.next_sibling();
         node = node.next_sibling().next_sibling()) {
        document.insert_child_after(pugi::node_pcdata, node).set_value(lineEnd.c_str());
    }
    // In little-endian UTF-16 a final line end is 0A 00, so trailing zero bytes are passed over to
    // find it.
    const auto last = text.find_last_not_of('\0');  // the last character of a UTF-16 or UTF-32 text
    if (last != std::string_view::npos && text[last] == '\n' && document.first_child()) {
        document.append_child(pugi::node_pcdata).set_value(lineEnd.c_str());
    }
}

// The prefix bound to `namespaceUri` on this element or above it, if any.
std::optional<std::string> PrefixFor(pugi::xml_node element, std::string_view namespaceUri) {
    // The nearest binding wins, and the loop ends at the null parent above the document. A default
    // xmlns declaration is not considered, because it does not apply to attributes.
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

// An existing attribute keeps its place and a new one goes last. The copies supply the terminating
// zero that pugixml needs and a string_view may lack.
void Set(pugi::xml_node element, std::string_view name, std::string_view value) {
    const std::string key(name);
    pugi::xml_attribute attribute = element.attribute(key.c_str());
    if (!attribute) attribute = element.append_attribute(key.c_str());
    attribute.set_value(std::string(value).c_str());
}

}  // namespace

// Only the raw pointer is kept, so the header can do with forward declarations of pugixml; node()
// rebuilds the handle.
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

// Includes text, white space and comment nodes, so callers wanting elements must test isElement.
std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> list;
    for (const pugi::xml_node& child : node().children()) list.push_back(XmlNode(child));
    return list;
}

// For the document element this is the document node, which is not none but is no element either.
XmlNode XmlNode::parent() const {
    return node_ ? XmlNode(node().parent()) : XmlNode();
}

void XmlNode::SetAttribute(std::string_view qualifiedName, std::string_view value) {
    if (node_) Set(node(), qualifiedName, value);
}

void XmlNode::SetAttribute(std::string_view localName, std::string_view namespaceUri,
                           std::string_view preferredPrefix, std::string_view value) {
    if (!node_) return;
    // The search climbs from this node, so a created element sees the document element's prefixes
    // only once it has been placed.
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
    if (!node_ || !child) return;
    pugi::xml_node parent = node();
    // The indent and the closing white space must be read before the move, which makes the child
    // the last node. With b on an indented line in a, c lands after b on a copy of b's indent, and
    // the closing white space stays behind c.
    const std::optional<std::string> indent = ChildIndent(parent);
    const pugi::xml_node closing = parent.last_child();
    pugi::xml_node moved = parent.append_move(child.node());
    if (!indent) return;
    if (IsBlank(closing)) {
        // Before the white space of the closing tag, which stays last.
        parent.insert_move_before(moved, closing);
    } else if (IsBlank(parent.previous_sibling())) {
        // The parent's first child: its closing tag goes on a line of its own.
        parent.append_child(pugi::node_pcdata).set_value(parent.previous_sibling().value());
    }
    parent.insert_child_before(pugi::node_pcdata, moved).set_value(indent->c_str());
}

void XmlNode::InsertAfter(const XmlNode& child, const XmlNode& reference) {
    if (!node_ || !child || !reference) return;
    // The child is moved, not copied. White space that followed the reference now follows the
    // child, so only the space between the two has to be added.
    const pugi::xml_node moved = node().insert_move_after(child.node(), reference.node());
    if (const pugi::xml_node before = reference.node().previous_sibling(); IsBlank(before)) {
        node().insert_child_before(pugi::node_pcdata, moved).set_value(before.value());
    }
}

// Takes the white space in front, so the space behind still serves the next sibling or closing
// tag. It must be looked up first: remove_child destroys the node, and XmlNodes for it or its
// descendants must not be used afterwards.
void XmlNode::RemoveChild(const XmlNode& child) {
    if (!node_ || !child) return;
    if (const pugi::xml_node before = child.node().previous_sibling(); IsBlank(before)) {
        node().remove_child(before);
    }
    node().remove_child(child.node());
}

std::vector<XmlNode> XmlNode::SelectNodes(std::string_view xpath, const XPathVariables& variables) const {
    std::vector<XmlNode> found;
    if (!node_) return found;
    pugi::xpath_variable_set set;
    // Variables must be in the set before the query is compiled, as pugixml resolves their names
    // then.
    for (const auto& [name, value] : variables) set.set(name.c_str(), value.c_str());
    const std::string expression(xpath);
    pugi::xpath_query query(expression.c_str(), &set);
    if (!query) {
        Debug::LogError("XPath \"" + expression + "\": " + query.result().description());
        return found;
    }
    for (const pugi::xpath_node& match : node().select_nodes(query)) {
        // Attribute matches carry no node here and are dropped, so an expression such as //@name
        // yields an empty list.
        if (match.node()) found.push_back(XmlNode(match.node()));
    }
    return found;
}

XmlNode XmlNode::SelectSingleNode(std::string_view xpath, const XPathVariables& variables) const {
    const auto found = SelectNodes(xpath, variables);
    return found.empty() ? XmlNode() : found.front();
}

XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}
// Defined here because unique_ptr needs the complete xml_document to delete it.
XmlDocument::~XmlDocument() = default;

bool XmlDocument::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal; a failed open sets the fail bit without the end bit
    // and is caught here.
    if (!in && !in.eof()) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    return LoadText(text, error);
}

bool XmlDocument::LoadText(std::string_view text, std::string& error) {
    // pugixml parses its own copy, so the text may go away afterwards. The old tree is dropped
    // even when parsing fails, which ends the life of all XmlNodes from it.
    const pugi::xml_parse_result result =
        document_->load_buffer(text.data(), text.size(), kReadEverything, pugi::encoding_auto);
    if (!result) {
        error = result.description();
        return false;
    }
    encoding_ = result.encoding;
    byteOrderMark_ = HasByteOrderMark(text);
    SeparateTopLevelNodes(*document_, text);
    return true;
}

bool XmlDocument::Save(const std::filesystem::path& file, std::string& error) const {
    return WriteFileAtomically(file, ToText(), error);
}

std::string XmlDocument::ToText() const {
    struct Collect : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } writer;
    const unsigned flags = kWriteAsRead | (byteOrderMark_ ? pugi::format_write_bom : 0u);
    // A document that was never loaded has encoding_ 0, pugixml's automatic choice, which is
    // written as UTF-8.
    document_->save(writer, "", flags, static_cast<pugi::xml_encoding>(encoding_));
    return writer.text;
}

XmlNode XmlDocument::DocumentElement() const {
    return XmlNode(document_->document_element());
}

// Created inside this document because pugixml moves nodes only within one document. An element
// that is never placed is still written by ToText, after the document element.
XmlNode XmlDocument::CreateElement(std::string_view name) {
    return XmlNode(document_->append_child(std::string(name).c_str()));
}

}  // namespace engine
