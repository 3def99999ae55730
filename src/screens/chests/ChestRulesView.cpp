/*
 * Builds the popup that tells a player which chests drop at which stakes. When the view joins the
 * scene it asks ChestManager for the drop rules; once they are announced as updated, the scroller
 * keeps its own copy and reloads a list whose cells each build a row of chest items. A tapped item
 * raises a static event with its chest, percentage and place, and the view answers by showing the
 * preview popup there. The loading and empty notes depend on both the scroller's data and the
 * state of the reply, so they are refreshed when either changes.
 */
#include <cmath>

#include "core/Helpers.h"
#include "engine/scene/Modifiers.h"
#include "engine/widgets/ScrollView.h"
#include "model/account/UserManager.h"
#include "model/chests/ChestManager.h"
#include "ui/Kit.h"
#include "ui/View.h"
#include "ui/effects/MotionEffects.h"

namespace velmora {
namespace {

constexpr float CellSize = 166;

// Integer division splits the minutes: 150 gives 2 hours and 30 minutes, while 180 leaves no
// remainder and passes only 3 hours. Under an hour the hours are 0, so 45 gives 0 and 45.
std::string DurationText(int minutes) {
    if (minutes % 60 > 0) return Localised("Chests.HoursAndMinutes", minutes / 60, minutes % 60);
    return Localised("Chests.Hours", minutes / 60);
}

/// One chest in a row of the list.
class ChestDropRatePreviewItem : public Component {
public:
    /// With the percentage, and the item's place on the screen.
    static inline Event<ChestPtr, int, Vec2> OnChestDropRatePreviewItemClicked;

    void SetData(ChestPtr chest, float dropWeight) {
        _chestData = std::move(chest);
        // The weight is a fraction of one, clamped before it is scaled: 0.256 becomes 26, 1.3
        // becomes 100, and 0.004 rounds down to 0.
        _dropPercentage = static_cast<int>(std::lround(std::clamp(dropWeight, 0.0f, 1.0f) * 100));
        if (!_chestData) return;
        _textName->SetText(_chestData->DisplayName());
        _chestImage->SetSprite(ChestManager::GetSprite(_chestData->Tier));
    }

protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(root, kit::Box{kit::Picture(_chestImage, "chests/slot", 128, 128).Offset({0, 17}),
                                    kit::Label(_textName, theme::Strong.Sized(24)).Size(196, 30).Offset({0, -60})}
                               .Name("drop_chest")
                               .Size(200, CellSize - 8)
                               .Tappable(_button));
    }

    void WhenEnabled() override {
        Listen(_button->OnClick, [this] {
            // The listener does not depend on SetData having stored a chest, so the check is made
            // at the moment of the tap. This is also what lets the popup use the chest it receives
            // without testing it.
            if (_chestData)
                OnChestDropRatePreviewItemClicked.Raise(_chestData, _dropPercentage, Object()->ScreenPosition());
        });
    }

private:
    ChestPtr _chestData;
    int _dropPercentage = 0;
    Text* _textName = nullptr;
    Image* _chestImage = nullptr;
    Button* _button = nullptr;
};

/// A stake range and the chests that its tables drop.
class ChestDropItemCellView : public Component {
public:
    void SetData(const RangeGroupedChestDropRule& group) {
        _textRange->SetText(group.RangeText);
        // The list can hand the same cell another index later, so the chests of the previous range
        // go first; otherwise they would stay beside the new ones.
        _chestContainer->DestroyChildren();
        for (const auto& rule : group.ChestDropRules) {
            ChestDropRatePreviewItem* item = nullptr;
            kit::Build(*_chestContainer, kit::Widget(item));
            // Each rule has a guard of its own instead of one around the loop, which keeps the
            // handling of a failing rule apart from the chests after it.
            Guarded("Chest drop rule",
                    [&] { item->SetData(ChestManager::Instance()->GetChest(rule.ChestId), rule.DropWeight); });
        }
    }

protected:
    void Build(SceneObject& root) override {
        const auto stake =
            kit::Column{kit::Label(Localised("Chests.Rules.Stake"), theme::Caption).Wide().Align(Anchor::Left),
                        kit::Row{kit::Picture("common/chip", 46, 46),
                                 kit::Label(_textRange, theme::Amount).Grow().Align(Anchor::Left)}
                            .Gap(12)
                            .Wide()};
        kit::Build(root, kit::Row{stake.Gap(6).Grow(), kit::Row{}.Gap(8).Bind(_chestContainer)}
                             .Background(theme::Card)
                             .Pad({36, 0, 24, 0})
                             .Fill({14, 0}));
    }

private:
    Text* _textRange = nullptr;
    SceneObject* _chestContainer = nullptr;
};

/// Feeds the list on its object with the model's stake ranges.
class ChestDropRuleScrollerController : public Component {
public:
    void FillData() { Show(ChestManager::Instance()->RangeGroupedChestDropRules()); }
    void ClearAll() { Show({}); }
    bool IsEmpty() const { return _data.empty(); }

protected:
    void Build(SceneObject& root) override {
        _list = root.Get<RecyclingList>();
        _list->SetGap(10);
        _list->SetPadding(14, 14);
        // Cells are filled from _data by index whenever the list asks, so the count given to
        // Reload must match the vector; at() throws for an index beyond it.
        _list->SetCells<ChestDropItemCellView>(
            CellSize, [this](ChestDropItemCellView& cell, int index) { cell.SetData(_data.at(index)); });
    }

private:
    void Show(std::vector<RangeGroupedChestDropRule> data) {
        // The data is replaced before the reload, because the list may ask for cells straight away
        // and must find the new ranges. An empty vector reloads with a count of 0.
        _data = std::move(data);
        _list->Reload(static_cast<int>(_data.size()));
    }

    std::vector<RangeGroupedChestDropRule> _data;
    RecyclingList* _list = nullptr;
};

/// What one chest holds, how likely it is and how long it takes, over the place where it was tapped.
class ChestDropRatePreviewPopup : public Component {
public:
    // Needs a chest that is not null. The popup is made active and moved to the tapped point
    // first; its resulting local position is then read back and pulled inside the edges.
    void Show(const ChestPtr& chest, int percentage, Vec2 screenPoint) {
        _textChestName->SetText(chest->DisplayName());
        _chestImage->SetSprite(ChestManager::GetLargeSprite(chest->Tier));
        _textChips->SetText(Helpers::ToCurrency(chest->MinChips) + " - " + Helpers::ToCurrency(chest->MaxChips));
        _textPercentage->SetMarkup(Localised("Düşme olasılığı: <b>%{0}</b>", percentage));
        _textUnlockDuration->SetMarkup(
            Localised("Açılma süresi: <b>{0}</b>", DurationText(chest->UnlockDurationInMinutes)));
        SetActive(true);
        _content->SetScreenPosition(screenPoint);
        // Half the room left around the panel is how far it may move from the middle. An object of
        // 1920 by 1080 leaves 590 by 395, less theme::Gap on both axes. The floor of 0 keeps the
        // lower bound from passing the upper one when the object is smaller than the panel, which
        // would make the clamp undefined.
        const Vec2 reach = glm::max((Object()->Size() - ContentSize) / 2.0f - theme::Gap, 0.0f);
        _content->SetPosition(glm::clamp(_content->Position(), -reach, reach));
    }

protected:
    void Build(SceneObject& root) override {
        const TextStyle fact{.Size = 31, .Face = Font::Regular, .Ink = theme::color::Ivory};
        const auto facts =
            kit::Column{kit::Label(_textChestName, theme::Heading),
                        kit::Row{kit::Picture("common/chip", 42, 42), kit::Label(_textChips, theme::Amount)}.Gap(10),
                        kit::Label(_textPercentage, fact), kit::Label(_textUnlockDuration, fact)};
        kit::Build(root, kit::Plate({theme::color::Scrim.WithAlpha(0.5f)}).Name("close").Fill().Tappable(_buttonModal));
        kit::Build(root, kit::Row{kit::Box{kit::Glow(280), kit::Picture(_chestImage, "", 220, 220).Offset({0, 10})},
                                  facts.Gap(10).Align(Anchor::Left).Grow()}
                             .Background(theme::PopupPanel)
                             .Size(ContentSize)
                             .Pad(28)
                             .Bind(_content));
        _buttonModal->SetFeedback(false);
        // The same component serves both ways: it is added here with its 0.2 seconds, and a tap on
        // the plate behind the panel closes the popup through it.
        _fade = root.Add<AppearWithFade>(0.2s);
    }

    void WhenEnabled() override {
        Listen(_buttonModal->OnClick, [this] { _fade->CloseWithFade(); });
    }

private:
    // Used both to size the panel in Build and to work out its reach in Show, so the two agree.
    static constexpr Vec2 ContentSize{740, 290};

    Button* _buttonModal = nullptr;
    SceneObject* _content = nullptr;
    Image* _chestImage = nullptr;
    Text* _textChestName = nullptr;
    Text* _textChips = nullptr;
    Text* _textPercentage = nullptr;
    Text* _textUnlockDuration = nullptr;
    AppearWithFade* _fade = nullptr;
};

/// Which chests drop at which stakes.
class ChestRulesView : public View {
protected:
    void Build(SceneObject& root) override {
        // Only the builder call needs this pointer; the scroller finds the list again on the
        // object they share.
        RecyclingList* list = nullptr;
        const auto table = kit::Box{kit::List(list).Fill().As(_scroller),
                                    kit::EmptyNote("hourglass_empty", Localised("Chests.Rules.Loading")).Bind(_loading),
                                    kit::EmptyNote("info_outline", Localised("Chests.Rules.Empty")).Bind(_empty)};
        kit::PanelPopup(root, Localised("Chests.Rules.Title"), {1440, 910},
                        kit::Column{kit::Paragraph(Localised("Chests.Rules.Hint"), theme::Body.Sized(31)),
                                    table.Background(theme::Well).Wide().Grow()});
        kit::Build(root, kit::Widget(_previewPopup).Fill().Hidden());
    }

    void WhenEnabled() override {
        Listen(ChestManager::OnChestDropRulesUpdated, [this] {
            _scroller->FillData();
            RefreshNotes();
        });
        // The reply can change without new rules being announced, and then this listener alone
        // swaps the loading note for the empty one.
        Listen(ChestManager::Instance()->DropRulesReply.OnChanged, &ChestRulesView::RefreshNotes);
        Listen(ChestDropRatePreviewItem::OnChestDropRatePreviewItemClicked,
               [this](const ChestPtr& chest, int percentage, Vec2 point) {
                   _previewPopup->Show(chest, percentage, point);
               });
    }

    void WhenAddedToScene() override {
        if (UserManager::Instance()->IsAuthorized()) ChestManager::Instance()->GetChestDropRules();
        // Hides a preview that was still open when the view was last left.
        _previewPopup->SetActive(false);
        RefreshNotes();
    }

    // The rows go when the view is disabled, and only an update event fills them again, so a
    // reopened view shows a note until the rules are next announced.
    void WhenDisabled() override { _scroller->ClearAll(); }

private:
    // With rows in the list both notes are off; without rows exactly one is on, chosen by whether
    // the reply is still loading.
    void RefreshNotes() const {
        const bool isLoading = ChestManager::Instance()->DropRulesReply.IsLoading();
        _loading->SetActive(_scroller->IsEmpty() && isLoading);
        _empty->SetActive(_scroller->IsEmpty() && !isLoading);
    }

    ChestDropRuleScrollerController* _scroller = nullptr;
    ChestDropRatePreviewPopup* _previewPopup = nullptr;
    SceneObject* _loading = nullptr;
    SceneObject* _empty = nullptr;
};

// Constructing this object ties the view to its key, the one that the help button beside the
// lobby's chest slots opens.
const ViewRegistration<ChestRulesView> Registration(ViewKey::ChestRules);

}  // namespace
}  // namespace velmora
