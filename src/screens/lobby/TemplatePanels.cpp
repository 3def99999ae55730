/*
 * Shows the current saloon's game templates as cards that pop in one after another, narrowed by a
 * target score and, in one panel, by a saloon tab. Joining a saloon makes TargetScoreController
 * rebuild its scores and announce the first through OnTargetPointsUpdated; a tapped score is
 * announced the same way, but with the flag that asks for new cards. The panels answer by calling
 * DealCards, which raises their filling event at the start and end of the animation.
 */
#include "screens/lobby/TemplatePanels.h"

#include "engine/widgets/ScrollView.h"
#include "model/lobby/LobbyManager.h"
#include "model/lobby/LobbyServices.h"
#include "screens/lobby/GameTemplateItem.h"
#include "screens/lobby/LobbyPlaces.h"
#include "screens/lobby/SaloonScene.h"

namespace velmora {
namespace {

const LobbyWidget Templates(LobbyPlace::WholeLobby, -3, [] { return kit::Widget<LobbyTableState>().Fill().Hidden(); });
const LobbyWidget Tabs(LobbyPlace::WholeLobby, -2,
                       [] { return kit::Widget<LobbySaloonTabController>().Fill().Hidden(); });

/// The width of three cards.
constexpr float StripWidth = 1240;

}  // namespace

kit::Node TemplateStrip::Cards() {
    return kit::ScrollRow(_cards).Gap(theme::Gap).Pad(theme::Gap);
}

// A subclass that overrides this must call it, as LobbyTableState and LobbySaloonTabController do,
// or a tap on a card's play button goes unheard.
void TemplateStrip::WhenEnabled() {
    Listen(GameTemplateItem::OnPlayGameTemplate,
           [](const GameTemplateData& data) { LobbyServices::JoinMatchMaking(data.Id); });
}

void TemplateStrip::Reset() const {
    // The running deal is finished before its cards are destroyed, since its tweens scale those
    // very objects.
    _deal.Complete();
    _cards->Content()->DestroyChildren();
}

Tween TemplateStrip::DealCards(std::optional<int> targetPoints, Seconds stagger, Ease ease) {
    Reset();
    // The new sequence exists before the saloon is looked up, so without a saloon the caller still
    // gets an empty one to hang OnComplete on.
    _deal = Tween::Sequence(this);
    const SaloonPtr saloon = LobbyManager::Instance()->CurrentSaloon();
    if (!saloon) return _deal;
    for (int dealt = 0; const GameTemplateData& data : saloon->GameTemplates) {
        if (targetPoints && data.TargetPoints != *targetPoints) continue;
        GameTemplateItem* card = nullptr;
        kit::Build(*_cards->Content(), kit::Widget(card).Name(std::to_string(data.Cost)));
        card->UpdateGameTemplateData(data);
        // Only cards that pass the filter advance `dealt`, so skipped templates leave no gap. With
        // a stagger of 0.05s three cards start at 0, 0.05 and 0.1s, and the last is full size at
        // 0.35s.
        _deal.Insert(stagger * dealt++, Tween::Scale(card->Object(), 1, GameTemplateScaleDuration).From(0).Ease(ease));
    }
    return _deal;
}

// `filling` is captured by reference and must outlive the tween; both callers pass a static event.
// The start is raised after the inner DealCards, so anything the previous deal announces while
// Reset finishes it comes earlier. The flag is assigned inside the argument, so IsFillingTemplates
// already agrees when listeners run.
void TemplateStrip::DealCards(int targetPoints, Seconds stagger, Ease ease, Event<bool>& filling) {
    DealCards(targetPoints, stagger, ease).OnComplete([this, &filling] { filling.Raise(_isFillingTemplates = false); });
    filling.Raise(_isFillingTemplates = true);
}

void TargetScoreItem::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Row{kit::Label(_textScore, theme::Heading, std::to_string(_score)),
                                kit::Label(_textPts, theme::Body, Localised("Lobby.Template.Points"))}
                           .Name(fmt::format("target_{}", _score))
                           .Background(ShapeStyle{Color::White}.Rounded(ShapeStyle::Round))
                           .Size(220, 72)
                           .Gap(10)
                           .Bind(_image)
                           .Tappable(_button));
}

void TargetScoreItem::WhenEnabled() {
    Listen(_button->OnClick, [this] {
        // A tap on the score already chosen is ignored, so the same cards are not dealt again.
        if (!_selected) OnTargetScoreSelected.Raise(_score);
    });
    Listen(LobbySaloonTabController::OnFillingTemplatesUpdated,
           [this](bool isFilling) { _button->SetInteractable(!isFilling); });
}

void TargetScoreItem::SetSelected(bool selected) {
    constexpr Color DeselectedColor{1, 1, 1, 0.01f};
    _selected = selected;
    _image->SetTint(selected ? Color::White : DeselectedColor);
    for (Text* label : {_textScore, _textPts}) label->SetColor(selected ? Color::Hex(0) : Color::White);
}

void TargetScoreController::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Row{}.Background(theme::Pill).Gap(8).Pad(8));
}

void TargetScoreController::WhenEnabled() {
    Listen(LobbyManager::OnJoinedSaloon, [this] {
        if (const SaloonPtr saloon = LobbyManager::Instance()->CurrentSaloon()) SetTargetScores(saloon->TargetScores);
    });
    Listen(TargetScoreItem::OnTargetScoreSelected, &TargetScoreController::SelectTargetScore);
}

void TargetScoreController::SetTargetScores(const std::vector<int>& scores) {
    // This clears everything below the object, so nothing but score items may be placed there. The
    // pointers go with them, as they would otherwise dangle.
    Object()->DestroyChildren();
    _targetScoreItems.clear();
    // Build has to fill the new slot at once: the next emplace_back may move the vector's storage
    // and leave the reference behind.
    for (const int score : scores) kit::Build(*Object(), kit::Widget(_targetScoreItems.emplace_back(), score));
    Select(0);
    // The first score is announced without asking for cards: {3, 5} raises (3, false), while an
    // empty list raises nothing.
    if (!scores.empty()) OnTargetPointsUpdated.Raise(scores.front(), false);
}

// An index outside the list, such as -1, deselects every item.
void TargetScoreController::Select(int index) const {
    for (int i = 0; TargetScoreItem * item : _targetScoreItems) item->SetSelected(i++ == index);
}

void TargetScoreController::SelectTargetScore(int score) const {
    for (TargetScoreItem* item : _targetScoreItems) item->SetSelected(item->Score() == score);
    OnTargetPointsUpdated.Raise(score, true);
}

void LobbyTableState::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Box{kit::NightBackdrop().Blocking(),
                                kit::Column{kit::Widget<TargetScoreController>(), Cards().Size(StripWidth, 640)}});
}

void LobbyTableState::WhenEnabled() {
    TemplateStrip::WhenEnabled();
    Listen(TargetScoreController::OnTargetPointsUpdated, [this](int score, bool fill) {
        // The announcement made on joining a saloon carries false and deals nothing here; cards
        // come once a score is tapped.
        if (fill) DealCards(score, GameTemplateScaleDuration, Ease::OutQuad, OnFillingTemplatesUpdated);
    });
}

void LobbySaloonTabButton::Build(SceneObject& root) {
    const kit::Node normal = kit::Plate(theme::Panel).Name(fmt::format("saloon_tab_{}", _saloonId)).OnTap([this] {
        OnSelectSaloon.Raise(_saloonId);
    });
    kit::BuildOn(root,
                 kit::Box{normal.Fill().Bind(_normal), kit::Plate(theme::ChosenCard).Fill().Hidden().Bind(_selected),
                          kit::Label(_textName, theme::Heading).Fill(12)}
                     .Size(340, 100));
}

void LobbySaloonTabButton::WhenAddedToScene() {
    const SaloonPtr saloon = LobbyManager::Instance()->FindSaloon(_saloonId);
    _textName->SetText(saloon ? Localised(saloon->Name).Text() : "");
}

// The tappable plate is the one that gets hidden, so the chosen tab does not answer taps.
void LobbySaloonTabButton::SetIsOn(bool isOn) {
    _selected->SetActive(isOn);
    _normal->SetActive(!isOn);
    _textName->SetColor(isOn ? Color::White : Color{0.5f, 0.5f, 0.5f, 1});
}

void LobbySaloonTabController::Build(SceneObject& root) {
    kit::Row tabs;
    // Saloon ids are counted from 1, so the four tabs stand for saloons 1 to 4.
    for (int id = 0; LobbySaloonTabButton * &tab : _tabButtons) tabs.Children({kit::Widget(tab, ++id)});
    const kit::Node container =
        kit::SaloonPicture(_tabContainerBackground, 32)
            .Size(1440, 800)
            .Children({kit::Column{kit::Widget<TargetScoreController>(), Cards().Size(StripWidth, 640)}});
    kit::BuildOn(root, kit::Box{kit::NightBackdrop().Blocking(), kit::Column{tabs, container}});
}

void LobbySaloonTabController::WhenEnabled() {
    TemplateStrip::WhenEnabled();
    for (auto* tab : _tabButtons) Listen(tab->OnSelectSaloon, &LobbySaloonTabController::SelectSaloon);
    Listen(LobbyManager::OnJoinedSaloon, &LobbySaloonTabController::FillTemplates);
    Listen(TargetScoreController::OnTargetPointsUpdated, [this](int points, bool fill) {
        // Zero means that no score has been announced yet. The first announcement, say (3, false),
        // therefore deals at once, since a deal made earlier would have looked for a target of 0.
        // A later (5, false) is just remembered, and (5, true) deals.
        if (std::exchange(_selectedTargetPoints, points) == 0 || fill) FillTemplates();
    });
}

void LobbySaloonTabController::WhenAddedToScene() {
    Reset();
    const SaloonPtr optimum = LobbyManager::Instance()->FindOptimumSaloon();
    if (!optimum) return Log::Error("Optimum saloon not found at tab container");
    SelectSaloon(optimum->Id);
}

// The tabs and the background change at once, but the cards wait for OnJoinedSaloon, when the
// current saloon has been replaced.
void LobbySaloonTabController::SelectSaloon(int saloonId) const {
    for (auto* tab : _tabButtons) tab->SetIsOn(tab->SaloonId() == saloonId);
    _tabContainerBackground->SetSprite(SaloonSprite(saloonId));
    LobbyServices::JoinSaloon(saloonId);
}

}  // namespace velmora
