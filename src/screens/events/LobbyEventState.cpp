/*
 * Builds the lobby panel for a joined multiplier event and registers it with the lobby. The active
 * event becomes one carousel card per stake, sorted by minimum entry, with a first choice made
 * from the player's chips; the selected card offers the button that joins a table. From entering
 * the scene until it is disabled, the panel requests the event list every five seconds, while
 * updates signalled by LobbyManager touch only the player count. Hiding ends by destroying the
 * cards, and entering the scene fills the panel only when there are none, so those two steps
 * decide when the event is read anew.
 */
#include "core/StorageManager.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserManager.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "screens/events/EventTexts.h"
#include "screens/lobby/LobbyPlaces.h"
#include "ui/OverlayLanes.h"
#include "ui/ViewManager.h"
#include "ui/widgets/Countdown.h"
#include "ui/widgets/CurrencyLabels.h"

namespace velmora {
namespace {

namespace color = theme::color;

// Feeds both the number on the card and the help text, so that the two agree.
constexpr int MaxMultiplier = 8;
constexpr Seconds RefreshPeriod = 5s;
constexpr Seconds DurationShow = 0.35s;
constexpr Seconds DurationHide = 0.25s;
// Heights of the title's centre against the panel's top edge, positive upwards: 180 puts it above
// the edge, -80 puts it 80 below.
constexpr float TitleAway = 180;
constexpr float TitleShown = -80;

/// One stake of a multiplier event. Only the selected one can be joined.
class CarpanliTemplateItem : public Component {
public:
    // Writes through labels that Build binds, so the card must be built first. The stake is copied
    // because a later tap on the join button needs its ids.
    void SetTemplateData(const GameEventTemplateData& stake) {
        _gameEventTemplateData = stake;
        _textChips->UpdateChips(stake.Cost);
        kit::Words(Localised("Events.MinEntry", Helpers::ToCurrency(stake.MinEntry))).ShowOn(_textMinEntry);
    }

    // The join button and the minimum entry share the foot of the card, so exactly one of them is
    // active.
    void ToggleSelected(bool selected) const {
        // A quick change of selection can come while the last fade still runs; without this, both
        // would drive the same alpha.
        Tween::Kill(_selectedGlow);
        Tween::Fade(_selectedGlow, selected ? 1 : 0, 0.25s);
        _buttonJoin->SetActive(selected);
        _buttonHelp->SetActive(selected);
        _textMinEntry->SetActive(!selected);
    }

protected:
    void Build(SceneObject& root) override {
        constexpr ShapeStyle Plain = theme::Panel.Filled(Color::Hex(0x6E2440), Color::Hex(0x2C1430)).Rounded(36);
        // Derived from Plain, so it keeps the same corners. It is a plate of its own over the
        // plain background, starting at alpha 0, which lets the selection fade in through one
        // CanvasGroup.
        constexpr ShapeStyle Lit = Plain.Filled(color::RedLight, Color::Hex(0x7A1830))
                                       .Bordered(color::Gold, 5)
                                       .Shadowed(color::Gold.WithAlpha(0.55f), 26, 0);
        const kit::Node multiplier =
            kit::Box{kit::Picture("events/burst", 254),
                     kit::Label(fmt::format("{}x", MaxMultiplier), theme::Display.Sized(88).Inked(color::Ivory))};
        kit::BuildOn(root,
                     kit::Box{kit::Plate(Lit).Fill().Alpha(0).Bind(_selectedGlow), multiplier.At(Anchor::Top, {0, -26}),
                              kit::Label(Localised("Events.MaxMultiplier"), theme::Strong.Sized(26)).Offset({0, 18}),
                              kit::Column{kit::Label(Localised("Events.Stake"), theme::Small),
                                          kit::Chips(_textChips, theme::Amount.Sized(52))}
                                  .Gap(0)
                                  .Background(theme::Well)
                                  .Size(360, 116)
                                  .Offset({0, -72}),
                              kit::Label(_textMinEntry, theme::Caption).Width(360).At(Anchor::Bottom, {0, 62}),
                              kit::Button(_buttonJoin, Localised("Events.Join"), theme::Gold.Sized(44))
                                  .Name("join_event")
                                  .Width(360)
                                  .With<ProtectedPlace>()
                                  .At(Anchor::Bottom, {0, 30}),
                              kit::IconButton(_buttonHelp, "help_outline", theme::Plum.Rounded(ShapeStyle::Round), 68)
                                  .Name("multiplier_help")
                                  .At(Anchor::TopRight, {-16, -16})}
                         .Background(Plain)
                         .Size(420, 560)
                         .With<ProtectedPlace>());
    }

    void WhenEnabled() override {
        Listen(_buttonJoin->OnClick, &CarpanliTemplateItem::OnClickJoin);
        Listen(_buttonHelp->OnClick, OnClickHelp);
    }

private:
    void OnClickJoin() const {
        Log::Info("Joining game template {}", _gameEventTemplateData.Id);
        LobbyServices::JoinGameEventTable(_gameEventTemplateData.Id, _gameEventTemplateData.EventId);
    }

    static void OnClickHelp() {
        // The trailing space parts the two sentences, whose texts are joined below with nothing
        // between them.
        const Localised limit("Bu oyunda maksimum çarpan {0}x'tir. ", MaxMultiplier);
        // With a maximum of 8, a player who finishes holding more than 8 multiplier tiles is still
        // paid 8x.
        const Localised beyond(
            "Bitiren oyuncunun elinde {0} çarpanlı taştan fazla çarpanlı taş olursa, {1}x olarak ödül alır.",
            MaxMultiplier, MaxMultiplier);
        ViewManager::Instance()->Alert(Localised("Max Çarpan"), limit.Text() + beyond.Text());
    }

    ChipLabel* _textChips = nullptr;
    Text* _textMinEntry = nullptr;
    Button *_buttonJoin = nullptr, *_buttonHelp = nullptr;
    CanvasGroup* _selectedGlow = nullptr;
    GameEventTemplateData _gameEventTemplateData;
};

/// The lobby's panel for the multiplier event that the player has joined: a carousel of its stakes.
class LobbyEventState : public LobbyPanel {
public:
    LobbyState State() const override { return LobbyState::Event; }

protected:
    void Build(SceneObject& root) override {
        const auto pill = [](std::string icon, kit::Node text) {
            return kit::Row{kit::Icon(std::move(icon), 40, color::Gold), text}
                .Gap(12)
                .Background(theme::Pill)
                .Size(320, 76);
        };
        const auto button = [](std::string icon, const char* key, const theme::ButtonStyle& style) {
            return kit::ButtonOf({kit::Icon(std::move(icon), 44), kit::Label(Localised(key), style.Label)}, style)
                .Width(300);
        };
        // The bound slots run from left to right, and their index sets the order in which both
        // animations scale them. Another animated widget needs a larger _scalingComponents, since
        // both loops scale each slot.
        const kit::Node foot = kit::Row{
            button("arrow_back", "Lobby.Back", theme::Slate)
                .Name("back_to_lobby")
                .Tappable(_buttonBackToLobby)
                .With<ProtectedPlace>()
                .Bind(_scalingComponents[0]),
            kit::Spacer(),
            pill("schedule", kit::Countdown(_textCountdown)).With<ProtectedPlace>().Bind(_scalingComponents[1]),
            pill("groups", kit::Label(_textNumPlayers, theme::Strong))
                .With<ProtectedPlace>()
                .Bind(_scalingComponents[2]),
            kit::Spacer(),
            button("menu_book", "Events.Rules", theme::Teal)
                .Name("event_rules")
                .Tappable(_buttonRules)
                .With<ProtectedPlace>()
                .Bind(_scalingComponents[3])};
        kit::BuildOn(root,
                     kit::Box{kit::Plate({Color::Hex(0x5A1030, 0.7f), Color::Hex(0x140A24, 0.8f)}).Fill().Bind(_shade),
                              kit::Pages(_carousel).Gap(36).Fill({0, 140, 0, 140}).Bind(_tablesCanvasGroup),
                              // As wide as its words, so that what passes over the page may stand beside it.
                              kit::Label(_textEventName, theme::Display.Sized(72))
                                  .At(Anchor::Top)
                                  .Pivot(Anchor::Centre)
                                  .With<ProtectedPlace>(),
                              foot.Pad({40, 0}).Height(150).At(Anchor::Bottom).Wide()});
    }

    void WhenEnabled() override {
        Listen(_buttonBackToLobby->OnClick, [] { LobbyManager::Instance()->LeaveGameEvent(); });
        Listen(_buttonRules->OnClick, ShowDetails);
        // A tap on a card only calls Select, so the highlight of a newly chosen card depends on
        // this event.
        Listen(_carousel->OnSelectionChanged, &LobbyEventState::HighlightPanel);
        Listen(LobbyManager::OnGameEventsUpdated, &LobbyEventState::RefreshPlayerCount);
    }

    void WhenAddedToScene() override {
        // Back from a table the panel is still filled, and the list that it was filled from is too old to count from.
        const auto& event = LobbyManager::Instance()->ActiveEvent();
        if (event && _templateItems.empty()) SetGameEvent(*event);
        AnimateShow();
        _refreshLoop = RefreshLoop();
    }

    // RefreshLoop never returns by itself, so without the cancel its requests would go on after
    // the panel has gone. Killing the entrance also keeps its completion from opening the details
    // over another screen.
    void WhenDisabled() override {
        _refreshLoop.Cancel();
        _showSequence.Kill();
    }

    // The foot widgets shrink first, starting at 0, 0.1, 0.2 and 0.3 s, the last done at 0.55 s.
    // Shade, title and cards leave from 0.35 to 0.6 s, and only then are the cards destroyed, so
    // none vanishes while still in sight.
    Tween AnimateHide() override {
        // The entrance may still be running and would drive the same scales and alphas.
        _showSequence.Kill();
        const Tween exit = Tween::Sequence(this);
        for (int i = 0; i < std::ssize(_scalingComponents); ++i) {
            exit.Insert(0.1s * i, Tween::Scale(_scalingComponents[i], 0, DurationHide).Ease(Ease::InBack));
        }
        return exit.Insert(DurationShow, Tween::Fade(_shade, 0, DurationHide))
            .Insert(DurationShow, Tween::MoveY(_textEventName->Object(), TitleAway, DurationHide))
            .Insert(DurationShow, Tween::Fade(_tablesCanvasGroup, 0, DurationHide))
            .AppendCallback([this] { RemovePanels(); });
    }

private:
    static void ShowDetails() {
        if (const auto& event = LobbyManager::Instance()->ActiveEvent())
            ViewManager::Instance()->Show(ViewKey::EventDetails, *event);
    }

    // Runs when the entrance completes. The feature is marked as seen only after the details were
    // requested, so entering without an event, or with one of another kind, does not use up the
    // single showing.
    static void ExplainOnce() {
        const auto& event = LobbyManager::Instance()->ActiveEvent();
        StorageManager& storage = *StorageManager::Instance();
        // The null test must come first, since the next one reads through the event.
        if (!event || !event->IsCarpanli() || storage.IsFeatureSeen(GameFeature::CarpanliEventDetails)) return;
        ShowDetails();
        storage.MarkFeatureSeen(GameFeature::CarpanliEventDetails);
    }

    // Takes the event by value, so sorting its stakes leaves LobbyManager's list in its own order.
    // Expects an empty panel: cards are appended, so a call on a filled one would add a second
    // set.
    void SetGameEvent(GameEventData event) {
        _identifier = event.Identifier;
        // The bare count is handed over as milliseconds, so EndsIn must keep that unit.
        _textCountdown->SetReadyInMillis(event.EndsIn.count());
        kit::Words(EventPlayers(event)).ShowOn(_textNumPlayers);
        kit::Words(EventTitle(event)).ShowOn(_textEventName);

        // Ascending order is what makes the last stake that passes the test below the dearest one.
        std::ranges::sort(event.Templates, {}, &GameEventTemplateData::MinEntry);
        int dearestAffordable = 0;
        for (const GameEventTemplateData& stake : event.Templates) {
            const int index = static_cast<int>(_templateItems.size());
            // The new slot is null until the kit binds the card to it. That happens within this
            // statement, before another emplace_back can move the vector's storage.
            kit::Build(
                *_carousel->Content(),
                kit::Widget(_templateItems.emplace_back()).Name(fmt::format("stake_{}", index)).OnTap([this, index] {
                    // The captured index stays right because cards are only ever removed all
                    // together.
                    _carousel->Select(index);
                }));
            _templateItems.back()->SetTemplateData(stake);
            // With entries of 100, 500 and 2000 and 1500 chips, cards 0 and 1 pass and card 1 is
            // chosen. If none passes, the cheapest stays selected.
            if (stake.MinEntry < UserManager::Instance()->Chips()) dearestAffordable = index;
        }
        _carousel->Select(dearestAffordable, false);
        // Set directly, so the first highlight does not rest on the carousel raising its event.
        HighlightPanel(dearestAffordable);
    }

    // Both must go together: the vector holds plain pointers to the carousel's children, which
    // would dangle otherwise. Its being empty also tells WhenAddedToScene to fill the panel again.
    void RemovePanels() {
        _templateItems.clear();
        _carousel->Content()->DestroyChildren();
    }

    void HighlightPanel(int index) const {
        for (int i = 0; i < std::ssize(_templateItems); ++i) _templateItems[i]->ToggleSelected(i == index);
    }

    // Looks the event up by the identifier kept when the cards were made, so the count belongs to
    // the event on show. If the list no longer holds it, the last count stays; a count of zero is
    // shown as a blank.
    void RefreshPlayerCount() const {
        const auto& events = LobbyManager::Instance()->GameEvents();
        const auto shown = std::ranges::find(events, _identifier, &GameEventData::Identifier);
        if (shown == events.end()) return;
        (shown->CrowdedPlayers() == 0 ? kit::Words(" ") : EventPlayers(*shown)).ShowOn(_textNumPlayers);
    }

    // Requests at once and then after each wait, at about 0, 5 and 10 s. The delay is the loop's
    // only suspension point.
    Task<> RefreshLoop() {
        for (;;) {
            LobbyServices::GetEventList();
            co_await Delay(RefreshPeriod);
        }
    }

    // Shade, title and cards arrive together in 0.35 s. The foot widgets follow at 0.5, 0.75, 1
    // and 1.25 s, so the whole ends at 1.6 s. Each tween names its start value, so the entrance
    // looks the same whether the panel was hidden or merely left for a table.
    void AnimateShow() {
        _showSequence = Tween::Sequence(this)
                            .Insert(0s, Tween::Fade(_shade, 1, DurationShow).From(0))
                            .Insert(0s, Tween::MoveY(_textEventName->Object(), TitleShown, DurationShow)
                                            .From(TitleAway)
                                            .Ease(Ease::OutBack))
                            .Insert(0s, Tween::Fade(_tablesCanvasGroup, 1, DurationShow).From(0))
                            .OnComplete(ExplainOnce);
        for (int i = 0; i < std::ssize(_scalingComponents); ++i) {
            _showSequence.Insert(0.5s + 0.25s * i,
                                 Tween::Scale(_scalingComponents[i], 1, DurationShow).From(0).Ease(Ease::OutBack));
        }
    }

    CanvasGroup *_shade = nullptr, *_tablesCanvasGroup = nullptr;
    Text *_textEventName = nullptr, *_textNumPlayers = nullptr;
    std::array<SceneObject*, 4> _scalingComponents{};
    Button *_buttonBackToLobby = nullptr, *_buttonRules = nullptr;
    Carousel* _carousel = nullptr;
    CountdownText* _textCountdown = nullptr;
    // Identifier of the event that the cards were made from.
    std::string _identifier;
    // In carousel order, so an index here is also the carousel's page.
    std::vector<CarpanliTemplateItem*> _templateItems;
    Tween _showSequence;
    Task<> _refreshLoop;
};

// The panel is built hidden and fills its place.
const LobbyWidget Panel(LobbyPlace::Panels, 20, [] { return kit::Widget<LobbyEventState>().Fill().Hidden(); });

}  // namespace
}  // namespace velmora
