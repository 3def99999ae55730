/*
 * Builds the pages of a player's profile: figures of past games, league cups and a large view of
 * the profile picture. The two tabs share one framed panel, whose back button raises the tab's
 * close event and leaves the closing to whoever listens. Their content comes in through
 * UpdateStats and UpdateLeagueData, while the picture view has its own Show and Hide.
 */
#include "screens/profile/ProfileTabs.h"

#include "core/Helpers.h"
#include "model/leagues/LeagueManager.h"
#include "screens/account/AvatarPicture.h"
#include "screens/leagues/LeagueWidgets.h"

namespace velmora {
namespace {

constexpr Seconds PreviewFade = 0.5s;

kit::Node TabPanel(const char* titleKey, Event<>& closed, kit::Node content) {
    // The tap handler keeps a reference to the event, not a copy, so the event must live at least
    // as long as the button.
    const kit::Node close = kit::IconButton("chevron_left", theme::Slate, 80).Name("close_tab");
    // The empty box at the end is as wide as the back button, which keeps the title in the middle
    // of the panel.
    return kit::Column{kit::Row{close.OnTap([&closed] { closed.Raise(); }),
                                kit::Label(Localised(titleKey), theme::Title).Grow(), kit::Box{}.Width(80)}
                           .Wide(),
                       content.Wide().Grow()}
        .Background(theme::PopupPanel)
        .Size(840, 880)
        .Pad(36)
        .Gap(24)
        .Blocking();
}

// Takes the pointer by reference, so that kit::Widget can store the new row in the caller's field,
// through which UpdateStats later sets the value.
kit::Node Stat(ProfileStatItem*& item, std::string sprite, std::string titleKey) {
    return kit::Widget(item, std::move(sprite), std::move(titleKey)).Wide().Grow();
}

}  // namespace

void ProfileStatItem::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Row{kit::Box{kit::Picture(_sprite, Auto, 92)}.Size(130, 100),
                                kit::Label(Localised(_titleKey)).Align(Anchor::Left).Grow(),
                                kit::Label(_textValue, theme::Amount.Sized(42)).Align(Anchor::Right).Width(270)}
                           .Background(theme::Card)
                           .Pad({14, 0, 28, 0})
                           .Gap(14));
}

void ProfileStatsTab::Build(SceneObject& root) {
    kit::BuildOn(root, TabPanel("Profile.Tab.Stats", OnCloseTab,
                                kit::Column{Stat(_played, "leagues/step_play", "Profile.Stat.GamesPlayed"),
                                            Stat(_won, "rankings/medal_gold", "Profile.Stat.GamesWon"),
                                            Stat(_biggestWin, "shop/chips_2", "Profile.Stat.BiggestWin"),
                                            Stat(_highestChips, "shop/chips_5", "Profile.Stat.HighestChips"),
                                            Stat(_canaksBroken, "ending/canak_broken", "Profile.Stat.CanaksBroken")}
                                    .Gap(14)));
}

void ProfileStatsTab::UpdateStats(const UserStatsData& stats) const {
    _played->SetValue(std::to_string(stats.TablesPlayed));
    _won->SetValue(std::to_string(stats.TablesWon));
    _biggestWin->SetValue(Helpers::ToCurrency(stats.MaxChipsWon));
    _highestChips->SetValue(Helpers::ToCurrency(stats.HighestChips));
    _canaksBroken->SetValue(Helpers::ToCurrency(stats.CanaksBroken));
}

void LeagueTrophyItem::Build(SceneObject& root) {
    kit::BuildOn(
        root,
        kit::Column{kit::Widget(_badge, 104.0f),
                    kit::Row{kit::Picture("rankings/cup_gold", 40, 40), kit::Label(_textCount, theme::Amount)}.Gap(6)}
            .Background(theme::Card)
            .Size(174, 170)
            .Gap(2));
}

void LeagueTrophyItem::SetCup(const LeagueCup& cup) const {
    _textCount->SetText(std::to_string(cup.Count));
    // A cup is looked up by tier, a trophy in SetTrophy by division id. The two numbers are not
    // interchangeable, though both end in the same badge.
    _badge->SetLeagueDivision(LeagueManager::Instance()->FindDivisionByTier(cup.Tier));
}

void LeagueTrophyItem::SetTrophy(const LeagueTrophy& trophy) const {
    _textCount->SetText(std::to_string(trophy.Count));
    _badge->SetLeagueDivision(LeagueManager::Instance()->FindDivisionById(trophy.DivisionId));
}

void ProfileLeagueTab::Build(SceneObject& root) {
    const kit::Node shelf =
        kit::Box{kit::Scroll({kit::Grid{}.Columns(4).Gap(12).Bind(_cups)}).Fill(14),
                 kit::EmptyNote("emoji_events", Localised("Profile.League.NoCups")).Bind(_emptyNote)};
    kit::BuildOn(root,
                 TabPanel("Profile.Tab.Leagues", OnCloseTab,
                          kit::Column{kit::Label(Localised("Profile.League.Highest"), theme::Caption),
                                      kit::Box{kit::Glow(340), kit::Widget(_highestBadge, 210.0f, true)}.Size(340, 210),
                                      kit::Box{}.Height(44), shelf.Background(theme::Well).Wide().Grow()}
                              .Gap(8)));
}

// Turns a list with one entry for each cup won into one entry for each kind, with its number. The
// Count of the incoming entries is not added up; each entry counts as one.
std::vector<LeagueCup> ProfileLeagueTab::CountByTier(const std::vector<LeagueCup>& cups) {
    std::vector<LeagueCup> counted;
    for (const LeagueCup& cup : cups) {
        // Which cups belong together is decided by the == of LeagueCup. For A, B, B, with both B
        // equal, the result before sorting is A with 1 and B with 2. The week kept is that of the
        // first one met.
        const auto known = std::ranges::find(counted, cup);
        if (known == counted.end()) {
            counted.push_back({.Tier = cup.Tier, .Week = cup.Week, .Count = 1});
        } else {
            ++known->Count;
        }
    }
    // Largest number first, so B comes before A in that example. The stable sort leaves kinds with
    // equal numbers in the order in which they first appeared.
    std::ranges::stable_sort(counted, std::greater{}, &LeagueCup::Count);
    return counted;
}

void ProfileLeagueTab::UpdateLeagueData(int highestTier, const std::vector<LeagueCup>& cups) const {
    _highestBadge->SetLeagueDivision(LeagueManager::Instance()->FindDivisionByTier(highestTier));
    // The shelf is rebuilt each time; without this, a second update would add its cups behind the
    // old ones.
    _cups->DestroyChildren();
    _emptyNote->SetActive(cups.empty());
    for (const LeagueCup& cup : CountByTier(cups)) _cups->AddChild("cup")->Add<LeagueTrophyItem>()->SetCup(cup);
}

void ProfileImagePreview::Build(SceneObject& root) {
    const kit::Node ground = kit::Scrim().Name("close").OnTap([this] { Hide(); });
    // The ground closes the view on a tap. OnTap comes before Then, which fetches the ground's
    // Button and dereferences it without a check.
    kit::BuildOn(root, kit::Box{ground.Then([](SceneObject& object) { object.Get<Button>()->SetFeedback(false); }),
                                kit::Glow(1100), kit::Widget(_picture, 720.0f)}
                           .Bind(_fade));
}

void ProfileImagePreview::Show(const std::string& fbId, int avatarId) {
    // A fade started by Hide ends by switching the object off. It is killed first, so that opening
    // the view again within that half second does not make it vanish.
    Tween::Kill(_fade);
    SetActive(true);
    _picture->Load(fbId, avatarId);
    Tween::Fade(_fade, 1, PreviewFade).From(0);
}

void ProfileImagePreview::Hide() {
    // Ends a fade-in that is still running, so that two fades do not pull at the same canvas. The
    // object goes off only when it is fully faded.
    Tween::Kill(_fade);
    Tween::Fade(_fade, 0, PreviewFade).OnComplete([this] { SetActive(false); });
}

}  // namespace velmora
