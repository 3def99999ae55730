/*
 * Lets the player choose what play-now looks for: teamed, coloured and duel filters, and
 * optionally a stake range. Opening the view copies the stored settings into _settings, the
 * controls change that copy, and Save writes it back before the view fades out. The range selector
 * keeps its own current range and reports each selection through an event, from which the view
 * takes the id to store. The registration at the end ties the view to ViewKey::PlayNowSettings,
 * since the class itself is hidden in an unnamed namespace.
 */
#include "core/StorageManager.h"
#include "model/account/UserManager.h"
#include "model/lobby/LobbyManager.h"
#include "screens/lobby/LobbyPlayNowAnimation.h"
#include "screens/lobby/TableFilters.h"
#include "ui/View.h"

namespace velmora {
namespace {

constexpr Seconds FadeTime = 0.25s;

/// Steps through the server's stake ranges.
class PlayNowRangeSelector : public Component {
public:
    /// The id that stands for no range.
    static constexpr int DefaultId = 0;

    Event<std::optional<PlayNowRange>> OnSelectedPlayNowRangeUpdated;

protected:
    void Build(SceneObject& root) override {
        const kit::Node range = kit::Row{kit::Picture("common/chip", 46), kit::Label(_textRange, theme::Amount)};
        kit::BuildOn(root, kit::Row{kit::IconButton(_buttonPrev, "chevron_left").Name("previous_range"),
                                    range.Background(theme::Well).Gap(12).Pad({12, 0}).Height(88).Grow(),
                                    kit::IconButton(_buttonNext, "chevron_right").Name("next_range")}
                               .Gap(14));
    }

    void WhenEnabled() override {
        Listen(_buttonPrev->OnClick, &PlayNowRangeSelector::OnClickPrev);
        Listen(_buttonNext->OnClick, &PlayNowRangeSelector::OnClickNext);
    }

    void WhenAddedToScene() override {
        const auto* lobby = LobbyManager::Instance();
        // The stored range comes first; if its id finds none, as it may when no range was saved,
        // the player's chips choose one. In that case listeners hear twice, first nullopt and then
        // the fallback.
        Select(lobby->GetPlayNowRangeWithId(StorageManager::Instance()->GetPlayNowSettings().PlayNowRangeId));
        if (!_selectedPlayNowRange) Select(lobby->FindOptimumPlayNowRange(UserManager::Instance()->Chips()));
    }

private:
    // The one place where the selection changes, so the text, the arrows and the listeners stay in
    // step. With no range the text is a dash and both arrows are off.
    void Select(std::optional<PlayNowRange> range) {
        _selectedPlayNowRange = range;
        _textRange->SetText(range ? range->RangeText() : "-");
        _buttonNext->SetInteractable(range && !range->IsMax);
        _buttonPrev->SetInteractable(range && !range->IsMin);
        OnSelectedPlayNowRangeUpdated.Raise(range);
    }

    void OnClickPrev() {
        if (!_selectedPlayNowRange) return;
        // Backs up the switched-off arrow: without it, a lowest range at Index 0 would ask for
        // entry -1.
        if (_selectedPlayNowRange->IsMin) return Log::Error("Selected play now range is min");
        // Relies on Index being the range's position in PlayNowRanges: from Index 3 the player
        // goes to entry 2.
        Select(LobbyManager::Instance()->PlayNowRanges().at(_selectedPlayNowRange->Index - 1));
    }

    void OnClickNext() {
        if (!_selectedPlayNowRange) return;
        if (_selectedPlayNowRange->IsMax) return Log::Error("Selected play now range is max");
        Select(LobbyManager::Instance()->PlayNowRanges().at(_selectedPlayNowRange->Index + 1));
    }

    std::optional<PlayNowRange> _selectedPlayNowRange;
    Button* _buttonPrev = nullptr;
    Button* _buttonNext = nullptr;
    Text* _textRange = nullptr;
};

/// What play-now should look for. It edits a copy, so closing without saving changes nothing.
class PlayNowSettingsView : public View {
protected:
    void Build(SceneObject& root) override {
        const std::vector<kit::Words> stakes{Localised("Lobby.Filter.All"), Localised("PlayNowSettings.Range")};
        const kit::Node hero =
            kit::Column{kit::Box{kit::Glow(380), kit::Widget<LobbyPlayNowAnimation>(104.0f)}.Height(280),
                        kit::Paragraph(Localised("PlayNowSettings.Hint"), theme::Body.Sized(30))};
        const kit::Node choices =
            kit::Column{kit::Widget(_filterPrice, Localised("CreateTable.Stake"), stakes).Then([](SceneObject& row) {
                            row.Find("dropdown")->SetName("filter_price");
                        }),
                        kit::Widget(_rangeSelector).Wide().Hidden(), LobbyTableSettingsFilter::Teamed(_filterTeamed),
                        LobbyTableSettingsFilter::Colored(_filterColored), LobbyTableSettingsFilter::Duel(_filterDuel)};
        const kit::Node card = hero.Background(theme::Card.Filled(theme::color::FeltLight, theme::color::FeltDark));
        _buttonClose =
            kit::PopupFrame(
                root, Localised("Lobby.Menu.PlayNowSettings"), {1300, Auto},
                kit::Column{
                    kit::Row{card.Size(440, 520).Pad(28), choices.Gap(18).Grow()}.Gap(44).Wide(),
                    kit::Button(_buttonSave, Localised("PlayNowSettings.Save"), theme::Gold).Name("save").Width(420)}
                    .Gap(32))
                .Close;
        // One group on the root lets the whole popup fade and stop taking input together.
        _fade = root.GetOrAdd<CanvasGroup>();
    }

    void WhenEnabled() override {
        Listen(_filterPrice->OnValueSelected, &PlayNowSettingsView::OnFilterPriceChanged);
        Listen(_filterTeamed->OnValueSelected, [this](TableFilterValue value) { _settings.FilterTeamed = value; });
        Listen(_filterColored->OnValueSelected, [this](TableFilterValue value) { _settings.FilterColored = value; });
        Listen(_filterDuel->OnValueSelected, [this](TableFilterValue value) { _settings.FilterDuel = value; });
        // No range is stored as DefaultId, which WhenAddedToScene later reads back as the All
        // choice.
        Listen(_rangeSelector->OnSelectedPlayNowRangeUpdated, [this](const std::optional<PlayNowRange>& range) {
            _settings.PlayNowRangeId = range ? range->Id : PlayNowRangeSelector::DefaultId;
        });
        Listen(_buttonSave->OnClick, &PlayNowSettingsView::OnClickSave);
        Listen(_buttonClose->OnClick, &PlayNowSettingsView::AnimateHide);
    }

    void WhenAddedToScene() override {
        // AnimateHide switched input off, so a view shown a second time needs it back.
        _fade->SetInteractable(true);
        Tween::Fade(_fade, 1, FadeTime).From(0);
        // Must come before the controls are set from it. Reloading here also drops edits left from
        // a visit closed without saving.
        _settings = StorageManager::Instance()->GetPlayNowSettings();
        _filterTeamed->UpdateValue(_settings.FilterTeamed);
        _filterColored->UpdateValue(_settings.FilterColored);
        _filterDuel->UpdateValue(_settings.FilterDuel);
        // The price filter is not stored itself but derived: id 3 gives Yes, which shows the
        // selector, and id 0 gives All, which hides it.
        const auto price = _settings.PlayNowRangeId > 0 ? TableFilterValue::Yes : TableFilterValue::All;
        _filterPrice->UpdateValue(price);
        // Called directly, so the selector's visibility does not depend on UpdateValue raising
        // OnValueSelected.
        OnFilterPriceChanged(price);
    }

    void WhenDisabled() override { Tween::Kill(_fade); }

private:
    void OnFilterPriceChanged(TableFilterValue value) {
        _rangeSelector->SetActive(value != TableFilterValue::All);
        // Choosing All must clear the range picked earlier, or Save would still store its id.
        if (value == TableFilterValue::All) _settings.PlayNowRangeId = PlayNowRangeSelector::DefaultId;
    }

    void OnClickSave() {
        StorageManager::Instance()->SavePlayNowSettings(_settings);
        AnimateHide();
    }

    void AnimateHide() {
        Tween::Kill(_fade);
        // Off at once, so Save and Close cannot be tapped again during the quarter-second fade.
        _fade->SetInteractable(false);
        Tween::Fade(_fade, 0, FadeTime).OnComplete([this] { Hide(); });
    }

    CanvasGroup* _fade = nullptr;
    LobbyTableSettingsFilter* _filterPrice = nullptr;
    LobbyTableSettingsFilter* _filterTeamed = nullptr;
    LobbyTableSettingsFilter* _filterColored = nullptr;
    LobbyTableSettingsFilter* _filterDuel = nullptr;
    PlayNowRangeSelector* _rangeSelector = nullptr;
    Button* _buttonSave = nullptr;
    Button* _buttonClose = nullptr;
    PlayNowSettingsData _settings;
};

const ViewRegistration<PlayNowSettingsView> Registration(ViewKey::PlayNowSettings);

}  // namespace
}  // namespace velmora
