/*
 * Reads an SVG document once into flat arrays, and paints it from them through cairo as often as
 * asked. SvgDrawing::Parse has SvgBuilder turn the XML elements into nodes that name each other by
 * index, with shapes reduced to moves, lines and cubic curves; references are looked up and equal
 * styles merged only once the whole tree has been read. SvgDrawing::Paint then hands the root to a
 * fresh SvgPainter, which walks down and lays each node's own style over its parent's. Values that
 * cannot be read are mostly dropped so that the rest still shows, and limits on depth, node count
 * and surface size bound the work.
 */
#include "engine/draw/SvgDrawing.h"

#include <pango/pangocairo.h>

#include <bit>
#include <charconv>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include "engine/draw/Cairo.h"
#include "engine/draw/PaintingFonts.h"
#include "engine/draw/Xml.h"

namespace velmora {

// Only groups, paths, texts and uses are painted when the tree is walked; the other kinds take
// effect through a node that refers to them or holds them. An element of unknown name is Hidden
// but keeps its children as nodes, so a gradient inside `defs` can still be referred to.
enum class Kind : std::uint8_t { Hidden, Group, Path, Text, Use, Linear, Radial, Stop, Clip, Mask, Filter, Blur };

// The type decides how `value` is read: a colour, a node number, or nothing at all for None and
// Current. A Reference holds 0 until SvgBuilder::Resolve has put in the number of a gradient, or
// turned the paint into None.
struct PaintSpec {
    enum class Type : std::uint8_t { None, Colour, Reference, Current };
    Type type = Type::None;
    /// 0xRRGGBBAA, or the node referred to.
    std::uint32_t value = 0;

    // Comparing a whole Style, on which the merging of equal styles rests, needs this.
    bool operator==(const PaintSpec&) const = default;
};

/// What an element states itself; the rest it takes from its parent when painted.
struct SvgDrawing::Style {
    // One bit for each property that passes from parent to child. A new inherited property needs a
    // bit here, a reader in SvgBuilder::ReadProperty, a field in Computed and a line in
    // SvgPainter::Inherit, or it has no effect.
    enum Bit : std::uint32_t {
        Fill = 1 << 0,
        Stroke = 1 << 1,
        FillOpacity = 1 << 2,
        StrokeOpacity = 1 << 3,
        StrokeWidth = 1 << 4,
        LineCap = 1 << 5,
        LineJoin = 1 << 6,
        MiterLimit = 1 << 7,
        Dashes = 1 << 8,
        DashOffset = 1 << 9,
        FillRule = 1 << 10,
        ClipRule = 1 << 11,
        FontFamily = 1 << 12,
        FontSize = 1 << 13,
        FontWeight = 1 << 14,
        Anchor = 1 << 15,
        LetterSpacing = 1 << 16,
        Colour = 1 << 17,
        Visibility = 1 << 18,
    };
    // Tells a stated value from a default: a stroke width of 1 with its bit set overrides a
    // parent's 5, and without the bit leaves the 5 in force.
    std::uint32_t set = 0;
    PaintSpec fill, stroke;
    float fillOpacity = 1, strokeOpacity = 1, strokeWidth = 1, miterLimit = 4, dashOffset = 0, fontSize = 16,
          letterSpacing = 0;
    // Opaque black, in the same 0xRRGGBBAA order as the paints; it is what `currentColor` stands
    // for.
    std::uint32_t colour = 0x000000ff;
    // Where the dash lengths start in the drawing's numbers. The count is even and at most 64, and
    // is 0 for a solid line.
    std::uint32_t dashFirst = 0;
    std::uint16_t dashCount = 0;
    std::uint16_t fontWeight = 400;
    // An index into the drawing's texts, or -1 where no family is stated.
    std::int32_t fontFamily = -1;
    std::uint8_t lineCap = CAIRO_LINE_CAP_BUTT, lineJoin = CAIRO_LINE_JOIN_MITER, fillRule = CAIRO_FILL_RULE_WINDING,
                 clipRule = CAIRO_FILL_RULE_WINDING, anchor = 0, visible = 1;
    // Not inherited.
    bool displayed = true;
    // These have no bit, because the painter reads them from the node's own style and nothing is
    // merged from the parent. Group opacity, for one, acts on the group as a whole, so handing it
    // down as well would apply it twice.
    float opacity = 1, stopOpacity = 1;
    std::uint32_t stopColour = 0x000000ff;
    // Node numbers, or -1 for none. SvgBuilder::Resolve leaves a number here only if the node is
    // of the fitting kind, so the painter can use it without looking again.
    std::int32_t clip = -1, mask = -1, filter = -1;

    // Compares the unset fields too. They keep their defaults, so two elements that state the same
    // compare equal and can share one entry.
    bool operator==(const Style&) const = default;
};

// One element of the tree, with its children as a list: `firstChild` leads to the first and `next`
// on to each sibling. Links are indices and not pointers, as the arrays grow while the tree is
// read and may move in memory. -1 means none.
struct SvgDrawing::Node {
    // UserUnits says that the coordinates are in user space rather than fractions of the painted
    // shape's box. BoxContent says that a mask's content is drawn in such fractions.
    enum Flag : std::uint8_t { UserUnits = 1, BoxContent = 2 };
    Kind kind = Kind::Hidden;
    std::uint8_t flags = 0;
    std::int32_t firstChild = -1, next = -1, transform = -1, reference = -1, text = -1;
    /// For a shape, its first operation, how many, and the points where those start. For the others, where their
    /// numbers start: use: x, y. Linear: x1, y1, x2, y2. Radial: cx, cy, r, fx, fy. Stop: offset.
    /// Filter: x, y, width, height. Blur: the deviations. Text: x, y, dy.
    std::uint32_t first = 0, count = 0, points = 0;
    std::uint32_t style = 0;
};

// The special members are defined here, below Node and Style, because containers of those types
// can only be destroyed or moved where the types are complete.
SvgDrawing::SvgDrawing() = default;
SvgDrawing::~SvgDrawing() = default;
SvgDrawing::SvgDrawing(SvgDrawing&&) noexcept = default;
SvgDrawing& SvgDrawing::operator=(SvgDrawing&&) noexcept = default;

namespace {

using Node = SvgDrawing::Node;
using Style = SvgDrawing::Style;

// Each operation takes a fixed number of floats from the points: two for MoveTo and LineTo, six
// for CurveTo and none for Close. PathMaker writes and SvgPainter::AddPath reads by that rule, and
// one out of step would shift all the points after it.
enum Operation : std::uint8_t { MoveTo, LineTo, CurveTo, Close };

constexpr double Pi = std::numbers::pi;
/// Beyond this a number in a picture is a mistake, and cairo's fixed point would overflow on it anyway.
constexpr float LargestNumber = 1e7f;
/// Bounds the cost of a hostile picture whose references fan out.
constexpr int MostPaintedNodes = 50000;
// Ends the recursion where a `use` refers to something that contains it, which would otherwise go
// round for ever.
constexpr int DeepestPainting = 64;
/// Pango keeps sizes in ints of 1/1024 pixel; larger sizes than this are not text anyone reads.
constexpr float LargestTextSize = 10000;

// The four white space characters of XML. Unlike std::isspace it does not depend on the locale.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// Reads numbers and flags from a list where they may be run together, as in "1.5.5-2e-3".
class Scanner {
public:
    // Holds only a view, so the text must outlive the scanner.
    explicit Scanner(std::string_view text) : _text(text) {}

    void SkipSpace() {
        while (_at < _text.size() && IsSpace(_text[_at])) ++_at;
    }
    // Skips one comma at most, so the second comma in "1,,2" stays and makes the next read fail,
    // while "1 , 2" and "1 2" both pass.
    void SkipSeparator() {
        SkipSpace();
        if (_at < _text.size() && _text[_at] == ',') ++_at;
        SkipSpace();
    }
    bool AtEnd() {
        SkipSpace();
        return _at >= _text.size();
    }
    // At the end this gives a null character, which matches none of the characters the callers
    // look for, so they need no check of their own.
    char Peek() const { return _at < _text.size() ? _text[_at] : '\0'; }
    char Next() { return _at < _text.size() ? _text[_at++] : '\0'; }
    // Looks at one character only: a lone "-" passes here and then fails in Number.
    bool AtNumber() {
        SkipSpace();
        const char c = Peek();
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }

    // Takes the longest run that forms a number and stops there: "1.5.5-2e-3" gives 1.5, then 0.5
    // as a second point cannot belong to the first number, then -0.002. On failure the position
    // goes back to the start of the number, after any spaces.
    std::optional<float> Number() {
        SkipSpace();
        const size_t start = _at;
        const auto digits = [&] {
            const size_t from = _at;
            while (_at < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_at]))) ++_at;
            return _at > from;
        };
        if (Peek() == '-' || Peek() == '+') ++_at;
        bool any = digits();
        if (Peek() == '.') {
            ++_at;
            any = digits() || any;
        }
        // At least one digit is needed, before or after the point, so ".5" and "5." are numbers
        // while "." and "-" are not.
        if (!any) return _at = start, std::nullopt;
        if ((Peek() == 'e' || Peek() == 'E')) {
            // An `e` counts as an exponent only if digits follow. In "2em" the position returns to
            // the `e`, so the number is 2 and the unit is left for the caller.
            const size_t mark = _at++;
            if (Peek() == '-' || Peek() == '+') ++_at;
            if (!digits()) _at = mark;
        }
        std::string_view number = _text.substr(start, _at - start);
        // std::from_chars takes a leading minus but not a plus.
        if (number.starts_with('+')) number.remove_prefix(1);
        float value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // Refuses what does not fit a float and what exceeds LargestNumber, so 1e8 is not a number
        // here. Later arithmetic can count on finite, bounded input.
        if (error != std::errc() || end != number.data() + number.size() || !(std::abs(value) <= LargestNumber))
            return _at = start, std::nullopt;
        return value;
    }

    /// An arc's flag, which needs no separator after it.
    std::optional<bool> Flag() {
        // Reads exactly one character, so "0110" in an arc gives the flags 0 and 1 and leaves 10
        // as the next coordinate, where Number would have taken it all.
        SkipSeparator();
        const char c = Peek();
        if (c != '0' && c != '1') return std::nullopt;
        ++_at;
        return c == '1';
    }

    std::string_view Rest() const { return _text.substr(_at); }
    void Skip(size_t count) { _at = std::min(_at + count, _text.size()); }

private:
    std::string_view _text;
    size_t _at = 0;
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

/// All the numbers of a list, or nothing if any is not one.
std::optional<std::vector<float>> NumbersOf(std::string_view text) {
    // An empty text gives an empty list and not a failure, so callers that need a certain count
    // check the size themselves.
    Scanner scanner(text);
    std::vector<float> numbers;
    while (!scanner.AtEnd()) {
        const auto number = scanner.Number();
        if (!number) return std::nullopt;
        numbers.push_back(*number);
        scanner.SkipSeparator();
    }
    return numbers;
}

// Keeps the percent sign apart from the number, as some callers refuse a percentage and others
// turn it into a fraction.
struct Length {
    float value = 0;
    bool percent = false;
};

std::optional<Length> LengthOf(std::string_view text) {
    Scanner scanner(Trim(text));
    const auto number = scanner.Number();
    if (!number) return std::nullopt;
    const std::string_view unit = scanner.Rest();
    // Plain numbers and pixels are the same. Other units such as "em" give nothing, so "2em" is
    // treated like a value that cannot be read.
    if (unit.empty() || unit == "px") return Length{*number, false};
    if (unit == "%") return Length{*number, true};
    return std::nullopt;
}

std::optional<float> NumberOf(std::string_view text) {
    const auto length = LengthOf(text);
    // A percentage is refused here, as there is no length at hand that it could be a part of.
    if (!length || length->percent) return std::nullopt;
    return length->value;
}

/// Opacities and offsets: a fraction or a percentage.
std::optional<float> FractionOf(std::string_view text) {
    const auto length = LengthOf(text);
    if (!length) return std::nullopt;
    // "50%" and "0.5" both give 0.5. The result is not clamped, as a filter region may well start
    // at -10%; opacities and stop offsets are clamped where they are read.
    return length->percent ? length->value / 100 : length->value;
}

// Every form ends as 0xRRGGBBAA. Nothing is returned for a colour that cannot be read, and the
// property then counts as not stated.
std::optional<std::uint32_t> ColourOf(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('#')) {
        const std::string_view digits = text.substr(1);
        std::uint32_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        // Multiplying a hex digit by 17 writes it twice, as 0xf * 17 is 0xff. So "#f80" becomes
        // 0xff8800, to which the caller adds a full alpha.
        const auto doubled = [](std::uint32_t nibbles, int count) {
            std::uint32_t wide = 0;
            for (int i = count - 1; i >= 0; --i) wide = wide << 8 | ((nibbles >> (4 * i)) & 15) * 17;
            return wide;
        };
        switch (digits.size()) {
            case 3: return doubled(value, 3) << 8 | 0xff;
            case 4: return doubled(value, 4);
            case 6: return value << 8 | 0xff;
            case 8: return value;
            default: return std::nullopt;
        }
    }
    if (text.starts_with("rgb(") || text.starts_with("rgba(")) {
        const size_t open = text.find('('), close = text.rfind(')');
        // The closing bracket must be the last character, so anything after it makes the whole
        // colour unreadable.
        if (close == text.npos || close != text.size() - 1) return std::nullopt;
        std::vector<float> parts;
        for (std::string_view rest = text.substr(open + 1, close - open - 1); !rest.empty();) {
            const size_t comma = rest.find(',');
            const auto part = LengthOf(rest.substr(0, comma));
            if (!part) return std::nullopt;
            // A share of 100% is 255, so "100%" and "255" mean the same for a colour channel.
            parts.push_back(part->percent ? part->value * 2.55f : part->value);
            rest = comma == rest.npos ? std::string_view() : rest.substr(comma + 1);
        }
        if (parts.size() < 3 || parts.size() > 4) return std::nullopt;
        if (parts.size() == 4)
            parts[3] *= 255;
        else
            parts.push_back(255);
        std::uint32_t value = 0;
        // Puts the channels in from the highest byte down, each rounded and held to 0 to 255, so
        // that one out of range cannot run into its neighbour.
        for (const float part : parts)
            value = value << 8 | static_cast<std::uint32_t>(std::lround(std::clamp(part, 0.f, 255.f)));
        return value;
    }
    // Only these names are known; any other name gives nothing.
    static constexpr std::pair<std::string_view, std::uint32_t> Names[] = {
        {"black", 0x000000ff}, {"white", 0xffffffff}, {"red", 0xff0000ff},
        {"green", 0x008000ff}, {"blue", 0x0000ffff},  {"yellow", 0xffff00ff},
        {"gray", 0x808080ff},  {"grey", 0x808080ff},  {"transparent", 0},
    };
    for (const auto& [name, value] : Names) {
        if (name == text) return value;
    }
    return std::nullopt;
}

/// "url(#id)" gives the id.
std::optional<std::string_view> ReferenceOf(std::string_view text) {
    text = Trim(text);
    if (!text.starts_with("url(")) return std::nullopt;
    // What follows the bracket, such as a fallback colour, is ignored. Quotes around the address
    // are taken off, so "url('#a')" gives the id `a`.
    const size_t close = text.find(')');
    if (close == text.npos) return std::nullopt;
    std::string_view id = Trim(text.substr(4, close - 4));
    if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
        id = id.substr(1, id.size() - 2);
    // Only references within the document are taken, as nothing is loaded from elsewhere.
    if (!id.starts_with('#')) return std::nullopt;
    return id.substr(1);
}

// Reads a list of transforms into one matrix. One faulty step, by its name or its count of
// numbers, gives up the whole list, as half a transform would put the element somewhere nobody
// meant.
std::optional<cairo_matrix_t> TransformOf(std::string_view text) {
    cairo_matrix_t total;
    cairo_matrix_init_identity(&total);
    Scanner scanner(text);
    while (!scanner.AtEnd()) {
        const std::string_view rest = scanner.Rest();
        const size_t open = rest.find('(');
        const size_t close = rest.find(')');
        if (open == rest.npos || close == rest.npos || close < open) return std::nullopt;
        const std::string_view name = Trim(rest.substr(0, open));
        const auto numbers = NumbersOf(rest.substr(open + 1, close - open - 1));
        if (!numbers) return std::nullopt;
        const auto& n = *numbers;
        cairo_matrix_t step;
        cairo_matrix_init_identity(&step);
        if (name == "matrix" && n.size() == 6) {
            cairo_matrix_init(&step, n[0], n[1], n[2], n[3], n[4], n[5]);
        } else if (name == "translate" && (n.size() == 1 || n.size() == 2)) {
            cairo_matrix_init_translate(&step, n[0], n.size() == 2 ? n[1] : 0);
        } else if (name == "scale" && (n.size() == 1 || n.size() == 2)) {
            cairo_matrix_init_scale(&step, n[0], n.size() == 2 ? n[1] : n[0]);
        } else if (name == "rotate" && (n.size() == 1 || n.size() == 3)) {
            const double centreX = n.size() == 3 ? n[1] : 0, centreY = n.size() == 3 ? n[2] : 0;
            // Moves the centre to the origin, turns, and moves it back. Cairo applies the step
            // added last to a point first, so the calls stand in the opposite order.
            cairo_matrix_init_translate(&step, centreX, centreY);
            cairo_matrix_rotate(&step, n[0] * Pi / 180);
            cairo_matrix_translate(&step, -centreX, -centreY);
        } else if (name == "skewX" && n.size() == 1) {
            cairo_matrix_init(&step, 1, 0, std::tan(n[0] * Pi / 180), 1, 0, 0);
        } else if (name == "skewY" && n.size() == 1) {
            cairo_matrix_init(&step, 1, std::tan(n[0] * Pi / 180), 0, 1, 0, 0);
        } else {
            return std::nullopt;
        }
        // The new step acts on a point before those already gathered, as SVG asks: in
        // "translate(10) scale(2)" x = 1 becomes 2 and then 12, not 22.
        cairo_matrix_multiply(&total, &step, &total);
        // `close` counts from the scanner's present position, as `rest` was taken there.
        scanner.Skip(close + 1);
        scanner.SkipSeparator();
    }
    return total;
}

/// Path data as moves, lines and cubic curves, which are all that painting needs.
class PathMaker {
public:
    PathMaker(std::vector<std::uint8_t>& operations, std::vector<float>& points)
        : _operations(operations), _points(points) {}

    // Besides the current point this sets where the subpath starts, to which ClosePath returns.
    void Move(float x, float y) {
        Add(MoveTo, {x, y});
        _x = _startX = x;
        _y = _startY = y;
    }
    void Line(float x, float y) {
        Add(LineTo, {x, y});
        _x = x;
        _y = y;
    }
    void Curve(float x1, float y1, float x2, float y2, float x, float y) {
        Add(CurveTo, {x1, y1, x2, y2, x, y});
        _x = x;
        _y = y;
    }
    void Quadratic(float qx, float qy, float x, float y) {
        // A quadratic curve equals the cubic whose controls lie two thirds of the way from each
        // end to the quadratic's control. From (0, 0) to (6, 0) with control (3, 3) they are (2,
        // 2) and (4, 2).
        Curve(_x + 2.f / 3 * (qx - _x), _y + 2.f / 3 * (qy - _y), x + 2.f / 3 * (qx - x), y + 2.f / 3 * (qy - y), x, y);
    }
    void ClosePath() {
        _operations.push_back(Close);
        // After closing, the current point is the subpath's start, so a relative command that
        // follows is measured from there.
        _x = _startX;
        _y = _startY;
    }

    /// An elliptical arc from the current point, in curves of at most a quarter turn each.
    void Arc(float rx, float ry, float degrees, bool large, bool sweep, float x, float y) {
        const double x1 = _x, y1 = _y;
        // Without two different ends there are countless ellipses, and SVG draws none. A full
        // circle therefore has to come as several arcs, as ReadShape makes it.
        if (x1 == x && y1 == y) return;
        rx = std::abs(rx);
        ry = std::abs(ry);
        if (rx == 0 || ry == 0) return Line(x, y);
        const double phi = degrees * Pi / 180, cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        const double dx = (x1 - x) / 2, dy = (y1 - y) / 2;
        // Half the chord, turned into the ellipse's own axes, where the tilt no longer matters.
        const double px = cosPhi * dx + sinPhi * dy, py = -sinPhi * dx + cosPhi * dy;
        double rX = rx, rY = ry;
        // Above 1 the ellipse is too small to reach both ends, and is enlarged until it just does.
        // From (0, 0) to (10, 0) with radius 3, lambda is 25 / 9, and scaling by its root 5 / 3
        // gives radius 5.
        const double lambda = px * px / (rX * rX) + py * py / (rY * rY);
        if (lambda > 1) {
            rX *= std::sqrt(lambda);
            rY *= std::sqrt(lambda);
        }
        const double numerator = rX * rX * rY * rY - rX * rX * py * py - rY * rY * px * px;
        const double denominator = rX * rX * py * py + rY * rY * px * px;
        // After such an enlargement the numerator is zero in theory and may come out slightly
        // negative, which the root could not take.
        double factor = denominator > 0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0;
        // Two ellipses of that size pass through both ends, with centres on opposite sides of the
        // chord. The two flags together pick one of them.
        if (large == sweep) factor = -factor;
        const double cxp = factor * rX * py / rY, cyp = -factor * rY * px / rX;
        // Turns the centre back into the picture's axes and moves it from the chord's middle to
        // its place.
        const double cx = cosPhi * cxp - sinPhi * cyp + (x1 + x) / 2, cy = sinPhi * cxp + cosPhi * cyp + (y1 + y) / 2;
        const auto angle = [](double ux, double uy, double vx, double vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        // The start angle and the turn are measured on the unit circle, which is why the vectors
        // are divided by the radii.
        const double theta = angle(1, 0, (px - cxp) / rX, (py - cyp) / rY);
        double delta = angle((px - cxp) / rX, (py - cyp) / rY, (-px - cxp) / rX, (-py - cyp) / rY);
        // The angle comes out between minus and plus half a turn, so a whole turn is added or
        // taken off where its sign goes against the sweep: a quarter turn with the wrong sign
        // becomes three quarters the other way.
        if (!sweep && delta > 0) delta -= 2 * Pi;
        if (sweep && delta < 0) delta += 2 * Pi;

        // A cubic curve follows up to a quarter turn closely. The small amount taken off keeps a
        // quarter that rounding made slightly larger from being split in two.
        const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (Pi / 2) - 1e-6)));
        // `t` is how far the controls lie along the tangents for a unit circle: for a quarter turn
        // 4 / 3 * tan(22.5 degrees), about 0.552.
        const double step = delta / segments, t = 4.0 / 3 * std::tan(step / 4);
        // Takes a point on the unit circle to the picture: stretched by the radii, turned by the
        // tilt, and moved to the centre when `a` is 1.
        const auto at = [&](double a, double ux, double uy) {
            const double ex = rX * ux, ey = rY * uy;
            return std::pair{cosPhi * ex - sinPhi * ey + cx * a, sinPhi * ex + cosPhi * ey + cy * a};
        };
        double start = theta;
        for (int i = 0; i < segments; ++i) {
            const double end = start + step;
            const double c0 = std::cos(start), s0 = std::sin(start), c1 = std::cos(end), s1 = std::sin(end);
            const auto [ax, ay] = at(1, c0 - t * s0, s0 + t * c0);
            const auto [bx, by] = at(1, c1 + t * s1, s1 - t * c1);
            // The last curve ends on the stated point itself and not on a computed one, so
            // rounding leaves no gap before whatever follows.
            const auto [ex, ey] = i + 1 == segments ? std::pair<double, double>{x, y} : at(1, c1, s1);
            Curve(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(bx), static_cast<float>(by),
                  static_cast<float>(ex), static_cast<float>(ey));
            start = end;
        }
    }

    float X() const { return _x; }
    float Y() const { return _y; }

private:
    void Add(Operation operation, std::initializer_list<float> points) {
        _operations.push_back(operation);
        _points.insert(_points.end(), points);
    }

    // Both arrays belong to the drawing and are shared by all its shapes; this class only adds at
    // their ends.
    std::vector<std::uint8_t>& _operations;
    std::vector<float>& _points;
    float _x = 0, _y = 0, _startX = 0, _startY = 0;
};

/// Keeps what was read before a fault, as a picture with a broken path should still show the rest.
void ReadPathData(std::string_view data, PathMaker& path) {
    Scanner scanner(data);
    char command = 0;
    float lastControlX = 0, lastControlY = 0;
    char lastCommand = 0;
    bool started = false;
    while (!scanner.AtEnd()) {
        // A letter starts a new command, and a number without one repeats the last, so "L1 1 2 2"
        // is two lines. After a close nothing can be repeated, so a number there ends the reading.
        if (std::isalpha(static_cast<unsigned char>(scanner.Peek()))) {
            command = scanner.Next();
        } else if (!command || command == 'z' || command == 'Z' || !scanner.AtNumber()) {
            return;
        }
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        const bool relative = command != upper;
        // Path data has to begin with a move, and without one nothing is drawn.
        if (!started && upper != 'M') return;
        started = true;
        // Relative coordinates count from the current point as it was before the command. At the
        // very start that is the origin, so a leading `m` acts like `M`.
        const float baseX = relative ? path.X() : 0, baseY = relative ? path.Y() : 0;
        std::array<float, 7> n{};
        // Fills `n` with the numbers of one command and also takes the separator after them. Since
        // it runs before anything is drawn, an incomplete command adds nothing to the path.
        const auto read = [&](int count) {
            for (int i = 0; i < count; ++i) {
                if (i > 0) scanner.SkipSeparator();
                const auto number = scanner.Number();
                if (!number) return false;
                n[i] = *number;
            }
            scanner.SkipSeparator();
            return true;
        };
        float controlX = path.X(), controlY = path.Y();
        // A smooth curve mirrors the last control only when the command before was of its own
        // family; after any other its control is the current point.
        const bool smoothCubic = lastCommand == 'C' || lastCommand == 'S';
        const bool smoothQuadratic = lastCommand == 'Q' || lastCommand == 'T';
        switch (upper) {
            case 'M':
                if (!read(2)) return;
                path.Move(baseX + n[0], baseY + n[1]);
                // Pairs after the first are lines.
                command = relative ? 'l' : 'L';
                break;
            case 'L':
                if (!read(2)) return;
                path.Line(baseX + n[0], baseY + n[1]);
                break;
            case 'H':
                if (!read(1)) return;
                path.Line(baseX + n[0], path.Y());
                break;
            case 'V':
                if (!read(1)) return;
                path.Line(path.X(), baseY + n[0]);
                break;
            case 'C':
                if (!read(6)) return;
                controlX = baseX + n[2];
                controlY = baseY + n[3];
                path.Curve(baseX + n[0], baseY + n[1], controlX, controlY, baseX + n[4], baseY + n[5]);
                break;
            case 'S': {
                if (!read(4)) return;
                // The control is mirrored through the current point, so the curves meet without a
                // kink: at (10, 0) after a control at (8, 4) the new one is (12, -4).
                const float firstX = smoothCubic ? 2 * path.X() - lastControlX : path.X();
                const float firstY = smoothCubic ? 2 * path.Y() - lastControlY : path.Y();
                controlX = baseX + n[0];
                controlY = baseY + n[1];
                path.Curve(firstX, firstY, controlX, controlY, baseX + n[2], baseY + n[3]);
                break;
            }
            case 'Q':
                if (!read(4)) return;
                controlX = baseX + n[0];
                controlY = baseY + n[1];
                path.Quadratic(controlX, controlY, baseX + n[2], baseY + n[3]);
                break;
            case 'T':
                if (!read(2)) return;
                // The control found here is kept for the next command, so a run of `T` mirrors one
                // control after another.
                controlX = smoothQuadratic ? 2 * path.X() - lastControlX : path.X();
                controlY = smoothQuadratic ? 2 * path.Y() - lastControlY : path.Y();
                path.Quadratic(controlX, controlY, baseX + n[0], baseY + n[1]);
                break;
            case 'A': {
                // An arc is read piece by piece because its two flags may stand without
                // separators, which `read` would take for one number.
                for (int i = 0; i < 3; ++i) {
                    if (i > 0) scanner.SkipSeparator();
                    const auto number = scanner.Number();
                    if (!number) return;
                    n[i] = *number;
                }
                const auto large = scanner.Flag();
                // With the first flag missing the second is not looked for, and one test then
                // covers both.
                const auto sweep = large ? scanner.Flag() : std::nullopt;
                if (!sweep) return;
                scanner.SkipSeparator();
                // The end point goes into places 5 and 6, its position among the arc's seven
                // parameters; 3 and 4 are the flags and stay unused.
                for (int i = 5; i < 7; ++i) {
                    if (i > 5) scanner.SkipSeparator();
                    const auto number = scanner.Number();
                    if (!number) return;
                    n[i] = *number;
                }
                scanner.SkipSeparator();
                path.Arc(n[0], n[1], n[2], *large, *sweep, baseX + n[5], baseY + n[6]);
                break;
            }
            case 'Z':
                path.ClosePath();
                scanner.SkipSeparator();
                break;
            default: return;
        }
        lastControlX = controlX;
        lastControlY = controlY;
        // Records the letter that was read, not the line command that a move leaves behind for
        // further pairs.
        lastCommand = upper;
    }
}

// The fallback serves for a missing attribute and for one that cannot be read alike; a percentage
// counts as unreadable here.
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
        // The one fault in the document's structure that is refused here by throwing; a value that
        // cannot be read is dropped instead.
        if (root.Name != "svg") throw std::runtime_error("the root element is not <svg>");
        const auto width = root.Attribute("width") ? LengthOf(*root.Attribute("width")) : std::nullopt;
        const auto height = root.Attribute("height") ? LengthOf(*root.Attribute("height")) : std::nullopt;
        const auto box = root.Attribute("viewBox") ? NumbersOf(*root.Attribute("viewBox")) : std::nullopt;
        // A viewBox counts only with four numbers and a positive width and height, as Paint
        // divides by both.
        const bool hasBox = box && box->size() == 4 && (*box)[2] > 0 && (*box)[3] > 0;
        // The size comes from width and height when both are plain lengths, and else from the
        // viewBox. With 48 by 48 and a viewBox of 24 by 24 the size is 48, and painting at that
        // size doubles each coordinate.
        if (width && height && !width->percent && !height->percent) {
            _drawing._size = Vec2(width->value, height->value);
        } else if (hasBox) {
            _drawing._size = Vec2((*box)[2], (*box)[3]);
        }
        if (hasBox) {
            std::copy(box->begin(), box->end(), _drawing._viewBox.begin());
        } else {
            // Without a viewBox the picture's own size takes its place, so user units are pixels
            // at that size.
            _drawing._viewBox = {0, 0, _drawing._size.x, _drawing._size.y};
        }
        if (const std::string* aspect = root.Attribute("preserveAspectRatio")) ReadAspect(*aspect);
        Add(root);
        // References wait until every element has been added, as an element may name one that
        // comes later. Sharing has to follow, since resolving still changes the styles of single
        // nodes.
        Resolve();
        Share();
    }

private:
    void ReadAspect(std::string_view text) {
        text = Trim(text);
        if (text.starts_with("none")) {
            // A negative alignment tells SvgDrawing::Paint to stretch each axis on its own.
            _drawing._align = {-1, -1};
            return;
        }
        if (text.size() >= 8 && text.substr(0, 1) == "x" && text.substr(4, 1) == "Y") {
            // Gives the share of the spare room that goes before the picture: "xMidYMax" becomes
            // 0.5 and 1, centred across and set at the bottom.
            const auto part = [](std::string_view word) { return word == "Min" ? 0.f : word == "Mid" ? .5f : 1.f; };
            _drawing._align = {part(text.substr(1, 3)), part(text.substr(5, 3))};
        }
        _drawing._slice = text.find("slice") != text.npos;
    }

    static Kind KindOf(std::string_view name) {
        // Each plain shape is a Path, as ReadShape turns them all into the same operations, and a
        // nested `svg` is treated as a group.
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
        return Kind::Hidden;
    }

    // Adds the element and then its children, and returns its index. The root is added first and
    // so is node 0, where painting starts.
    std::int32_t Add(const Xml& element) {
        const auto index = static_cast<std::int32_t>(_drawing._nodes.size());
        _drawing._nodes.emplace_back();
        // Keeps the styles in step with the nodes, index by index, until Share replaces them by
        // shared ones.
        _styles.emplace_back();
        Node node;
        Style style;
        // The kind has to be known before the properties are read, as `transform` is handled
        // differently on a gradient.
        node.kind = KindOf(element.Name);
        for (const auto& [name, value] : element.Attributes) ReadProperty(node, style, index, name, value);
        // The style attribute is read after the others, so a stroke width stated in both places
        // takes the value from here.
        if (const std::string* declarations = element.Attribute("style")) {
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
        // Where an id occurs twice, `emplace` keeps the first element that bore it.
        if (const std::string* id = element.Attribute("id")) _ids.emplace(*id, index);
        ReadElement(element, node, index);
        // Has to come before the children are added: they set this node's `firstChild`, which
        // storing the local copy later would wipe out.
        _drawing._nodes[index] = node;
        _styles[index] = style;

        std::int32_t last = -1;
        // The children of shapes, stops and blurs are left out altogether, so an id on one of them
        // cannot be found.
        if (node.kind != Kind::Path && node.kind != Kind::Stop && node.kind != Kind::Blur) {
            for (const Xml& child : element.Children) {
                // Adding a child grows the node array and may move it, so the parent and the last
                // sibling are looked up again by index each time.
                const std::int32_t added = Add(child);
                if (last < 0)
                    _drawing._nodes[index].firstChild = added;
                else
                    _drawing._nodes[last].next = added;
                last = added;
            }
        }
        return index;
    }

    void ReadElement(const Xml& element, Node& node, std::int32_t index) {
        std::array<float, 5> values{};
        const auto reference = [&](const std::string* href) {
            // Only an address within the document is noted; the element it names is looked up in
            // Resolve.
            if (href && href->starts_with('#')) _references.push_back({index, Field::Href, href->substr(1)});
        };
        // The default depends on the element: clip paths count in user space unless told
        // otherwise, gradients and filters in fractions of the box.
        const auto units = [&](std::string_view attribute, bool userByDefault) {
            const std::string* text = element.Attribute(attribute);
            const bool user = text ? *text == "userSpaceOnUse" : userByDefault;
            if (user) node.flags |= Node::UserUnits;
        };
        const std::string* href = element.Attribute("href");
        // The older spelling with its prefix is used only where the plain one is missing.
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
                // Text inside child elements is drawn as part of this one, in its style and place;
                // the children get nodes too, but a text's nodes are not walked when it is
                // painted.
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
                // The focus falls back to the centre as stated, not to the general default, so a
                // gradient that only moves its centre stays even all round.
                const float cx = FractionAttribute(element, "cx", .5f), cy = FractionAttribute(element, "cy", .5f);
                values = {cx, cy, FractionAttribute(element, "r", .5f), FractionAttribute(element, "fx", cx),
                          FractionAttribute(element, "fy", cy)};
                ReadGradientTransform(element, node);
                reference(href);
                break;
            }
            // Cairo takes stop offsets from 0 to 1.
            case Kind::Stop: values[0] = std::clamp(FractionAttribute(element, "offset", 0), 0.f, 1.f); break;
            case Kind::Clip: units("clipPathUnits", true); break;
            case Kind::Mask:
                if (const std::string* content = element.Attribute("maskContentUnits");
                    content && *content == "objectBoundingBox")
                    node.flags |= Node::BoxContent;
                break;
            case Kind::Filter:
                units("filterUnits", false);
                // By default a filter covers the shape's box and a tenth of its size more on each
                // side, which leaves a blur some room to spread.
                values = {FractionAttribute(element, "x", -.1f), FractionAttribute(element, "y", -.1f),
                          FractionAttribute(element, "width", 1.2f), FractionAttribute(element, "height", 1.2f)};
                break;
            case Kind::Blur: {
                const std::string* deviation = element.Attribute("stdDeviation");
                const auto numbers = deviation ? NumbersOf(*deviation) : std::nullopt;
                // One number serves both axes, as front and back are then the same element.
                if (numbers && (numbers->size() == 1 || numbers->size() == 2)) {
                    values = {numbers->front(), numbers->back()};
                }
                break;
            }
            default: break;
        }
        // Takes all five places whatever the kind, with zeros where it has fewer numbers, so the
        // painter can index them without asking how many there are. Paths use `first` for their
        // operations instead.
        if (node.kind != Kind::Path && node.kind != Kind::Group && node.kind != Kind::Hidden) {
            node.first = static_cast<std::uint32_t>(_drawing._numbers.size());
            _drawing._numbers.insert(_drawing._numbers.end(), values.begin(), values.end());
        }
    }

    void ReadGradientTransform(const Xml& element, Node& node) {
        const std::string* text = element.Attribute("gradientTransform");
        const auto matrix = text ? TransformOf(*text) : std::nullopt;
        if (!matrix) return;
        // Uses the same slot as an ordinary `transform`, which ReadProperty passes over on
        // gradients for that reason.
        node.transform = static_cast<std::int32_t>(_drawing._transforms.size());
        _drawing._transforms.push_back(*matrix);
    }

    void ReadShape(const Xml& element, Node& node) {
        // The start of both arrays is noted before anything is added, and the count is taken at
        // the end, so all the operations added between belong to this shape.
        node.first = static_cast<std::uint32_t>(_drawing._operations.size());
        node.points = static_cast<std::uint32_t>(_drawing._points.size());
        PathMaker path(_drawing._operations, _drawing._points);
        const auto number = [&](std::string_view name) { return Attribute(element, name, 0); };
        // Four quarter arcs, since an arc that ends where it starts draws nothing. A radius of
        // zero or less leaves the shape empty.
        const auto ellipse = [&](float cx, float cy, float rx, float ry) {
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
            // A single stated radius serves for both axes; with neither stated the corners are
            // square.
            if (rxText && !ryText) ry = rx;
            if (ryText && !rxText) rx = ry;
            if (width > 0 && height > 0) {
                // Held to half the side, so that opposite corners meet at most in the middle and
                // the straight edges between them do not run backwards.
                rx = std::clamp(rx, 0.f, width / 2);
                ry = std::clamp(ry, 0.f, height / 2);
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
            // A list with something unreadable in it counts as empty, and a last number without a
            // partner is dropped.
            if (!points) points.emplace();
            if (points->size() % 2) points->pop_back();
            for (size_t i = 0; i + 1 < points->size(); i += 2) {
                i == 0 ? path.Move((*points)[i], (*points)[i + 1]) : path.Line((*points)[i], (*points)[i + 1]);
            }
            // The same points make an open line for `polyline` and a closed outline for `polygon`.
            if (name == "polygon" && points->size() >= 2) path.ClosePath();
        }
        node.count = static_cast<std::uint32_t>(_drawing._operations.size()) - node.first;
    }

    // Says which place of a node a pending id belongs to, and so which kinds of target Resolve
    // accepts.
    enum class Field : std::uint8_t { Fill, Stroke, Clip, Mask, Filter, Href };

    void ReadPaint(Style& style, std::int32_t index, Field field, std::string_view text) {
        // Fill and stroke differ only in where the result goes and which bit is set.
        PaintSpec& paint = field == Field::Fill ? style.fill : style.stroke;
        text = Trim(text);
        if (text == "none") {
            paint = {PaintSpec::Type::None, 0};
        } else if (text == "currentColor") {
            paint = {PaintSpec::Type::Current, 0};
        } else if (const auto id = ReferenceOf(text)) {
            paint = {PaintSpec::Type::Reference, 0};
            // The id goes into the pending list, and the paint holds 0 until Resolve runs.
            _references.push_back({index, field, std::string(*id)});
        } else if (const auto colour = ColourOf(text)) {
            paint = {PaintSpec::Type::Colour, *colour};
        } else {
            // An unreadable paint sets no bit, so the element takes its parent's, whereas "none"
            // is a stated value that overrides it.
            return;
        }
        style.set |= field == Field::Fill ? Style::Fill : Style::Stroke;
    }

    /// Presentation attributes, which the style attribute may also hold.
    void ReadProperty(Node& node, Style& style, std::int32_t index, std::string_view name, const std::string& value) {
        // In this and the next helpers a value that cannot be read leaves both the field and its
        // bit alone, so the property is inherited as if it had not been stated. `positive` also
        // refuses values below zero.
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
        // Goes through the allowed words, and a word that is not among them changes nothing.
        const auto choice = [&](std::uint8_t& target, std::uint32_t bit,
                                std::initializer_list<std::pair<std::string_view, int>> options) {
            for (const auto& [word, setting] : options) {
                if (Trim(value) == word) {
                    target = static_cast<std::uint8_t>(setting);
                    style.set |= bit;
                }
            }
        };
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
            // No bit is set, as this opacity belongs to the element itself and is not inherited,
            // unlike those of fill and stroke.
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
            // "none" gives an empty list and still sets the bit below, so an element can draw a
            // solid line inside a dashed group.
            auto dashes = Trim(value) == "none" ? std::optional<std::vector<float>>(std::in_place) : NumbersOf(value);
            if (!dashes || std::any_of(dashes->begin(), dashes->end(), [](float dash) { return dash < 0; })) return;
            // An odd list is repeated to make it even; one of zeros only draws a solid line.
            if (dashes->size() % 2) dashes->insert(dashes->end(), dashes->begin(), dashes->end());
            // The painter copies the pattern into a fixed array, so a longer one is refused after doubling.
            if (dashes->size() > 64) return;
            if (std::all_of(dashes->begin(), dashes->end(), [](float dash) { return dash == 0; })) dashes->clear();
            // The lengths go to the end of the drawing's shared numbers, and the style keeps only
            // their place and count.
            style.dashFirst = static_cast<std::uint32_t>(_drawing._numbers.size());
            style.dashCount = static_cast<std::uint16_t>(dashes->size());
            _drawing._numbers.insert(_drawing._numbers.end(), dashes->begin(), dashes->end());
            style.set |= Style::Dashes;
        } else if (name == "font-family") {
            std::string family(Trim(value));
            // Font names may be quoted in the document, but the name is handed to Pango without
            // quotes.
            std::erase(family, '\'');
            std::erase(family, '"');
            style.fontFamily = static_cast<std::int32_t>(_drawing._texts.size());
            _drawing._texts.push_back(std::move(family));
            style.set |= Style::FontFamily;
        } else if (name == "font-size") {
            number(style.fontSize, Style::FontSize, true);
        } else if (name == "font-weight") {
            const std::string_view weight = Trim(value);
            // An unreadable weight becomes -1 and fails the range test below, so the inherited
            // weight stays.
            const auto read = weight == "normal" ? 400.f : weight == "bold" ? 700.f : NumberOf(weight).value_or(-1);
            if (read >= 1 && read <= 1000) {
                style.fontWeight = static_cast<std::uint16_t>(read);
                style.set |= Style::FontWeight;
            }
        } else if (name == "text-anchor") {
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
            // Switches off the whole branch when painted, while `visibility` is inherited and a
            // child may turn itself visible again inside a hidden group.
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
            // A transform that cannot be read leaves the node with none, so it is drawn where its
            // parent puts it.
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
            // An id that was not found is treated like a target of the wrong kind, so one test for
            // each field covers both.
            const Kind kind = target >= 0 ? _drawing._nodes[target].kind : Kind::Hidden;
            const bool gradient = kind == Kind::Linear || kind == Kind::Radial;
            switch (pending.field) {
                case Field::Fill:
                case Field::Stroke: {
                    PaintSpec& paint = pending.field == Field::Fill ? style.fill : style.stroke;
                    // A paint that names no gradient becomes None with its bit still set: the
                    // shape is then not painted with it, and does not take its parent's either.
                    paint = gradient ? PaintSpec{PaintSpec::Type::Reference, static_cast<std::uint32_t>(target)}
                                     : PaintSpec{};
                    break;
                }
                case Field::Clip: style.clip = kind == Kind::Clip ? target : -1; break;
                case Field::Mask: style.mask = kind == Kind::Mask ? target : -1; break;
                case Field::Filter: style.filter = kind == Kind::Filter ? target : -1; break;
                // Any kind of target is kept, or -1 for none. The painter tests the kind when it
                // follows the link.
                case Field::Href: node.reference = target; break;
            }
        }
    }

    /// Many elements state the same, gradients' stops above all.
    void Share() {
        // Mixes only some of the fields, which is enough to spread the styles out. Those that
        // collide are told apart by the full comparison.
        const auto hash = [](const Style& style) {
            return std::hash<std::uint64_t>()(std::uint64_t(style.set) << 32 ^ style.fill.value ^
                                              std::uint64_t(style.stroke.value) << 16 ^ style.stopColour ^
                                              std::bit_cast<std::uint32_t>(style.fillOpacity));
        };
        std::unordered_map<Style, std::uint32_t, decltype(hash)> shared(_styles.size(), hash);
        for (size_t i = 0; i < _styles.size(); ++i) {
            // The first of several equal styles is stored and its index given to the rest: forty
            // stops that state the same share one entry. `try_emplace` returns the earlier entry
            // when there is one.
            const auto [found, added] =
                shared.try_emplace(_styles[i], static_cast<std::uint32_t>(_drawing._styles.size()));
            if (added) _drawing._styles.push_back(_styles[i]);
            _drawing._nodes[i].style = found->second;
        }
    }

    // A reference whose target may not have been read yet: the node that makes it, the place it
    // goes to, and a copy of the id.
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

// Whatever the XML reader or the builder throws goes to the caller, who then gets no half-read
// drawing.
SvgDrawing SvgDrawing::Parse(std::string_view document) {
    SvgDrawing drawing;
    SvgBuilder(drawing).Build(Xml::Parse(document));
    // The arrays do not grow after this, so the room kept for growing is given back; Bytes counts
    // capacities and would include it.
    drawing._nodes.shrink_to_fit();
    drawing._styles.shrink_to_fit();
    drawing._operations.shrink_to_fit();
    drawing._points.shrink_to_fit();
    drawing._numbers.shrink_to_fit();
    drawing._texts.shrink_to_fit();
    drawing._transforms.shrink_to_fit();
    return drawing;
}

size_t SvgDrawing::Bytes() const {
    // Counts the capacity of each array and not its size, as that is the memory taken.
    size_t bytes = sizeof(*this) + _nodes.capacity() * sizeof(Node) + _styles.capacity() * sizeof(Style) +
                   _operations.capacity() + (_points.capacity() + _numbers.capacity()) * sizeof(float) +
                   _transforms.capacity() * sizeof(cairo_matrix_t) + _texts.capacity() * sizeof(std::string);
    // A string of up to 15 characters is taken to lie within the string object, which is counted
    // already. A longer one adds its own storage and the closing null.
    for (const std::string& text : _texts) bytes += text.capacity() > 15 ? text.capacity() + 1 : 0;
    return bytes;
}

namespace {

/// The properties in force at a node.
struct Computed {
    // What holds at the root, before any element has stated anything: an opaque black fill and no
    // stroke.
    PaintSpec fill{PaintSpec::Type::Colour, 0x000000ff}, stroke;
    float fillOpacity = 1, strokeOpacity = 1, strokeWidth = 1, miterLimit = 4, dashOffset = 0, fontSize = 16,
          letterSpacing = 0;
    std::uint32_t colour = 0x000000ff;
    // Points into the drawing's numbers and owns nothing, so it holds for as long as the drawing
    // is not changed.
    const float* dashes = nullptr;
    std::uint16_t dashCount = 0;
    std::uint16_t fontWeight = 400;
    std::int32_t fontFamily = -1;
    std::uint8_t lineCap = CAIRO_LINE_CAP_BUTT, lineJoin = CAIRO_LINE_JOIN_MITER, fillRule = CAIRO_FILL_RULE_WINDING,
                 clipRule = CAIRO_FILL_RULE_WINDING, anchor = 0, visible = 1;
};

// A rectangle in the space where it was measured.
struct Box {
    double x = 0, y = 0, width = 0, height = 0;
    // Written as a negation so that a size that is not a number counts as empty too.
    bool IsEmpty() const { return !(width > 0 && height > 0); }
};

/// Three box blurs, as near a Gaussian as the eye can tell, along one axis of premultiplied pixels.
void BoxBlur(std::uint8_t* pixels, int length, int lines, int step, int lineStep, double deviation) {
    // A deviation of zero or less leaves the pixels as they are.
    if (!(deviation > 0) || length <= 0) return;
    // Each line is copied out, blurred and copied back, so a row and a column go through the same
    // code and differ only in `step` and `lineStep`.
    std::vector<std::uint8_t> line(static_cast<size_t>(length) * 4), blurred(line.size());
    const auto pass = [&](int size, int before) {
        // Each output is the mean of `size` inputs, `before` of them ahead of it.
        for (int channel = 0; channel < 4; ++channel) {
            // A running sum: moving on by one pixel takes out the one that leaves the window and
            // adds the one that enters, so the cost does not grow with each output's window.
            // Pixels beyond the ends count as transparent.
            int sum = 0;
            for (int i = -before; i < size - before; ++i) sum += i >= 0 && i < length ? line[i * 4 + channel] : 0;
            for (int i = 0; i < length; ++i) {
                // Adding half the size before dividing rounds to the nearest value, where cutting
                // off would darken the picture a little in each of the three passes.
                blurred[i * 4 + channel] = static_cast<std::uint8_t>((sum + size / 2) / size);
                const int leaving = i - before, entering = i - before + size;
                if (leaving >= 0 && leaving < length) sum -= line[leaving * 4 + channel];
                if (entering >= 0 && entering < length) sum += line[entering * 4 + channel];
            }
        }
        std::swap(line, blurred);
    };
    // A box twice the line's length already spreads it flat, and each line costs as much as its box is wide.
    const double wanted = deviation * 3 * std::sqrt(2 * Pi) / 4 + 0.5;
    // A deviation of 2 wants 4.26 and gets a box of 4 pixels; one of 2.5 wants 5.2 and gets 5.
    const int size = static_cast<int>(std::floor(std::min(wanted, 2.0 * length + 1)));
    // Too small a deviation to show at this scale.
    if (size <= 1) return;
    for (int y = 0; y < lines; ++y) {
        std::uint8_t* start = pixels + static_cast<std::ptrdiff_t>(y) * lineStep;
        for (int i = 0; i < length; ++i) std::memcpy(&line[i * 4], start + static_cast<std::ptrdiff_t>(i) * step, 4);
        if (size % 2) {
            for (int i = 0; i < 3; ++i) pass(size, size / 2);
        } else {
            // An even box has no middle pixel: one leans left, one right, and a third one wider is centred.
            pass(size, size / 2);
            // For a size of 4 the three windows reach from -2 to 1, from -1 to 2 and from -2 to 2,
            // so the two shifts cancel and the picture stays in place.
            pass(size, size / 2 - 1);
            pass(size + 1, size / 2);
        }
        for (int i = 0; i < length; ++i) std::memcpy(start + static_cast<std::ptrdiff_t>(i) * step, &line[i * 4], 4);
    }
}

}  // namespace

// Walks the nodes for one painting and draws them on the given context. Each step that changes the
// context's state is undone before the next sibling, and `_painted` runs on through the whole
// walk.
class SvgPainter {
public:
    SvgPainter(const SvgDrawing& drawing, cairo_t* cairo) : _drawing(drawing), _cairo(cairo) {}

    void Paint(std::int32_t index, const Computed& parent, int depth) {
        // The count covers the outlines walked for boxes and clips as well as the painting, as
        // AddOutline raises the same number. A missing reference arrives as -1 and ends here.
        if (index < 0 || depth > DeepestPainting || ++_painted > MostPaintedNodes) return;
        const Node& node = _drawing._nodes[index];
        const Style& own = StyleOf(node);
        if (!own.displayed) return;
        // Gradients, clips, masks and filters lie in the tree like other elements but must not
        // appear in their own place.
        if (node.kind != Kind::Group && node.kind != Kind::Path && node.kind != Kind::Text && node.kind != Kind::Use)
            return;
        const Computed style = Inherit(parent, own);
        // From here each way out has to restore the context, or the transform and clip of this
        // node would stay on for its siblings.
        cairo_save(_cairo);
        // A flattened element, or one clipped away whole, paints nothing.
        if ((node.transform >= 0 && !Transform(_drawing._transforms[node.transform])) ||
            (own.clip >= 0 && !Clip(node, index, depth)))
            return cairo_restore(_cairo);
        // Opacity and masks act on the finished picture of the node. Painted straight on, two
        // overlapping shapes in a half clear group would show through each other.
        const bool group = own.opacity < 1 || own.mask >= 0;
        if (group) {
            // The clips in force cut the group once, when it is laid down, and not each shape in it as well.
            cairo_push_group(_cairo);
            cairo_reset_clip(_cairo);
        }
        if (own.filter >= 0) {
            // The filter runs inside the group, so the blurred result is what is masked and faded.
            Filtered(node, index, style, depth);
        } else {
            Content(node, style, depth);
        }
        if (group) {
            cairo_pop_group_to_source(_cairo);
            if (own.mask >= 0) {
                Masked(node, index, own.opacity, depth);
            } else {
                cairo_paint_with_alpha(_cairo, own.opacity);
            }
        }
        cairo_restore(_cairo);
    }

private:
    const Style& StyleOf(const Node& node) const { return _drawing._styles[node.style]; }
    const float* ValuesOf(const Node& node) const { return &_drawing._numbers[node.first]; }

    // Starts from a copy of the parent's values and replaces those whose bit is set. Display,
    // opacity, clip, mask and filter are missing on purpose, as they belong to the node alone.
    Computed Inherit(const Computed& parent, const Style& style) const {
        Computed computed = parent;
        const auto set = [&](Style::Bit bit) { return (style.set & bit) != 0; };
        if (set(Style::Fill)) computed.fill = style.fill;
        if (set(Style::Stroke)) computed.stroke = style.stroke;
        if (set(Style::FillOpacity)) computed.fillOpacity = style.fillOpacity;
        if (set(Style::StrokeOpacity)) computed.strokeOpacity = style.strokeOpacity;
        if (set(Style::StrokeWidth)) computed.strokeWidth = style.strokeWidth;
        if (set(Style::MiterLimit)) computed.miterLimit = style.miterLimit;
        if (set(Style::DashOffset)) computed.dashOffset = style.dashOffset;
        if (set(Style::FontSize)) computed.fontSize = style.fontSize;
        if (set(Style::LetterSpacing)) computed.letterSpacing = style.letterSpacing;
        if (set(Style::Colour)) computed.colour = style.colour;
        if (set(Style::FontWeight)) computed.fontWeight = style.fontWeight;
        if (set(Style::FontFamily)) computed.fontFamily = style.fontFamily;
        if (set(Style::LineCap)) computed.lineCap = style.lineCap;
        if (set(Style::LineJoin)) computed.lineJoin = style.lineJoin;
        if (set(Style::FillRule)) computed.fillRule = style.fillRule;
        if (set(Style::ClipRule)) computed.clipRule = style.clipRule;
        if (set(Style::Anchor)) computed.anchor = style.anchor;
        if (set(Style::Visibility)) computed.visible = style.visible;
        // The pointer and the count change together. A count of 0 gives a null pointer, which ends
        // the parent's dashes and draws a solid line.
        if (set(Style::Dashes)) {
            computed.dashCount = style.dashCount;
            computed.dashes = style.dashCount ? &_drawing._numbers[style.dashFirst] : nullptr;
        }
        return computed;
    }

private:
    /// Applies a transform unless it leaves the space flat, which would break the cairo_t for good.
    bool Transform(const cairo_matrix_t& matrix) const {
        cairo_matrix_t product;
        cairo_get_matrix(_cairo, &product);
        cairo_matrix_multiply(&product, &matrix, &product);
        // Tries the inversion on a copy of the combined matrix, so the context is untouched when
        // the answer is false. "scale(0)", for one, ends here.
        if (cairo_matrix_invert(&product) != CAIRO_STATUS_SUCCESS) return false;
        cairo_transform(_cairo, &matrix);
        return true;
    }
    // Goes through the same test, as a box may be too thin to be scaled to.
    bool Scale(double x, double y) const {
        cairo_matrix_t matrix;
        cairo_matrix_init_scale(&matrix, x, y);
        return Transform(matrix);
    }

    void Content(const Node& node, const Computed& style, int depth) {
        switch (node.kind) {
            case Kind::Group:
                for (std::int32_t child = node.firstChild; child >= 0; child = _drawing._nodes[child].next)
                    Paint(child, style, depth + 1);
                break;
            case Kind::Use:
                // The shift needs no undoing here, as the restore at the end of SvgPainter::Paint
                // takes it back.
                cairo_translate(_cairo, ValuesOf(node)[0], ValuesOf(node)[1]);
                Paint(node.reference, style, depth + 1);
                break;
            case Kind::Path:
                // Visibility is tested at the shapes and not at the groups, so that a visible
                // child of a hidden group is still drawn.
                if (!style.visible) break;
                cairo_new_path(_cairo);
                AddPath(node);
                FillAndStroke(style);
                break;
            case Kind::Text:
                if (!style.visible) break;
                cairo_new_path(_cairo);
                AddText(node, style);
                FillAndStroke(style);
                break;
            default: break;
        }
    }

    void AddPath(const Node& node) const {
        // Walks through the points alongside the operations, moving on by as many floats as each
        // operation takes.
        const float* point = _drawing._points.data() + node.points;
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
            switch (_drawing._operations[i]) {
                case MoveTo: cairo_move_to(_cairo, point[0], point[1]), point += 2; break;
                case LineTo: cairo_line_to(_cairo, point[0], point[1]), point += 2; break;
                case CurveTo:
                    cairo_curve_to(_cairo, point[0], point[1], point[2], point[3], point[4], point[5]);
                    point += 6;
                    break;
                case Close: cairo_close_path(_cairo); break;
                default: break;
            }
        }
    }

    void AddText(const Node& node, const Computed& style) const {
        const std::string& text = _drawing._texts[node.text];
        if (text.empty()) return;
        auto& fonts = PaintingFonts::Get();
        // Held to the end of the method, since the font map is shared and the layout works with
        // its fonts until the outlines have been added.
        const std::lock_guard held(fonts.Use);
        const Owned<PangoContext, g_object_unref> made(pango_font_map_create_context(fonts.Map));
        PangoContext* context = made.get();
        pango_cairo_update_context(_cairo, context);
        const Owned<PangoLayout, g_object_unref> layout(pango_layout_new(context));
        const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
        // Hinting would fit the letters and their advances to whole pixels, and a text would then
        // change its proportions with the scale it is painted at.
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options.get());
        pango_context_set_round_glyph_positions(context, false);
        // The layout was made before the options were set on its context, and has to be told to
        // drop what it derived from the old ones.
        pango_layout_context_changed(layout.get());

        const Owned<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
        pango_font_description_set_family(font.get(),
                                          style.fontFamily >= 0 ? _drawing._texts[style.fontFamily].c_str() : "sans");
        pango_font_description_set_weight(font.get(), static_cast<PangoWeight>(style.fontWeight));
        // An absolute size is in the units of the drawing and does not depend on a resolution in
        // dots per inch as points would. The clamp keeps the product within an int.
        pango_font_description_set_absolute_size(font.get(),
                                                 std::clamp(style.fontSize, 0.f, LargestTextSize) * PANGO_SCALE);
        pango_layout_set_font_description(layout.get(), font.get());
        if (style.letterSpacing != 0) {
            const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
            // The list takes over the attribute, so only the list itself is released here.
            pango_attr_list_insert(
                attributes.get(),
                pango_attr_letter_spacing_new(static_cast<int>(
                    std::clamp(style.letterSpacing, -LargestTextSize, LargestTextSize) * PANGO_SCALE)));
            pango_layout_set_attributes(layout.get(), attributes.get());
        }
        pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));

        PangoRectangle logical{};
        pango_layout_get_extents(layout.get(), nullptr, &logical);
        const double width = static_cast<double>(logical.width) / PANGO_SCALE;
        const double baseline = static_cast<double>(pango_layout_get_baseline(layout.get())) / PANGO_SCALE;
        const float* place = ValuesOf(node);
        // An anchor of 0, 1 or 2 moves the text left by none, half or all of its width: a text 40
        // wide anchored in the middle at x = 100 starts at 80.
        const double x = place[0] - width * (style.anchor / 2.0), y = place[1] + place[2];
        // SVG gives the height of the baseline, while Pango places a layout by its top, so the
        // distance between the two is taken off.
        cairo_move_to(_cairo, x, y - baseline);
        // The letters are added as outlines, so gradients, strokes and dashes work on text by the
        // same code as on shapes.
        pango_cairo_layout_path(_cairo, layout.get());
    }

    /// Paints the current path, and leaves none.
    void FillAndStroke(const Computed& style) {
        Box box;
        const bool needsBox =
            style.fill.type == PaintSpec::Type::Reference || style.stroke.type == PaintSpec::Type::Reference;
        // Only gradients need the box, so plain colours are spared the measuring. It has to be
        // taken before painting, while the path is there.
        if (needsBox) {
            double x1, y1, x2, y2;
            cairo_path_extents(_cairo, &x1, &y1, &x2, &y2);
            box = {x1, y1, x2 - x1, y2 - y1};
        }
        if (SetPaint(style.fill, style.fillOpacity, style, box)) {
            cairo_set_fill_rule(_cairo, static_cast<cairo_fill_rule_t>(style.fillRule));
            // The path is preserved because the stroke needs it too. The stroke comes second and
            // so lies over the fill's edge.
            cairo_fill_preserve(_cairo);
        }
        if (style.strokeWidth > 0 && SetPaint(style.stroke, style.strokeOpacity, style, box)) {
            cairo_set_line_width(_cairo, style.strokeWidth);
            cairo_set_line_cap(_cairo, static_cast<cairo_line_cap_t>(style.lineCap));
            cairo_set_line_join(_cairo, static_cast<cairo_line_join_t>(style.lineJoin));
            cairo_set_miter_limit(_cairo, style.miterLimit);
            // The array matches the limit of 64 lengths that the builder puts on a dash pattern.
            // With a count of 0 cairo turns dashes off, which also clears any from an earlier
            // stroke.
            std::array<double, 64> dashes{};
            for (int i = 0; i < style.dashCount; ++i) dashes[i] = style.dashes[i];
            cairo_set_dash(_cairo, dashes.data(), style.dashCount, style.dashOffset);
            cairo_stroke_preserve(_cairo);
        }
        cairo_new_path(_cairo);
    }

    // Takes a colour as 0xRRGGBBAA; its own alpha is multiplied by the opacity, so that both
    // count.
    static void AddStop(cairo_pattern_t* pattern, double offset, std::uint32_t colour, double opacity) {
        cairo_pattern_add_color_stop_rgba(pattern, offset, (colour >> 24) / 255.0, (colour >> 16 & 255) / 255.0,
                                          (colour >> 8 & 255) / 255.0, (colour & 255) / 255.0 * opacity);
    }

    /// False when there is nothing to paint with.
    bool SetPaint(const PaintSpec& paint, float opacity, const Computed& style, const Box& box) const {
        const auto solid = [&](std::uint32_t colour) {
            cairo_set_source_rgba(_cairo, (colour >> 24) / 255.0, (colour >> 16 & 255) / 255.0,
                                  (colour >> 8 & 255) / 255.0, (colour & 255) / 255.0 * opacity);
            return true;
        };
        switch (paint.type) {
            case PaintSpec::Type::None: return false;
            case PaintSpec::Type::Colour: return solid(paint.value);
            case PaintSpec::Type::Current: return solid(style.colour);
            case PaintSpec::Type::Reference: break;
        }
        // Resolve lets only gradients stay as references, so the value is the number of a linear
        // or radial node.
        const Node& gradient = _drawing._nodes[paint.value];
        // Stops may come from the gradient that this one refers to.
        const Node* stopsFrom = &gradient;
        // Follows the links until a gradient has children of its own, eight steps at most, so
        // gradients that refer to each other do not loop. Only the stops are borrowed:
        // coordinates, units and transform stay those of the first gradient.
        for (int hops = 0; stopsFrom->firstChild < 0 && stopsFrom->reference >= 0 && hops < 8; ++hops) {
            const Node& referred = _drawing._nodes[stopsFrom->reference];
            if (referred.kind != Kind::Linear && referred.kind != Kind::Radial) break;
            stopsFrom = &referred;
        }
        std::vector<std::pair<float, const Node*>> stops;
        for (std::int32_t child = stopsFrom->firstChild; child >= 0; child = _drawing._nodes[child].next) {
            const Node& stop = _drawing._nodes[child];
            if (stop.kind != Kind::Stop) continue;
            // Offsets never go back.
            stops.emplace_back(std::max(ValuesOf(stop)[0], stops.empty() ? 0.f : stops.back().first), &stop);
        }
        // A gradient without stops paints nothing, as SVG asks.
        if (stops.empty()) return false;
        // A single stop is one plain colour everywhere, which needs neither a pattern nor a box.
        if (stops.size() == 1) {
            const Style& only = StyleOf(*stops.front().second);
            cairo_set_source_rgba(_cairo, (only.stopColour >> 24) / 255.0, (only.stopColour >> 16 & 255) / 255.0,
                                  (only.stopColour >> 8 & 255) / 255.0,
                                  (only.stopColour & 255) / 255.0 * only.stopOpacity * opacity);
            return true;
        }
        const bool user = gradient.flags & Node::UserUnits;
        // A level line has a box without height, in which fractions mean nothing, so it is not
        // painted.
        if (!user && box.IsEmpty()) return false;
        // For a radial gradient these are cx, cy, r, fx and fy, so the pattern runs from a circle
        // of no size at the focus to the outer circle at the centre.
        const float* v = ValuesOf(gradient);
        cairo_pattern_t* pattern = gradient.kind == Kind::Linear
                                       ? cairo_pattern_create_linear(v[0], v[1], v[2], v[3])
                                       : cairo_pattern_create_radial(v[3], v[4], 0, v[0], v[1], v[2]);
        for (const auto& [offset, stop] : stops) {
            AddStop(pattern, offset, StyleOf(*stop).stopColour, StyleOf(*stop).stopOpacity * opacity);
        }
        cairo_matrix_t toUser;
        cairo_matrix_init_identity(&toUser);
        // The gradient's own transform acts on the fractions first, and the box then takes them to
        // user space. The other order would turn or skew the box's offset as well.
        if (gradient.transform >= 0) toUser = _drawing._transforms[gradient.transform];
        if (!user) {
            cairo_matrix_t boxMatrix;
            cairo_matrix_init(&boxMatrix, box.width, 0, 0, box.height, box.x, box.y);
            cairo_matrix_multiply(&toUser, &toUser, &boxMatrix);
        }
        // Cairo wants the way from user space back to the pattern, hence the inverse: with a box
        // at x = 10 and 20 wide, user x = 20 has to lead to 0.5. A flat matrix has no inverse, and
        // nothing is painted then.
        const bool invertible = cairo_matrix_invert(&toUser) == CAIRO_STATUS_SUCCESS;
        if (invertible) {
            cairo_pattern_set_matrix(pattern, &toUser);
            cairo_set_source(_cairo, pattern);
        }
        // The context keeps its own reference to the pattern it was given, so this gives back only
        // ours.
        cairo_pattern_destroy(pattern);
        return invertible;
    }

    /// The bounds of what a node draws, in the current space, strokes left out.
    Box BoundsOf(std::int32_t index, int depth) {
        // Measures with the context's own path, so whatever path was there is lost; callers build
        // theirs afterwards.
        cairo_new_path(_cairo);
        AddOutline(index, depth);
        double x1, y1, x2, y2;
        cairo_path_extents(_cairo, &x1, &y1, &x2, &y2);
        cairo_new_path(_cairo);
        return {x1, y1, x2 - x1, y2 - y1};
    }
    void AddOutline(std::int32_t index, int depth) {
        // Shares its limits with painting, since a box or a clip can follow references just as
        // deep.
        if (index < 0 || depth > DeepestPainting || ++_painted > MostPaintedNodes) return;
        const Node& node = _drawing._nodes[index];
        cairo_matrix_t saved;
        cairo_get_matrix(_cairo, &saved);
        // At depth 0 the node is the one being painted, whose transform is on the context already;
        // applying it again would move the box.
        if (node.transform >= 0 && depth > 0 && !Transform(_drawing._transforms[node.transform])) return;
        if (node.kind == Kind::Path) AddPath(node);
        if (node.kind == Kind::Group || node.kind == Kind::Clip) {
            for (std::int32_t child = node.firstChild; child >= 0; child = _drawing._nodes[child].next)
                AddOutline(child, depth + 1);
        }
        if (node.kind == Kind::Use) {
            cairo_translate(_cairo, ValuesOf(node)[0], ValuesOf(node)[1]);
            AddOutline(node.reference, depth + 1);
        }
        // Cairo turns points into device space as they are added, so putting the matrix back
        // leaves the outline where it is and readies the context for the next sibling.
        cairo_set_matrix(_cairo, &saved);
    }

    /// False when the clip leaves nothing, as when it is drawn in a flat space.
    bool Clip(const Node& node, std::int32_t index, int depth) {
        const Node& clip = _drawing._nodes[StyleOf(node).clip];
        cairo_matrix_t saved;
        cairo_get_matrix(_cairo, &saved);
        bool flat = false;
        // In box units a clip is drawn in a square from 0 to 1, which the shift and the scale lay
        // over the node's box.
        if (!(clip.flags & Node::UserUnits)) {
            // Clears the current path, so it has to come before the clip's outline is gathered.
            const Box box = BoundsOf(index, 0);
            cairo_translate(_cairo, box.x, box.y);
            flat = box.IsEmpty() || !Scale(box.width, box.height);
        }
        if (!flat && clip.transform >= 0) flat = !Transform(_drawing._transforms[clip.transform]);
        if (flat) {
            cairo_set_matrix(_cairo, &saved);
            return false;
        }
        cairo_new_path(_cairo);
        // A clip's content starts from the defaults and the clip's own style, not from the style
        // of the element that it cuts.
        Computed inherited;
        std::uint8_t rule = CAIRO_FILL_RULE_WINDING;
        for (std::int32_t child = clip.firstChild; child >= 0; child = _drawing._nodes[child].next) {
            rule = Inherit(Inherit(inherited, StyleOf(clip)), StyleOf(_drawing._nodes[child])).clipRule;
            AddOutline(child, depth + 1);
        }
        cairo_set_matrix(_cairo, &saved);
        cairo_set_fill_rule(_cairo, static_cast<cairo_fill_rule_t>(rule));
        // Uses up the path and cuts what was in force before. It lasts until SvgPainter::Paint
        // restores the context.
        cairo_clip(_cairo);
        return true;
    }

    /// The source is the node's content; paints it through the mask's brightness.
    void Masked(const Node& node, std::int32_t index, float opacity, int depth) {
        const Node& mask = _drawing._nodes[StyleOf(node).mask];
        // Keeps the node's content alive while the mask is painted in a group of its own; the
        // reference is given back at the end.
        cairo_pattern_t* content = cairo_pattern_reference(cairo_get_source(_cairo));
        cairo_push_group(_cairo);
        bool flat = false;
        // The mask's children are then drawn in fractions of the box, so 0.5 is its middle.
        if (mask.flags & Node::BoxContent) {
            const Box box = BoundsOf(index, 0);
            cairo_translate(_cairo, box.x, box.y);
            flat = box.IsEmpty() || !Scale(box.width, box.height);
        }
        // A mask in a flat space is empty, and hides the node whole.
        for (std::int32_t child = flat ? -1 : mask.firstChild; child >= 0; child = _drawing._nodes[child].next)
            Paint(child, Computed{}, depth + 1);
        cairo_pattern_t* painted = cairo_pop_group(_cairo);
        cairo_surface_t* surface = nullptr;
        if (cairo_pattern_get_surface(painted, &surface) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE) {
            // The pixels are changed directly below, so cairo has to finish its own drawing first,
            // and is told of the change afterwards.
            cairo_surface_flush(surface);
            const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            unsigned char* data = cairo_image_surface_get_data(surface);
            for (int y = 0; y < height; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
                for (int x = 0; x < width; ++x) {
                    const std::uint32_t pixel = row[x];
                    // Premultiplied, so this is the brightness times the coverage.
                    const double luminance =
                        0.2125 * (pixel >> 16 & 255) + 0.7154 * (pixel >> 8 & 255) + 0.0721 * (pixel & 255);
                    // With an opacity of 0.5 an opaque white pixel gives 255 * 0.5 + 0.5 = 128,
                    // and a black or an uncovered one 0.
                    const auto alpha = static_cast<std::uint32_t>(std::clamp(luminance * opacity + 0.5, 0.0, 255.0));
                    // Only the alpha is kept, in the top byte of the pixel, as that is all that
                    // cairo_mask looks at.
                    row[x] = alpha << 24;
                }
            }
            cairo_surface_mark_dirty(surface);
            cairo_set_source(_cairo, content);
            cairo_mask(_cairo, painted);
        }
        cairo_pattern_destroy(painted);
        cairo_pattern_destroy(content);
    }

    /// Paints the node's content blurred, on a surface of its own that covers the filter's region in pixels.
    void Filtered(const Node& node, std::int32_t index, const Computed& style, int depth) {
        const Node& filter = _drawing._nodes[StyleOf(node).filter];
        const Node* blur = nullptr;
        // The last blur in the filter is the one that counts. With none, the content is still
        // drawn, cut to the filter's region.
        for (std::int32_t child = filter.firstChild; child >= 0; child = _drawing._nodes[child].next) {
            if (_drawing._nodes[child].kind == Kind::Blur) blur = &_drawing._nodes[child];
        }
        const float* stated = ValuesOf(filter);
        Box region{stated[0], stated[1], stated[2], stated[3]};
        if (!(filter.flags & Node::UserUnits)) {
            const Box box = BoundsOf(index, 0);
            if (box.IsEmpty()) return;
            // With a box from 0 to 100 and the default region this gives a start of -10 and a
            // width of 120.
            region = {box.x + region.x * box.width, box.y + region.y * box.height, region.width * box.width,
                      region.height * box.height};
        }
        if (region.IsEmpty()) return;
        // All four corners are taken to the device, as under a rotation the outermost ones are not
        // known beforehand.
        double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (const auto [cornerX, cornerY] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            double x = region.x + cornerX * region.width, y = region.y + cornerY * region.height;
            cairo_user_to_device(_cairo, &x, &y);
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
        double clipLeft, clipTop, clipRight, clipBottom;
        cairo_save(_cairo);
        // With the identity matrix the clip's extents come out in device pixels, the same space as
        // the bounds they are compared with.
        cairo_identity_matrix(_cairo);
        cairo_clip_extents(_cairo, &clipLeft, &clipTop, &clipRight, &clipBottom);
        cairo_restore(_cairo);
        // Cut to the clip on both sides before the bounds are made ints, so that far-off regions cannot overflow.
        left = std::max(left, clipLeft), top = std::max(top, clipTop);
        right = std::min(right, clipRight), bottom = std::min(bottom, clipBottom);
        if (!(right > left && bottom > top)) return;
        // Rounded outward, so that pixels covered only in part at the edges are included.
        const int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
        const int x1 = static_cast<int>(std::ceil(right)), y1 = static_cast<int>(std::ceil(bottom));
        // Larger than any window; a picture that asks for more is skipped rather than allowed to exhaust memory.
        if (x1 <= x0 || y1 <= y0 || static_cast<double>(x1 - x0) * (y1 - y0) > 16e6) return;

        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return cairo_surface_destroy(surface);
        cairo_t* offscreen = cairo_create(surface);
        cairo_matrix_t matrix;
        cairo_get_matrix(_cairo, &matrix);
        // Pixel (0, 0) of the surface stands for device pixel (x0, y0), so the content lands on
        // the surface at the scale and turn it has in the picture.
        matrix.x0 -= x0;
        matrix.y0 -= y0;
        cairo_set_matrix(offscreen, &matrix);
        // Only the part inside the region is kept.
        cairo_rectangle(offscreen, region.x, region.y, region.width, region.height);
        cairo_clip(offscreen);
        // The other methods draw to `_cairo`, so the surface's context takes its place while the
        // content is painted, and is then destroyed.
        std::swap(_cairo, offscreen);
        Content(node, style, depth);
        std::swap(_cairo, offscreen);
        cairo_destroy(offscreen);

        if (blur) {
            cairo_surface_flush(surface);
            // The deviation is stated in user units and scaled by the length of the matrix's axis:
            // 2 units at scale 3 are 6 pixels.
            const double deviationX = ValuesOf(*blur)[0] * std::hypot(matrix.xx, matrix.yx);
            const double deviationY = ValuesOf(*blur)[1] * std::hypot(matrix.xy, matrix.yy);
            unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            // The rows first, with pixels 4 bytes apart and lines a stride apart, then the columns
            // with the two exchanged.
            BoxBlur(data, x1 - x0, y1 - y0, 4, stride, deviationX);
            BoxBlur(data, y1 - y0, x1 - x0, stride, 4, deviationY);
            cairo_surface_mark_dirty(surface);
        }
        cairo_save(_cairo);
        cairo_identity_matrix(_cairo);
        // The surface already holds device pixels, so it is laid down with the identity matrix,
        // one to one, and is not scaled a second time.
        cairo_set_source_surface(_cairo, surface, x0, y0);
        cairo_paint(_cairo);
        cairo_restore(_cairo);
        cairo_surface_destroy(surface);
    }

    const SvgDrawing& _drawing;
    cairo_t* _cairo;
    int _painted = 0;
};

void SvgDrawing::Paint(cairo_t* cairo, Vec2 viewport) const {
    // Nothing shows in a viewport with no area, and scaling to it would break the cairo_t.
    if (_nodes.empty() || !(viewport.x > 0 && viewport.y > 0)) return;
    cairo_save(cairo);
    const float boxWidth = _viewBox[2], boxHeight = _viewBox[3];
    if (boxWidth > 0 && boxHeight > 0) {
        double scaleX = viewport.x / boxWidth, scaleY = viewport.y / boxHeight;
        // With an alignment both axes share one scale: the smaller shows the whole picture, the
        // larger fills the viewport and lets the rest run over.
        if (_align.x >= 0) scaleX = scaleY = _slice ? std::max(scaleX, scaleY) : std::min(scaleX, scaleY);
        const double alignX = std::max(0.f, _align.x), alignY = std::max(0.f, _align.y);
        // A 24 by 24 box in a 48 by 24 viewport has scale 1 and 24 to spare, so centring moves it
        // right by 12. With `slice` the spare room is negative, and the picture starts outside the
        // viewport.
        cairo_translate(cairo, (viewport.x - boxWidth * scaleX) * alignX, (viewport.y - boxHeight * scaleY) * alignY);
        cairo_scale(cairo, scaleX, scaleY);
        cairo_translate(cairo, -_viewBox[0], -_viewBox[1]);
    }
    // A new painter for each call, so the count of painted nodes starts from zero and the drawing
    // itself is not changed.
    SvgPainter painter(*this, cairo);
    painter.Paint(0, Computed{}, 0);
    cairo_restore(cairo);
}

}  // namespace velmora
