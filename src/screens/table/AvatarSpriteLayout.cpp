// How a seat looks.

#include "engine/effects/ParticleEmitter.h"
#include "screens/account/AvatarPicture.h"
#include "screens/rack/AvatarIstakaPreview.h"
#include "screens/rack/TableGeometry.h"
#include "screens/table/AvatarSprite.h"
#include "screens/table/GameButtons.h"
#include "screens/table/SeatWidgets.h"
#include "screens/table/TablePlaces.h"
#include "ui/Kit.h"

namespace velmora {
namespace {

namespace color = theme::color;

// Outer diameter of the frame. Portrait takes 12 off it for the picture inside, 124 - 12 = 112,
// and the active rim adds 8, giving 132, so both follow a change made here.
constexpr float PictureSize = 124;
// With the upright offsets the plate covers y -98 to -10 and the picture -20 to 104, an overlap of
// 10 units. The offsets are fixed numbers and do not follow a new height.
constexpr float PlateHeight = 88;
constexpr ShapeStyle PlateStyle = theme::Panel.Rounded(20);

/// Where a seat's parts lie, from its centre, in reference units.
struct SeatLayout {
    Vec2 Picture, Plate;
    // Other widths hang on this one: the name gets 44 less, the timer 36 less and the rim 10 more.
    // For Upright, 216 gives 172, 180 and 226.
    float PlateWidth;
    // Below is shared by the small rack and the Sit and Invite buttons. In Sideways it lies to the
    // right of the plate, at x 284, and not underneath.
    Vec2 Timer, Below, Gift, League, Streak, Radio, Dealer, Double;
};

/// The picture over the plate.
constexpr SeatLayout Upright{.Picture = {0, 42},
                             .Plate = {0, -54},
                             .PlateWidth = 216,
                             .Timer = {0, -101},
                             .Below = {0, -138},
                             .Gift = {90, 20},
                             .League = {-86, 20},
                             .Streak = {62, 84},
                             .Radio = {-60, 84},
                             .Dealer = {-106, -60},
                             .Double = {106, -60}};
/// The picture beside the plate, for the low room between the stack and the rack.
constexpr SeatLayout Sideways{.Picture = {-104, 4},
                              .Plate = {62, -6},
                              .PlateWidth = 232,
                              .Timer = {66, -53},
                              .Below = {284, -6},
                              .Gift = {214, -6},
                              .League = {-194, -20},
                              .Streak = {-62, 56},
                              .Radio = {-162, 46},
                              .Dealer = {-58, -44},
                              .Double = {184, 44}};

/// Toward the middle of the table, by place: for what would not fit over the seat.
constexpr std::array<Vec2, TableSeatCount> TooltipOffsets{{{0, 62}, {-130, 58}, {0, -62}, {130, 58}}};
/// Clear of the middle of the table, where a won chest drops meanwhile.
constexpr std::array<Vec2, TableSeatCount> PreviewOffsets{{{0, 190}, {-150, -200}, {410, -122}, {150, -200}}};

// Because the effect loops and plays on enable, a widget built hidden with these settings starts
// when its object is activated, with no separate call to play it.
ParticleSettings Sparkles(float rate, Vec2 size, Vec2 speed) {
    return {.Sprite = "common/sparkle",
            .Burst = 8,
            .Rate = rate,
            .Loops = true,
            .PlaysOnEnable = true,
            .Lifetime = {0.6f, 1},
            .Size = size,
            .EndSize = 0.3f,
            .Speed = speed,
            .Spin = {-120, 120},
            .Colors = {color::GoldLight, color::Ivory}};
}

// The icon scales with the disc, at 0.6 of its size: a 52 unit gift disc carries an icon of about
// 31.
kit::Node Disc(const theme::ButtonStyle& style, std::string icon, float size) {
    const ShapeStyle face = ShapeStyle{style.Face.Top, style.Face.Bottom, ShapeStyle::Round}
                                .Bordered(color::Ivory.WithAlpha(0.85f), 2)
                                .Shadowed(color::Shadow, 6, 3);
    return kit::Plate(face, size, size).Children({kit::Icon(std::move(icon), size * 0.6f, style.Label.Ink)});
}

// Gives the look alone. The caller turns it into a button with As, which also fills the member
// that the rest of the class uses.
kit::Node SeatButton(const std::string& key, const theme::ButtonStyle& style) {
    return kit::Plate(style.Face.Rounded(18), 180, 66)
        .Children({kit::Label(Localised(key), style.Label.Sized(30)).Width(160).Offset({0, 4})});
}

// An anchor without a size of its own, so that children are placed from the point itself, whatever
// their number or dimensions.
kit::Node Spot(Vec2 offset, std::vector<kit::Node> children) {
    return kit::Box{}.Size(0, 0).Offset(offset).Children(std::move(children));
}

}  // namespace

// _uiPosition must be set before this runs and must lie within TableSeatCount: it picks the
// layout, goes into the object names and indexes the offset tables, where at() throws when it is
// out of range.
void AvatarSprite::Build(SceneObject& root) {
    const SeatLayout& at = _uiPosition == 0 ? Sideways : Upright;
    const Vec2 plateSize{at.PlateWidth, PlateHeight};
    // The radio and streak bubbles take this from their own badges, while the chat balloon takes
    // twice as much from the seat's centre: place 1 gives {-130, 58} and {-260, 116}.
    const Vec2 tooltip = TooltipOffsets.at(_uiPosition);
    // Used for both halves of the active rim. Round the plate its corner radius is 25, the plate's
    // 20 plus the 5 units by which the rim stands out on each side, so the gap stays even at the
    // corners.
    const ShapeStyle halo = ShapeStyle{color::GoldLight}.Shadowed(color::GoldLight, 22);
    // Over the chips line, low enough to leave the name readable.
    _textChipIncreaseStartPosition = at.Plate + Vec2{0, -24};

    // Order matters here. The rim is made of filled gold shapes larger than the plate and the
    // picture, so it comes before them and shows only round their edges. Whatever should darken
    // with the seat belongs in the box bound to _tinted; the timer, gift and badges are outside
    // it. Parts marked Hidden wait for their own state to show them.
    const kit::Node body = kit::Box{
        kit::Box{kit::Glow(460, color::GoldLight).With<AvatarGlowBlinker>()}.Bind(_activeGlow).Hidden(),
        kit::Widget(_winnerGlow, Sparkles(40, {10, 22}, {36, 76})).Offset(at.Picture).Hidden(),
        kit::Picture("table/small_rack", 220, 52).Offset(at.Below).Bind(_smallRack).Hidden(),
        kit::Box{kit::Plate(halo.Rounded(25)).Size(plateSize + 10.0f).Offset(at.Plate),
                 kit::Plate(halo.Rounded(ShapeStyle::Round), PictureSize + 8, PictureSize + 8).Offset(at.Picture)}
            .Bind(_activeRim)
            .Hidden(),
        kit::Box{kit::Box{NamePlate(at.PlateWidth).Offset(at.Plate), Portrait().Offset(at.Picture)}
                     .Name(fmt::format("profile_{}", _uiPosition))
                     .Size(_uiPosition == 0 ? Vec2{340, 124} : Vec2{216, 200})
                     .As(_buttonProfile),
                 Spot(at.League, SeatAttachment::NodesFor(SeatPlace::League, *this))}
            .Bind(_tinted),
        kit::Widget(_avatarTimer, at.PlateWidth - 36).Offset(at.Timer).Hidden(),
        EmptySeatButtons().Offset(at.Below),
        Disc(theme::Gold, "vpn_key", 42).Name("dealer").Offset(at.Dealer).As(_dealerButton).Hidden(),
        kit::Picture("table/pairs", 58, 54).Offset(at.Double).Bind(_doubleIcon).Hidden(),
        Spot(at.Gift,
             {Disc(theme::Teal, "card_giftcard", 52).Name(fmt::format("gift_{}", _uiPosition)).As(_buttonGift)})
            .Children(SeatAttachment::NodesFor(SeatPlace::Gift, *this))
            .Bind(_giftContainer),
        kit::Widget(_avatarRadioButton, tooltip).Offset(at.Radio).Hidden(),
        kit::Widget(_streakIconSprite, tooltip).Offset(at.Streak),
        kit::Widget(_particlePoints, Sparkles(24, {18, 36}, {120, 220})).Hidden(),
        kit::Widget(_chatBalloon).Offset(tooltip * 2.0f).Hidden(),
        Spot(at.Picture, SeatAttachment::NodesFor(SeatPlace::Picture, *this)),
        ChipGain()};
    // The nodes above are only a description until this call builds them. It must come before any
    // use of a bound member, such as _buttonProfile just below.
    _sortingGroup = AddWorldPanel(root, TableOrder::Seats, body)->Get<SortingGroup>();
    // An empty seat cannot be tapped, but is not dark for that.
    _buttonProfile->NotInteractableColor = Color::White;

    SceneObject* preview = root.AddChild("hand");
    // The preview hangs on the root and not in the panel, so its offset has to be converted from
    // reference units with TableUnit.
    preview->SetPosition(PreviewOffsets.at(_uiPosition) * TableUnit);
    _avatarIstakaPreview = preview->Add<AvatarIstakaPreview>();
}

// Needs Build to have run, since that creates the preview. The position is read afresh on each
// call, so the result follows a seat that has moved.
Rect AvatarSprite::HandSpot() const {
    return Rect::Around(_avatarIstakaPreview->Object()->WorldPosition(), AvatarIstakaPreview::Size);
}

kit::Node AvatarSprite::Portrait() {
    constexpr float Inner = PictureSize - 12;
    // A lambda, because two separate spinners are needed: one is handed to the picture loader as
    // its loading indicator, the other is bound to _loadingCircle for the seat itself to show.
    const auto spinner = [] { return kit::Picture("common/spinner", 72, 72).With<Loader2D>().Hidden(); };
    // The loader picture must stay ahead of the first spinner, whose callback uses the
    // _facebookSpriteLoader pointer that the picture's As fills in.
    return kit::Plate(theme::GoldFill.Shadowed(color::Shadow, 8, 4), PictureSize, PictureSize)
        .Bind(_imageBg)
        .Children({kit::Plate(theme::Pill.Shadowed(Color::Clear, 0), Inner, Inner),
                   kit::Picture("", Inner, Inner).As(_facebookSpriteLoader, 200),
                   spinner().Then([this](SceneObject& mark) { _facebookSpriteLoader->SetLoadingIndicator(&mark); }),
                   spinner().Bind(_loadingCircle)});
}

kit::Node AvatarSprite::NamePlate(float width) {
    // White to grey, with no hue of its own, so that a tint laid over it keeps the shading.
    const ShapeStyle team = ShapeStyle{Color::White, Color::Hex(0x707070), 18};
    return kit::Plate(PlateStyle, width, PlateHeight)
        .Name("plate")
        .Children({kit::Plate(team).Fill(3).Bind(_teamColor).Hidden(),
                   kit::Label(_textPlayerName, theme::Strong.Sized(28)).Width(width - 44).Offset({0, 15}),
                   kit::Row{kit::Picture("common/chip", 28, 28).Bind(_chipIcon),
                            kit::Label(_textChips, theme::Amount.Sized(26)).Name("chips")}
                       .Gap(7)
                       .Offset({0, -19})});
}

kit::Node AvatarSprite::EmptySeatButtons() {
    // Both buttons get the same place, with no offset to part them, so showing the two at once
    // would stack one on the other.
    return kit::Box{
        SeatButton("Table.Seat.Sit", theme::Gold).Name(fmt::format("sit_{}", _uiPosition)).As(_sitButton),
        SeatButton("Table.Seat.Invite", theme::Teal).Name(fmt::format("invite_{}", _uiPosition)).As(_inviteButton)}
        .Bind(_inviteSitContainer);
}

kit::Node AvatarSprite::ChipGain() {
    // No width is set, so the pill follows the length of the amount, with 18 units of padding at
    // either end.
    return kit::Row{kit::Label(_textChipIncrease, theme::Amount.Sized(32).Inked(color::Good))}
        .Background(theme::Pill.Bordered(color::Gold, 3))
        .Pad({18, 0})
        .Name("chip_gain")
        .Bind(_increaseChipsContainer)
        .Hidden();
}

}  // namespace velmora
