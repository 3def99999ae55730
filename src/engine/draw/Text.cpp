#include "engine/draw/Text.h"

#include <pango/pangocairo.h>

#include <mutex>

#include "engine/draw/Cairo.h"
#include "engine/draw/Markup.h"
#include "engine/draw/PaintingFonts.h"
#include "engine/scene/Layout.h"

namespace velmora {
namespace {

/// All text is shaped at this size and scaled from there, so that it breaks the same way in any window.
constexpr float ShapingSize = 64;
/// More than any screen has room for; it bounds the time that a hostile text can cost.
constexpr size_t MostBytes = 4096;
/// As fractions of the text's size.
constexpr float ShadowDrop = 0.06f;
constexpr float LineGap = 0.16f;

PangoContext* MakeContext(PangoFontMap* fonts) {
    auto* made = pango_font_map_create_context(fonts);
    const Owned<cairo_font_options_t, cairo_font_options_destroy> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(made, options.get());
    pango_context_set_round_glyph_positions(made, false);
    pango_context_set_language(made, pango_language_from_string("tr"));
    return made;
}

/// The thread's own, since a context and its fonts are not for sharing. Measuring is done on the main thread.
PangoContext* Context() {
    static thread_local PangoContext* context = MakeContext(pango_cairo_font_map_get_default());
    return context;
}

/// Lets go of the painting fonts for what follows, where it holds them.
class Unheld {
public:
    explicit Unheld(std::unique_lock<std::mutex>* held) : _held(held && held->owns_lock() ? held : nullptr) {
        if (_held) _held->unlock();
    }
    Unheld(const Unheld&) = delete;
    ~Unheld() {
        if (_held) _held->lock();
    }

private:
    std::unique_lock<std::mutex>* _held;
};

void SetFont(PangoLayout* layout, Font face) {
    constexpr PangoWeight Weights[] = {PANGO_WEIGHT_NORMAL, PANGO_WEIGHT_BOLD, PANGO_WEIGHT_HEAVY, PANGO_WEIGHT_NORMAL};
    const Owned<PangoFontDescription, pango_font_description_free> font(pango_font_description_new());
    pango_font_description_set_family(font.get(), face == Font::Icons ? "Material Icons" : "Lato");
    pango_font_description_set_weight(font.get(), Weights[static_cast<size_t>(face)]);
    pango_font_description_set_absolute_size(font.get(), ShapingSize * PANGO_SCALE);
    pango_layout_set_font_description(layout, font.get());
}

PangoAttribute* AttributeFor(const Markup::Span& span, const TextStyle& style) {
    if (span.Tag == "b") return pango_attr_weight_new(PANGO_WEIGHT_HEAVY);
    if (span.Tag == "i") return pango_attr_style_new(PANGO_STYLE_ITALIC);
    if (span.Tag == "u" || span.Tag == "link") return pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
    if (span.Tag == "size") {
        const float scale = std::strtof(span.Value.c_str(), nullptr) / (span.Value.ends_with('%') ? 100 : style.Size);
        return scale > 0.1f && scale < 10
                   ? pango_attr_size_new_absolute(static_cast<int>(scale * ShapingSize * PANGO_SCALE))
                   : nullptr;
    }
    PangoColor color{};
    const std::string name = span.Value.starts_with('#') ? span.Value.substr(0, 7) : span.Value;
    return pango_color_parse(&color, name.c_str()) ? pango_attr_foreground_new(color.red, color.green, color.blue)
                                                   : nullptr;
}

/// Pixels around the lines, for accents, the outline and the shadow.
int MarginOf(const TextStyle& style, float pixelScale) {
    return 1 + static_cast<int>((style.OutlineWidth + 0.15f * style.Size) * pixelScale);
}
Vec2 PixelsOf(Vec2 size, const TextStyle& style, float pixelScale) {
    return glm::ceil(size * pixelScale) + 2.0f * MarginOf(style, pixelScale);
}

}  // namespace

/// The shaped text. Its lengths are in the object's units, with y down from the top left of the lines.
class Text::Block {
public:
    Block(const std::string& source, bool isMarkup, const TextStyle& style, float alignment,
          PangoContext* context = Context())
        : _style(style), _layout(pango_layout_new(context)) {
        const Owned<char, g_free> valid(
            g_utf8_make_valid(source.data(), static_cast<gssize>(std::min(source.size(), MostBytes))));
        _markup = isMarkup ? Markup::Parse(valid.get()) : Markup{valid.get()};

        const Owned<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
        pango_attr_list_insert(attributes.get(), pango_attr_insert_hyphens_new(false));
        // Icons are ligatures; in words, "fi" would lose the dot that tells i from ı.
        if (style.Face != Font::Icons) pango_attr_list_insert(attributes.get(), pango_attr_font_features_new("liga=0"));
        for (const auto& span : _markup.Spans) {
            if (auto* attribute = AttributeFor(span, style)) {
                attribute->start_index = span.Begin;
                attribute->end_index = span.End;
                pango_attr_list_insert(attributes.get(), attribute);
            }
        }
        SetFont(Lines(), style.Face);
        pango_layout_set_text(Lines(), _markup.Plain.c_str(), -1);
        pango_layout_set_attributes(Lines(), attributes.get());
        pango_layout_set_spacing(Lines(), static_cast<int>(LineGap * ShapingSize * PANGO_SCALE));
        pango_layout_set_wrap(Lines(), PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(Lines(), alignment < 0.25f   ? PANGO_ALIGN_LEFT
                                            : alignment > 0.75f ? PANGO_ALIGN_RIGHT
                                                                : PANGO_ALIGN_CENTER);
        Break(1, 0, 0);
        _natural = Size();
    }

    Vec2 Measure(float width, bool wrap) {
        if (!wrap || width >= _natural.x) return _natural;
        for (const auto& [known, size] : _wrapped) {
            if (known == width) return size;
        }
        Break(1, width, 0);
        if (_wrapped.size() >= 4) _wrapped.erase(_wrapped.begin());
        return _wrapped.emplace_back(width, Size()).second;
    }

    /// Breaks and shrinks the lines to lie in `room`. Answers whether that is another room than last time.
    bool Fit(Vec2 room, bool wrap, float minScale) {
        if (_room == room) return false;
        const bool isNew = std::exchange(_lastRoom, room) != room;
        // Lines carry some air above and below, which a tight box may cut into.
        const Vec2 limit = room * Vec2{1.001f, 1} + Vec2{0, 0.25f * _style.Size};
        const auto fits = [&] { return Size().x <= limit.x && Size().y <= limit.y; };

        if (wrap && _natural.x > limit.x) {
            constexpr float Step = 0.92f;
            float scale = 1;
            do {
                Break(scale, limit.x, 0);
            } while (!fits() && (scale *= Step) >= minScale);
        } else {
            const Vec2 ratio = limit / glm::max(_natural, Vec2{1e-6f});
            Break(std::clamp(std::min(ratio.x, ratio.y) * 0.9999f, minScale, 1.0f), 0, 0);
        }
        if (!fits()) Break(_scale, limit.x, wrap || _natural.y > 2 * _style.Size ? limit.y : -1);
        _room = room;
        return isNew;
    }

    Vec2 Size() const { return Vec2(_logical.width, _logical.height) * UnitsPerPango(); }

    int Margin(float pixelScale) const { return MarginOf(_style, pixelScale); }
    Vec2 Pixels(float pixelScale) const { return PixelsOf(Size(), _style, pixelScale); }
    /// In Pango units, at the shaping size.
    Vec2 Natural() const { return _natural * (ShapingSize * PANGO_SCALE / _style.Size); }
    /// Each letter's advance in Pango units, with what kerning moves the next one by.
    std::vector<float> Advances() const {
        std::vector<float> advances;
        const Owned<PangoLayoutIter, pango_layout_iter_free> letter(pango_layout_get_iter(Lines()));
        do {
            PangoRectangle logical{};
            pango_layout_iter_get_cluster_extents(letter.get(), nullptr, &logical);
            advances.push_back(static_cast<float>(logical.width));
        } while (pango_layout_iter_next_cluster(letter.get()));
        return advances;
    }

    /// `held`, if given, holds the painting fonts, and is let go while Cairo fills.
    Bitmap Paint(float pixelScale, float reveal, std::unique_lock<std::mutex>* held = nullptr) const {
        const Vec2 pixels = Pixels(pixelScale);
        Bitmap bitmap(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
        const auto owner = DrawOn(bitmap);
        cairo_t* cairo = owner.get();

        // The first baseline goes on a whole pixel, which keeps small text crisp.
        const double toPixels = UnitsPerPango() * pixelScale;
        const double baseline = (pango_layout_get_baseline(Lines()) - _logical.y) * toPixels;
        cairo_translate(cairo, Margin(pixelScale) - _logical.x * toPixels,
                        Margin(pixelScale) - _logical.y * toPixels + std::round(baseline) - baseline);
        cairo_scale(cairo, toPixels * PANGO_SCALE, toPixels * PANGO_SCALE);
        if (reveal < 1) ClipToFirst(cairo, reveal);

        if (_style.Shadow.A > 0 || _style.OutlineWidth > 0) {
            // The shadow is the outlined letters dropped a little, so one silhouette serves both.
            const Owned<cairo_pattern_t, cairo_pattern_destroy> silhouette(Silhouette(cairo, held));
            if (_style.Shadow.A > 0) {
                // By whole pixels, which keeps its edge as sharp as the letters'.
                double x = 0, y = ShadowDrop * ShapingSize;
                cairo_user_to_device_distance(cairo, &x, &y);
                x = std::round(x), y = std::round(y);
                cairo_device_to_user_distance(cairo, &x, &y);
                cairo_save(cairo);
                cairo_translate(cairo, x, y);
                SetSource(cairo, _style.Shadow);
                cairo_mask(cairo, silhouette.get());
                cairo_restore(cairo);
            }
            if (_style.OutlineWidth > 0) {
                SetSource(cairo, _style.Outline);
                cairo_mask(cairo, silhouette.get());
            }
        }
        SetSource(cairo, _style.Ink);
        cairo_move_to(cairo, 0, 0);
        if (IsPlainLatin()) {
            // Cairo would round each letter to a whole pixel, which spaces small text unevenly.
            pango_cairo_layout_path(cairo, Lines());
            const Unheld filling(held);
            cairo_fill(cairo);
        } else {
            pango_cairo_show_layout(cairo, Lines());
        }
        return bitmap;
    }

    /// The byte at a point and, for a caret, whether to go past it; `exact` refuses points beside the letters.
    std::optional<int> IndexAt(Vec2 point, bool exact) const {
        const Vec2 at = glm::clamp(point / UnitsPerPango(), Vec2{-1e9f}, Vec2{1e9f});
        int index = 0, trailing = 0;
        const bool inside = pango_layout_xy_to_index(Lines(), static_cast<int>(at.x) + _logical.x,
                                                     static_cast<int>(at.y) + _logical.y, &index, &trailing);
        if (exact) return inside ? std::optional(index) : std::nullopt;
        const char* text = _markup.Plain.c_str();
        return static_cast<int>(g_utf8_offset_to_pointer(text + index, trailing) - text);
    }

    Rect CaretAt(int index) const {
        PangoRectangle caret{};
        pango_layout_get_cursor_pos(Lines(), std::clamp<int>(index, 0, _markup.Plain.size()), &caret, nullptr);
        return {Vec2(caret.x - _logical.x, caret.y - _logical.y) * UnitsPerPango(),
                {0, caret.height * UnitsPerPango()}};
    }

    const Markup& Content() const { return _markup; }

private:
    /// No styled spans and no emoji, neither of which an outline can carry.
    bool IsPlainLatin() const {
        return _markup.Spans.empty() &&
               std::ranges::all_of(_markup.Plain, [](unsigned char byte) { return byte < 0xE0; });
    }
    PangoLayout* Lines() const { return _layout.get(); }
    float UnitsPerPango() const { return _style.Size * _scale / ShapingSize / PANGO_SCALE; }

    /// A width of 0 is no limit. A height above 0 cuts the text there; -1 cuts each paragraph to one line.
    void Break(float scale, float width, float height) {
        _scale = scale;
        _room.reset();
        const auto toPango = [this](float units) { return static_cast<int>(std::min(units / UnitsPerPango(), 1e9f)); };
        pango_layout_set_width(Lines(), width > 0 ? toPango(width) : -1);
        pango_layout_set_height(Lines(), height > 0 ? toPango(height) : -1);
        pango_layout_set_ellipsize(Lines(), height != 0 ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
        pango_layout_get_extents(Lines(), nullptr, &_logical);
    }

    /// The letters and their outline, as coverage alone.
    cairo_pattern_t* Silhouette(cairo_t* cairo, std::unique_lock<std::mutex>* held) const {
        cairo_push_group_with_content(cairo, CAIRO_CONTENT_ALPHA);
        cairo_move_to(cairo, 0, 0);
        pango_cairo_layout_path(cairo, Lines());
        const Unheld filling(held);
        if (_style.OutlineWidth > 0) {
            cairo_set_line_width(cairo, 2 * _style.OutlineWidth * ShapingSize / _style.Size);
            cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cairo);
        }
        cairo_fill(cairo);
        return cairo_pop_group(cairo);
    }

    void ClipToFirst(cairo_t* cairo, float fraction) const {
        const char* text = _markup.Plain.c_str();
        const auto shown = static_cast<glong>(g_utf8_strlen(text, -1) * std::max(fraction, 0.0f));
        PangoRectangle next{};
        pango_layout_index_to_pos(Lines(), static_cast<int>(g_utf8_offset_to_pointer(text, shown) - text), &next);
        pango_extents_to_pixels(&next, nullptr);
        cairo_rectangle(cairo, 0, 0, pango_units_to_double(_logical.x + _logical.width), next.y);
        cairo_rectangle(cairo, 0, next.y, next.x, next.height);
        cairo_clip(cairo);
    }

    TextStyle _style;
    Markup _markup;
    Owned<PangoLayout, g_object_unref> _layout;
    PangoRectangle _logical{};
    float _scale = 1;
    Vec2 _natural{};
    std::optional<Vec2> _room;
    Vec2 _lastRoom{};
    std::vector<std::pair<float, Vec2>> _wrapped;
};

/// A line of plain ASCII measures the sum of its letters' advances and of each pair's kerning, which are learnt once a
/// face, a line to each letter or pair. A counting label changes its text every frame, and shaping it anew each time
/// costs more than the rest of a frame. Sizes are in Pango units at the shaping size.
class Text::LineMeasure {
public:
    static std::optional<Vec2> Natural(std::string_view text, Font face) {
        if (text.empty() || face == Font::Icons || text.size() > MostBytes) return std::nullopt;
        if (!std::ranges::all_of(text, [](char letter) { return letter >= First && letter <= Last; })) {
            return std::nullopt;
        }
        static thread_local std::array<LineMeasure, 3> faces{LineMeasure(Font::Regular), LineMeasure(Font::Bold),
                                                             LineMeasure(Font::Black)};
        LineMeasure& measure = faces.at(static_cast<size_t>(face));
        float width = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            width += measure.Advance(text[i]);
            if (i > 0) width += measure.Kerning(text[i - 1], text[i]);
        }
        return Vec2{width, measure._height};
    }

private:
    static constexpr char First = ' ', Last = '~';
    static constexpr int Letters = Last - First + 1;

    explicit LineMeasure(Font face) : _face(face), _advances(Letters), _kernings(Letters) {
        _height = Shape("0").Natural().y;
    }

    Text::Block Shape(const std::string& line) const {
        return {line, false, TextStyle{.Size = ShapingSize, .Face = _face}, 0};
    }

    float Advance(char letter) {
        auto& advance = _advances[letter - First];
        if (!advance) advance = Shape(std::string(1, letter)).Natural().x;
        return *advance;
    }

    float Kerning(char before, char after) {
        // One line of the first letter before each other letter: kerning widens the advance of a pair's first.
        auto& row = _kernings[before - First];
        if (row.empty()) {
            std::string pairs;
            for (char letter = First; letter <= Last; ++letter) pairs += {before, letter};
            const auto advances = Shape(pairs).Advances();
            const bool isLetterByLetter = advances.size() >= pairs.size();
            for (char letter = First; letter <= Last; ++letter) {
                // A pair that shaped as one cluster is shaped alone.
                row.push_back(isLetterByLetter
                                  ? advances[2 * (letter - First)] - Advance(before)
                                  : Shape({before, letter}).Natural().x - Advance(before) - Advance(letter));
            }
        }
        return row[after - First];
    }

    Font _face;
    float _height = 0;
    std::vector<std::optional<float>> _advances;
    /// A row for each letter that has come first in a pair, learnt when it first does.
    std::vector<std::vector<float>> _kernings;
};

PaintingFonts& PaintingFonts::Get() {
    static PaintingFonts fonts = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        return PaintingFonts{.Map = map, .Context = MakeContext(map)};
    }();
    return fonts;
}

Text::Text(TextStyle style, std::string text) : _style(style), _source(std::move(text)) {}
Text::~Text() = default;

void Text::SetText(std::string text) {
    Set(std::move(text), false);
}
void Text::SetMarkup(std::string markup) {
    Set(std::move(markup), true);
}

void Text::Set(std::string source, bool isMarkup) {
    if (source == _source && isMarkup == _isMarkup && _reveal == 1) return;
    _source = std::move(source);
    _isMarkup = isMarkup;
    _reveal = 1;
    Changed();
}

std::string Text::Escape(std::string_view text) {
    std::string escaped;
    for (const char letter : text) escaped += letter == '<' ? "&lt;" : letter == '&' ? "&amp;" : std::string(1, letter);
    return escaped;
}

std::string Text::Plain() const {
    return _isMarkup ? Markup::Parse(_source).Plain : _source;
}

void Text::SetStyle(const TextStyle& style) {
    if (std::exchange(_style, style) != style) Changed();
}

void Text::SetAlignment(Vec2 alignment) {
    if (std::exchange(_alignment, alignment) != alignment) Changed();
}

void Text::SetWrap(bool wrap) {
    if (std::exchange(_wrap, wrap) != wrap) Changed();
}

void Text::SetMinScale(float scale) {
    _minScale = std::clamp(scale, 0.1f, 1.0f);
    Changed();
}

void Text::SetReveal(float fraction) {
    // Only a whole letter more or less is worth a new texture.
    const auto letters = [this](float part) { return static_cast<size_t>(part * _source.size()); };
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    if (letters(std::exchange(_reveal, fraction)) != letters(fraction)) _raster.Invalidate();
}

void Text::Changed() {
    _block.reset();
    _line.reset();
    _raster.Invalidate();
    Renew();
    if (Object()) Layout::Invalidate(*Object());
}

Text::Block& Text::Shaped() {
    if (!_block) _block = std::make_unique<Block>(_source, _isMarkup, _style, _alignment.x);
    return *_block;
}

const Text::Line* Text::QuickLine() {
    if (_isMarkup || _wrap) return nullptr;
    if (!_line) {
        const auto natural = LineMeasure::Natural(_source, _style.Face);
        _line = Line{.IsQuick = natural.has_value(),
                     .Natural = natural.value_or(Vec2{}) * (_style.Size / ShapingSize / PANGO_SCALE)};
    }
    return _line->IsQuick ? &*_line : nullptr;
}

std::optional<Vec2> Text::Measure(float availableWidth) {
    if (const Line* line = QuickLine()) return line->Natural;
    return Shaped().Measure(availableWidth, _wrap);
}

// As the shaped block fits itself, short of cutting the text with an ellipsis, which only the block can do.
std::optional<Vec2> Text::QuickFit(Vec2 room) {
    const Line* line = QuickLine();
    if (!line) return std::nullopt;
    const Vec2 limit = room * Vec2{1.001f, 1} + Vec2{0, 0.25f * _style.Size};
    const Vec2 ratio = limit / glm::max(line->Natural, Vec2{1e-6f});
    const Vec2 size = line->Natural * std::clamp(std::min(ratio.x, ratio.y) * 0.9999f, _minScale, 1.0f);
    if (size.x > limit.x || size.y > limit.y) return std::nullopt;
    if (std::exchange(_line->LastRoom, room) != room) _raster.Invalidate();
    return size;
}

Rect Text::Place(const Rect& bounds, bool needsBlock) {
    std::optional<Vec2> size = needsBlock ? std::nullopt : QuickFit(bounds.Size);
    if (!size) {
        if (Shaped().Fit(bounds.Size, _wrap, _minScale)) _raster.Invalidate();
        size = _block->Size();
    }
    return {bounds.Min + (bounds.Size - *size) * _alignment, *size};
}

void Text::Draw(const Painter& painter) {
    if (_source.empty() || painter.Bounds.IsEmpty()) return;
    const Rect place = Place(painter.Bounds);
    if (place.IsEmpty()) return;
    const Texture* texture = _raster.Get(
        painter, place.Size,
        [&](const Raster::Fit& fit) {
            const std::string_view style(reinterpret_cast<const char*>(&_style), sizeof _style);
            return fmt::format("text {} {} {} {} {} {} {} {}", fit.PixelScale, fit.Size.x, fit.Size.y, _alignment.x,
                               _reveal, _isMarkup, style, _source);
        },
        [&](const Raster::Fit& fit) {
            const float scale = fit.PixelScale;
            _ordered = {place.Size, MarginOf(_style, scale) / scale, PixelsOf(place.Size, _style, scale) / scale};
            // The painting shapes the lines again, on its own thread.
            return [source = _source, isMarkup = _isMarkup, style = _style, alignment = _alignment.x,
                    room = painter.Bounds.Size, wrap = _wrap, minScale = _minScale, scale, reveal = _reveal] {
                // Held only while Pango is at work, not while Cairo fills what it laid out.
                auto& fonts = PaintingFonts::Get();
                std::unique_lock held(fonts.Use);
                Block block(source, isMarkup, style, alignment, fonts.Context);
                block.Fit(room, wrap, minScale);
                return block.Paint(scale, reveal, &held);
            };
        });
    if (!texture) return;
    // Until a changed text is painted, the old one is shown as it was.
    if (std::exchange(_shownTexture, _raster.Adopted()) != _raster.Adopted()) _shown = _ordered;

    const Rect lines{painter.Bounds.Min + (painter.Bounds.Size - _shown.Lines) * _alignment, _shown.Lines};
    const Vec2 size = _shown.Pixels;
    painter.Quad(texture, painter.Snap({{lines.Min.x - _shown.Margin, lines.Max().y + _shown.Margin - size.y}, size}));
}

std::optional<std::string> Text::LinkAt(Vec2 screenPoint) {
    const Rect place = Place(Object()->LocalRect(), true);
    const Vec2 point = Object()->LocalToScreen().Inverse() * screenPoint;
    const auto index = _block->IndexAt({point.x - place.Min.x, place.Max().y - point.y}, true);
    for (const auto& span : _block->Content().Spans) {
        if (index && span.Tag == "link" && span.Begin <= size_t(*index) && size_t(*index) < span.End) return span.Value;
    }
    return std::nullopt;
}

Rect Text::CaretAt(int byteIndex) {
    Place(Object()->LocalRect(), true);
    return _block->CaretAt(byteIndex);
}

int Text::IndexAt(Vec2 point) {
    Place(Object()->LocalRect(), true);
    return *_block->IndexAt(point, false);
}

}  // namespace velmora
