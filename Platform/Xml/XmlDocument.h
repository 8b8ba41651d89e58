#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
struct xml_node_struct;
}  // namespace pugi

namespace engine {

// Text values for the variables of an XPath expression ($name), so that values never become part
// of the expression's own text.
using XPathVariables = std::vector<std::pair<std::string, std::string>>;

class XmlDocument;

// One node of an XmlDocument; a default one is "none". It stays valid while its document lives.
class XmlNode {
public:
    XmlNode() = default;

    explicit operator bool() const;
    bool isElement() const;
    std::string name() const;
    // The attributes as (qualified name, value), in document order.
    std::vector<std::pair<std::string, std::string>> attributes() const;
    std::vector<XmlNode> children() const;
    XmlNode parent() const;

    // Sets or replaces the attribute with this qualified name ("name", "xmlns:tools").
    void SetAttribute(std::string_view qualifiedName, std::string_view value);
    // Sets or replaces `localName` in the namespace `namespaceUri`, with the prefix bound to it
    // above this element; the prefix (`preferredPrefix`) is declared on the document element first
    // when none is bound.
    void SetAttribute(std::string_view localName, std::string_view namespaceUri,
                      std::string_view preferredPrefix, std::string_view value);

    // Insertions and removals keep the document's layout: an inserted element gets the white space
    // its siblings stand on, and a removed one takes its own with it.
    void AppendChild(const XmlNode& child);
    void InsertAfter(const XmlNode& child, const XmlNode& reference);
    void RemoveChild(const XmlNode& child);

    // The nodes the expression selects from this one, in document order; none for a broken expression
    // (with an error line naming it).
    std::vector<XmlNode> SelectNodes(std::string_view xpath, const XPathVariables& variables = {}) const;
    XmlNode SelectSingleNode(std::string_view xpath, const XPathVariables& variables = {}) const;

private:
    friend class XmlDocument;
    explicit XmlNode(const pugi::xml_node& node);
    pugi::xml_node node() const;
    pugi::xml_node_struct* node_ = nullptr;
};

// An XML document read from and written to a file, on pugixml. What the program does not change is
// written back as it was read, as far as pugixml keeps it: comments, processing instructions, the
// declaration with its encoding (the file is written in that encoding, with its byte-order mark if
// it had one), the doctype, the white space between elements and the line ends. pugixml gives
// attributes double quotes, writes character references as the characters, writes an empty element
// as <a/> (without the space of <a />) and keeps no white space between the nodes outside the
// document element: each of those starts a line of its own.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // False, with the reason in `error`, for a file that cannot be read or is not well-formed XML.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool LoadText(std::string_view text, std::string& error);
    // Replaces the file whole or not at all (see WriteFileAtomically); false, with the reason in
    // `error`, when it could not.
    bool Save(const std::filesystem::path& file, std::string& error) const;
    // The document's bytes, as Save writes them.
    std::string ToText() const;

    XmlNode DocumentElement() const;
    // A new element; it waits after the document element until it is appended or inserted.
    XmlNode CreateElement(std::string_view name);

private:
    std::unique_ptr<pugi::xml_document> document_;
    int encoding_ = 0;  // the pugixml encoding the text was in
    bool byteOrderMark_ = false;
};

}  // namespace engine
