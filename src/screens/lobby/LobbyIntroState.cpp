/*
 * Builds the lobby's first panel: the main cards with the online count above them, a column of
 * shortcuts on each side and a footer. Most columns and rows take in widgets registered for their
 * place, so features can be added without touching the layout. The middle and the columns share
 * one container, which fades apart from the footer when the panel comes and goes. The first update
 * of the saloons also makes the player join one. Small adjusters at the end fit the columns to the
 * safe area and the scrolling cards to the width left over.
 */
#include "screens/lobby/LobbyIntroState.h"

#include "ui/OverlayLanes.h"

#include "core/Helpers.h"
#include "core/StorageManager.h"
#include "engine/scene/Camera.h"
#include "engine/widgets/ScrollView.h"
#include "model/lobby/LobbyManager.h"
#include "model/radio/RadioManager.h"
#include "screens/account/SaveProgressButton.h"
#include "screens/lobby/LobbyFooter.h"
#include "screens/lobby/LobbyMenu.h"
#include "ui/ViewManager.h"
#include "ui/widgets/Badges.h"
#include "ui/widgets/ButtonBehaviours.h"

namespace velmora {
namespace {

namespace color = theme::color;

// The least distance of a side column from the screen's edge, where the safe area asks for no
// more.
constexpr float MinSideGap = 24;
/// What the columns of shortcuts take on each side.
constexpr float SideRoom = 210;
// Used twice, as the footer's height and as the space left free below the cards; the two must
// match, or the cards would run into the footer.
constexpr float FooterHeight = 250;
// Beyond the footer's own height of 250, so that it ends 50 below the bottom edge and no strip of
// it stays in sight.
constexpr float FooterAway = -300;
// Padding inside the scrolling row, on the side of the cards. Whatever sets the gaps or the width
// around that row has to count it in.
constexpr float ShadowRoom = 14;
// The count and the pills beside it share this height, which keeps them on one line.
constexpr float OnlineLineHeight = 44;
constexpr float StatusPillGap = 18;

/// The header's radio button, with a mark while a station plays.
class LobbyRadioButton : public Component {
protected:
    void Build(SceneObject& root) override {
        const kit::Node mark = kit::Plate(theme::GreenFill, 38, 38).Children({kit::Icon("graphic_eq", 26)});
        kit::BuildOn(root, kit::IconButton("radio")
                               .Children({mark.At(Anchor::TopRight, {10, 10}).Bind(_playingIcon),
                                          kit::UnseenMarker(GameFeature::Radio)})
                               .With<ViewButton>(ViewKey::RadioPlayer));
    }
    // The event serves only as a signal: the handler asks the manager again, so the mark is set in
    // one place for both the first showing and later changes.
    void WhenEnabled() override { Listen(RadioManager::OnIsStreamingUpdated, &LobbyRadioButton::WhenAddedToScene); }
    void WhenAddedToScene() override { _playingIcon->SetActive(RadioManager::Instance()->IsStreaming()); }

private:
    SceneObject* _playingIcon = nullptr;
};

// Constructed at program start, which registers the button; the header picks it up by place and
// needs to know nothing of this class.
const LobbyWidget Radio(LobbyPlace::HeaderButtons, 10, [] { return kit::Widget<LobbyRadioButton>(); });

/// A seven of each colour, fanned out.
kit::Node TileFan() {
    // Picture numbers, 13 apart from one colour to the next; padded to four digits, 7 becomes
    // "tiles/tas_bg0007".
    constexpr int Sevens[] = {7, 20, 33, 46};
    std::vector<kit::Node> tiles;
    for (int i = 0; i < 4; ++i) {
        // Runs through -1.5, -0.5, 0.5 and 1.5, so the fan is even about its middle. The tiles
        // stand at x -192, -64, 64 and 192. Squaring the value lowers the outer ones: y is -17.25
        // for them and 8.75 for the inner two. The turn grows with the distance too, from 5.5 to
        // 16.5 degrees either way.
        const float fromMiddle = i - 1.5f;
        tiles.push_back(kit::Box{kit::Picture("tiles/shadow", 176).Offset({2, -12}),
                                 kit::Picture(fmt::format("tiles/tas_bg{:04}", Sevens[i]), 146)}
                            .Offset({fromMiddle * 128, -fromMiddle * fromMiddle * 13 + 12})
                            .Rotate(fromMiddle * -11));
    }
    return kit::Box{}.Children(tiles);
}

kit::Node TinyTable() {
    // Places count from the middle of the picture: one player above, the other two mirrored 152 to
    // each side.
    const auto player = [](int avatar, Vec2 place) {
        return kit::Plate(theme::GoldFill.Shadowed(color::Shadow, 8, 4), 88, 88)
            .Offset(place)
            .Children(
                {kit::Picture(fmt::format("avatars/Avatar-{}-200", avatar), 78, 78).Then([](SceneObject& picture) {
                    // The radius belongs to the Image component, so it is set once the picture has
                    // been built.
                    picture.Get<Image>()->SetCornerRadius(ShapeStyle::Round);
                })});
    };
    return kit::Box{kit::Picture("lobby/table", 330).Offset({0, -24}),
                    kit::Picture("common/chip", 50).Offset({-14, -20}),
                    kit::Picture("common/chip", 50).Offset({16, -30}),
                    player(2, {0, 82}),
                    player(1, {-152, -18}),
                    player(6, {152, -18})};
}

}  // namespace

// The button and the card around it start the same search, so a tap beside the button works as
// well. Only the round button in the corner leads elsewhere, to the settings that this search
// reads.
kit::Node LobbyIntroState::PlayNowCard() {
    const kit::Node action = kit::Button(Localised("Lobby.PlayNow"), theme::Gold.Sized(52))
                                 .Name("play_now")
                                 .Size(480, 122)
                                 .Sound(SoundKey::ClickAction);
    const kit::Node settings = kit::IconButton("tune", theme::Green.Rounded(ShapeStyle::Round), 72)
                                   .Name("play_now_settings")
                                   .With<ViewButton>(ViewKey::PlayNowSettings);
    return kit::MainCard(color::GreenLight, color::GreenDark, 640, TileFan(), action.OnTap(PlayNowWithStoredSettings))
        .Name("play_now_card")
        .OnTap(PlayNowWithStoredSettings)
        .Children({settings.At(Anchor::TopRight, {-18, -18})});
}

kit::Node LobbyIntroState::ChooseTableCard() {
    // Only raises the event; changing to the table panel is up to its listener.
    const auto open = [] { OnSelectTableView.Raise(); };
    const kit::Node action =
        kit::Button(Localised("Lobby.ChooseTable"), theme::Teal.Sized(46)).Name("select_tables").Size(350, 122);
    return kit::MainCard(color::PlumLight, color::PlumDark, 440, TinyTable(), action.OnTap(open))
        .Name("select_tables_card")
        .OnTap(open);
}

void LobbyIntroState::Build(SceneObject& root) {
    ScrollView* scroll = nullptr;
    // The gap and the row's inner padding add up: 28 - 14 between the play-now card and the scroll
    // view, and 14 inside it, leave the cards 28 apart, as they are within the scroll view. The
    // play-now card must stay the first child, because LobbyNarrowScreenAdjuster measures it by
    // its index.
    const kit::Node cards = kit::Row{PlayNowCard(), kit::ScrollRow(scroll, {ChooseTableCard()})
                                                        .Children(LobbyWidget::At(LobbyPlace::MainCards))
                                                        .Gap(28)
                                                        .Pad({ShadowRoom, ShadowRoom})}
                                .Gap(28 - ShadowRoom)
                                .Pad({ShadowRoom, 0, 0, 0})
                                .Wide()
                                .With<LobbyNarrowScreenAdjuster>()
                                .With<ProtectedPlace>();
    // Under the top bar, the count of players over the cards, so that the floor they leave above the chests is one
    // stretch, uncut, where what passes over stands: two cards side by side in a window of 16:9.
    // The pills hang from the count's right, so that the count stays in the middle whatever shows beside it.
    const kit::Node pills = kit::Row{}
                                .Children(LobbyWidget::At(LobbyPlace::StatusPills))
                                .Gap(StatusPillGap)
                                .Height(OnlineLineHeight)
                                .At(Anchor::Right, {StatusPillGap, 0})
                                .Pivot(Anchor::Left)
                                .With<ProtectedPlace>();
    const kit::Node countLine = kit::Label(_textOnlineCount, theme::Caption)
                                    .Name("online_count")
                                    .Height(OnlineLineHeight)
                                    .Children({pills})
                                    .With<ProtectedPlace>();
    // Keeps clear of the side columns and the footer, so registered shortcuts wider than SideRoom
    // would reach over the cards.
    const kit::Node middle =
        kit::Column{countLine, cards}.Gap(0).Align(Anchor::Top).Fill({SideRoom, 0, SideRoom, FooterHeight});
    const auto column = [](LobbyPlace place) { return kit::Column{}.Children(LobbyWidget::At(place)).Gap(14); };

    // The footer stays outside the container that is bound for fading, so it can slide in and out
    // on its own.
    kit::BuildOn(root, kit::Box{kit::Box{middle,
                                         column(LobbyPlace::LeftColumn)
                                             .Children({kit::Widget<SaveProgressButton>()})
                                             .At(Anchor::Left)
                                             .With<LobbyLeftButtons>(),
                                         column(LobbyPlace::RightColumn).At(Anchor::Right).With<LobbyRightButtons>()}
                                    .Fill()
                                    .Bind(_buttonContainer),
                                kit::Row{}
                                    .Children(LobbyWidget::At(LobbyPlace::Footer))
                                    .Height(FooterHeight)
                                    .Pad({0, 0, 0, 20})
                                    .At(Anchor::Bottom)
                                    .Bind(_footer)});
}

void LobbyIntroState::WhenEnabled() {
    Listen(LobbyManager::OnSaloonsUpdated, &LobbyIntroState::OnSaloonsUpdated);
}

void LobbyIntroState::WhenAddedToScene() {
    constexpr float SlideFrom = -50;
    // Each tween names its starting value, so a panel that was hidden before starts afresh. The
    // footer sets off when the cards are halfway in, and so arrives last.
    _showSequence = Tween::Sequence(this)
                        .Append(Tween::MoveX(_buttonContainer->Object(), 0, DurationShow).From(SlideFrom))
                        .Join(Tween::Fade(_buttonContainer, 1, DurationShow).From(0))
                        .Insert(DurationShow / 2, Tween::MoveY(_footer, 0, DurationShow).From(FooterAway));
    UpdateOnlineCount();
}

Tween LobbyIntroState::AnimateHide() {
    // Stops an entrance that is still running, which would otherwise pull the same objects the
    // other way.
    _showSequence.Kill();
    return Tween::Sequence(this)
        .Append(Tween::Fade(_buttonContainer, 0, DurationHide))
        .Append(Tween::MoveY(_footer, FooterAway, DurationHide));
}

void LobbyIntroState::OnSaloonsUpdated() {
    // The exchange sets the flag and returns its old value in one step, so the join happens on the
    // first update only. Later updates must not repeat it, or they would move a player who has
    // since chosen another saloon.
    if (!std::exchange(_joinedOptimumSaloon, true)) LobbyManager::Instance()->JoinOptimumSaloon();
    UpdateOnlineCount();
}

void LobbyIntroState::UpdateOnlineCount() {
    // With 0 players the line is left without words, as in the footer.
    const auto online = LobbyManager::Instance()->TotalOnlineUsers();
    (online == 0 ? kit::Words{} : Localised("Lobby.PlayersOnline", Helpers::ToCurrency(online)))
        .ShowOn(_textOnlineCount);
}

void LobbyLeftButtons::WhenStarted() {
    // A safe area that starts at 80 puts the column at 80; one that starts at 0 leaves it at 24.
    Object()->SetPosition({std::max(Screen::SafeArea().Min.x, MinSideGap), 0});
}

void LobbyRightButtons::WhenStarted() {
    // The safe area gives a position, not a margin, so it is taken from the screen's width: 2400
    // wide and safe up to 2320 makes 80. The sign is turned because the column hangs from the
    // right edge.
    Object()->SetPosition({-std::max(Screen::Size().x - Screen::SafeArea().Max().x, MinSideGap), 0});
}

// The scroll view is as wide as its cards while they fit, and so has nothing to scroll.
void LobbyNarrowScreenAdjuster::SetLeftPadding() const {
    auto* rightArea = Object()->GetInChildren<ScrollView>();
    // What the first card leaves over. The two ShadowRooms are the row's left padding and its gap,
    // 14 each: a row of 1500 with a first card of 640 leaves 832.
    const float room = Object()->Size().x - Object()->Child(0)->Size().x - 2 * ShadowRoom;
    // With room for 832, cards of 900 get 832 and scroll, while cards of 468 get just 468.
    rightArea->Object()->SetWidth(std::min(rightArea->Content()->Size().x, room));
}

}  // namespace velmora
