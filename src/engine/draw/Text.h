#pragma once

#include "engine/draw/Graphic.h"

namespace velmora {

enum class Font { Regular, Bold, Black, Icons };

struct TextStyle {
    /// In the object's units: reference units in the interface, world units in the world.
    float Size = 32;
    Font Face = Font::Bold;
    Color Ink;
    float OutlineWidth = 0;
    Color Outline = Color::Clear;
    /// A copy of the text, a little lower.
    Color Shadow = Color::Clear;

    constexpr TextStyle Sized(float size) const { return {size, Face, Ink, OutlineWidth, Outline, Shadow}; }
    constexpr TextStyle Inked(Color ink) const { return {Size, Face, ink, OutlineWidth, Outline, Shadow}; }
    constexpr TextStyle Outlined(float width, Color color) const { return {Size, Face, Ink, width, color, Shadow}; }
    bool operator==(const TextStyle&) const = default;
};

/// A label. Where its object's size is Auto it takes the text's; in a rectangle that is too small the text shrinks,
/// and past that ends in an ellipsis, so it never spills.
class Text : public Graphic {
public:
    explicit Text(TextStyle style = {}, std::string text = {});
    ~Text() override;

    /// Shown literally, whatever it holds.
    void SetText(std::string text);
    /// For our own texts: <b>, <i>, <u>, <color=#RRGGBB>, <size=40>, <size=80%>, <link=id> and <br>.
    void SetMarkup(std::string markup);
    /// Makes outside text safe to put into markup.
    static std::string Escape(std::string_view text);
    /// What was last set.
    const std::string& Source() const { return _source; }
    /// What the player reads: the text without its tags.
    std::string Plain() const;

    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);
    void SetColor(Color ink) { SetStyle(_style.Inked(ink)); }
    /// An Anchor: where the text lies in the rectangle, and how its lines align. Centred at first.
    void SetAlignment(Vec2 alignment);
    void SetWrap(bool wrap);
    /// How far it may shrink to fit, 0.6 at first; 1 forbids it.
    void SetMinScale(float scale);
    /// Draws only this fraction of the letters.
    void SetReveal(float fraction);

    /// The id of the link at a point of the screen.
    std::optional<std::string> LinkAt(Vec2 screenPoint);
    /// For input: the caret before a byte, measured downward from the text's top left, and the reverse.
    Rect CaretAt(int byteIndex);
    int IndexAt(Vec2 point);

protected:
    std::optional<Vec2> Measure(float availableWidth) override;
    void Draw(const Painter& painter) override;

private:
    class Block;
    class LineMeasure;
    /// A single line of plain text, measured without shaping it.
    struct Line {
        bool IsQuick = false;
        Vec2 Natural{};
        Vec2 LastRoom{};
    };

    void Set(std::string source, bool isMarkup);
    void Changed();
    Block& Shaped();
    const Line* QuickLine();
    std::optional<Vec2> QuickFit(Vec2 room);
    /// Where the lines lie in the bounds. Carets and links need the shaped block.
    Rect Place(const Rect& bounds, bool needsBlock = false);

    TextStyle _style;
    std::string _source;
    std::unique_ptr<Block> _block;
    std::optional<Line> _line;
    Raster _raster;
    /// Where a texture goes, in units: the lines' size, the margin around them and the whole texture's size.
    struct Geometry {
        Vec2 Lines{};
        float Margin = 0;
        Vec2 Pixels{};
    };
    Geometry _ordered;
    Geometry _shown;
    int _shownTexture = 0;
    Vec2 _alignment = Anchor::Centre;
    float _minScale = 0.6f;
    float _reveal = 1;
    bool _isMarkup = false;
    bool _wrap = false;
};

}  // namespace velmora
