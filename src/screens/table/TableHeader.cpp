#include "screens/table/TableHeader.h"

#include "core/Counters.h"
#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "engine/effects/ParticleEmitter.h"
#include "model/table/ChipMath.h"
#include "model/table/GameManager.h"
#include "model/tutorial/TutorialManager.h"
#include "screens/ending/WinnerNameAnimation.h"
#include "screens/rack/CameraManager.h"
#include "screens/rack/Deck.h"
#include "screens/table/AvatarSprite.h"
#include "screens/table/TableDecorations.h"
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
constexpr float DisablerRestingScale = 0.75f;
/// The çanak badge's tooltip: its width where there is room, the least at which it reads well, and where it stands
/// when the table lends no lane.
constexpr float TooltipWidth = 440;
constexpr float NarrowestTooltip = 320;
constexpr Vec2 TooltipPlace{0, -72};

GameManager& Game() {
    return *GameManager::Instance();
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
    co_await Delay(2s);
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
    kit::Build(root, kit::Row{kit::IconButton(_buttonMenu, "menu"), figures,
                              kit::Box{}.Size(84, 84).Bind(_coloredIcon2XFinalPosition)}
                         .Gap(16)
                         .At(Anchor::TopLeft, {28, -24}));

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
    kit::Build(root, kit::Picture("table/colored_round", 260, 260)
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

Task<> TableHeader::ShowColoredIcon() {
    _coloredIcon2X->SetScreenPosition(Deck::Instance()->GostergeUIPosition());
    _coloredIcon2X->SetActive(true);
    FeedbackManager::Instance()->ThrowShake();
    VibrationManager::Instance()->Heavy();
    SoundManager::Play(SoundKey::ColoredGong);
    co_await Tween::Scale(_coloredIcon2X, 1.0f, 0.5s).From(0).Ease(Ease::OutExpo);

    constexpr Seconds FlightTime = 0.75s;
    SoundManager::Play(SoundKey::ColoredWhoosh);
    Tween::Scale(_coloredIcon2X, ColoredIconRestingScale, FlightTime).Ease(Ease::InOutQuad);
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
