/*
 * Builds the pass, knock, gin and sort buttons of the tutorial's table and turns taps into
 * actions. Changes in the deadwood decide whether knock or gin is offered, and leaving the
 * player's throw withdraws both. The tutorial can lock the buttons, free a single one, and has
 * them restored when it finishes. An ending first sorts the hand and then builds from the result a
 * request with the groups, the deadwood and the card to throw.
 */
#include "screens/tutorial/TableControls.h"

#include <algorithm>

#include "core/DeviceServices.h"
#include "engine/scene/Camera.h"
#include "model/table/GameManager.h"
#include "model/table/SortingHelper.h"
#include "model/tutorial/TutorialManager.h"
#include "platform/Haptics.h"
#include "rules/Sorting.h"
#include "screens/rack/TableGeometry.h"
#include "screens/table/GameButtons.h"
#include "ui/Kit.h"
#include "ui/OverlayLanes.h"

namespace velmora {
namespace {

constexpr Vec2 CentreButtonSize{3.4f, 1.56f};
/// From the table's centre: beside the indicator.
constexpr Vec2 CentreButtonOffset{4.1f, 0};
constexpr TextStyle CentreLabel{0.72f, Font::Black, theme::color::OnGold};
constexpr TextStyle SortLabel{0.62f, Font::Black, theme::color::Ivory};
constexpr float LabelUpY = 0.1f;
constexpr float LabelDownY = 0.01f;
constexpr Color LockedTint{0.62f, 0.62f, 0.62f, 1};
constexpr HapticPattern PassPulse{.Amplitude = 0.5f, .Frequency = 0, .Duration = 0.05f};
// A group of this size can't give up a card.
constexpr int SmallestGroup = 3;

GameManager& Game() {
    return *GameManager::Instance();
}

Text* AddLabel(SceneObject& button, const char* label, const TextStyle& style, float y) {
    auto* text = button.AddChild("label")->Add<Text>(style);
    kit::Words(Localised(label)).ShowOn(text);
    text->Object()->SetPosition({0, y});
    return text;
}

SceneObject* AddFace(SceneObject& parent, const char* name, Vec2 size) {
    SceneObject* face = parent.AddChild(name, false);
    face->SetSize(size);
    face->Add<Image>();
    return face;
}

GameButton* AddCentreButton(SceneObject& parent, const char* name, const char* label) {
    SceneObject* face = AddFace(parent, name, CentreButtonSize);
    Text* up = AddLabel(*face, label, CentreLabel, LabelUpY);
    Text* down = AddLabel(*face, label, CentreLabel, LabelDownY);
    return face->Add<GameButtonLabeled>("tutorial/button_gold_up", "tutorial/button_gold_down", up, down);
}

void SetSwitches(GameButton* button, bool isInteractable, bool overridesOverlay) {
    button->SetInteractable(isInteractable);
    button->OverridesOverlay = overridesOverlay;
}

}  // namespace

void TableControls::Build(SceneObject& root) {
    root.Add<SortingGroup>()->SetSortingLayer(Layer);
    _buttonPass = AddCentreButton(root, "pass", "PASS");
    _buttonKnock = AddCentreButton(root, "knock", "KNOCK");
    _buttonGin = AddCentreButton(root, "gin", "GIN");
    SceneObject* sort = AddFace(root, "sort", TableGeometry::ButtonSize);
    AddLabel(*sort, "SORT", SortLabel, LabelUpY);
    _buttonSort = sort->Add<GameButton>("tutorial/button_teal_up", "tutorial/button_teal_down");
    // Of the buttons built here, only sort is switched on at once.
    sort->SetActive(true);
    for (GameButton* button : All()) button->SetDisabledTint(LockedTint);

    Listen(SortingHelper::DeadwoodUpdated, &TableControls::OnDeadwoodUpdated);
    Listen(GameManager::OnBeforeGameStateChanged, [this](GameState previous, GameState /*next*/) {
        // The offer to finish holds only during the player's own throw, so it is withdrawn without
        // waiting for another deadwood update.
        if (previous != GameState::MyThrow) return;
        _buttonGin->SetActive(false);
        _buttonKnock->SetActive(false);
    });
    Listen(TutorialManager::OnTutorialFinished, &TableControls::Restore);
    Listen(_buttonPass->OnClick, &TableControls::OnClickPass);
    Listen(_buttonKnock->OnClick, &TableControls::OnClickKnock);
    Listen(_buttonGin->OnClick, &TableControls::OnClickGin);
    Listen(_buttonSort->OnClick, [] { Game().SortHand(false); });
}

void TableControls::WhenEnabled() {
    Listen(Screen::OnResized, &TableControls::FitScreen);
    FitScreen();
    // What passes over the tutorial's table keeps clear of the button that the player is to press.
    OverlayLanes::Protect(this, [this] {
        // The three share one place, so the first active one gives the area for them all.
        for (const GameButton* button : {_buttonPass, _buttonKnock, _buttonGin}) {
            if (!button->Object()->IsActive()) continue;
            const Rect world = Rect::Around(button->Object()->WorldPosition(), CentreButtonSize);
            const Vec2 a = Camera::ToScreen(world.Min), b = Camera::ToScreen(world.Max());
            // Screen and world may run in opposite directions, so the corners can change places.
            // Corners at (100, 500) and (200, 400) still give an area from (100, 400), 100 by 100.
            return Rect{glm::min(a, b), glm::abs(b - a)};
        }
        return Rect{};
    });
}

void TableControls::WhenDisabled() {
    // The function given to Protect holds this object, so it is withdrawn when the controls are
    // disabled.
    OverlayLanes::Unprotect(this);
    HideCentreButtons();
}

void TableControls::FitScreen() {
    const TableGeometry table = TableGeometry::Current();
    for (const GameButton* button : {_buttonPass, _buttonKnock, _buttonGin}) {
        button->Object()->SetPosition(table.Centre() + CentreButtonOffset);
    }
    _buttonSort->Object()->SetPosition(table.RightButton(0));
}

void TableControls::HideCentreButtons() {
    for (const GameButton* button : {_buttonPass, _buttonKnock, _buttonGin}) button->SetActive(false);
}

void TableControls::DisableAll() {
    for (GameButton* button : All()) SetSwitches(button, false, false);
}

void TableControls::Enable(GameButton* button) {
    // Leaves the other buttons as they are. To allow just one, call DisableAll first.
    SetSwitches(button, true, true);
}

void TableControls::Restore() {
    for (GameButton* button : All()) SetSwitches(button, true, false);
}

void TableControls::OnDeadwoodUpdated(int deadwood, int highest) {
    const bool mayFinish = Game().CanThrow() && !Game().InTutorial();
    // One card is thrown to finish, so the highest is taken off first: deadwood of 14 with a
    // highest of 10 leaves 4, and 10 with 10 leaves 0, which is gin. Knock needs at least 1, so
    // the two are never offered together.
    const int left = deadwood - highest;
    _buttonKnock->SetActive(mayFinish && left >= 1 && left <= GameManager::DeadwoodLimit);
    _buttonGin->SetActive(mayFinish && left == 0);
}

/// It never sends: the server has no pass, and would take the request for going double.
void TableControls::OnClickPass() {
    DeviceServices::Vibration->Play(PassPulse);
    if (Game().InTutorial()) {
        TutorialManager::Instance()->ActPass();
    } else {
        _buttonPass->SetActive(false);
    }
}

Task<> TableControls::OnClickGin() {
    auto* tutorial = TutorialManager::Instance();
    // Within the tutorial the tap counts only at the step that asks for it. Outside it the tap
    // always goes on.
    if (tutorial->InTutorialMode() && !tutorial->IsAt(TutorialStep::Gin)) co_return;
    Log::Warning("---   G I N   ---");
    tutorial->ActGin(co_await PrepareEnding(_buttonGin));
}

Task<> TableControls::OnClickKnock() {
    if (Game().InTutorial()) co_return;
    Log::Warning("---   K N O C K   ---");
    co_await PrepareEnding(_buttonKnock);
}

Task<EndingRequestData> TableControls::PrepareEnding(GameButton* pressed) {
    // The request is built from this result, so the sort must finish before anything else happens.
    const SortingResult sorted = co_await Game().SortHand(false);
    pressed->SetActive(false);
    co_await Delay(250ms);
    co_return BuildEndingRequest(sorted, Game().GostergeId());
}

EndingRequestData TableControls::BuildEndingRequest(SortingResult sorted, int gostergeId) {
    // The count is read before the next two lines move the lists out of the result. One loose card
    // still makes a gin, because it is the one to throw.
    EndingRequestData request{.IsGin = sorted.DeadwoodCount() < 2,
                              .Groups = std::move(sorted.BestResults),
                              .DeadwoodCards = std::move(sorted.DeadwoodCards)};
    if (!request.DeadwoodCards.empty()) {
        // The order matters, because the card that ends up last is the one thrown.
        Sorting::SortDeadwood(request.DeadwoodCards, gostergeId);
        request.Thrown = request.DeadwoodCards.back().Id();
        return request;
    }
    // With no loose card the throw comes from the first group that can spare one. Of groups of 3,
    // 4 and 5, the second gives its last card and keeps 3.
    for (SortedGroup& group : request.Groups) {
        if (group.Count() <= SmallestGroup) continue;
        request.Thrown = group.Cards.back().Id();
        group.Cards.pop_back();
        return request;
    }
    // Reached only when there is no deadwood and every group has three cards or fewer. The request
    // then goes back with no card chosen.
    Log::Error("This shouldn't happen.");
    return request;
}

}  // namespace velmora
