/*
 * Builds the small league pieces that screens assemble: badges, a week countdown, a zone bar and a
 * rank disc, with two helpers that look up and describe divisions. Build creates the nodes and
 * fills the member pointers, and the setters write straight through those pointers, so a setter
 * has to come after Build. Divisions, rank and the end of the week come from the shared
 * LeagueManager, while the components keep just the division or date they were last given.
 */
#include "screens/leagues/LeagueWidgets.h"

#include "core/Counters.h"
#include "model/leagues/LeagueManager.h"

namespace velmora {
namespace {

constexpr ShapeStyle YellowFill = theme::GoldFill.Filled(Color::Hex(0xE9B23C), Color::Hex(0xB9750F));
/// The red zone is drawn as a share of this many places, whatever the division holds.
constexpr float DemoteScale = 50;

}  // namespace

void LeagueBadge::Build(SceneObject& root) {
    // The label takes a seventh of the badge but at least 24: a badge of 120 gives about 17 and so
    // uses 24, while one of 440 gives about 63.
    kit::BuildOn(
        root,
        kit::Box{
            kit::Picture(_image, LeagueManager::UnknownBadgeSprite, _size, _size),
            kit::Label(_label, theme::Title.Sized(std::max(24.0f, _size / 7))).At(Anchor::Bottom).Pivot(Anchor::Top)}
            .Size(_size, _size));
    Refresh();
}

void LeagueBadge::SetLeagueDivision(DivisionPtr division) {
    _division = std::move(division);
    Refresh();
}

void LeagueBadge::Refresh() const {
    _image->SetSprite(LeagueManager::GetSprite(_division));
    _label->SetText(_division ? _division->DisplayLabel() : "?");
    _label->SetActive(_showLabel);
}

// The lookup result goes on unchecked, so the sprite choice for a null division is left to
// GetSprite.
void LeagueBadgeSprite::SetLeagueDivisionId(int id) {
    SetLeagueDivision(LeagueManager::Instance()->FindDivisionById(id));
}

void LeagueBadgeSprite::SetLeagueDivision(DivisionPtr division) {
    _division = std::move(division);
    _sprite->SetSprite(LeagueManager::GetSprite(_division));
}

void LeagueCountdownNumber::Build(SceneObject& root) {
    kit::BuildOn(root,
                 kit::Column{kit::Label(_textValue, theme::Amount.Sized(54), "00"), kit::Label(_unit, theme::Caption)}
                     .Gap(0)
                     .Background(theme::Well)
                     .Size(132, 124));
}

void LeagueCountdownNumber::UpdateValue(std::int64_t value) const {
    _textValue->SetText(fmt::format("{:02}", value));
}

void LeagueCountdownTimer::Build(SceneObject& root) {
    kit::BuildOn(
        root,
        kit::Row{kit::Widget(_days, Localised("League.Days")), kit::Widget(_hours, Localised("League.Hours")),
                 kit::Widget(_minutes, Localised("League.Minutes")), kit::Widget(_seconds, Localised("League.Seconds"))}
            .Gap(14));
}

void LeagueCountdownTimer::WhenAddedToScene() {
    SetEndsAt(LeagueManager::Instance()->WeekEndsAtDate());
}

void LeagueCountdownTimer::SetEndsAt(DateTime endsAt) {
    _endsAt = endsAt;
    // A running countdown reads _endsAt afresh on every pass, so a new date needs no second task,
    // which would write to the same four numbers. While disabled, the date is stored and nothing
    // starts.
    if (IsEnabled() && !_countdown.IsRunning()) _countdown = CountDown();
}

Task<> LeagueCountdownTimer::CountDown() {
    while (_endsAt - Clock::UtcNow() >= 1s) {
        const TimeSpan left = _endsAt - Clock::UtcNow();
        // Whole units are counted first and the larger ones then dropped by remainder. With 2
        // days, 3 hours, 4 minutes and 5 seconds left, hours are 51 % 24 = 3 and minutes 3064 % 60
        // = 4. Days have no remainder taken and may pass two digits.
        _days->UpdateValue(left / 24h);
        _hours->UpdateValue(left / 1h % 24);
        _minutes->UpdateValue(left / 1min % 60);
        _seconds->UpdateValue(left / 1s % 60);
        co_await Delay(1s);
    }
}

void LeaguePromoteBar::Build(SceneObject& root) {
    const auto region = [this](const ShapeStyle& style) { return kit::Plate(style.Rounded(_size.y / 4), 0, _size.y); };
    const kit::Node arrow = kit::Icon("arrow_drop_down", _size.y * 4).At(Anchor::Left, {0, _size.y * 0.8f});
    kit::BuildOn(root,
                 kit::Row{region(theme::RedFill).Bind(_red), region(YellowFill).Bind(_yellow),
                          region(theme::GreenFill).Bind(_green), arrow.Pivot(Anchor::Centre).Hidden().Bind(_arrow)}
                     .Gap(0)
                     .Size(_size));
}

void LeaguePromoteBar::WhenEnabled() {
    Listen(LeagueManager::OnLeagueProgressUpdated, &LeaguePromoteBar::PlaceArrow);
}

void LeaguePromoteBar::SetDivision(DivisionPtr division) {
    _division = std::move(division);
    if (!_division || _division->Capacity <= 0) return;
    // Red is sized first and green is held to what remains, so yellow cannot turn negative. At
    // width 60 with 10 places demoting, 10 promoting and a capacity of 50, red and green get 12
    // and yellow 36.
    const float red = std::clamp(_size.x * _division->DemoteRegion / DemoteScale, 0.0f, _size.x);
    const float green = std::clamp(_size.x * _division->PromoteRegion / _division->Capacity, 0.0f, _size.x - red);
    _red->SetWidth(red);
    _green->SetWidth(green);
    _yellow->SetWidth(_size.x - red - green);
    PlaceArrow();
}

void LeaguePromoteBar::PlaceArrow() const {
    if (!_division || _division->Capacity <= 0) return;
    const auto capacity = static_cast<float>(_division->Capacity);
    // Rank 1 lies near the right end and last place at 0: with width 60 and capacity 50, rank 10
    // lands at 60 * 40 / 50 = 48. A rank beyond the capacity is held at 0.
    const int rank = LeagueManager::Instance()->Rank();
    // An unranked player (rank 0) stands at the full width.
    _arrow->SetPosition({std::max(0.0f, _size.x * (capacity - rank) / capacity), _arrow->Position().y});
    _arrow->SetActive(true);
}

void LeagueZoneItem::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Box{kit::Plate(YellowFill).Fill().Bind(_marker),
                                kit::Label(_textRank, theme::Title.Sized(32)).Fill(6)}
                           .Size(62, 62));
}

void LeagueZoneItem::SetRank(int rank, LeagueZone zone) const {
    _marker->SetStyle(zone == LeagueZone::Green ? theme::GreenFill
                      : zone == LeagueZone::Red ? theme::RedFill
                                                : YellowFill);
    SetRankImmediate(rank);
}

void LeagueZoneItem::UpdateRank(int from, int to, Seconds duration) const {
    if (duration <= 0s) return SetRankImmediate(to);
    // Two counters on one label would overwrite each other's digits, so the earlier one stops
    // first.
    Tween::Kill(_textRank);
    Helpers::DOCounter(_textRank, from, to, duration);
}

void LeagueZoneItem::SetRankImmediate(int rank) const {
    // A counter still running would replace this text on its next step.
    Tween::Kill(_textRank);
    _textRank->SetText(std::to_string(rank));
}

DivisionPtr RequireDivision(int tier) {
    DivisionPtr division = LeagueManager::Instance()->FindDivisionByTier(tier);
    if (!division) throw std::runtime_error(fmt::format("no league division has tier {}", tier));
    return division;
}

std::string DivisionSummary(const LeagueDivisionData& division) {
    // The top division must branch off before PromoteTier is used, because RequireDivision throws
    // on a tier it cannot find.
    if (division.IsMax) return Localised("LeagueSummary.HighestTierSummary", division.DemoteRegion);
    return Localised("LeagueSummary.PromoteRegionSummary", division.PromoteRegion,
                     RequireDivision(division.PromoteTier)->DisplayLabel());
}

}  // namespace velmora
