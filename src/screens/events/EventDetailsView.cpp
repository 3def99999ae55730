/*
 * Shows a popup that explains one event in three illustrated cards, under a clock that counts to
 * its start or end. Build creates the cards for both kinds of event, and WhenAddedToScene reads
 * the event handed over as the view's extras, fills in the texts and leaves the matching set
 * active. The view keeps no copy of the event, so later changes to it don't show.
 */
#include "screens/events/EventTexts.h"
#include "ui/Kit.h"
#include "ui/View.h"
#include "ui/widgets/Countdown.h"

namespace velmora {
namespace {

kit::Node Rule(kit::Node picture, const char* key) {
    return kit::Column{kit::Box{kit::Glow(280, theme::color::Gold.WithAlpha(0.3f)), picture}.Size(340, 220),
                       kit::Paragraph(Localised(key), theme::Body.Sized(31)).Align(Anchor::Top).Wide().Grow()}
        .Background(theme::Card)
        .Pad(24)
        .Gap(12)
        .Size(410, 430);
}

kit::Node Fan(const std::vector<std::string>& faces) {
    std::vector<kit::Node> tiles;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        // Dividing by 2.0f makes this a float calculation, so tiles left of the middle get
        // negative values instead of wrapping round. Three faces give -1, 0 and 1: offsets of -98,
        // 0 and 98, the outer two 10 lower and turned by 9 and -9 degrees.
        const float fromMiddle = i - (faces.size() - 1) / 2.0f;
        tiles.push_back(kit::Picture("tiles/" + faces[i], 100)
                            .Offset({fromMiddle * 98, -std::abs(fromMiddle) * 10})
                            .Rotate(fromMiddle * -9));
    }
    return kit::Box{}.Children(tiles);
}

/// What an event is about, and when it starts or ends.
class EventDetailsView : public View {
protected:
    void Build(SceneObject& root) override {
        const kit::Node carpanli =
            kit::Row{Rule(Fan({"tas_bg0003", "tas_bg0008", "tas_bg0011"}), "Events.Carpanli.Tiles"),
                     Rule(kit::Box{kit::Picture("events/burst", 260),
                                   kit::Label("8x", theme::Display.Inked(theme::color::Ivory))},
                          "Events.Carpanli.Count"),
                     Rule(kit::Picture("events/winnings", 260), "Events.Carpanli.Pay")};
        const kit::Node cifteCanak = kit::Row{
            Rule(kit::Picture("lobby/table_double_canak", 330).Children({kit::Picture("events/double_pot", 130)}),
                 "Events.Canak.Tables"),
            Rule(kit::Picture("events/double_pot", 260), "Events.Canak.Share"),
            Rule(kit::Picture("events/winnings", 260), "Events.Canak.Break")};
        const kit::Node clock = kit::Row{kit::Icon("schedule", 42, theme::color::Gold), kit::Label(_textCountdownType),
                                         kit::Countdown(_textCountdown, theme::Amount)};
        const auto parts = kit::PanelPopup(
            root, "", {1380, 670},
            kit::Column{clock.Gap(14).Background(theme::Well.Rounded(ShapeStyle::Round)).Size(620, 80),
                        kit::Box{carpanli.Bind(_stateCarpanli), cifteCanak.Bind(_stateCifteCanak)}.Grow()});
        // The popup is built with an empty title; the real one is known only when the event
        // arrives.
        _textTitle = parts.Title;
    }

    void WhenAddedToScene() override {
        const auto* event = Extras<GameEventData>();
        if (!event) return Log::Error("GameEventData is null!");
        kit::Words(EventTitle(*event)).ShowOn(_textTitle);
        // An event flagged both ways counts to its start. With neither flag the clock isn't
        // touched.
        if (event->IsStartingSoon || event->IsActive) {
            kit::Words(Localised(event->IsStartingSoon ? "Başlamasına:" : "Bitmesine:")).ShowOn(_textCountdownType);
            _textCountdown->SetReadyInMillis((event->IsStartingSoon ? event->StartsIn : event->EndsIn).count());
        }
        // The two sets are tested separately, so an event of another kind shows neither.
        _stateCifteCanak->SetActive(event->Identifier == GameEventData::IdentifierCifteCanak);
        _stateCarpanli->SetActive(event->IsCarpanli());
    }

private:
    Text *_textTitle = nullptr, *_textCountdownType = nullptr;
    CountdownText* _textCountdown = nullptr;
    SceneObject *_stateCifteCanak = nullptr, *_stateCarpanli = nullptr;
};

// The function builds an active event with 3 h 20 min left, which the clock receives as 12,000,000
// ms.
const ViewRegistration<EventDetailsView> Registration(ViewKey::EventDetails, [] {
    GameEventData event;
    event.Identifier = GameEventData::IdentifierCarpanliDuel;
    event.Title = "Çarpanlı Düello";
    event.IsActive = true;
    event.EndsIn = 3h + 20min;
    return event;
});

}  // namespace
}  // namespace velmora
