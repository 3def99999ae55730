/*
 * Draws a parsed SvgDrawing onto a Cairo context. SvgDrawing::Paint fits the view box into the
 * viewport and starts a painter at node 0. The painter walks the tree, carrying inherited
 * properties down in a Computed, and puts clip, filter, mask and opacity around a node's fill and
 * stroke. Text is added to the current path as glyph outlines, so it is painted, clipped and
 * measured as shapes are. Bounds and clips come from a second walk that gathers outlines without
 * painting. Both walks use the one _cairo, changing its path and matrix, and share one budget of
 * nodes.
 */
#include "engine/draw/svg/SvgDrawing.h"

#include <pango/pangocairo.h>

#include <numbers>

#include "engine/draw/Cairo.h"
#include "engine/draw/PaintingFonts.h"
#include "engine/draw/svg/Blur.h"
#include "engine/draw/svg/Gradient.h"
#include "engine/draw/svg/SvgNodes.h"

namespace velmora {

using namespace svg;

namespace {

using Node = SvgDrawing::Node;
using Style = SvgDrawing::Style;

/// The properties in force at a node.
struct Computed {
    // Colours are packed as red, green, blue and alpha from the top byte down, as SetPaint takes
    // them apart, so 0x000000ff is opaque black.
    PaintSpec fill{PaintSpec::Type::Colour, 0x000000ff}, stroke;
    float fillOpacity = 1, strokeOpacity = 1, strokeWidth = 1, miterLimit = 4, dashOffset = 0, fontSize = 16,
          letterSpacing = 0;
    std::uint32_t colour = 0x000000ff;
    const float* dashes = nullptr;
    std::uint16_t dashCount = 0;
    std::uint16_t fontWeight = 400;
    std::int32_t fontFamily = -1;
    std::uint8_t lineCap = CAIRO_LINE_CAP_BUTT, lineJoin = CAIRO_LINE_JOIN_MITER, fillRule = CAIRO_FILL_RULE_WINDING,
                 clipRule = CAIRO_FILL_RULE_WINDING, anchor = 0, visible = 1;
};

struct Box {
    double x = 0, y = 0, width = 0, height = 0;
    // A negated test, so that a NaN side counts as empty too. A side of zero is enough: the box of
    // a horizontal line is empty.
    bool IsEmpty() const { return !(width > 0 && height > 0); }
};

}  // namespace

// Good for one painting: _painted is never reset, so SvgDrawing::Paint makes a new painter each
// time. It owns neither the drawing nor the cairo_t, and both must outlive it.
class SvgPainter {
public:
    SvgPainter(const SvgDrawing& drawing, cairo_t* cairo) : _drawing(drawing), _cairo(cairo) {}

    void Paint(std::int32_t index, const Computed& parent, int depth) {
        // An index of -1 is a use whose target was not found. The depth limit ends a use that
        // leads back to itself, and the count ends uses that multiply: ten levels, each using the
        // next twice, would paint the last one 1024 times.
        if (index < 0 || depth > DeepestPainting || ++_painted > MostPaintedNodes) return;
        const Node& node = _drawing._nodes[index];
        const Style& own = StyleOf(node);
        if (!own.displayed) return;
        // Gradients, clips, masks and filters act only through the properties that refer to them.
        // A Hidden node, such as defs, just holds children for others to refer to.
        if (node.kind != Kind::Group && node.kind != Kind::Path && node.kind != Kind::Text && node.kind != Kind::Use)
            return;
        const Computed style = Inherit(parent, own);
        cairo_save(_cairo);
        // A flattened element, or one clipped away whole, paints nothing.
        if ((node.transform >= 0 && !Transform(_drawing._transforms[node.transform])) ||
            (own.clip >= 0 && !Clip(node, index, style, depth)))
            return cairo_restore(_cairo);
        // Opacity and masks act on the node's finished picture, hence the group. Two overlapping
        // shapes in a group at opacity 0.5 stay at 0.5 where they overlap, while fading each one
        // alone would give 0.75 there.
        const bool group = own.opacity < 1 || own.mask >= 0;
        if (group) {
            // The clips in force cut the group once, when it is laid down, and not each shape in it as well.
            cairo_push_group(_cairo);
            cairo_reset_clip(_cairo);
        }
        // The filter runs inside the group, so the mask and the opacity fall on its result. The
        // clip set above cuts that result as well, not the filter's input.
        if (own.filter >= 0) {
            Filtered(node, index, style, depth);
        } else {
            Content(node, style, depth);
        }
        if (group) {
            cairo_pop_group_to_source(_cairo);
            if (own.mask >= 0) {
                Masked(node, index, style, own.opacity, depth);
            } else {
                cairo_paint_with_alpha(_cairo, own.opacity);
            }
        }
        cairo_restore(_cairo);
    }

private:
    const Style& StyleOf(const Node& node) const { return _drawing._styles[node.style]; }
    // Meant for the kinds that SvgBuilder::ReadElement gives five numbers. A Path's `first` counts
    // operations instead, and Group and Hidden nodes have no numbers, so none of these may be
    // passed.
    const float* ValuesOf(const Node& node) const { return &_drawing._numbers[node.first]; }

    // Starts from the parent's values and replaces those whose bit the element set. Opacity, clip,
    // mask, filter, display and the stop properties are not passed down; callers read them from
    // the node's own Style. Applying one Style twice gives the same result as once, which BoundsOf
    // relies on.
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
        // The bit with no dashes is an explicit solid line, and must override a dashed parent. Its
        // dashFirst may lie at the very end of _numbers, so no address is taken for it.
        if (set(Style::Dashes)) {
            computed.dashCount = style.dashCount;
            computed.dashes = style.dashCount ? &_drawing._numbers[style.dashFirst] : nullptr;
        }
        return computed;
    }

private:
    /// Applies a transform unless it leaves the space flat, or scaled beyond what a double holds, either of which would
    /// break the cairo_t for good.
    bool Transform(const cairo_matrix_t& matrix) const {
        cairo_matrix_t product;
        cairo_get_matrix(_cairo, &product);
        cairo_matrix_multiply(&product, &matrix, &product);
        // Inverting alone does not tell: a matrix that only scales is inverted without its determinant.
        const auto invertible = [](const cairo_matrix_t& m) {
            // Underflow is caught as well: a scale of 1e-200 on both axes has a determinant of
            // 1e-400, which rounds to 0 and is refused.
            const double determinant = m.xx * m.yy - m.yx * m.xy;
            return std::isfinite(determinant) && determinant != 0 && std::isfinite(m.x0) && std::isfinite(m.y0);
        };
        // Both the step and the product are tested, then the inverse, which cairo_matrix_invert
        // leaves in `product` and which can overflow where the matrix itself does not. A refusal
        // leaves the cairo_t's matrix as it was.
        if (!invertible(matrix) || !invertible(product) || cairo_matrix_invert(&product) != CAIRO_STATUS_SUCCESS ||
            !invertible(product))
            return false;
        cairo_transform(_cairo, &matrix);
        return true;
    }
    bool Scale(double x, double y) const {
        cairo_matrix_t matrix;
        cairo_matrix_init_scale(&matrix, x, y);
        return Transform(matrix);
    }

    // Draws the node alone, leaving clip, mask and opacity to Paint. The matrix must already
    // include the node's transform. Filtered calls this with _cairo pointing at its own surface.
    void Content(const Node& node, const Computed& style, int depth) {
        switch (node.kind) {
            case Kind::Group:
                for (std::int32_t child = node.firstChild; child >= 0; child = _drawing._nodes[child].next)
                    Paint(child, style, depth + 1);
                break;
            case Kind::Use:
                cairo_translate(_cairo, ValuesOf(node)[0], ValuesOf(node)[1]);
                Paint(node.reference, style, depth + 1);
                break;
            case Kind::Path:
                // Tested here and not in Paint, so that a visible child of a hidden group still
                // shows.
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

    // Operations and points are two streams read side by side, so each case must step over exactly
    // the floats it used: 2 for a move or a line, 6 for a curve, none for a close. Move, line,
    // curve, close uses up 10.
    void AddPath(const Node& node) const {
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
        // The font map is shared, so the lock covers all the work with Pango. It is declared
        // before the Pango objects, and locals are destroyed in reverse order, so it is released
        // after they are freed.
        const std::lock_guard held(fonts.Use);
        const Owned<PangoContext, g_object_unref> made(pango_font_map_create_context(fonts.Map));
        PangoContext* context = made.get();
        pango_cairo_update_context(_cairo, context);
        const Owned<PangoLayout, g_object_unref> layout(pango_layout_new(context));
        const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
        // Hinting fits glyphs to the pixel grid, which would change their shapes and advances with
        // the scale. With it and the rounding of positions off, text keeps its proportions at any
        // size.
        cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(context, options.get());
        pango_context_set_round_glyph_positions(context, false);
        // The layout was made before the context's font options changed, and has to be told to
        // drop what it derived from them.
        pango_layout_context_changed(layout.get());

        const Owned<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
        pango_font_description_set_family(font.get(),
                                          style.fontFamily >= 0 ? _drawing._texts[style.fontFamily].c_str() : "sans");
        pango_font_description_set_weight(font.get(), static_cast<PangoWeight>(style.fontWeight));
        // An absolute size is in user units, free of the screen's resolution, and Pango counts in
        // 1024ths: 16 becomes 16384.
        pango_font_description_set_absolute_size(font.get(),
                                                 std::clamp(style.fontSize, 0.f, LargestTextSize) * PANGO_SCALE);
        pango_layout_set_font_description(layout.get(), font.get());
        if (style.letterSpacing != 0) {
            const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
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
        // The anchor takes off none, half or all of the width: for text 80 wide at x 100, start
        // stays at 100, middle begins at 60 and end at 20.
        const double x = place[0] - width * (style.anchor / 2.0), y = place[1] + place[2];
        // Pango places a layout by its top left corner, while y here names the baseline, so the
        // start moves up by the baseline's distance from the top.
        cairo_move_to(_cairo, x, y - baseline);
        pango_cairo_layout_path(_cairo, layout.get());
    }

    /// Paints the current path, and leaves none.
    void FillAndStroke(const Computed& style) {
        Box box;
        // Just a gradient can need the box, so plain colours skip the measuring. The stroke uses
        // the same box as the fill, that of the bare path without the stroke's width.
        const bool needsBox =
            style.fill.type == PaintSpec::Type::Reference || style.stroke.type == PaintSpec::Type::Reference;
        if (needsBox) {
            double x1, y1, x2, y2;
            cairo_path_extents(_cairo, &x1, &y1, &x2, &y2);
            box = {x1, y1, x2 - x1, y2 - y1};
        }
        if (SetPaint(style.fill, style.fillOpacity, style, box, 0)) {
            cairo_set_fill_rule(_cairo, static_cast<cairo_fill_rule_t>(style.fillRule));
            cairo_fill_preserve(_cairo);
        }
        // A stroke reaches half its width beyond the path, a square end's corner further, and a mitred corner up to
        // the mitre limit.
        const double corner = style.lineCap == CAIRO_LINE_CAP_SQUARE ? std::numbers::sqrt2 : 1;
        // With a width of 10, a mitre limit of 4 gives 5 * 4 = 20. Round joins with square ends
        // give 5 * 1.414, about 7.07.
        const double reach =
            style.strokeWidth / 2 * std::max(corner, style.lineJoin == CAIRO_LINE_JOIN_MITER ? style.miterLimit : 1.0);
        if (style.strokeWidth > 0 && SetPaint(style.stroke, style.strokeOpacity, style, box, reach)) {
            cairo_set_line_width(_cairo, style.strokeWidth);
            cairo_set_line_cap(_cairo, static_cast<cairo_line_cap_t>(style.lineCap));
            cairo_set_line_join(_cairo, static_cast<cairo_line_join_t>(style.lineJoin));
            cairo_set_miter_limit(_cairo, style.miterLimit);
            // ReadProperty refuses lists that are longer than 64 once doubled, so the copy fits. A
            // count of 0 turns dashing off for this stroke.
            std::array<double, 64> dashes{};
            for (int i = 0; i < style.dashCount; ++i) dashes[i] = style.dashes[i];
            cairo_set_dash(_cairo, dashes.data(), style.dashCount, style.dashOffset);
            cairo_stroke_preserve(_cairo);
        }
        cairo_new_path(_cairo);
    }

    static void AddStop(cairo_pattern_t* pattern, double offset, std::uint32_t colour, double opacity) {
        cairo_pattern_add_color_stop_rgba(pattern, offset, (colour >> 24) / 255.0, (colour >> 16 & 255) / 255.0,
                                          (colour >> 8 & 255) / 255.0, (colour & 255) / 255.0 * opacity);
    }

    /// False when there is nothing to paint with. `reach` is how far beyond the path the paint may show.
    bool SetPaint(const PaintSpec& paint, float opacity, const Computed& style, const Box& box, double reach) const {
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
        const Node& gradient = _drawing._nodes[paint.value];
        // Stops may come from the gradient that this one refers to.
        const Node* stopsFrom = &gradient;
        // Stops alone are borrowed; coordinates, units and transform stay those of the first
        // gradient. The hop count ends a chain of gradients that refer to each other in a circle.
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
        if (stops.empty()) return false;
        // A lone stop is a plain colour. It is settled before the box is looked at, so it paints
        // even where the box has no area.
        if (stops.size() == 1) {
            const Style& only = StyleOf(*stops.front().second);
            cairo_set_source_rgba(_cairo, (only.stopColour >> 24) / 255.0, (only.stopColour >> 16 & 255) / 255.0,
                                  (only.stopColour >> 8 & 255) / 255.0,
                                  (only.stopColour & 255) / 255.0 * only.stopOpacity * opacity);
            return true;
        }
        const bool user = gradient.flags & Node::UserUnits;
        if (!user && box.IsEmpty()) return false;
        cairo_matrix_t toGradient;
        cairo_matrix_init_identity(&toGradient);
        if (gradient.transform >= 0) toGradient = _drawing._transforms[gradient.transform];
        // The gradient's own transform applies first, then the unit square is stretched over the
        // box: with a box of 100 by 50 at (10, 20), the point (0.5, 0.5) lands on (60, 45).
        if (!user) {
            cairo_matrix_t boxMatrix;
            cairo_matrix_init(&boxMatrix, box.width, 0, 0, box.height, box.x, box.y);
            cairo_matrix_multiply(&toGradient, &toGradient, &boxMatrix);
        }
        // A Cairo pattern's matrix leads from user space into the pattern, the opposite way from
        // the one just built.
        if (cairo_matrix_invert(&toGradient) != CAIRO_STATUS_SUCCESS) return false;
        const float* v = ValuesOf(gradient);
        const bool isLinear = gradient.kind == Kind::Linear;
        // The shape passed on carries no focus, so a radial gradient comes this way only with its
        // focus on its centre. If SetWorkedOutGradient declines, the Cairo pattern below is used.
        if (isLinear || (v[3] == v[0] && v[4] == v[1])) {
            std::vector<GradientStop> worked;
            for (const auto& [offset, stop] : stops)
                worked.push_back({offset, StyleOf(*stop).stopColour, StyleOf(*stop).stopOpacity});
            const GradientShape shape =
                isLinear ? GradientShape{false, v[0], v[1], v[2], v[3]} : GradientShape{true, v[0], v[1], v[2], 0};
            if (SetWorkedOutGradient(_cairo, shape, worked, opacity, toGradient, reach)) return true;
        }
        cairo_pattern_t* pattern = isLinear ? cairo_pattern_create_linear(v[0], v[1], v[2], v[3])
                                            : cairo_pattern_create_radial(v[3], v[4], 0, v[0], v[1], v[2]);
        for (const auto& [offset, stop] : stops) {
            AddStop(pattern, offset, StyleOf(*stop).stopColour, StyleOf(*stop).stopOpacity * opacity);
        }
        cairo_pattern_set_matrix(pattern, &toGradient);
        cairo_set_source(_cairo, pattern);
        cairo_pattern_destroy(pattern);
        return true;
    }

    /// The bounds of what a node draws, in the current space, strokes left out; `style` is the node's own.
    Box BoundsOf(std::int32_t index, const Computed& style) {
        cairo_new_path(_cairo);
        // Depth 0 leaves out the node's own transform, which Paint has already applied. `style`
        // already includes the node's Style, and inheriting that once more changes nothing.
        AddOutline(index, 0, style);
        double x1, y1, x2, y2;
        cairo_path_extents(_cairo, &x1, &y1, &x2, &y2);
        cairo_new_path(_cairo);
        return {x1, y1, x2 - x1, y2 - y1};
    }
    /// Text adds its glyphs' outlines, which need its font from the styles in force.
    void AddOutline(std::int32_t index, int depth, const Computed& parent) {
        // Outlines count against the same budget as painting, since boxes of nested groups are
        // measured again at each level.
        if (index < 0 || depth > DeepestPainting || ++_painted > MostPaintedNodes) return;
        const Node& node = _drawing._nodes[index];
        const Computed style = Inherit(parent, StyleOf(node));
        cairo_matrix_t saved;
        // Cairo transforms points as they are added to the path, so the matrix can change for one
        // shape and be put back for the next while the earlier points stay where they are.
        cairo_get_matrix(_cairo, &saved);
        if (node.transform >= 0 && depth > 0 && !Transform(_drawing._transforms[node.transform])) return;
        if (node.kind == Kind::Path) AddPath(node);
        if (node.kind == Kind::Text) AddText(node, style);
        if (node.kind == Kind::Group || node.kind == Kind::Clip) {
            for (std::int32_t child = node.firstChild; child >= 0; child = _drawing._nodes[child].next)
                AddOutline(child, depth + 1, style);
        }
        if (node.kind == Kind::Use) {
            cairo_translate(_cairo, ValuesOf(node)[0], ValuesOf(node)[1]);
            AddOutline(node.reference, depth + 1, style);
        }
        cairo_set_matrix(_cairo, &saved);
    }

    /// False when the clip leaves nothing, as when it is drawn in a flat space.
    bool Clip(const Node& node, std::int32_t index, const Computed& style, int depth) {
        const Node& clip = _drawing._nodes[StyleOf(node).clip];
        cairo_matrix_t saved;
        cairo_get_matrix(_cairo, &saved);
        bool flat = false;
        // In box units the clip's coordinates are fractions of the node's box, so the origin moves
        // to its corner and one unit becomes its width or height. BoundsOf clears the path, and so
        // must run before the clip's outlines are gathered.
        if (!(clip.flags & Node::UserUnits)) {
            const Box box = BoundsOf(index, style);
            cairo_translate(_cairo, box.x, box.y);
            flat = box.IsEmpty() || !Scale(box.width, box.height);
        }
        if (!flat && clip.transform >= 0) flat = !Transform(_drawing._transforms[clip.transform]);
        if (flat) {
            cairo_set_matrix(_cairo, &saved);
            return false;
        }
        cairo_new_path(_cairo);
        const Computed inherited = Inherit(Computed{}, StyleOf(clip));
        std::uint8_t rule = CAIRO_FILL_RULE_WINDING;
        for (std::int32_t child = clip.firstChild; child >= 0; child = _drawing._nodes[child].next) {
            rule = Inherit(inherited, StyleOf(_drawing._nodes[child])).clipRule;
            AddOutline(child, depth + 1, inherited);
        }
        cairo_set_matrix(_cairo, &saved);
        cairo_set_fill_rule(_cairo, static_cast<cairo_fill_rule_t>(rule));
        // Narrows the clip in force and uses up the path. If no outlines were gathered the clip is
        // empty and the node is hidden. Paint's cairo_restore lifts it.
        cairo_clip(_cairo);
        return true;
    }

    /// The source is the node's content; paints it through the mask's brightness.
    void Masked(const Node& node, std::int32_t index, const Computed& style, float opacity, int depth) {
        const Node& mask = _drawing._nodes[StyleOf(node).mask];
        cairo_pattern_t* content = cairo_pattern_reference(cairo_get_source(_cairo));
        cairo_push_group(_cairo);
        bool flat = false;
        if (mask.flags & Node::BoxContent) {
            const Box box = BoundsOf(index, style);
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
            // Cairo must finish its pending drawing before the pixels are read directly, and be
            // told afterwards that they changed.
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
                    // An opaque white pixel gives 255; at opacity 0.5 that is 127.5, and the added
                    // 0.5 makes it 128. A pixel the mask never touched is 0 and hides the content
                    // there.
                    const auto alpha = static_cast<std::uint32_t>(std::clamp(luminance * opacity + 0.5, 0.0, 255.0));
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
        for (std::int32_t child = filter.firstChild; child >= 0; child = _drawing._nodes[child].next) {
            if (_drawing._nodes[child].kind == Kind::Blur) blur = &_drawing._nodes[child];
        }
        const float* stated = ValuesOf(filter);
        Box region{stated[0], stated[1], stated[2], stated[3]};
        // In box units the four numbers are fractions: for a box that starts at 100 and is 50
        // wide, x -0.1 and width 1.2 give a region from 95 to 155.
        if (!(filter.flags & Node::UserUnits)) {
            const Box box = BoundsOf(index, style);
            if (box.IsEmpty()) return;
            region = {box.x + region.x * box.width, box.y + region.y * box.height, region.width * box.width,
                      region.height * box.height};
        }
        if (region.IsEmpty()) return;
        // A rotated or skewed region is not upright in pixels, so its bounds are taken from all
        // four corners.
        double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (const auto [cornerX, cornerY] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
            double x = region.x + cornerX * region.width, y = region.y + cornerY * region.height;
            cairo_user_to_device(_cairo, &x, &y);
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
        double clipLeft, clipTop, clipRight, clipBottom;
        cairo_save(_cairo);
        cairo_identity_matrix(_cairo);
        cairo_clip_extents(_cairo, &clipLeft, &clipTop, &clipRight, &clipBottom);
        cairo_restore(_cairo);
        // Cut to the clip on both sides before the bounds are made ints, so that far-off regions cannot overflow.
        left = std::max(left, clipLeft), top = std::max(top, clipTop);
        right = std::min(right, clipRight), bottom = std::min(bottom, clipBottom);
        if (!(right > left && bottom > top)) return;
        // Rounded outwards to keep partly covered pixels: 10.3 to 20.2 becomes 10 to 21, which is
        // 11 pixels.
        const int x0 = static_cast<int>(std::floor(left)), y0 = static_cast<int>(std::floor(top));
        const int x1 = static_cast<int>(std::ceil(right)), y1 = static_cast<int>(std::ceil(bottom));
        // Larger than any window; a picture that asks for more is skipped rather than allowed to exhaust memory.
        if (x1 <= x0 || y1 <= y0 || static_cast<double>(x1 - x0) * (y1 - y0) > 16e6) return;

        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, x1 - x0, y1 - y0);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return cairo_surface_destroy(surface);
        cairo_t* offscreen = cairo_create(surface);
        cairo_matrix_t matrix;
        cairo_get_matrix(_cairo, &matrix);
        // The same space as on the target, shifted so that pixel (x0, y0) is the surface's first:
        // with x0 at 300, a point at 310 lands at 10.
        matrix.x0 -= x0;
        matrix.y0 -= y0;
        cairo_set_matrix(offscreen, &matrix);
        // Only the part inside the region is kept.
        cairo_rectangle(offscreen, region.x, region.y, region.width, region.height);
        cairo_clip(offscreen);
        // Everything that Content calls draws through the member, so the member itself is
        // exchanged. It must be back in place before the offscreen cairo_t is destroyed.
        std::swap(_cairo, offscreen);
        Content(node, style, depth);
        std::swap(_cairo, offscreen);
        cairo_destroy(offscreen);

        if (blur) {
            cairo_surface_flush(surface);
            // The deviation is in user units, the blur in pixels. Each axis is scaled by the
            // length that its unit vector has on the surface: a deviation of 3 at a scale of 2 is
            // 6 pixels.
            const double deviationX = ValuesOf(*blur)[0] * std::hypot(matrix.xx, matrix.yx);
            const double deviationY = ValuesOf(*blur)[1] * std::hypot(matrix.xy, matrix.yy);
            unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            GaussianBlur(data, x1 - x0, y1 - y0, stride, deviationX, deviationY);
            cairo_surface_mark_dirty(surface);
        }
        cairo_save(_cairo);
        cairo_identity_matrix(_cairo);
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
        // A view box of 100 by 50 in a viewport of 200 by 200 could grow 2 or 4 times. Fitting
        // takes 2 and leaves 100 over in height, of which an _align.y of 0.5 puts 50 above.
        // Slicing takes 4 and runs over in width.
        double scaleX = viewport.x / boxWidth, scaleY = viewport.y / boxHeight;
        if (_align.x >= 0) scaleX = scaleY = _slice ? std::max(scaleX, scaleY) : std::min(scaleX, scaleY);
        const double alignX = std::max(0.f, _align.x), alignY = std::max(0.f, _align.y);
        cairo_translate(cairo, (viewport.x - boxWidth * scaleX) * alignX, (viewport.y - boxHeight * scaleY) * alignY);
        cairo_scale(cairo, scaleX, scaleY);
        // Called last but applied first: the view box's corner goes to the origin, then come the
        // scale and the alignment.
        cairo_translate(cairo, -_viewBox[0], -_viewBox[1]);
    }
    SvgPainter painter(*this, cairo);
    // Build adds the root element before its children, so it is node 0.
    painter.Paint(0, Computed{}, 0);
    cairo_restore(cairo);
}

}  // namespace velmora
