#pragma once

namespace velmora {

/// An element of a small XML document, with its attributes and the text directly inside it. Enough for our pictures:
/// no namespaces beyond the prefix kept in the name, no document type, no processing beyond skipping it.
struct Xml {
    std::string Name;
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::vector<Xml> Children;
    std::string Text;

    /// Null when the element has no such attribute.
    const std::string* Attribute(std::string_view name) const;

    /// The root element. Throws std::runtime_error saying what is wrong and where.
    static Xml Parse(std::string_view document);
};

}  // namespace velmora
