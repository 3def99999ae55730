/*
 * Reads an SVG document into the flat arrays of a SvgDrawing. Parse has the text made into Xml
 * elements and hands the root to a SvgBuilder, which works in three steps that must keep their
 * order. Add walks the elements depth first, making a node and a style for each and noting
 * references by id; Resolve turns the ids into node numbers once all nodes exist; Share then
 * merges equal styles. Nodes point into the arrays by index, so the arrays may grow while they are
 * built. Property values that cannot be read are mostly passed over, leaving the default or
 * inherited value.
 */
#include "engine/draw/svg/SvgDrawing.h"

#include <bit>
#include <stdexcept>

#include "engine/draw/svg/SvgNodes.h"
#include "engine/draw/svg/SvgValues.h"
#include "engine/draw/svg/Xml.h"

namespace velmora {

using namespace svg;

SvgDrawing::SvgDrawing() = default;
SvgDrawing::~SvgDrawing() = default;
SvgDrawing::SvgDrawing(SvgDrawing&&) noexcept = default;
SvgDrawing& SvgDrawing::operator=(SvgDrawing&&) noexcept = default;

namespace {

using Node = SvgDrawing::Node;
using Style = SvgDrawing::Style;

// A missing attribute and one that NumberOf cannot read come to the same: the fallback.
float Attribute(const Xml& element, std::string_view name, float fallback) {
    const std::string* text = element.Attribute(name);
    const auto number = text ? NumberOf(*text) : std::nullopt;
    return number ? *number : fallback;
}

/// Gradient and filter numbers, where a percentage is a fraction.
float FractionAttribute(const Xml& element, std::string_view name, float fallback) {
    const std::string* text = element.Attribute(name);
    const auto number = text ? FractionOf(*text) : std::nullopt;
    return number ? *number : fallback;
}

}  // namespace

/// Turns the document's elements into nodes, and their references into node numbers.
class SvgBuilder {
public:
    explicit SvgBuilder(SvgDrawing& drawing) : _drawing(drawing) {}

    void Build(const Xml& root) {
        if (root.Name != "svg") throw std::runtime_error("the root element is not <svg>");
        const auto width = root.Attribute("width") ? LengthOf(*root.Attribute("width")) : std::nullopt;
        const auto height = root.Attribute("height") ? LengthOf(*root.Attribute("height")) : std::nullopt;
        const auto box = root.Attribute("viewBox") ? NumbersOf(*root.Attribute("viewBox")) : std::nullopt;
        const bool hasBox = box && box->size() == 4 && (*box)[2] > 0 && (*box)[3] > 0;
        // Width and height count only as a pair of plain lengths. A percentage has nothing here to
        // be a share of, so the view box's size stands in. With neither, _size keeps its default.
        if (width && height && !width->percent && !height->percent) {
            _drawing._size = Vec2(width->value, height->value);
        } else if (hasBox) {
            _drawing._size = Vec2((*box)[2], (*box)[3]);
        }
        if (hasBox) {
            std::copy(box->begin(), box->end(), _drawing._viewBox.begin());
        } else {
            // Makes the drawing's own size the view box, so that SvgDrawing::Paint can scale from
            // _viewBox alone.
            _drawing._viewBox = {0, 0, _drawing._size.x, _drawing._size.y};
        }
        if (const std::string* aspect = root.Attribute("preserveAspectRatio")) ReadAspect(*aspect);
        // References may point forward in the document, so Resolve waits until Add has seen every
        // id. Share comes last because Resolve still writes to the per-node styles, and two nodes
        // sharing one could no longer be changed apart.
        Add(root);
        Resolve();
        Share();
    }

private:
    void ReadAspect(std::string_view text) {
        text = Trim(text);
        // Negative alignment tells SvgDrawing::Paint to stretch each axis by itself. Slicing means
        // nothing then, so the rest of the text is not looked at.
        if (text.starts_with("none")) {
            _drawing._align = {-1, -1};
            return;
        }
        // The words sit at fixed places: "xMidYMax" has "Mid" at 1 and "Max" at 5, giving 0.5 and
        // 1. Any word but Min and Mid is taken as Max.
        if (text.size() >= 8 && text.substr(0, 1) == "x" && text.substr(4, 1) == "Y") {
            const auto part = [](std::string_view word) { return word == "Min" ? 0.f : word == "Mid" ? .5f : 1.f; };
            _drawing._align = {part(text.substr(1, 3)), part(text.substr(5, 3))};
        }
        // Found anywhere after the alignment; "meet" or nothing leaves it false, so the whole view
        // box is fitted in.
        _drawing._slice = text.find("slice") != text.npos;
    }

    static Kind KindOf(std::string_view name) {
        static constexpr std::pair<std::string_view, Kind> Kinds[] = {
            {"svg", Kind::Group},
            {"g", Kind::Group},
            {"path", Kind::Path},
            {"rect", Kind::Path},
            {"circle", Kind::Path},
            {"ellipse", Kind::Path},
            {"line", Kind::Path},
            {"polygon", Kind::Path},
            {"polyline", Kind::Path},
            {"text", Kind::Text},
            {"use", Kind::Use},
            {"linearGradient", Kind::Linear},
            {"radialGradient", Kind::Radial},
            {"stop", Kind::Stop},
            {"clipPath", Kind::Clip},
            {"mask", Kind::Mask},
            {"filter", Kind::Filter},
            {"feGaussianBlur", Kind::Blur},
        };
        for (const auto& [known, kind] : Kinds) {
            if (known == name) return kind;
        }
        // Unlisted elements still become nodes, and Add still goes through their children. That is
        // how a gradient inside defs can be found by its id, while SvgPainter::Paint stops at the
        // Hidden node and draws none of it.
        return Kind::Hidden;
    }

    std::int32_t Add(const Xml& element) {
        // The node's number is its place in document order, parents before children. _nodes and
        // _styles grow together, so the same index finds an element's style until Share replaces
        // it.
        const auto index = static_cast<std::int32_t>(_drawing._nodes.size());
        _drawing._nodes.emplace_back();
        _styles.emplace_back();
        Node node;
        Style style;
        node.kind = KindOf(element.Name);
        // Attributes are read before the style declarations, so a stroke-width in the style
        // attribute replaces one given as an attribute of its own.
        for (const auto& [name, value] : element.Attributes) ReadProperty(node, style, index, name, value);
        if (const std::string* declarations = element.Attribute("style")) {
            // "fill:red;stroke-width:2" is cut at the semicolon into two declarations. The last
            // one needs no semicolon, since substr up to npos takes the rest, and a piece without
            // a colon is skipped.
            for (std::string_view rest = *declarations; !rest.empty();) {
                const size_t end = rest.find(';');
                const std::string_view declaration = rest.substr(0, end);
                const size_t colon = declaration.find(':');
                if (colon != declaration.npos) {
                    ReadProperty(node, style, index, Trim(declaration.substr(0, colon)),
                                 std::string(Trim(declaration.substr(colon + 1))));
                }
                rest = end == rest.npos ? std::string_view() : rest.substr(end + 1);
            }
        }
        // emplace does not overwrite, so of several elements with one id the first in the document
        // is the one found.
        if (const std::string* id = element.Attribute("id")) _ids.emplace(*id, index);
        ReadElement(element, node, index);
        // Stored before the children are added. Each Add below may move both vectors to new
        // memory, so the links are written through indices; a reference held across the calls
        // would dangle.
        _drawing._nodes[index] = node;
        _styles[index] = style;

        std::int32_t last = -1;
        // Children of these kinds, such as a title inside a path, become no nodes at all, and an
        // id on them is not recorded.
        if (node.kind != Kind::Path && node.kind != Kind::Stop && node.kind != Kind::Blur) {
            for (const Xml& child : element.Children) {
                const std::int32_t added = Add(child);
                if (last < 0)
                    _drawing._nodes[index].firstChild = added;
                else
                    _drawing._nodes[last].next = added;
                // Children form a list: the parent's firstChild names the first, and each `next`
                // names the one after it. The lists keep document order, which the painter relies
                // on for stacking and for gradient stops.
                last = added;
            }
        }
        return index;
    }

    void ReadElement(const Xml& element, Node& node, std::int32_t index) {
        std::array<float, 5> values{};
        const auto reference = [&](const std::string* href) {
            // Just links within the document are kept, and without their '#', to match the ids as
            // stated. Any other link leaves node.reference at its default.
            if (href && href->starts_with('#')) _references.push_back({index, Field::Href, href->substr(1)});
        };
        const auto units = [&](std::string_view attribute, bool userByDefault) {
            const std::string* text = element.Attribute(attribute);
            // The default applies only when the attribute is missing. Any text other than
            // "userSpaceOnUse" selects box units, even where user units are the default, as for
            // clipPath.
            const bool user = text ? *text == "userSpaceOnUse" : userByDefault;
            if (user) node.flags |= Node::UserUnits;
        };
        // The plain name wins where an element has both.
        const std::string* href = element.Attribute("href");
        if (!href) href = element.Attribute("xlink:href");
        switch (node.kind) {
            case Kind::Path: ReadShape(element, node); break;
            case Kind::Text: {
                values = {Attribute(element, "x", 0), Attribute(element, "y", 0), Attribute(element, "dy", 0)};
                std::string text;
                // Line breaks and runs of spaces are one space, and none at the ends.
                for (const char c : element.Text) {
                    const char plain = IsSpace(c) ? ' ' : c;
                    if (c == '\n' || c == '\r') continue;
                    if (plain == ' ' && (text.empty() || text.back() == ' ')) continue;
                    text += plain;
                }
                for (const Xml& child : element.Children) text += child.Text;
                while (!text.empty() && text.back() == ' ') text.pop_back();
                node.text = static_cast<std::int32_t>(_drawing._texts.size());
                _drawing._texts.push_back(std::move(text));
                break;
            }
            case Kind::Use:
                values = {Attribute(element, "x", 0), Attribute(element, "y", 0)};
                reference(href);
                break;
            case Kind::Linear:
                units("gradientUnits", false);
                values = {FractionAttribute(element, "x1", 0), FractionAttribute(element, "y1", 0),
                          FractionAttribute(element, "x2", 1), FractionAttribute(element, "y2", 0)};
                ReadGradientTransform(element, node);
                reference(href);
                break;
            case Kind::Radial: {
                units("gradientUnits", false);
                // The focus falls back to the very same floats as the centre, so SetPaint can
                // compare them exactly to tell a gradient without a focus of its own.
                const float cx = FractionAttribute(element, "cx", .5f), cy = FractionAttribute(element, "cy", .5f);
                values = {cx, cy, FractionAttribute(element, "r", .5f), FractionAttribute(element, "fx", cx),
                          FractionAttribute(element, "fy", cy)};
                ReadGradientTransform(element, node);
                reference(href);
                break;
            }
            case Kind::Stop: values[0] = std::clamp(FractionAttribute(element, "offset", 0), 0.f, 1.f); break;
            case Kind::Clip: units("clipPathUnits", true); break;
            case Kind::Mask:
                if (const std::string* content = element.Attribute("maskContentUnits");
                    content && *content == "objectBoundingBox")
                    node.flags |= Node::BoxContent;
                break;
            case Kind::Filter:
                units("filterUnits", false);
                // The defaults reach a tenth of the box beyond it on each side: from -0.1, a width
                // of 1.2 ends at 1.1. This leaves a blur some room to spread.
                values = {FractionAttribute(element, "x", -.1f), FractionAttribute(element, "y", -.1f),
                          FractionAttribute(element, "width", 1.2f), FractionAttribute(element, "height", 1.2f)};
                break;
            case Kind::Blur: {
                const std::string* deviation = element.Attribute("stdDeviation");
                const auto numbers = deviation ? NumbersOf(*deviation) : std::nullopt;
                // With a single number front and back are the same one, so "3" blurs both axes by
                // 3 and "3 1" by 3 and 1. Any other count leaves both at 0.
                if (numbers && (numbers->size() == 1 || numbers->size() == 2)) {
                    values = {numbers->front(), numbers->back()};
                }
                break;
            }
            default: break;
        }
        // All five values are stored whatever the kind uses, so the painter can read any of them
        // without a count. A Path must be left out, since ReadShape has already used its `first`
        // for the operations.
        if (node.kind != Kind::Path && node.kind != Kind::Group && node.kind != Kind::Hidden) {
            node.first = static_cast<std::uint32_t>(_drawing._numbers.size());
            _drawing._numbers.insert(_drawing._numbers.end(), values.begin(), values.end());
        }
    }

    // ReadProperty ignores a plain transform on gradients, so for them node.transform comes from
    // here alone. Text that cannot be read leaves the gradient without one.
    void ReadGradientTransform(const Xml& element, Node& node) {
        const std::string* text = element.Attribute("gradientTransform");
        const auto matrix = text ? TransformOf(*text) : std::nullopt;
        if (!matrix) return;
        node.transform = static_cast<std::int32_t>(_drawing._transforms.size());
        _drawing._transforms.push_back(*matrix);
    }

    void ReadShape(const Xml& element, Node& node) {
        // Both starting places are noted before PathMaker appends to the arrays. The number of
        // operations is taken from the growth at the end, so nothing else may append to them in
        // between.
        node.first = static_cast<std::uint32_t>(_drawing._operations.size());
        node.points = static_cast<std::uint32_t>(_drawing._points.size());
        PathMaker path(_drawing._operations, _drawing._points);
        const auto number = [&](std::string_view name) { return Attribute(element, name, 0); };
        const auto ellipse = [&](float cx, float cy, float rx, float ry) {
            // Zero or negative radii draw nothing. Otherwise four quarter arcs run from the
            // rightmost point through the bottom, the left and the top back to the start, as y
            // grows downwards.
            if (!(rx > 0 && ry > 0)) return;
            path.Move(cx + rx, cy);
            path.Arc(rx, ry, 0, false, true, cx, cy + ry);
            path.Arc(rx, ry, 0, false, true, cx - rx, cy);
            path.Arc(rx, ry, 0, false, true, cx, cy - ry);
            path.Arc(rx, ry, 0, false, true, cx + rx, cy);
            path.ClosePath();
        };
        const std::string_view name = element.Name;
        if (name == "path") {
            if (const std::string* data = element.Attribute("d")) ReadPathData(*data, path);
        } else if (name == "rect") {
            const float x = number("x"), y = number("y"), width = number("width"), height = number("height");
            const std::string *rxText = element.Attribute("rx"), *ryText = element.Attribute("ry");
            float rx = rxText ? number("rx") : 0, ry = ryText ? number("ry") : 0;
            // A radius given alone serves for both axes, so rx 5 without ry rounds by 5 and 5.
            if (rxText && !ryText) ry = rx;
            if (ryText && !rxText) rx = ry;
            if (width > 0 && height > 0) {
                // At most half a side, so that opposite corners cannot overlap: in a rectangle 20
                // wide an rx of 15 becomes 10, and the straight piece between the corners shrinks
                // to nothing.
                rx = std::clamp(rx, 0.f, width / 2);
                ry = std::clamp(ry, 0.f, height / 2);
                // If either radius is 0 the corners are square, whatever the other says.
                if (rx > 0 && ry > 0) {
                    path.Move(x + rx, y);
                    path.Line(x + width - rx, y);
                    path.Arc(rx, ry, 0, false, true, x + width, y + ry);
                    path.Line(x + width, y + height - ry);
                    path.Arc(rx, ry, 0, false, true, x + width - rx, y + height);
                    path.Line(x + rx, y + height);
                    path.Arc(rx, ry, 0, false, true, x, y + height - ry);
                    path.Line(x, y + ry);
                    path.Arc(rx, ry, 0, false, true, x + rx, y);
                } else {
                    path.Move(x, y);
                    path.Line(x + width, y);
                    path.Line(x + width, y + height);
                    path.Line(x, y + height);
                }
                path.ClosePath();
            }
        } else if (name == "circle") {
            const float r = number("r");
            ellipse(number("cx"), number("cy"), r, r);
        } else if (name == "ellipse") {
            ellipse(number("cx"), number("cy"), number("rx"), number("ry"));
        } else if (name == "line") {
            path.Move(number("x1"), number("y1"));
            path.Line(number("x2"), number("y2"));
        } else if (const std::string* text = element.Attribute("points")) {
            auto points = NumbersOf(*text);
            // Text that cannot be read is treated as an empty list, which leaves a node with no
            // operations.
            if (!points) points.emplace();
            // A last x without its y is dropped: "0 0 10 0 10" keeps two points.
            if (points->size() % 2) points->pop_back();
            for (size_t i = 0; i + 1 < points->size(); i += 2) {
                i == 0 ? path.Move((*points)[i], (*points)[i + 1]) : path.Line((*points)[i], (*points)[i + 1]);
            }
            if (name == "polygon" && points->size() >= 2) path.ClosePath();
        }
        node.count = static_cast<std::uint32_t>(_drawing._operations.size()) - node.first;
    }

    // Says where Resolve puts a target: Href goes into the node, the others into its style.
    enum class Field : std::uint8_t { Fill, Stroke, Clip, Mask, Filter, Href };

    void ReadPaint(Style& style, std::int32_t index, Field field, std::string_view text) {
        PaintSpec& paint = field == Field::Fill ? style.fill : style.stroke;
        text = Trim(text);
        if (text == "none") {
            paint = {PaintSpec::Type::None, 0};
        } else if (text == "currentColor") {
            paint = {PaintSpec::Type::Current, 0};
        } else if (const auto id = ReferenceOf(text)) {
            // The 0 only holds the place; Resolve overwrites the whole paint, either with the
            // gradient's number or with a default PaintSpec.
            paint = {PaintSpec::Type::Reference, 0};
            _references.push_back({index, field, std::string(*id)});
        } else if (const auto colour = ColourOf(text)) {
            paint = {PaintSpec::Type::Colour, *colour};
        } else {
            // Leaves before the bit is set, so an unreadable paint lets the parent's through,
            // while "none" sets the bit and stops it.
            return;
        }
        style.set |= field == Field::Fill ? Style::Fill : Style::Stroke;
    }

    /// Presentation attributes, which the style attribute may also hold.
    void ReadProperty(Node& node, Style& style, std::int32_t index, std::string_view name, const std::string& value) {
        // These helpers set the bit only together with a value, so that Inherit never takes a
        // field that was not read. With `positive`, a negative number is refused but zero is let
        // through, as a stroke width of 0 is a way to have no stroke.
        const auto number = [&](float& target, std::uint32_t bit, bool positive = false) {
            const auto read = NumberOf(value);
            if (!read || (positive && *read < 0)) return;
            target = *read;
            style.set |= bit;
        };
        const auto fraction = [&](float& target, std::uint32_t bit) {
            const auto read = FractionOf(value);
            if (!read) return;
            target = std::clamp(*read, 0.f, 1.f);
            style.set |= bit;
        };
        // The settings are Cairo's own enumerators or small numbers, which SvgPainter casts back
        // or uses directly. An unknown word matches nothing and changes nothing.
        const auto choice = [&](std::uint8_t& target, std::uint32_t bit,
                                std::initializer_list<std::pair<std::string_view, int>> options) {
            for (const auto& [word, setting] : options) {
                if (Trim(value) == word) {
                    target = static_cast<std::uint8_t>(setting);
                    style.set |= bit;
                }
            }
        };
        // The target stays at -1, meaning none, until Resolve finds an element of the right kind.
        const auto reference = [&](std::int32_t& target, Field field) {
            if (const auto id = ReferenceOf(value)) {
                target = -1;
                _references.push_back({index, field, std::string(*id)});
            }
        };
        if (name == "fill" || name == "stroke") {
            ReadPaint(style, index, name == "fill" ? Field::Fill : Field::Stroke, value);
        } else if (name == "fill-opacity") {
            fraction(style.fillOpacity, Style::FillOpacity);
        } else if (name == "stroke-opacity") {
            fraction(style.strokeOpacity, Style::StrokeOpacity);
        } else if (name == "opacity") {
            // No bit is set, as opacity is not inherited: the painter reads it from the node's own
            // style. Display, the stop properties, clip, mask and filter are treated the same way.
            if (const auto read = FractionOf(value)) style.opacity = std::clamp(*read, 0.f, 1.f);
        } else if (name == "stroke-width") {
            number(style.strokeWidth, Style::StrokeWidth, true);
        } else if (name == "stroke-miterlimit") {
            number(style.miterLimit, Style::MiterLimit, true);
        } else if (name == "stroke-dashoffset") {
            number(style.dashOffset, Style::DashOffset);
        } else if (name == "stroke-linecap") {
            choice(style.lineCap, Style::LineCap,
                   {{"butt", CAIRO_LINE_CAP_BUTT}, {"round", CAIRO_LINE_CAP_ROUND}, {"square", CAIRO_LINE_CAP_SQUARE}});
        } else if (name == "stroke-linejoin") {
            choice(
                style.lineJoin, Style::LineJoin,
                {{"miter", CAIRO_LINE_JOIN_MITER}, {"round", CAIRO_LINE_JOIN_ROUND}, {"bevel", CAIRO_LINE_JOIN_BEVEL}});
        } else if (name == "fill-rule") {
            choice(style.fillRule, Style::FillRule,
                   {{"nonzero", CAIRO_FILL_RULE_WINDING}, {"evenodd", CAIRO_FILL_RULE_EVEN_ODD}});
        } else if (name == "clip-rule") {
            choice(style.clipRule, Style::ClipRule,
                   {{"nonzero", CAIRO_FILL_RULE_WINDING}, {"evenodd", CAIRO_FILL_RULE_EVEN_ODD}});
        } else if (name == "stroke-dasharray") {
            auto dashes = Trim(value) == "none" ? std::optional<std::vector<float>>(std::in_place) : NumbersOf(value);
            // One negative dash refuses the whole list, and the inherited pattern stays in force.
            if (!dashes || std::any_of(dashes->begin(), dashes->end(), [](float dash) { return dash < 0; })) return;
            // An odd list is repeated to make it even; one of zeros only draws a solid line.
            if (dashes->size() % 2) dashes->insert(dashes->end(), dashes->begin(), dashes->end());
            // The painter copies the pattern into a fixed array, so a longer one is refused after doubling.
            if (dashes->size() > 64) return;
            // An empty list still sets the bit below, so "none" and all zeros override a dashed
            // parent with a solid line.
            if (std::all_of(dashes->begin(), dashes->end(), [](float dash) { return dash == 0; })) dashes->clear();
            style.dashFirst = static_cast<std::uint32_t>(_drawing._numbers.size());
            style.dashCount = static_cast<std::uint16_t>(dashes->size());
            _drawing._numbers.insert(_drawing._numbers.end(), dashes->begin(), dashes->end());
            style.set |= Style::Dashes;
        } else if (name == "font-family") {
            // Quotes are removed but commas stay, since Pango accepts a list of families separated
            // by commas. The name goes into _texts, next to the contents of text elements.
            std::string family(Trim(value));
            std::erase(family, '\'');
            std::erase(family, '"');
            style.fontFamily = static_cast<std::int32_t>(_drawing._texts.size());
            _drawing._texts.push_back(std::move(family));
            style.set |= Style::FontFamily;
        } else if (name == "font-size") {
            number(style.fontSize, Style::FontSize, true);
        } else if (name == "font-weight") {
            const std::string_view weight = Trim(value);
            // An unreadable weight becomes -1 and fails the range test below, which leaves the
            // inherited weight. Fractions are cut off, so 550.7 is stored as 550.
            const auto read = weight == "normal" ? 400.f : weight == "bold" ? 700.f : NumberOf(weight).value_or(-1);
            if (read >= 1 && read <= 1000) {
                style.fontWeight = static_cast<std::uint16_t>(read);
                style.set |= Style::FontWeight;
            }
        } else if (name == "text-anchor") {
            // The numbers count halves of the text's width, which AddText subtracts from x.
            choice(style.anchor, Style::Anchor, {{"start", 0}, {"middle", 1}, {"end", 2}});
        } else if (name == "letter-spacing") {
            if (Trim(value) == "normal")
                style.letterSpacing = 0, style.set |= Style::LetterSpacing;
            else
                number(style.letterSpacing, Style::LetterSpacing);
        } else if (name == "color") {
            if (const auto colour = ColourOf(value)) style.colour = *colour, style.set |= Style::Colour;
        } else if (name == "visibility") {
            choice(style.visible, Style::Visibility, {{"visible", 1}, {"hidden", 0}, {"collapse", 0}});
        } else if (name == "display") {
            style.displayed = Trim(value) != "none";
        } else if (name == "stop-color") {
            if (const auto colour = ColourOf(value)) style.stopColour = *colour;
        } else if (name == "stop-opacity") {
            if (const auto read = FractionOf(value)) style.stopOpacity = std::clamp(*read, 0.f, 1.f);
        } else if (name == "clip-path") {
            reference(style.clip, Field::Clip);
        } else if (name == "mask") {
            reference(style.mask, Field::Mask);
        } else if (name == "filter") {
            reference(style.filter, Field::Filter);
        } else if (name == "transform" && node.kind != Kind::Linear && node.kind != Kind::Radial) {
            if (const auto matrix = TransformOf(value)) {
                node.transform = static_cast<std::int32_t>(_drawing._transforms.size());
                _drawing._transforms.push_back(*matrix);
            }
        }
    }

    void Resolve() {
        for (const Pending& pending : _references) {
            const auto found = _ids.find(pending.id);
            const std::int32_t target = found == _ids.end() ? -1 : found->second;
            Node& node = _drawing._nodes[pending.node];
            Style& style = _styles[pending.node];
            // A missing id counts as Hidden, which matches no field, so it is handled just like a
            // reference to an element of the wrong kind.
            const Kind kind = target >= 0 ? _drawing._nodes[target].kind : Kind::Hidden;
            const bool gradient = kind == Kind::Linear || kind == Kind::Radial;
            switch (pending.field) {
                case Field::Fill:
                case Field::Stroke: {
                    PaintSpec& paint = pending.field == Field::Fill ? style.fill : style.stroke;
                    // The bit from ReadPaint remains set, so a paint whose gradient was not found
                    // still replaces the parent's. A Reference that survives this always names a
                    // Linear or Radial node.
                    paint = gradient ? PaintSpec{PaintSpec::Type::Reference, static_cast<std::uint32_t>(target)}
                                     : PaintSpec{};
                    break;
                }
                case Field::Clip: style.clip = kind == Kind::Clip ? target : -1; break;
                case Field::Mask: style.mask = kind == Kind::Mask ? target : -1; break;
                case Field::Filter: style.filter = kind == Kind::Filter ? target : -1; break;
                // Stored whatever the target's kind, -1 included. The painter does the checking:
                // Paint returns for kinds it cannot draw, and SetPaint borrows stops only from
                // gradients.
                case Field::Href: node.reference = target; break;
            }
        }
    }

    /// Many elements state the same, gradients' stops above all.
    void Share() {
        // Covers just some of the fields, which is enough: equal styles hash alike, and the map's
        // comparison tells apart those that collide.
        const auto hash = [](const Style& style) {
            return std::hash<std::uint64_t>()(std::uint64_t(style.set) << 32 ^ style.fill.value ^
                                              std::uint64_t(style.stroke.value) << 16 ^ style.stopColour ^
                                              std::bit_cast<std::uint32_t>(style.fillOpacity));
        };
        std::unordered_map<Style, std::uint32_t, decltype(hash)> shared(_styles.size(), hash);
        for (size_t i = 0; i < _styles.size(); ++i) {
            // The size is read before the push below, so a new style is mapped to the very place
            // it is about to take. Styles A, B, A give the nodes 0, 1 and 0 with two entries
            // stored.
            const auto [found, added] =
                shared.try_emplace(_styles[i], static_cast<std::uint32_t>(_drawing._styles.size()));
            if (added) _drawing._styles.push_back(_styles[i]);
            _drawing._nodes[i].style = found->second;
        }
    }

    // A reference met during Add: who made it, where the answer goes, and the id without its '#'.
    struct Pending {
        std::int32_t node;
        Field field;
        std::string id;
    };

    SvgDrawing& _drawing;
    std::unordered_map<std::string, std::int32_t> _ids;
    std::vector<Pending> _references;
    /// Each node's, until they are shared.
    std::vector<Style> _styles;
};

SvgDrawing SvgDrawing::Parse(std::string_view document) {
    SvgDrawing drawing;
    SvgBuilder(drawing).Build(Xml::Parse(document));
    // The arrays are not appended to after this, so their spare room is given back. Bytes counts
    // capacities, and would otherwise include it.
    drawing._nodes.shrink_to_fit();
    drawing._styles.shrink_to_fit();
    drawing._operations.shrink_to_fit();
    drawing._points.shrink_to_fit();
    drawing._numbers.shrink_to_fit();
    drawing._texts.shrink_to_fit();
    drawing._transforms.shrink_to_fit();
    // Must follow Build, as filters stay at -1 until Resolve has run. A filter whose target was
    // not found is therefore not counted.
    drawing._isFiltered = std::ranges::any_of(drawing._styles, [](const Style& style) { return style.filter >= 0; });
    return drawing;
}

size_t SvgDrawing::Bytes() const {
    size_t bytes = sizeof(*this) + _nodes.capacity() * sizeof(Node) + _styles.capacity() * sizeof(Style) +
                   _operations.capacity() + (_points.capacity() + _numbers.capacity()) * sizeof(float) +
                   _transforms.capacity() * sizeof(cairo_matrix_t) + _texts.capacity() * sizeof(std::string);
    // Strings with a capacity of up to 15 are taken to lie within the string object, already
    // counted above. Longer ones add their own memory and a terminator: a capacity of 31 adds 32.
    for (const std::string& text : _texts) bytes += text.capacity() > 15 ? text.capacity() + 1 : 0;
    return bytes;
}

}  // namespace velmora
