#include "screens/table/TableHeader.h"

#include "core/Counters.h"
#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/scene/Camera.h"
#include "model/table/ChipMath.h"
#include "model/table/GameManager.h"
#include "model/tutorial/TutorialManager.h"
#include "screens/ending/WinnerNameAnimation.h"
#include "screens/rack/CameraManager.h"
#include "screens/rack/Deck.h"
#include "screens/rack/TableGeometry.h"
#include "screens/table/AvatarSprite.h"
#include "screens/table/TableDecorations.h"
#include "screens/table/TableLanes.h"
#include "screens/table/TableMenu.h"
#include "screens/table/TableView.h"
#include "ui/Kit.h"
#include "ui/OverlayLanes.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr const char* WholeCanak = "ending/canak";
constexpr const char* BrokenCanak = "ending/canak_broken";
constexpr Seconds CountTime = 1s;
constexpr float ColoredIconRestingScale = 0.36f;
constexpr float ColoredIconSize = 260;
/// Felt left bare around the coloured round's badge where it blooms, in world units, and the least scale at which it
/// is worth blooming rather than setting off for the header at once.
constexpr float BloomClearance = 0.2f;
constexpr float SmallestBloom = 0.5f;
/// How far past its size the badge grows as it blooms.
constexpr float BloomOvershoot = 1.1f;
constexpr float DisablerRestingScale = 0.75f;
/// The çanak badge's tooltip: its width where there is room, the least at which it reads well, and where it stands
/// when the table lends no lane.
constexpr float TooltipWidth = 440;
constexpr float NarrowestTooltip = 320;
constexpr Vec2 TooltipPlace{0, -72};

GameManager& Game() {
    return *GameManager::Instance();
}

/// Where the coloured round's badge blooms, in screen pixels, and at what scale.
struct Bloom {
    Vec2 At;
    float Scale;
};

/// The open felt under the header, between the top left pile and the stack, and above the lane for messages: there the
/// badge covers neither the indicator beside it nor anything else of the game. `resting` is its place in the header.
/// None in a window that leaves too little of that felt.
std::optional<Bloom> BloomPlace(const SceneObject& resting) {
    const SceneObject& header = *resting.Parent();
    const TableGeometry table = TableGeometry::Current();
    const Vec2 slot = TableGeometry::SlotSize;
    const float left = table.Pile(2).x + slot.x / 2 + BloomClearance;
    const float right = std::min(table.Stack().x - slot.x / 2, table.Seat(2).x - TableGeometry::SeatSize.x / 2);
    const Vec2 low = Camera::ToScreen({left, table.Stack().y + slot.y / 2 + BloomClearance});
    const float high = Camera::ToScreen({right - BloomClearance, 0}).x;
    // The lane keeps a margin of its own.
    const float bottom = std::max(low.y, TableLanes::MessagesArea().Max().y);
    const Rect room{{low.x, bottom}, {high - low.x, header.ScreenRect().Min.y - bottom}};
    const Canvas* canvas = header.GetInParent<Canvas>();
    if (room.Size.x <= 0 || room.Size.y <= 0 || !canvas || Screen::Size().y <= 0) return std::nullopt;
    const float unitsPerPixel = canvas->Object()->Size().y / Screen::Size().y;
    const float scale = std::min(room.Size.x, room.Size.y) * unitsPerPixel / ColoredIconSize / BloomOvershoot;
    if (scale < SmallestBloom) return std::nullopt;
    // Under its place in the header or to the right of it, so that it flies in clear of the figures to the left.
    const float fitted = std::min(scale, 1.0f);
    const float reach = fitted * BloomOvershoot * ColoredIconSize / 2 / unitsPerPixel;
    const float under = std::min(resting.ScreenPosition().x, room.Max().x - reach);
    return Bloom{{std::max(room.Centre().x, under), room.Centre().y}, fitted};
}

kit::Node Figure(kit::Node picture, kit::Node caption, Text*& amount) {
    constexpr float Width = 156;
    return kit::Row{picture.Size(76, 76),
                    kit::Column{caption.Width(Width).Align(Anchor::Left),
                                kit::Label(amount, theme::Amount.Sized(36)).Width(Width).Align(Anchor::Left)}
                        .Gap(-2)}
        .Gap(10);
}

kit::Node::Step Tagged(const char* tag) {
    return [tag](SceneObject& object) { object.SetTag(tag); };
}

}  // namespace

void TableCanakDisablerButton::Build(SceneObject& root) {
    // Under the badge lie the trophy and the top left pile, so the tooltip stands in the table's lane for messages.
    const kit::Node tooltip =
        kit::Panel({kit::Paragraph(Localised("Table.Header.CanakDisabled"), theme::Body.Sized(26))})
            .Pad({20, 14})
            .Name("canak_tooltip")
            .Alpha(0)
            .Bind(_tooltip);
    kit::BuildOn(
        root,
        kit::Box{
            kit::IconButton(_button, "block", theme::Red.Rounded(ShapeStyle::Round), 60).Name("canak_disabled"),
            kit::Column{tooltip}.Width(TooltipWidth).At(Anchor::Top, TooltipPlace).Then([this](SceneObject& holder) {
                _tooltipRider = holder.Add<LaneRider>(OverlayLane::Messages, TooltipWidth, NarrowestTooltip);
            })}
            .Size(60, 60));
}

void TableCanakDisablerButton::WhenEnabled() {
    Listen(_button->OnClick, &TableCanakDisablerButton::ShowTooltip);
}

void TableCanakDisablerButton::WhenAddedToScene() {
    SceneObject* badge = _button->Object();
    HideTooltip();
    Tween::Kill(badge);
    badge->SetScale(0);
    Tween::Sequence(badge)
        .AppendInterval(1s)
        .Append(Tween::Value(badge, 2, DisablerRestingScale, 0.5s, [badge](float scale) { badge->SetScale(scale); })
                    .Ease(Ease::InExpo))
        .AppendCallback([this] { ShowTooltip(); });
}

void TableCanakDisablerButton::HideTooltip() {
    _tooltipShowing.Cancel();
    Tween::Kill(_tooltip);
    _tooltip->SetAlpha(0);
    _tooltipRider->Leave();
}

void TableCanakDisablerButton::ShowTooltip() {
    HideTooltip();
    _tooltipShowing = PresentTooltip();
}

Task<> TableCanakDisablerButton::PresentTooltip() {
    // Out of sight until the lane has room; under the badge where no lane is lent.
    _tooltipRider->Ride();
    co_await WaitUntil([this] { return _tooltipRider->IsPlaced() || !_tooltipRider->IsLaneOpen(); });
    if (!_tooltipRider->IsPlaced()) {
        _tooltipRider->Leave();
        _tooltipRider->Object()->Pin(Anchor::Top, TooltipPlace);
    }
    co_await Tween::Fade(_tooltip, 1, 0.5s);
    co_await _tooltipRider->InSight(2s);
    co_await Tween::Fade(_tooltip, 0, 0.25s);
    _tooltipRider->Leave();
}

void TableHeader::Build(SceneObject& root) {
    const kit::Node figures =
        kit::Row{Figure(kit::Picture("table/pot").Then(Tagged(PotTag)), kit::Label(_textGameCostLabel, theme::Small),
                        _textGameCost),
                 kit::Plate({theme::color::Hairline.WithAlpha(0.3f)}, 2, 60),
                 Figure(kit::Picture(_canakPicture, WholeCanak).Then(Tagged(CanakTag)),
                        kit::Label(Localised("Table.Header.Canak"), theme::Small), _textCanak)
                     .Children({kit::Widget(_buttonCanakDisabler).At(Anchor::BottomLeft, {-8, -22}).Hidden()})
                     .Bind(_canakContainer),
                 Figure(kit::Picture("table/multiplier"), kit::Label(Localised("Table.Header.Carpan"), theme::Small),
                        _textCarpan)
                     .Bind(_carpanContainer)}
            .Background(theme::Panel)
            .Pad({14, 8})
            .Gap(12);
    // The coloured round's badge rests in the last box, which is as large as it.
    const kit::Node resting = kit::Box{}.Size(Vec2{ColoredIconSize * ColoredIconRestingScale});
    kit::Build(
        root,
        kit::Row{kit::IconButton(_buttonMenu, "menu"), figures, resting.Bind(_coloredIcon2XFinalPosition)}.Gap(16).At(
            Anchor::TopLeft, {28, -24}));

    const ParticleSettings chips{.Sprite = "common/chip",
                                 .Rate = 16,
                                 .Duration = 0.35s,
                                 .Lifetime = {0.7f, 0.8f},
                                 .Size = {42, 50},
                                 .EndSize = 0.6f,
                                 .Speed = {120, 260},
                                 .Spin = {-240, 240},
                                 .FadeOut = 0.05f};
    for (auto*& emitter : _avatarCanakParticles) {
        kit::Build(root, kit::Widget(emitter, chips));
        emitter->SetAttractor(_canakPicture->Object());
    }
    const TextStyle doubled = theme::Display.Sized(108).Inked(theme::color::Ivory).Outlined(6, Color::Hex(0x7D1820));
    kit::Build(root, kit::Picture("table/colored_round", ColoredIconSize, ColoredIconSize)
                         .Name("colored_badge")
                         .With<CardShineRotator>()
                         .Children({kit::Label("2X", doubled)})
                         .At(Anchor::TopLeft)
                         .Pivot(Anchor::Centre)
                         .Bind(_coloredIcon2X)
                         .Hidden());
    ListenUntilDestroyed(TableView::OnTableViewAdded, [this] {
        SetActive(!Game().InTutorial());
        ShowTable();
    });
    ListenUntilDestroyed(TutorialManager::OnTutorialModeChanged, [this] { SetActive(!Game().InTutorial()); });
}

void TableHeader::WhenEnabled() {
    Listen(_buttonMenu->OnClick, &TableHeader::OnClickMenu);
    Listen(GameManager::OnCanakIncreased, &TableHeader::OnCanakIncreased);
    Listen(GameManager::OnTableSynced, [this](bool isGameActive) {
        FillSettings();
        ShowStake(isGameActive);
    });
    Listen(GameManager::OnGameStarted, [this] {
        RemoveColoredIcon();
        _canakPicture->SetSprite(WholeCanak);
    });
    Listen(GameManager::OnGameActiveUpdated, [this](bool wasActive, bool isActiveNow) {
        if (wasActive && !isActiveNow) FillSettings();
    });
    Listen(GameManager::OnJoinedTable, &TableHeader::ShowTable);
    Listen(WinnerNameAnimation::OnCanakBrokenAnimationShown, &TableHeader::BreakCanak);
    Listen(GameManager::OnEndingClosed, &TableHeader::ShowCanak);
    Listen(Deck::OnGostergeAppeared, [this] {
        if (!Game().IsColoredThisRound()) return;
        RemoveColoredIcon();
        _coloredIconAnimation = ShowColoredIcon();
    });
}

void TableHeader::OnClickMenu() {
    _tableMenu->Show();
}

void TableHeader::OnClickCanakDisabler() {
    ViewManager::Instance()->Alert(
        Localised("Çanak Kıramazsın"),
        Localised("Çipin bu masaya göre yüksek olduğu için masada biriken çanağı kıramazsın."));
}

void TableHeader::ShowTable() {
    FillSettings();
    RemoveColoredIcon();
}

void TableHeader::FillSettings() {
    ShowStake(false);
    ShowCanak();
    _buttonCanakDisabler->SetActive(!Game().CanBreakCanak());
    _canakContainer->SetActive(!Game().IsCarpanli());
    _carpanContainer->SetActive(Game().IsCarpanli());
    _textCarpan->SetText(fmt::format("{0}x", GameManager::CarpanLimit));
}

void TableHeader::ShowStake(bool asPot) {
    Tween::Kill(_textGameCost);
    Tween::Complete(_textGameCostLabel);
    _textGameCost->SetText(Helpers::ToCurrencyWithM(asPot ? Game().Pot() : Game().GameCost()));
    kit::Words(Localised(asPot ? "Table.Header.Pot" : "Table.Header.Cost")).ShowOn(_textGameCostLabel);
}

void TableHeader::ShowCanak() {
    Tween::Kill(_textCanak);
    _textCanak->SetText(Helpers::ToCurrencyWithM(Game().Canak()));
    _canakPicture->SetSprite(WholeCanak);
}

void TableHeader::OnCanakIncreased(std::int64_t increasedBy, std::int64_t canak) {
    if (!Game().IsSpectating() && !Game().IsCarpanli()) FlyChipsToCanak();
    ShowStake(true);
    ShowCanak();
    Helpers::DOCounterWithM(_textGameCost, Game().GameCost(), Game().Pot(), CountTime);
    Tween::Typewriter(_textGameCostLabel, Localised("Table.Header.Pot"), CountTime);
    Helpers::DOCounterWithM(_textCanak, ChipMath::Subtract(canak, increasedBy), canak, CountTime);
}

Task<> TableHeader::FlyChipsToCanak() {
    for (const int seat : Game().GetPlayingPositions()) {
        const AvatarSprite* avatar = Game().GetAvatarAtPos(seat);
        if (!avatar) continue;
        ParticleEmitter* emitter = _avatarCanakParticles.at(avatar->UIPosition());
        emitter->Object()->SetScreenPosition(avatar->Picture()->ScreenPosition());
        emitter->Play();
        co_await Delay(0.1s);
    }
}

void TableHeader::BreakCanak() {
    Tween::Kill(_textCanak);
    // No culture: the count-down groups with commas whatever the device's region.
    Helpers::DOCounter(_textCanak, Game().CanakBeforeBreak(), 0, CountTime);
    _canakPicture->SetSprite(BrokenCanak);
    Tween::PunchScale(_canakPicture->Object(), 0.5f, 0.5s);
}

// The badge blooms beside the indicator, so that the indicator stays readable as it appears, then flies to the header;
// where the window leaves no room for that, it sets off from the indicator at once.
Task<> TableHeader::ShowColoredIcon() {
    constexpr Seconds BloomTime = 0.5s, FlightTime = 0.75s, GatherTime = 0.5s;
    const auto bloom = BloomPlace(*_coloredIcon2XFinalPosition);
    _coloredIcon2X->SetScreenPosition(bloom ? bloom->At : Deck::Instance()->GostergeUIPosition());
    _coloredIcon2X->SetScale(0);
    _coloredIcon2X->SetActive(true);
    FeedbackManager::Instance()->ThrowShake();
    VibrationManager::Instance()->Heavy();
    SoundManager::Play(SoundKey::ColoredGong);
    if (bloom) co_await Tween::Scale(_coloredIcon2X, bloom->Scale, BloomTime).Ease(Ease::OutBack);

    // From its bloom it gathers in at once, so that it passes clear of the pile and the figures near its place.
    SoundManager::Play(SoundKey::ColoredWhoosh);
    if (bloom) {
        Tween::Scale(_coloredIcon2X, ColoredIconRestingScale, GatherTime).Ease(Ease::OutCubic);
    } else {
        Tween::Scale(_coloredIcon2X, ColoredIconRestingScale, FlightTime).Ease(Ease::InOutQuad);
    }
    co_await Tween::Jump(_coloredIcon2X, _coloredIcon2XFinalPosition->WorldPosition(), 10, 4, FlightTime)
        .Ease(Ease::InOutQuad);
    OnColoredIconAnimationComplete.Raise();
}

void TableHeader::RemoveColoredIcon() {
    _coloredIconAnimation.Cancel();
    Tween::Kill(_coloredIcon2X);
    _coloredIcon2X->SetActive(false);
}

}  // namespace velmora
