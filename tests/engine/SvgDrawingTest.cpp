/*
 * Checks SVG parsing and painting through the pixels left on cairo image surfaces, and the XML
 * reader through the tree it returns. Drawings are parsed from text, painted by Painted and read
 * back at points of the view box or as a whole. The blur and the gradient are held against a
 * second way to the same result: plain summing of boxes, to be matched exactly, and cairo's own
 * gradients, from which a channel may differ by 2. The last two tests feed in bad documents:
 * malformed XML must throw with a telling reason, while odd but well-formed content must not stop
 * the rest from being painted.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <random>

#include "engine/draw/svg/Blur.h"
#include "engine/draw/svg/Gradient.h"
#include "engine/draw/svg/SvgDrawing.h"
#include "engine/draw/svg/Xml.h"

namespace velmora {
namespace {

/// Painted at twice its view box, so that the placement of the view box is checked too.
class Painted {
public:
    Painted(const SvgDrawing& drawing, int width, int height)
        : _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {
        cairo_t* cairo = cairo_create(_surface);
        drawing.Paint(cairo, Vec2(width, height));
        cairo_destroy(cairo);
        // Cairo may hold drawing back, so the image data may be read directly only after a flush.
        cairo_surface_flush(_surface);
    }
    ~Painted() { cairo_surface_destroy(_surface); }
    // The surface is held by a bare pointer, so a copy would destroy it a second time.
    Painted(const Painted&) = delete;
    Painted& operator=(const Painted&) = delete;

    /// 0xAARRGGBB, premultiplied, at a point of the view box.
    std::uint32_t At(float x, float y) const {
        // The stride counts bytes, so the row is found on the byte pointer before the cast to
        // pixels. ARGB32 is a native 32-bit number, which puts alpha in the top byte on any
        // machine. At(25, 25) reads pixel (50, 50); the point must lie inside the surface.
        const int stride = cairo_image_surface_get_stride(_surface);
        const auto* row = cairo_image_surface_get_data(_surface) + static_cast<int>(y * 2) * stride;
        return reinterpret_cast<const std::uint32_t*>(row)[static_cast<int>(x * 2)];
    }
    int Alpha(float x, float y) const { return static_cast<int>(At(x, y) >> 24); }
    // Leaves out any padding at the rows' ends, and returns a copy that outlives the surface.
    std::vector<std::uint32_t> Pixels() const {
        const int width = cairo_image_surface_get_width(_surface), height = cairo_image_surface_get_height(_surface);
        const int stride = cairo_image_surface_get_stride(_surface);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < height; ++y) {
            const auto* row = cairo_image_surface_get_data(_surface) + y * stride;
            pixels.insert(pixels.end(), reinterpret_cast<const std::uint32_t*>(row),
                          reinterpret_cast<const std::uint32_t*>(row) + width);
        }
        return pixels;
    }

private:
    cairo_surface_t* _surface;
};

// Path data in the compact forms that drawing programs write: run-together numbers, exponents, arc flags with no
// space between them, and implicit repeats.
constexpr const char* Fixture = R"svg(<svg xmlns="http://www.w3.org/2000/svg"
    xmlns:xlink="http://www.w3.org/1999/xlink" width="200" height="100" viewBox="0 0 200 100">
  <defs>
    <linearGradient id="fade"><stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#fff"/></linearGradient>
    <rect id="tile" width="10" height="10" fill="#0f0"/>
    <clipPath id="disc"><circle cx="75" cy="75" r="10"/></clipPath>
    <filter id="soft"><feGaussianBlur stdDeviation="2"/></filter>
  </defs>
  <path d="m10,10h3e1v.3e2h-30z" fill="#f00"/>
  <path d="M60 25a15 15 0 1 1 30 0a15,15,0,11-30,0Z" fill="#00f"/>
  <rect x="10" y="60" width="30" height="30" fill="url(#fade)"/>
  <use xlink:href="#tile" x="40" y="40" transform="translate(10 0)"/>
  <g clip-path="url(#disc)"><rect x="60" y="60" width="30" height="30" fill="#f0f"/></g>
  <rect x="110" y="60" width="40" height="30" filter="url(#soft)"/>
  <rect x="160" y="10" width="30" height="10" transform="rotate(90 175 15)" fill="#0ff"/>
  <g fill="#ff0" opacity=".5"><polygon points="110,10 140,10 140,40 110,40"/></g>
</svg>)svg";

TEST(SvgDrawing, PaintsShapesGradientsReferencesClipsTransformsAndBlurs) {
    const SvgDrawing drawing = SvgDrawing::Parse(Fixture);
    EXPECT_EQ(drawing.Size(), Vec2(200, 100));
    const Painted painted(drawing, 400, 200);

    // The path is a square from (10, 10) to (40, 40), as 3e1 and .3e2 are both 30.
    EXPECT_EQ(painted.At(25, 25), 0xffff0000u) << "relative lines";
    EXPECT_EQ(painted.At(75, 25), 0xff0000ffu) << "arcs, centre";
    // The circle's centre is (75, 25) and its radius 15. This point is 13 away from the centre;
    // the next, (62, 12), is about 18.4 away, yet within the circle's bounding box.
    EXPECT_EQ(painted.At(75, 12), 0xff0000ffu) << "arcs, inside the rim";
    EXPECT_EQ(painted.At(62, 12), 0u) << "arcs, outside the rim";

    // The shape runs from 10 to 40, so x = 25 is halfway along the fade, and x = 11 has barely
    // left black.
    const int middle = static_cast<int>(painted.At(25, 75) & 0xff);
    EXPECT_NEAR(middle, 128, 4) << "the gradient spans the shape";
    EXPECT_LT(painted.At(11, 75) & 0xff, 16u);

    // The tile is moved 40 by x and 10 more by the transform, and covers 50 to 60. The next point,
    // at 45, is where it would lie with the transform left out.
    EXPECT_EQ(painted.At(55, 45), 0xff00ff00u) << "use, moved by x/y and its transform";
    EXPECT_EQ(painted.At(45, 45), 0u);

    EXPECT_EQ(painted.At(75, 75), 0xffff00ffu) << "inside the clip";
    EXPECT_EQ(painted.At(62, 62), 0u) << "clipped away";

    EXPECT_EQ(painted.Alpha(130, 75), 255) << "blurred, well inside";
    // At the edge half of the blur's weight falls on the shape. The filter's default region
    // reaches a tenth of the width past it, 40 / 10 = 4, and so ends at x = 106, which leaves 105
    // clear.
    EXPECT_NEAR(painted.Alpha(110, 75), 128, 16) << "blurred, at the edge";
    EXPECT_GT(painted.Alpha(108, 75), 16) << "blurred, a deviation out";
    EXPECT_EQ(painted.Alpha(105, 75), 0) << "cut where the filter's region ends";

    // Turned by 90 degrees about (175, 15), the bar covers x 170 to 180 and y 0 to 30. The next
    // point lay inside it before the turn.
    EXPECT_EQ(painted.At(175, 3), 0xff00ffffu) << "turned about its centre";
    EXPECT_EQ(painted.At(162, 15), 0u);

    EXPECT_NEAR(static_cast<int>(painted.At(125, 25) >> 24), 128, 2) << "the group's opacity, inherited fill";
    // Premultiplied yellow has red and green equal to alpha, so an alpha of 0x80 gives 0x808000.
    // The mask keeps just those two channels.
    EXPECT_EQ(painted.At(125, 25) & 0xffff00, (painted.At(125, 25) >> 24) * 0x010100) << "yellow, premultiplied";
}

/// The blur as it was first written: each box's mean summed afresh at every pixel, a line and a channel at a time.
void SlowBlur(std::vector<std::uint8_t>& pixels, int width, int height, int stride, double deviationX,
              double deviationY) {
    // One routine serves both directions: step is the distance in bytes between neighbours on a
    // line, lineStep that between lines, so swapping 4 and stride turns rows into columns.
    const auto axis = [&](int length, int lines, int step, int lineStep, double deviation) {
        // The SVG standard's box size for standing in for a Gaussian with three box blurs: a
        // deviation of 2 gives 3.76 + 0.5, so 4. The cap is applied before the cast, so a huge
        // deviation cannot overflow the int; a box of 2 * length + 1 already spans the whole line
        // from any pixel on it.
        const double wanted = deviation * 3 * std::sqrt(2 * std::numbers::pi) / 4 + 0.5;
        const int size = static_cast<int>(std::floor(std::min(wanted, 2.0 * length + 1)));
        // Written as a negation so that a NaN deviation returns too. A box one pixel wide would
        // change nothing.
        if (!(deviation > 0) || size <= 1) return;
        const bool even = size % 2 == 0;
        // Each pair is a box's width and the number of pixels it takes before the current one. An
        // even box cannot be centred, so the first leans back, the second forward, and the third
        // is one wider and centred: for size 4 they cover -2 to 1, -1 to 2 and -2 to 2. An odd
        // size uses three equal, centred boxes.
        const std::pair<int, int> boxes[] = {
            {size, size / 2}, {size, even ? size / 2 - 1 : size / 2}, {even ? size + 1 : size, size / 2}};
        std::vector<int> line(length), blurred(length);
        for (int l = 0; l < lines; ++l) {
            for (int channel = 0; channel < 4; ++channel) {
                const auto at = [&](int i) -> std::uint8_t& { return pixels[l * lineStep + i * step + channel]; };
                for (int i = 0; i < length; ++i) line[i] = at(i);
                for (const auto [box, before] : boxes) {
                    for (int i = 0; i < length; ++i) {
                        int sum = 0;
                        // Pixels beyond the line's ends add nothing but still count in the
                        // divisor, so the picture fades at its borders. Adding half the box rounds
                        // to nearest: a sum of 10 over 4 gives (10 + 2) / 4 = 3.
                        for (int j = i - before; j < i - before + box; ++j) sum += j >= 0 && j < length ? line[j] : 0;
                        blurred[i] = (sum + box / 2) / box;
                    }
                    // Each box reads what the one before it wrote, and after the third swap the
                    // result is in line.
                    std::swap(line, blurred);
                }
                for (int i = 0; i < length; ++i) at(i) = static_cast<std::uint8_t>(line[i]);
            }
        }
    };
    // Rows are rounded to whole bytes before the columns start, so the order of these two calls
    // can show in the last digit, and the comparison is exact.
    axis(width, height, 4, stride, deviationX);
    axis(height, width, stride, 4, deviationY);
}

TEST(SvgDrawing, TheFastBlurGivesThePixelsOfTheSlowOne) {
    // More rows and columns than the blur takes at once and not a multiple of that, with spare bytes at the rows' ends
    // that must stay as they are; and a column long enough for boxes wider than 2048.
    const std::pair<int, int> sizes[] = {{75, 37}, {2, 1100}};
    // Boxes too narrow to show, even and odd ones, one axis alone, and boxes wider than the picture.
    const std::pair<double, double> deviations[] = {{0.2, 0.3}, {1, 0}, {0, 2}, {1.5, 2.5}, {3.5, 7}, {40, 1e6}};
    // The seed is fixed and the C++ standard sets the generator's sequence, so the noise is the
    // same in every run.
    std::mt19937 random(27);
    for (const auto [width, height] : sizes) {
        const int stride = width * 4 + 12;
        std::vector<std::uint8_t> noise(static_cast<size_t>(stride) * height);
        for (size_t i = 0; i < noise.size(); i += 4) {
            // Premultiplied: no colour above the alpha, which comes last in memory.
            const auto alpha = static_cast<std::uint8_t>(random() % 256);
            // The sum is an int, so an alpha of 255 divides by 256 and does not wrap to 0, while
            // an alpha of 0 divides by 1 and leaves 0.
            for (int channel = 0; channel < 3; ++channel)
                noise[i + channel] = static_cast<std::uint8_t>(random() % (alpha + 1));
            noise[i + 3] = alpha;
        }
        for (const auto [across, down] : deviations) {
            auto slow = noise, fast = noise;
            SlowBlur(slow, width, height, stride, across, down);
            svg::GaussianBlur(fast.data(), width, height, stride, across, down);
            EXPECT_EQ(fast, slow) << width << "x" << height << " by " << across << " and " << down;
        }
    }
}

TEST(SvgDrawing, AGradientWorkedOutAheadGivesThePixelsOfCairosOwn) {
    using svg::GradientShape, svg::GradientStop;
    struct Case {
        const char* name;
        GradientShape shape;
        std::vector<GradientStop> stops;
        float opacity = 1;
        /// User space to the device, and the gradient's space to user space.
        cairo_matrix_t toDevice, fromGradient;
        double strokeWidth = 0;
        /// Rows of the picture painted, as a painting thread paints a band.
        int top = 0, bottom = 160;
        /// Left to cairo's own, which works out each pixel's place exactly.
        bool isHandedBack = false;
    };
    constexpr cairo_matrix_t Same{1, 0, 0, 1, 0, 0};
    // Colours are 0xRRGGBBAA, as the paint lambda takes them apart, with the stop's own opacity
    // after them.
    const std::vector<GradientStop> twoStops{{0, 0xff0000ff, 1}, {1, 0x0000ffff, 1}};
    // Translucent stops and a clear one; and two at one offset for a hard edge, which the ramp's steps cannot follow.
    const std::vector<GradientStop> softStops{{0, 0xfff3b8ff, 0.8f}, {0.55f, 0xffcf4d80, 1}, {1, 0x35177a00, 1}};
    const std::vector<GradientStop> oddStops{
        {0.1f, 0xfff3b8ff, 0.8f}, {0.5f, 0xffcf4d80, 1}, {0.5f, 0x35177aff, 1}, {0.9f, 0x35177a00, 1}};
    const Case cases[] = {
        {"linear, across", {false, 20, 0, 220, 0}, twoStops, 1, Same, Same},
        {"linear, aslant and padded beyond its ends", {false, 80, 40, 120, 110}, softStops, 0.7f, Same, Same},
        {"radial", {true, 120, 80, 70, 0}, softStops, 1, Same, Same},
        {"a hard edge", {true, 120, 80, 70, 0}, oddStops, 1, Same, Same, 0, 0, 160, true},
        {"radial, squeezed to an ellipse and turned",
         {true, 0.5, 0.5, 0.5, 0},
         softStops,
         1,
         {0.8, 0.6, -0.6, 0.8, 90, 10},
         {160, 0, 0, 90, 10, 20}},
        {"radial, a picture scaled up", {true, 60, 40, 30, 0}, twoStops, 1, {2, 0, 0, 2, 0, 0}, Same},
        {"radial, a wide stroke", {true, 120, 80, 120, 0}, twoStops, 0.9f, Same, Same, 14},
        {"radial, in a band", {true, 120, 80, 70, 0}, softStops, 1, Same, Same, 0, 50, 110},
    };
    constexpr int Width = 240;
    for (const Case& each : cases) {
        const auto paint = [&](bool workedOut) {
            const int rows = each.bottom - each.top;
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, rows);
            cairo_t* cairo = cairo_create(surface);
            // Moves the band's first row to row 0 of a surface only as high as the band. Called
            // before cairo_transform, the shift applies after toDevice and so in device pixels:
            // rows 50 to 110 become 0 to 60.
            cairo_translate(cairo, 0, -each.top);
            cairo_transform(cairo, &each.toDevice);
            cairo_arc(cairo, 110, 75, 60, 0, 2 * std::numbers::pi);
            cairo_rectangle(cairo, 10, 20, 90, 40);
            // The pattern needs the way from user space to the gradient, the inverse of
            // fromGradient, and cairo inverts in place, hence the copy. In the ellipse's case
            // fromGradient takes the centre (0.5, 0.5) to (160 * 0.5 + 10, 90 * 0.5 + 20) = (90,
            // 65), and the radius to 80 across and 45 down.
            cairo_matrix_t toGradient = each.fromGradient;
            cairo_matrix_invert(&toGradient);
            // A stroke paints outside its path, unlike a fill: the 14 wide stroke passes 28 here,
            // a fill 0.
            const double reach = each.strokeWidth * 2;
            bool isSet = false;
            if (workedOut) {
                // Returns false when the gradient is left to cairo, as for the hard edge. The
                // context then still has its default source, and the pixels painted with it are
                // not compared below.
                isSet = svg::SetWorkedOutGradient(cairo, each.shape, each.stops, each.opacity, toGradient, reach);
            } else {
                // A radial shape has its centre in x1 and y1 and its radius in x2; a linear one
                // has its two ends.
                const auto& [radial, x1, y1, x2, y2] = each.shape;
                cairo_pattern_t* pattern = radial ? cairo_pattern_create_radial(x1, y1, 0, x1, y1, x2)
                                                  : cairo_pattern_create_linear(x1, y1, x2, y2);
                // Alpha is a product of three: the colour's low byte, the stop's opacity and the
                // case's. An opaque colour at 0.8 in the case with 0.7 gives 0.56.
                for (const auto& [offset, colour, opacity] : each.stops) {
                    cairo_pattern_add_color_stop_rgba(pattern, offset, (colour >> 24) / 255.0,
                                                      (colour >> 16 & 255) / 255.0, (colour >> 8 & 255) / 255.0,
                                                      (colour & 255) / 255.0 * opacity * each.opacity);
                }
                cairo_pattern_set_matrix(pattern, &toGradient);
                cairo_set_source(cairo, pattern);
                // The context holds its own reference to the pattern, so this one can be given up
                // before painting.
                cairo_pattern_destroy(pattern);
                isSet = true;
            }
            if (each.strokeWidth > 0) {
                cairo_set_line_width(cairo, each.strokeWidth);
                cairo_stroke(cairo);
            } else {
                cairo_fill(cairo);
            }
            cairo_destroy(cairo);
            cairo_surface_flush(surface);
            // Copied out before the surface is destroyed. ARGB32 rows of 240 pixels take 960 bytes
            // with no padding, so the size is exact.
            std::vector<std::uint8_t> pixels(cairo_image_surface_get_data(surface),
                                             cairo_image_surface_get_data(surface) + Width * 4 * rows);
            cairo_surface_destroy(surface);
            EXPECT_EQ(isSet, !(workedOut && each.isHandedBack)) << each.name;
            return pixels;
        };
        const auto ours = paint(true), cairos = paint(false);
        if (each.isHandedBack) continue;
        ASSERT_EQ(ours.size(), cairos.size());
        int largest = 0, painted = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            largest = std::max(largest, std::abs(ours[i] - cairos[i]));
            painted += cairos[i] > 0;
        }
        EXPECT_LE(largest, 2) << each.name;
        // Keeps two blank pictures from passing as equal.
        EXPECT_GT(painted, 1000) << each.name;
    }
}

TEST(SvgDrawing, KeepsTheViewBoxInProportionAndInTheMiddle) {
    const SvgDrawing drawing = SvgDrawing::Parse(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)");
    EXPECT_EQ(drawing.Size(), Vec2(10, 10));
    const Painted painted(drawing, 200, 100);
    // Painted at 200x100, the square is 100 wide with 50 on either side; At() reads at twice its coordinates.
    EXPECT_EQ(painted.Alpha(20, 25), 0);
    // These read columns 60 and 140, inside the square that runs from 50 to 150; 20 and 80 read 40
    // and 160, in the margins.
    EXPECT_EQ(painted.Alpha(30, 25), 255);
    EXPECT_EQ(painted.Alpha(70, 25), 255);
    EXPECT_EQ(painted.Alpha(80, 25), 0);
}

TEST(SvgDrawing, TextHasBoundsForFiltersClipsAndMasksSizedToIt) {
    // Each reaches well past the text's bounds and changes nothing, so the text must look as it does without it.
    const auto text = [](std::string_view effect) {
        // Regions that start at -1 with a size of 3 reach one whole bounds past the text on each
        // side. A deviation of 0 blurs nothing and a white mask keeps everything, so text without
        // proper bounds would show as missing pixels.
        return fmt::format(R"svg(<svg width="40" height="20"><defs>
            <filter id="f" x="-1" y="-1" width="3" height="3"><feGaussianBlur stdDeviation="0"/></filter>
            <clipPath id="c" clipPathUnits="objectBoundingBox"><rect x="-1" y="-1" width="3" height="3"/></clipPath>
            <mask id="m" maskContentUnits="objectBoundingBox"><rect x="-1" y="-1" width="3" height="3" fill="#fff"/></mask>
            </defs><text x="4" y="15" font-size="14" fill="#00f" {}>Okey</text></svg>)svg",
                           effect);
    };
    const auto plain = Painted(SvgDrawing::Parse(text("")), 80, 40).Pixels();
    // Solid pixels prove that the text was painted; without them the comparisons below would hold
    // for blank pictures too.
    EXPECT_GT(std::count_if(plain.begin(), plain.end(), [](std::uint32_t pixel) { return pixel >> 24 == 255; }), 50);
    for (const std::string_view effect :
         {R"svg(filter="url(#f)")svg", R"svg(clip-path="url(#c)")svg", R"svg(mask="url(#m)")svg"}) {
        EXPECT_EQ(Painted(SvgDrawing::Parse(text(effect)), 80, 40).Pixels(), plain) << effect;
    }
}

TEST(SvgDrawing, ReadsReferencesCharacterDataAndCommentsInXml) {
    // The attribute holds a named, a decimal and a hexadecimal reference. The text joins the
    // CDATA, taken as it stands, with the letter and the decoded reference, and the comment among
    // them adds nothing.
    const Xml root = Xml::Parse(
        "<?xml version='1.0'?><!-- made by hand --><a x='&amp;&#65;&#x42;'>"
        "<![CDATA[<b>]]>t&lt;<!-- none of this --><c/></a>");
    EXPECT_EQ(root.Name, "a");
    ASSERT_NE(root.Attribute("x"), nullptr);
    EXPECT_EQ(*root.Attribute("x"), "&AB");
    EXPECT_EQ(root.Text, "<b>t<");
    ASSERT_EQ(root.Children.size(), 1u);
    EXPECT_EQ(root.Children[0].Name, "c");
}

TEST(SvgDrawing, MalformedDocumentsFailWithAReason) {
    std::string nested = "<svg>";
    // The groups are left open, so the limit on depth has to stop the reader before it comes to
    // the missing end tags.
    for (int i = 0; i < 5000; ++i) nested += "<g>";
    const std::pair<std::string, std::string> cases[] = {
        {"", "no root element"},
        {"<svg xmlns='http://www.w3.org/2000/svg'", "not closed"},
        {"<svg><g></svg>", "closed by another name"},
        {"<svg><rect/>", "not closed"},
        {"<svg width=10/>", "not quoted"},
        {"<svg>&nbsp;</svg>", "unknown entity"},
        {"<svg>&#0;</svg>", "bad character reference"},
        {"<svg><!-- open</svg>", "unclosed comment"},
        {"<svg/><svg/>", "after the root"},
        {"<rect width='1' height='1'/>", "not <svg>"},
        {nested, "nested too deeply"},
    };
    for (const auto& [document, reason] : cases) {
        try {
            SvgDrawing::Parse(document);
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "parsed: " << document.substr(0, 60);
        } catch (const std::runtime_error& error) {
            // The document is cut short in the message, as the nested one is 15,005 characters
            // long.
            EXPECT_NE(std::string(error.what()).find(reason), std::string::npos)
                << document.substr(0, 60) << " gave: " << error.what();
        }
    }
}

TEST(SvgDrawing, OddContentIsIgnoredAndReferencesCannotRunAway) {
    std::string fan = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><defs>)"
                      R"(<rect id="l0" width="8" height="8"/>)";
    // Ten references at each of twelve levels would be a trillion rectangles.
    for (int level = 1; level <= 12; ++level) {
        fan += fmt::format(R"(<g id="l{}">)", level);
        for (int i = 0; i < 10; ++i) fan += fmt::format(R"(<use href="#l{}"/>)", level - 1);
        fan += "</g>";
    }
    fan += R"(</defs><use href="#l12"/></svg>)";
    // An odd dash list is doubled, and this one is then too long to keep.
    std::string dashes = "1";
    // Makes 63 numbers, an odd count, so the doubled list has 126.
    for (int i = 1; i < 63; ++i) dashes += " 1";
    // Each faulty element comes before the whole square, which must still be painted after it.
    const auto before = [](std::string_view defs, std::string_view faulty) {
        return fmt::format(R"(<svg width="8" height="8"><defs>{}</defs>{}<rect width="8" height="8"/></svg>)", defs,
                           faulty);
    };
    // A horizontal line has bounds of no height, so a clip or mask measured in those bounds has no
    // area to scale to.
    const std::string line = R"(<path d="M0 4H8" stroke="#f00")";
    // Each scale is allowed, but together they take the space beyond what a double holds.
    std::string nested, scales;
    // Together 23 scales make 1e161, which a double still holds, but the matrix's determinant is
    // the square of that, 1e322, and overflows. The 50 in one attribute pass the limit by
    // themselves, at 1e350.
    for (int i = 0; i < 23; ++i) nested += R"svg(<g transform="scale(1e7)">)svg";
    nested += R"svg(<rect width="8" height="8" fill="#f00"/>)svg";
    for (int i = 0; i < 23; ++i) nested += "</g>";
    for (int i = 0; i < 50; ++i) scales += "scale(1e7) ";
    // The second document refers to itself. In the fourth, the path closes its square before the
    // bad letter, and that much must still be painted.
    const std::string cases[] = {
        fan,
        R"(<svg width="8" height="8"><g id="a"><rect width="8" height="8"/><use href="#a"/></g></svg>)",
        R"(<svg width="8" height="8"><blink><rect width="8" height="8"/></blink><rect width="8" height="8"/></svg>)",
        R"(<svg width="8" height="8"><path d="M0 0H8V8H0ZM1 1L2 x 3 3"/></svg>)",
        R"(<svg width="8" height="8"><path d="M0 0L1e999 5 3 3H8V8Z"/><rect width="8" height="8" rx="-4"/></svg>)",
        R"svg(<svg width="8" height="8"><rect width="8" height="8" fill="url(#nowhere)" filter="url(#rect)"/>)svg"
        R"svg(<rect id="rect" width="8" height="8" clip-path="url(#none)" transform="rotate(x)"/></svg>)svg",
        before("", line + fmt::format(R"svg( stroke-dasharray="{}"/>)svg", dashes)),
        before("", R"svg(<rect width="8" height="8" fill="#f00" transform="scale(0)"/>)svg"),
        before("", R"svg(<g transform="matrix(0 0 0 0 0 0)"><rect width="8" height="8" fill="#f00"/></g>)svg"),
        before(R"svg(<clipPath id="c" clipPathUnits="objectBoundingBox"><rect width="1" height="1"/></clipPath>)svg",
               line + R"svg( clip-path="url(#c)"/>)svg"),
        before(R"svg(<clipPath id="c"><rect width="8" height="8" transform="scale(0 1)"/></clipPath>)svg",
               R"svg(<rect width="8" height="8" fill="#f00" clip-path="url(#c)"/>)svg"),
        before(
            R"svg(<mask id="m" maskContentUnits="objectBoundingBox"><rect width="1" height="1" fill="#fff"/></mask>)svg",
            line + R"svg( mask="url(#m)"/>)svg"),
        before(R"svg(<filter id="f"><feGaussianBlur stdDeviation="1e6"/></filter>)svg",
               R"svg(<g transform="scale(1e4)"><rect width="1" height="1" fill="#f00" filter="url(#f)"/></g>)svg"),
        before(R"svg(<filter id="f" filterUnits="userSpaceOnUse" x="-1e7" y="0" width="1" height="8"/>)svg",
               R"svg(<g transform="scale(1e7)"><rect width="8" height="8" fill="#f00" filter="url(#f)"/></g>)svg"),
        before("", nested),
        before("", fmt::format(R"svg(<rect width="8" height="8" fill="#f00" transform="{}"/>)svg", scales)),
    };
    for (const auto& document : cases) {
        const SvgDrawing drawing = SvgDrawing::Parse(document);
        EXPECT_EQ(drawing.Size(), Vec2(8, 8));
        const Painted painted(drawing, 16, 16);
        // Each has a whole square that is still painted.
        EXPECT_EQ(painted.Alpha(4, 4), 255) << document.substr(0, 80);
    }

    // A viewport with no area paints nothing, and leaves the cairo_t fit for what follows.
    const SvgDrawing square = SvgDrawing::Parse(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><rect width="8" height="8"/></svg>)");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cairo = cairo_create(surface);
    // A scale of 0 cannot be inverted. Cairo answers such a matrix with an error that stays on the
    // context and turns off all later drawing, so Paint must return without setting one.
    square.Paint(cairo, Vec2(0, 8));
    EXPECT_EQ(cairo_status(cairo), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace velmora
