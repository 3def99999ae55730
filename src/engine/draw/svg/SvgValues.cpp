/*
 * Turns the attribute text of a picture into floats, packed colours, cairo matrices and calls on a
 * PathMaker. Lists, lengths, transforms and path data go through a Scanner, a cursor that lives
 * for one call, so the functions share no state. LengthOf is the base for NumberOf, FractionOf and
 * the parts of rgb() colours, and TransformOf reads its arguments with NumbersOf. These readers
 * answer text they can't read with nullopt. ReadPathData differs: it draws command by command,
 * stops at the first thing it can't read and leaves the earlier commands in the path. Its arcs go
 * to PathMaker::Arc, which breaks them into cubic curves.
 */
#include "engine/draw/svg/SvgValues.h"

#include <charconv>

namespace velmora::svg {
namespace {

/// Beyond this a number in a picture is a mistake, and cairo's fixed point would overflow on it anyway.
constexpr float LargestNumber = 1e7f;

/// Reads numbers and flags from a list where they may be run together, as in "1.5.5-2e-3".
class Scanner {
public:
    explicit Scanner(std::string_view text) : _text(text) {}

    void SkipSpace() {
        while (_at < _text.size() && IsSpace(_text[_at])) ++_at;
    }
    // Takes one comma at most, with space on either side. In "1,,2" the second comma therefore
    // stays put and the next Number() fails on it.
    void SkipSeparator() {
        SkipSpace();
        if (_at < _text.size() && _text[_at] == ',') ++_at;
        SkipSpace();
    }
    bool AtEnd() {
        SkipSpace();
        return _at >= _text.size();
    }
    // The end reads as '\0', which is no digit, sign, letter or flag, so callers can test the
    // result without a bounds check.
    char Peek() const { return _at < _text.size() ? _text[_at] : '\0'; }
    char Next() { return _at < _text.size() ? _text[_at++] : '\0'; }
    // Looks at the first character only: a lone "-" passes here and is then refused by Number().
    bool AtNumber() {
        SkipSpace();
        const char c = Peek();
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }

    // Finds the extent of the number by hand, then has from_chars convert exactly that piece. On
    // failure the cursor goes back to where the number would have begun, so nothing is half
    // consumed.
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
        // A sign or a dot without any digit is no number, while "5." and ".5" both are.
        if (!any) return _at = start, std::nullopt;
        // An 'e' belongs to the number only if digits follow. In "1em" the cursor returns to the
        // 'e', giving 1 with "em" left for Rest().
        if ((Peek() == 'e' || Peek() == 'E')) {
            const size_t mark = _at++;
            if (Peek() == '-' || Peek() == '+') ++_at;
            if (!digits()) _at = mark;
        }
        std::string_view number = _text.substr(start, _at - start);
        // from_chars accepts a leading minus but not a plus.
        if (number.starts_with('+')) number.remove_prefix(1);
        float value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (error != std::errc() || end != number.data() + number.size() || !(std::abs(value) <= LargestNumber))
            return _at = start, std::nullopt;
        return value;
    }

    /// An arc's flag, which needs no separator after it.
    std::optional<bool> Flag() {
        // Takes a single character, so "01" is two flags where Number() would read the one number
        // 1.
        SkipSeparator();
        const char c = Peek();
        if (c != '0' && c != '1') return std::nullopt;
        ++_at;
        return c == '1';
    }

    std::string_view Rest() const { return _text.substr(_at); }
    // Clamped because substr() in Rest() throws once the position lies past the end.
    void Skip(size_t count) { _at = std::min(_at + count, _text.size()); }

private:
    // A view, not a copy: the text must outlive the scanner.
    std::string_view _text;
    // Stays between 0 and _text.size(), both included.
    size_t _at = 0;
};

}  // namespace

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// One bad entry rejects the whole list. Empty or blank text gives an empty list, not nullopt, so
// callers have to check the count themselves. A single trailing comma is accepted.
std::optional<std::vector<float>> NumbersOf(std::string_view text) {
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

// The unit must touch the number: "12px" is read, "12 px" is not, as the rest is then " px".
// Trimming first keeps a space at the end from counting as a unit.
std::optional<Length> LengthOf(std::string_view text) {
    Scanner scanner(Trim(text));
    const auto number = scanner.Number();
    if (!number) return std::nullopt;
    const std::string_view unit = scanner.Rest();
    if (unit.empty() || unit == "px") return Length{*number, false};
    if (unit == "%") return Length{*number, true};
    return std::nullopt;
}

std::optional<float> NumberOf(std::string_view text) {
    const auto length = LengthOf(text);
    if (!length || length->percent) return std::nullopt;
    return length->value;
}

// "50%" and "0.5" both give 0.5. The result isn't clamped, so "150%" gives 1.5.
std::optional<float> FractionOf(std::string_view text) {
    const auto length = LengthOf(text);
    if (!length) return std::nullopt;
    return length->percent ? length->value / 100 : length->value;
}

// The result is packed as 0xRRGGBBAA, with an alpha of ff where the text gives none.
std::optional<std::uint32_t> ColourOf(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('#')) {
        const std::string_view digits = text.substr(1);
        std::uint32_t value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        // Refuses an empty string of digits, more digits than fit in 32 bits, and any character
        // that isn't hexadecimal.
        if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
        // Widens each hex digit to a byte by repeating it, since 17 times 0xa is 0xaa. "#f80"
        // becomes 0xff8800, and the caller then appends the alpha.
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
        if (close == text.npos || close != text.size() - 1) return std::nullopt;
        std::vector<float> parts;
        for (std::string_view rest = text.substr(open + 1, close - open - 1); !rest.empty();) {
            const size_t comma = rest.find(',');
            const auto part = LengthOf(rest.substr(0, comma));
            if (!part) return std::nullopt;
            parts.push_back(part->percent ? part->value * 2.55f : part->value);
            rest = comma == rest.npos ? std::string_view() : rest.substr(comma + 1);
        }
        if (parts.size() < 3 || parts.size() > 4) return std::nullopt;
        // A plain alpha runs from 0 to 1: 0.5 becomes 127.5 and is rounded to 128, or 0x80.
        if (parts.size() == 4)
            parts[3] *= 255;
        else
            parts.push_back(255);
        // Red goes in first and ends up in the top byte. Without the clamp, a part below 0 or
        // above 255 would spill into the bits of its neighbours.
        std::uint32_t value = 0;
        for (const float part : parts)
            value = value << 8 | static_cast<std::uint32_t>(std::lround(std::clamp(part, 0.f, 255.f)));
        return value;
    }
    // Matched exactly, case included. "transparent" is a colour found with value 0, which callers
    // must tell apart from nullopt.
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

// Both url(#a) and url('#a') give "a". Whatever follows the first closing bracket is ignored. The
// result points into the caller's text and is valid only as long as that is.
std::optional<std::string_view> ReferenceOf(std::string_view text) {
    text = Trim(text);
    if (!text.starts_with("url(")) return std::nullopt;
    const size_t close = text.find(')');
    if (close == text.npos) return std::nullopt;
    std::string_view id = Trim(text.substr(4, close - 4));
    // The size check keeps a lone quote from being taken as both ends of a pair.
    if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
        id = id.substr(1, id.size() - 2);
    if (!id.starts_with('#')) return std::nullopt;
    return id.substr(1);
}

// Empty text gives the identity. An unknown name or a wrong count of arguments rejects the whole
// list, including the steps already read.
std::optional<cairo_matrix_t> TransformOf(std::string_view text) {
    cairo_matrix_t total;
    cairo_matrix_init_identity(&total);
    Scanner scanner(text);
    while (!scanner.AtEnd()) {
        const std::string_view rest = scanner.Rest();
        // These offsets count from the cursor, which Rest() doesn't move, so Skip(close + 1) below
        // lands just after the bracket.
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
            // cairo applies the operation added last to a point first: the centre moves to the
            // origin, the turn happens, and the centre moves back. With "rotate(90 10 0)" the
            // point (11, 0) goes to (1, 0), (0, 1) and then (10, 1).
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
        // Step comes before total, so the transform written last acts on a point first. Under
        // "translate(10) scale(2)" an x of 1 becomes 2 and then 12; swapping the operands would
        // give 22.
        cairo_matrix_multiply(&total, &step, &total);
        scanner.Skip(close + 1);
        scanner.SkipSeparator();
    }
    return total;
}

/// An elliptical arc from the current point, in curves of at most a quarter turn each.
void PathMaker::Arc(float rx, float ry, float degrees, bool large, bool sweep, float x, float y) {
    const double x1 = _x, y1 = _y;
    // With equal ends no single ellipse is determined, so nothing is drawn.
    if (x1 == x && y1 == y) return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // Also keeps the divisions by the radii below from dividing by zero.
    if (rx == 0 || ry == 0) return Line(x, y);
    const double phi = degrees * Pi / 180, cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (x1 - x) / 2, dy = (y1 - y) / 2;
    // Half the chord, turned into the ellipse's own axes with the chord's middle as origin. The
    // arc starts at (px, py) there and ends at (-px, -py).
    const double px = cosPhi * dx + sinPhi * dy, py = -sinPhi * dx + cosPhi * dy;
    double rX = rx, rY = ry;
    // Above 1 the radii are too small to reach both ends, and both grow by the same factor. For
    // radii of 5 and ends 20 apart, lambda is 4, the radii become 10 and the arc is a half turn.
    const double lambda = px * px / (rX * rX) + py * py / (rY * rY);
    if (lambda > 1) {
        rX *= std::sqrt(lambda);
        rY *= std::sqrt(lambda);
    }
    const double numerator = rX * rX * rY * rY - rX * rX * py * py - rY * rY * px * px;
    const double denominator = rX * rX * py * py + rY * rY * px * px;
    // Once the radii have been enlarged the numerator should be zero, but rounding can push it
    // below, and the root would be NaN.
    double factor = denominator > 0 ? std::sqrt(std::max(0.0, numerator / denominator)) : 0;
    // Two ellipses of this size pass through both ends, with centres on opposite sides of the
    // chord. The two flags together choose between them.
    if (large == sweep) factor = -factor;
    const double cxp = factor * rX * py / rY, cyp = -factor * rY * px / rX;
    const double cx = cosPhi * cxp - sinPhi * cyp + (x1 + x) / 2, cy = sinPhi * cxp + cosPhi * cyp + (y1 + y) / 2;
    // The signed angle from u to v, between minus and plus half a turn. atan2 needs no unit
    // vectors and copes with rounding that would take acos out of its range.
    const auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta = angle(1, 0, (px - cxp) / rX, (py - cyp) / rY);
    double delta = angle((px - cxp) / rX, (py - cyp) / rY, (-px - cxp) / rX, (-py - cyp) / rY);
    // The angle found is the shorter way round, so a full turn is added or taken off when its sign
    // disagrees with the sweep flag. With sweep set, -90 degrees becomes 270.
    if (!sweep && delta > 0) delta -= 2 * Pi;
    if (sweep && delta < 0) delta += 2 * Pi;

    // The small allowance keeps a quarter turn that rounding left slightly too wide in one curve.
    // The lower limit of 1 prevents a division by zero for a tiny arc.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (Pi / 2) - 1e-6)));
    // t is the handle length on a unit circle, about 0.5523 for a quarter turn. It takes the sign
    // of step, so the same formulas serve both directions.
    const double step = delta / segments, t = 4.0 / 3 * std::tan(step / 4);
    // Maps a point of the unit circle into the picture: stretch by the radii, turn by phi, then
    // add the centre.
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
        // The last curve ends on the requested point itself, so rounding leaves no gap before the
        // next command.
        const auto [ex, ey] = i + 1 == segments ? std::pair<double, double>{x, y} : at(1, c1, s1);
        Curve(static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(bx), static_cast<float>(by),
              static_cast<float>(ex), static_cast<float>(ey));
        start = end;
    }
}

void ReadPathData(std::string_view data, PathMaker& path) {
    Scanner scanner(data);
    char command = 0;
    float lastControlX = 0, lastControlY = 0;
    char lastCommand = 0;
    bool started = false;
    while (!scanner.AtEnd()) {
        // Without a new letter the previous command repeats on further numbers. After Z that must
        // be refused: Z consumes no numbers, so the loop would never advance.
        if (std::isalpha(static_cast<unsigned char>(scanner.Peek()))) {
            command = scanner.Next();
        } else if (!command || command == 'z' || command == 'Z' || !scanner.AtNumber()) {
            return;
        }
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        const bool relative = command != upper;
        if (!started && upper != 'M') return;
        started = true;
        const float baseX = relative ? path.X() : 0, baseY = relative ? path.Y() : 0;
        // Indexed by an arc's argument positions. Slots 3 and 4 belong to its flags and stay
        // unused.
        std::array<float, 7> n{};
        // Also takes the separator after the last number, so the loop can look straight for a
        // letter or another set. No comma is allowed between the letter and the first number.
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
        // Taken before drawing moves the current point. Commands without a control point store
        // this value, but S and T ignore it because they check lastCommand.
        float controlX = path.X(), controlY = path.Y();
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
                // The second control point is the one kept, as a following S mirrors it.
                controlX = baseX + n[2];
                controlY = baseY + n[3];
                path.Curve(baseX + n[0], baseY + n[1], controlX, controlY, baseX + n[4], baseY + n[5]);
                break;
            case 'S': {
                if (!read(4)) return;
                // Mirrors the last control point in the current point: with the pen at 10 and the
                // control at 8, the new one is at 12.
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
                // The mirrored point is stored in turn, so a run of T commands keeps alternating.
                // After "Q5 5 10 0", "T20 0" gets its control at (15, -5).
                controlX = smoothQuadratic ? 2 * path.X() - lastControlX : path.X();
                controlY = smoothQuadratic ? 2 * path.Y() - lastControlY : path.Y();
                path.Quadratic(controlX, controlY, baseX + n[0], baseY + n[1]);
                break;
            case 'A': {
                // An arc can't use read(), because its flags may run into the next number. "A5 5 0
                // 0110 0" has the flags 0 and 1 and ends at (10, 0).
                for (int i = 0; i < 3; ++i) {
                    if (i > 0) scanner.SkipSeparator();
                    const auto number = scanner.Number();
                    if (!number) return;
                    n[i] = *number;
                }
                const auto large = scanner.Flag();
                const auto sweep = large ? scanner.Flag() : std::nullopt;
                if (!sweep) return;
                scanner.SkipSeparator();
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
        // Kept in absolute coordinates, with the command in upper case, so smooth curves can
        // follow relative and absolute ones alike.
        lastControlX = controlX;
        lastControlY = controlY;
        lastCommand = upper;
    }
}

}  // namespace velmora::svg
