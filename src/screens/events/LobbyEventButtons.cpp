// The lobby's card of live events.

#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "screens/events/EventTexts.h"
#include "screens/lobby/LobbyPlaces.h"
#include "ui/ViewManager.h"
#include "ui/widgets/Countdown.h"

namespace velmora {
namespace {

namespace color = theme::color;

// Shared by both kinds of card, so they line up in the column. The title gets 316 - 64 = 252 of
// it, moved 20 to the right to clear the info mark.
constexpr float CardWidth = 316;

ShapeStyle CardStyle(Color top, Color bottom) {
    return theme::Panel.Filled(top, bottom).Rounded(32).Bordered(color::Gold.WithAlpha(0.7f), 2);
}

/// Advertises the first event of the list, unless that has a saloon of its own. A tap opens its details.
class LobbyEventButton : public Component {
protected:
    // This and TitleOf are all a subclass replaces; building, refreshing and tapping work on
    // whichever list it returns.
    virtual std::vector<GameEventData> Events() const { return LobbyManager::Instance()->GameEvents(); }
    // Puts the event's title into a longer phrase: \"Çarpanlı Düello\" becomes \"ÇARPANLI DÜELLO
    // ETKİNLİĞİ\" where no translation applies.
    virtual Localised TitleOf(const GameEventData& event) const {
        return Localised("{0} ETKİNLİĞİ", EventTitle(event));
    }

    void Build(SceneObject& root) override {
        const auto state = [](const char* key, Color ink) {
            return kit::Label(Localised(key), theme::Small.Inked(ink)).Width(180);
        };
        // The title has the card's whole width right of the info mark, and a second line, so that a long name in
        // either language stays whole: it cannot shrink below the least text size.
        const kit::Node timing = kit::Column{state("Events.Active", color::Good).Bind(_stateActive),
                                             state("Events.StartingSoon", color::Ivory).Bind(_stateStartingSoon),
                                             kit::Countdown(_countdownText, theme::Amount.Sized(28))};
        const kit::Node body = kit::Row{kit::Picture("events/double_pot", 92), timing.Gap(0)}.Gap(8);
        kit::BuildOn(
            root,
            kit::Box{
                kit::Column{
                    kit::Paragraph(_textEventName, theme::Strong.Sized(25)).Width(CardWidth - 64).Offset({20, 0}), body}
                    .Gap(0)
                    .Pad({0, 10}),
                kit::Icon("info", 30).At(Anchor::TopLeft, {14, -10})}
                .Background(CardStyle(color::WoodLight, Color::Hex(0x5A3216)))
                .Width(CardWidth)
                .Tappable(_buttonInfo)
                .Bind(_canvasGroup));
        // Has to outlast being disabled: the card starts hidden and Refresh hides it again, so a
        // subscription that ended there could never bring it back.
        ListenUntilDestroyed(LobbyManager::OnGameEventsUpdated, &LobbyEventButton::Refresh);
    }

    void WhenEnabled() override {
        // Allows one new request for the list each time the card is enabled.
        _hasAskedForList = false;
        Listen(_buttonInfo->OnClick, &LobbyEventButton::OnClickInfo);
        Listen(_countdownText->OnCountdownFinished, [this] {
            // std::exchange returns the old value while setting the flag. The first finished
            // countdown finds false and asks for the list; later ones find true and do nothing, so
            // a countdown that ends repeatedly doesn't repeat the request.
            if (!std::exchange(_hasAskedForList, true)) LobbyServices::GetEventList();
        });
    }

    // The countdown keeps the target of the last list: counting from now again would set it back.
    void WhenAddedToScene() override { Tween::Fade(_canvasGroup, 1, 0.5s).From(0); }

private:
    // Runs on each list update and looks at the first entry only. If that has a saloon of its own
    // the card hides, even when other events follow it.
    void Refresh() const {
        const auto events = Events();
        if (events.empty() || events.front().HasSpecialSaloon()) return SetActive(false);
        const GameEventData& event = events.front();
        SetActive(true);
        kit::Words(TitleOf(event)).ShowOn(_textEventName);
        // Anything not active counts to its start, whether or not it is flagged as starting soon.
        // The two labels follow their own flags, so both can be hidden.
        _countdownText->SetReadyInMillis((event.IsActive ? event.EndsIn : event.StartsIn).count());
        _stateActive->SetActive(event.IsActive);
        _stateStartingSoon->SetActive(event.IsStartingSoon);
    }

    // Reads the list again at the tap, so the details get the current first event. at(0) needs an
    // entry, which Refresh provides for by hiding the card when the list is empty.
    void OnClickInfo() const { ViewManager::Instance()->Show(ViewKey::EventDetails, Events().at(0)); }

    Text* _textEventName = nullptr;
    CountdownText* _countdownText = nullptr;
    SceneObject *_stateActive = nullptr, *_stateStartingSoon = nullptr;
    Button* _buttonInfo = nullptr;
    CanvasGroup* _canvasGroup = nullptr;
    bool _hasAskedForList = false;
};

/// The same for the first game mode.
class LobbyGameModeTrackerButton : public LobbyEventButton {
protected:
    std::vector<GameEventData> Events() const override { return LobbyManager::Instance()->GameModes(); }
    // The mode's title stands alone, without the word for an event that the base class adds.
    Localised TitleOf(const GameEventData& event) const override { return EventTitle(event); }
};

/// The way into the running multiplier event.
class LobbyCarpanliEventButton : public Component {
protected:
    void Build(SceneObject& root) override {
        // The two tiles and the star are bound separately because the sequence pops them in one
        // after another.
        const kit::Node tiles =
            kit::Box{kit::Glow(280, color::Gold.WithAlpha(0.6f)), kit::Picture("events/burst", 230),
                     kit::Picture("tiles/tas_bg0008", 62).Rotate(12).Offset({-42, 0}).Bind(_tas8),
                     kit::Picture("tiles/false_joker", 58).Rotate(-12).Offset({42, 0}).Bind(_tasFake),
                     kit::Picture("common/star", 30).Offset({88, 40}).Bind(_particle)};
        const kit::Node foot = kit::Column{
            kit::Row{kit::Icon("schedule", 28), kit::Countdown(_countdownText, theme::Strong.Sized(26))}.Gap(6),
            kit::Label(_textNumPlayers, theme::Small.Inked(color::Ivory))};
        kit::BuildOn(root, kit::Box{tiles.Size(CardWidth, 140).Offset({0, -6}),
                                    kit::Label(Localised("Events.Carpanli"), theme::Display.Sized(39))
                                        .Width(CardWidth - 40)
                                        .At(Anchor::Top, {0, -12}),
                                    kit::Label(_textEventDetail, theme::Strong.Sized(28)).At(Anchor::Top, {0, -60}),
                                    foot.Gap(0).At(Anchor::Bottom, {0, 16})}
                               .Background(CardStyle(color::RedLight, Color::Hex(0x7A1830)))
                               .Width(CardWidth)
                               .OnTap(OnClick));
        // Kept until destruction for the same reason as on the other cards: the update that shows
        // this one arrives while it is hidden.
        ListenUntilDestroyed(LobbyManager::OnGameEventsUpdated, &LobbyCarpanliEventButton::Refresh);
    }

    void WhenAddedToScene() override {
        const auto pop = [](SceneObject* part, float scale) {
            return Tween::Scale(part, scale, 1s).From(0).Ease(Ease::OutBack);
        };
        // The pops start at 0, 0.4 and 0.8 s and take 1 s each, so the last ends at 1.8 s. With
        // the pause of 3 s a round lasts 4.8 s, and each pop starts from 0 again in the next one.
        _sequence = Tween::Sequence(this)
                        .Insert(0s, pop(_tas8, 1.4f))
                        .Insert(0.4s, pop(_tasFake, 1.5f))
                        .Insert(0.8s, pop(_particle, 2))
                        .AppendInterval(3s)
                        .Loops(Tween::Forever);
    }

    void WhenDisabled() override {
        // The sequence loops forever and doesn't end by itself. Scaling the parts to 0 afterwards
        // keeps them from standing half grown when the card is next shown.
        _sequence.Kill();
        for (SceneObject* part : {_tas8, _tasFake, _particle}) part->SetScale(0);
    }

private:
    // Asks for the active event at the tap rather than keeping the one last shown. If there is
    // none by then, a toast says that it wasn't found.
    static void OnClick() {
        if (const auto& event = LobbyManager::Instance()->ActiveEvent())
            return LobbyServices::JoinGameEventSaloon(event->Identifier);
        ViewManager::Instance()->TestToast(Localised("Etkinlik bulunamadı."));
    }

    void Refresh() const {
        const auto& event = LobbyManager::Instance()->ActiveEvent();
        SetActive(event && event->IsCarpanli());
        // The card is already hidden at this point; clearing the text keeps an old mode name from
        // staying in it.
        if (!event || !event->IsCarpanli()) return _textEventDetail->SetText("");
        // Only the duel's identifier reads as one against one; every other multiplier event is
        // labelled as played in pairs.
        const bool isDuel = event->Identifier == GameEventData::IdentifierCarpanliDuel;
        kit::Words(Localised(isDuel ? "TEKE TEK" : "EŞLİ")).ShowOn(_textEventDetail);
        // The card shows only the active event, so the time left is what counts, never a start.
        // The line below it is blanked when NumPlayers isn't above zero, so no count of nobody
        // appears.
        _countdownText->SetReadyInMillis(event->EndsIn.count());
        (event->NumPlayers > 0 ? EventPlayers(*event) : kit::Words{}).ShowOn(_textNumPlayers);
    }

    SceneObject *_tas8 = nullptr, *_tasFake = nullptr, *_particle = nullptr;
    Text *_textEventDetail = nullptr, *_textNumPlayers = nullptr;
    CountdownText* _countdownText = nullptr;
    Tween _sequence;
};

/// Holds the three buttons. It hears a list after they do, so an empty one hides the event that has ended.
class LobbyEventButtonManager : public Component {
protected:
    // All three start hidden and wait for a list. The multiplier card's growth weight is 2.8
    // against 1 for each of the others, which makes it the dominant one in the fixed height of
    // 500.
    void Build(SceneObject& root) override {
        kit::BuildOn(root, kit::Column{kit::Widget<LobbyCarpanliEventButton>()
                                           .Name("carpanli_event")
                                           .Grow(2.8f)
                                           .Hidden()
                                           .Bind(_carpanliEventButton),
                                       kit::Widget<LobbyEventButton>().Name("event_info").Grow().Hidden(),
                                       kit::Widget<LobbyGameModeTrackerButton>().Name("game_mode").Grow().Hidden()}
                               .Gap(16)
                               .Height(500));
        ListenUntilDestroyed(LobbyManager::OnGameEventsUpdated, [this] {
            const LobbyManager& lobby = *LobbyManager::Instance();
            if (lobby.GameEvents().empty()) _carpanliEventButton->SetActive(false);
            // Tests each child's own flag, not whether it is visible on screen. While this holder
            // is inactive none of its children can be visible, so a test of that kind would never
            // switch it on again.
            SetActive(std::ranges::any_of(Object()->Children(), &SceneObject::IsActiveSelf));
        });
    }

private:
    SceneObject* _carpanliEventButton = nullptr;
};

// Starts hidden so that the lobby has no empty card before the first list; the holder's listener
// shows it once a button has something to offer.
const LobbyWidget Card(LobbyPlace::MainCards, 10, [] { return kit::Widget<LobbyEventButtonManager>().Hidden(); });

}  // namespace
}  // namespace velmora
