/*
 * Puts a league shortcut in the lobby's left column, showing the player's badge, division name,
 * rank and zone bar. The base class builds the shortcut and handles the tap, and the wide class
 * extends it by overriding Picture and Refresh. Values are read from LeagueManager on every
 * Refresh, which runs on entering the scene and on progress or language changes.
 */
#include "model/leagues/LeagueManager.h"
#include "screens/leagues/LeagueWidgets.h"
#include "screens/lobby/LobbyPlaces.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

/// The lobby's way to the league, wearing the player's badge.
class LobbyLeagueButton : public Component {
protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(root, kit::Shortcut(Picture(), Localised("Lobby.Button.Leagues")).OnTap(OnClickButton));
    }
    void WhenAddedToScene() override { Refresh(); }

    virtual kit::Node Picture() { return kit::Widget(_leagueBadge, 84.0f); }
    virtual void Refresh() { _leagueBadge->SetLeagueDivision(LeagueManager::Instance()->Division()); }

private:
    static void OnClickButton() {
        const LeagueManager& leagues = *LeagueManager::Instance();
        // Having played is not enough: a player without a division also gets the welcome view.
        const bool takesPart = !leagues.NotAttempted() && leagues.Division();
        ViewManager::Instance()->Show(takesPart ? ViewKey::LeagueSummary : ViewKey::WelcomeToLeagues);
    }

    LeagueBadge* _leagueBadge = nullptr;
};

/// The same with the division's name, and the player's rank over its zones.
class LobbyLeagueButtonWide : public LobbyLeagueButton {
    void Build(SceneObject& root) override {
        LobbyLeagueButton::Build(root);
        // The base Build must run first, as it creates the texts through the overridden Picture.
        // The rank label is a Text too, so this relies on the caption being the last one under the
        // root.
        _textCurrentLeague = root.GetAllInChildren<Text>().back();
    }

    kit::Node Picture() override {
        const kit::Node rank = kit::Box{kit::Label(_textCurrentRank, theme::Amount.Sized(30)).Size(48, 38)};
        const kit::Node standing =
            kit::Column{rank.Background(theme::Pill).Size(58, 42), kit::Widget(_leaguePromoteBar, Vec2{60, 8})};
        return kit::Row{LobbyLeagueButton::Picture(), standing.Gap(8)}.Gap(0).Offset({-4, 0});
    }

    void WhenEnabled() override {
        Listen(LeagueManager::OnLeagueProgressUpdated, &LobbyLeagueButtonWide::Refresh);
        Listen(Localisation::OnLanguageChanged, &LobbyLeagueButtonWide::Refresh);
    }

    void Refresh() override {
        LobbyLeagueButton::Refresh();
        const LeagueManager& leagues = *LeagueManager::Instance();
        const DivisionPtr& division = leagues.Division();
        _leaguePromoteBar->SetDivision(division);
        // SetDivision returns early on null and leaves the old widths in place, so the bar is
        // hidden instead.
        _leaguePromoteBar->SetActive(division != nullptr);
        _textCurrentLeague->SetText(division ? division->DisplayLabel() : Localised("Lobby.Button.Leagues").Text());
        // Rank 0 means unranked and shows a dash, as does a missing division.
        _textCurrentRank->SetText(division && leagues.Rank() > 0 ? std::to_string(leagues.Rank()) : "-");
    }

    LeaguePromoteBar* _leaguePromoteBar = nullptr;
    Text *_textCurrentLeague = nullptr, *_textCurrentRank = nullptr;
};

const LobbyWidget Registration(LobbyPlace::LeftColumn, 10,
                               [] { return kit::Widget<LobbyLeagueButtonWide>().Name("league"); });

}  // namespace
}  // namespace velmora
