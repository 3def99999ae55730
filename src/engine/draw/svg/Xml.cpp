/*
 * Parses XML text into a tree of elements by recursive descent. Xml::Parse hands a view of the
 * text to a Reader, whose cursor _at moves forward as pieces are matched; Element reads a tag, its
 * attributes and its content, and calls itself for children. Text and attribute values pass
 * through Decode, which replaces references, while CDATA sections are copied as they stand. A
 * fault throws from Fail, so no partial tree is returned.
 */
#include "engine/draw/svg/Xml.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace velmora {
namespace {

/// Deeper than any picture needs, and shallow enough that taking the tree down cannot exhaust the stack.
constexpr size_t DeepestNesting = 200;

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The casts matter, as std::isalnum is undefined for a negative char. Bytes from 0x80 up pass, so
// UTF-8 names are kept without being decoded.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '_' || c == '-' || c == '.' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Writes one code point as one to four bytes, the lead byte giving the length: 0xE9 becomes C3 A9,
// and 0x20AC becomes E2 82 AC. The range is not checked here; Decode rejects surrogates and values
// above 0x10FFFF first.
void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3f));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// The cursor stays within the text or at its end, which keeps the substr in Peek from throwing.
// The text is viewed, not copied, so it must outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    Xml Document() {
        SkipProlog();
        if (!Peek("<")) Fail("no root element");
        Xml root = Element(1);
        SkipMisc();
        if (_at != _text.size()) Fail("content after the root element");
        return root;
    }

private:
    // The line is that of the cursor, so a bad reference is reported on the line where its text or
    // value starts.
    [[noreturn]] void Fail(std::string_view what) const {
        const size_t line = 1 + std::count(_text.begin(), _text.begin() + static_cast<std::ptrdiff_t>(_at), '\n');
        throw std::runtime_error(fmt::format("{} on line {}", what, line));
    }

    bool Peek(std::string_view what) const { return _text.substr(_at).starts_with(what); }
    bool Take(std::string_view what) {
        if (!Peek(what)) return false;
        _at += what.size();
        return true;
    }
    void SkipSpace() {
        while (_at < _text.size() && IsSpace(_text[_at])) ++_at;
    }
    void SkipPast(std::string_view end, std::string_view what) {
        const size_t found = _text.find(end, _at);
        if (found == _text.npos) Fail(fmt::format("unclosed {}", what));
        _at = found + end.size();
    }

    /// Comments, processing instructions and a document type, which say nothing that a picture needs.
    bool SkipOne() {
        if (Take("<!--")) return SkipPast("-->", "comment"), true;
        if (Take("<?")) return SkipPast("?>", "processing instruction"), true;
        if (Take("<!DOCTYPE")) {
            // An internal subset may hold '>' inside its brackets.
            const size_t bracket = _text.find('[', _at), close = _text.find('>', _at);
            // Comparing the two positions keeps a bracket in later content from being taken for a
            // subset.
            if (bracket != _text.npos && bracket < close) SkipPast("]", "document type");
            return SkipPast(">", "document type"), true;
        }
        return false;
    }
    void SkipProlog() {
        // A byte order mark may come first; without one, Take leaves the cursor alone.
        Take("\xEF\xBB\xBF");
        SkipMisc();
    }
    void SkipMisc() {
        for (SkipSpace(); SkipOne(); SkipSpace()) {
        }
    }

    std::string Name() {
        const size_t start = _at;
        while (_at < _text.size() && IsNameChar(_text[_at])) ++_at;
        if (_at == start) Fail("a name is missing");
        return std::string(_text.substr(start, _at - start));
    }

    /// Appends the text up to `end`, with its references replaced.
    void Decode(std::string_view raw, std::string& out) const {
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            const size_t semicolon = raw.find(';', i);
            // The distance runs from the ampersand to the semicolon, so a name has at most 11
            // characters and a stray ampersand is not paired with a semicolon far away.
            if (semicolon == raw.npos || semicolon - i > 12) Fail("a bad reference");
            const std::string_view name = raw.substr(i + 1, semicolon - i - 1);
            static constexpr std::pair<std::string_view, char> Named[] = {
                {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
            const auto named = std::find_if(std::begin(Named), std::end(Named),
                                            [&](const auto& entry) { return entry.first == name; });
            if (named != std::end(Named)) {
                out += named->second;
            } else if (name.starts_with('#')) {
                const bool hex = name.size() > 1 && name[1] == 'x';
                const std::string_view digits = name.substr(hex ? 2 : 1);
                std::uint32_t code = 0;
                const auto [end, error] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
                // from_chars stops at the first character that is not a digit, so `end` must be
                // compared too; `error` covers overflow.
                if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || code == 0 ||
                    code > 0x10ffff || (code >= 0xd800 && code < 0xe000))
                    Fail("a bad character reference");
                AppendUtf8(out, code);
            } else {
                Fail(fmt::format("an unknown entity '{}'", name));
            }
            // The loop's own increment then steps past the semicolon.
            i = semicolon;
        }
    }

    // Expects the cursor at '<' and leaves it just after the element's end. Depth is 1 at the
    // root, so a 201st level fails.
    Xml Element(size_t depth) {
        if (depth > DeepestNesting) Fail("elements nested too deeply");
        Take("<");
        Xml element;
        element.Name = Name();
        for (;;) {
            // Shows whether space came before the next attribute: in `a="1"b="2"` the cursor has
            // not moved when b is reached, which is an error.
            const size_t before = _at;
            SkipSpace();
            if (_at >= _text.size()) Fail(fmt::format("<{}> is not closed", element.Name));
            if (Take("/>")) return element;
            if (Take(">")) break;
            if (_at == before) Fail(fmt::format("a bad attribute in <{}>", element.Name));
            std::string name = Name();
            SkipSpace();
            if (!Take("=")) Fail(fmt::format("attribute {} has no value", name));
            SkipSpace();
            const char quote = _at < _text.size() ? _text[_at] : '\0';
            if (quote != '"' && quote != '\'') Fail(fmt::format("attribute {} is not quoted", name));
            const size_t end = _text.find(quote, ++_at);
            if (end == _text.npos) Fail(fmt::format("attribute {} is not closed", name));
            std::string value;
            // Decoded before the cursor moves on, so that a fault is reported where the value
            // starts.
            Decode(_text.substr(_at, end - _at), value);
            _at = end + 1;
            element.Attributes.emplace_back(std::move(name), std::move(value));
        }
        for (;;) {
            if (_at >= _text.size()) Fail(fmt::format("<{}> is not closed", element.Name));
            // Must be tried before the plain '<' below, which would take a closing tag for a
            // child.
            if (Take("</")) {
                if (Name() != element.Name) Fail(fmt::format("<{}> is closed by another name", element.Name));
                SkipSpace();
                if (!Take(">")) Fail("a bad closing tag");
                return element;
            }
            if (Take("<![CDATA[")) {
                const size_t end = _text.find("]]>", _at);
                if (end == _text.npos) Fail("unclosed character data");
                element.Text += _text.substr(_at, end - _at);
                _at = end + 3;
            } else if (SkipOne()) {
            } else if (Peek("<")) {
                element.Children.push_back(Element(depth + 1));
            } else {
                // The last run of an unclosed element reaches the end of the text, and the next
                // turn then fails. Runs around children are joined: `a<b/>c` gives the text "ac".
                const size_t end = std::min(_text.find('<', _at), _text.size());
                Decode(_text.substr(_at, end - _at), element.Text);
                _at = end;
            }
        }
    }

    std::string_view _text;
    size_t _at = 0;
};

}  // namespace

const std::string* Xml::Attribute(std::string_view name) const {
    // The first of duplicate attributes wins. The pointer is into Attributes, so it holds only
    // until that vector changes.
    for (const auto& [key, value] : Attributes) {
        if (key == name) return &value;
    }
    return nullptr;
}

Xml Xml::Parse(std::string_view document) {
    return Reader(document).Document();
}

}  // namespace velmora
