#pragma once

#include "engine/draw/Shape.h"
#include "engine/draw/Text.h"

/// The game's look. Lengths are reference units (1920x1080).
namespace velmora::theme {

namespace color {
inline constexpr Color FeltLight = Color::Hex(0x1E8A6E), FeltDark = Color::Hex(0x093B38);
inline constexpr Color NightLight = Color::Hex(0x1B6377), NightDark = Color::Hex(0x0A1A2B);
inline constexpr Color PanelLight = Color::Hex(0x1D3A52), PanelDark = Color::Hex(0x102437);
inline constexpr Color GoldLight = Color::Hex(0xFFE08A), GoldDark = Color::Hex(0xF0A92B);
inline constexpr Color TealLight = Color::Hex(0x2FB5B0), TealDark = Color::Hex(0x14737C);
inline constexpr Color PlumLight = Color::Hex(0x8C62D6), PlumDark = Color::Hex(0x54339B);
inline constexpr Color GreenLight = Color::Hex(0x63D672), GreenDark = Color::Hex(0x259A4A);
inline constexpr Color RedLight = Color::Hex(0xF2645F), RedDark = Color::Hex(0xC02B34);
inline constexpr Color WoodLight = Color::Hex(0xB97C43), WoodDark = Color::Hex(0x7C4A22);
inline constexpr Color Ivory = Color::Hex(0xFFFDF5);
inline constexpr Color InkRed = Color::Hex(0xD12F35), InkBlue = Color::Hex(0x1C6BC9);
inline constexpr Color InkBlack = Color::Hex(0x22262E), InkYellow = Color::Hex(0xDB8E00);

inline constexpr Color Gold = Color::Hex(0xFFD66E);
inline constexpr Color OnGold = Color::Hex(0x4A2A05);
inline constexpr Color Muted = Color::Hex(0x9DBFD6);
inline constexpr Color Good = Color::Hex(0x7BE38A);
inline constexpr Color Bad = Color::Hex(0xFF8A84);
inline constexpr Color Hairline = Color::Hex(0xD9B65C, 0.6f);
inline constexpr Color Shadow = Color::Hex(0x000000, 0.38f);
inline constexpr Color Scrim = Color::Hex(0x030B14, 0.74f);
}  // namespace color

inline constexpr TextStyle Display{.Size = 84, .Face = Font::Black, .Ink = color::Gold, .Shadow = color::Shadow};
inline constexpr TextStyle Title{.Size = 50, .Face = Font::Black, .Ink = color::Ivory, .Shadow = color::Shadow};
inline constexpr TextStyle Heading{.Size = 40, .Face = Font::Black, .Ink = color::Ivory};
inline constexpr TextStyle Amount{.Size = 38, .Face = Font::Black, .Ink = color::Gold};
inline constexpr TextStyle Body{.Size = 34, .Face = Font::Bold, .Ink = color::Ivory};
inline constexpr TextStyle Strong{.Size = 30, .Face = Font::Black, .Ink = color::Ivory};
inline constexpr TextStyle Caption{.Size = 27, .Face = Font::Bold, .Ink = color::Muted};
inline constexpr TextStyle Small{.Size = 23, .Face = Font::Bold, .Ink = color::Muted};
/// No label is laid out smaller, nor shrinks below it to fit: 13 pixels in a 4:3 window of 1024x768, the narrowest the
/// game holds, and 17 in the reference window.
inline constexpr float LeastTextSize = 25;

/// A raised panel with a thin gold edge.
inline constexpr ShapeStyle Panel =
    ShapeStyle{color::PanelLight, color::PanelDark, 24}.Bordered(color::Hairline, 2).Shadowed(color::Shadow, 14, 7);
inline constexpr ShapeStyle Pill = Panel.Rounded(ShapeStyle::Round);
inline constexpr ShapeStyle PopupPanel =
    Panel.Rounded(40).Bordered(color::GoldDark.WithAlpha(0.85f), 3).Shadowed(Color::Hex(0, 0.5f), 36, 14);
/// A sunken area: behind a list, an input or a bar.
inline constexpr ShapeStyle Well =
    ShapeStyle{Color::Hex(0x06121F, 0.8f), Color::Hex(0x0A1A2B, 0.7f), 22}.Bordered(Color::White.WithAlpha(0.07f), 2);
/// A row or tile that lies on a panel, and the one among them that is the player's own or is chosen.
inline constexpr ShapeStyle Card =
    ShapeStyle{Color::Hex(0x2A5070), Color::Hex(0x1E3E59), 20}.Bordered(Color::White.WithAlpha(0.1f), 2);
inline constexpr ShapeStyle ChosenCard =
    Card.Filled(Color::Hex(0x23808A), Color::Hex(0x155A68)).Bordered(color::Gold, 3);
inline constexpr ShapeStyle GreenFill{color::GreenLight, color::GreenDark, ShapeStyle::Round};
inline constexpr ShapeStyle GoldFill{color::GoldLight, color::GoldDark, ShapeStyle::Round};
inline constexpr ShapeStyle RedFill{color::RedLight, color::RedDark, ShapeStyle::Round};

struct ButtonStyle {
    ShapeStyle Face;
    TextStyle Label;

    static constexpr ButtonStyle Raised(Color top, Color bottom, Color lip, Color ink = color::Ivory) {
        return {{top, bottom, 24, Color::Clear, 0, lip, 8, 0.24f, color::Shadow, 10, 5}, {36, Font::Black, ink}};
    }
    constexpr ButtonStyle Rounded(float radius) const { return {Face.Rounded(radius), Label}; }
    constexpr ButtonStyle Sized(float textSize) const { return {Face, Label.Sized(textSize)}; }
};

/// The one main action of a screen.
inline constexpr auto Gold =
    ButtonStyle::Raised(color::GoldLight, color::GoldDark, Color::Hex(0xA86A10), color::OnGold);
inline constexpr auto Teal = ButtonStyle::Raised(color::TealLight, color::TealDark, Color::Hex(0x0B4A52));
inline constexpr auto Plum = ButtonStyle::Raised(color::PlumLight, color::PlumDark, Color::Hex(0x35206A));
inline constexpr auto Green = ButtonStyle::Raised(color::GreenLight, color::GreenDark, Color::Hex(0x16662F));
inline constexpr auto Red = ButtonStyle::Raised(color::RedLight, color::RedDark, Color::Hex(0x7D1820));
/// For the choice that is not the point: cancel, later.
inline constexpr auto Slate = ButtonStyle::Raised(Color::Hex(0x3F6584), Color::Hex(0x27465F), Color::Hex(0x152B3D));
inline constexpr auto Disabled =
    ButtonStyle::Raised(Color::Hex(0x3A4F61), Color::Hex(0x2C3E4E), Color::Hex(0x1B2935), Color::Hex(0x8698A8));

inline constexpr Vec2 ButtonSize{340, 96};
inline constexpr float Gap = 24;

}  // namespace velmora::theme
