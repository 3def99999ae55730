/*
 * Declares the popup for one saloon, which joins a neighbour on request and shows either tables or
 * templates. The current saloon is the state that the rest follows from: step buttons, details,
 * the view and whether to poll. Build fills the widget pointers, so the public methods need a
 * built popup.
 */
#pragma once

#include "model/lobby/LobbyRecords.h"
#include "ui/Kit.h"

namespace velmora {

class LobbyTableScroller;
class LobbyTemplateSelector;
class SaloonLoadingScreen;
class SaloonScene;
class TabGroup;

/// One saloon at full size: its picture and stakes beside its tables, or its templates.
class LobbyTableScrollerPopup : public Component {
public:
    static constexpr Seconds RefreshTableInterval = 1s;
    // No width at full height, so the line grows sideways.
    static constexpr Vec2 StartingLineScale{0, 1};

    // Raised at the end of the exit animation, not when Hide is called.
    Event<> OnClosed;

    void SetCurrentSaloon(SaloonPtr saloon);
    // Dims the header, locks the step buttons and, unless the table list is active, shows the
    // overlay.
    void SetIsChangingSaloon(bool isChanging);
    void StartRefreshTables();
    void StopRefreshTables() const { _refreshTableRoutine.Cancel(); }
    void Hide();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override;

private:
    kit::Node Header();
    kit::Node Sidebar();
    Task<> Poll();
    void UpdateSaloonDetails() const;
    void SetTables();
    void RefreshNextPrevButtonStates() const;
    void ChangeSaloon(const SaloonData* saloon);
    void OnClickPrevSaloon() { ChangeSaloon(_currentSaloon ? _currentSaloon->PrevSaloon : nullptr); }
    void OnClickNextSaloon();
    void OnViewModeTabChanged(int tab) const;

    CanvasGroup* _fade = nullptr;
    CanvasGroup* _header = nullptr;
    SceneObject* _line = nullptr;
    SaloonScene* _scene = nullptr;
    Button* _buttonNext = nullptr;
    Button* _buttonPrev = nullptr;
    Text* _textSaloonName = nullptr;
    Text* _textSaloonBets = nullptr;
    LobbyTableScroller* _lobbyTableScroller = nullptr;
    LobbyTemplateSelector* _lobbyTemplateSelector = nullptr;
    SaloonLoadingScreen* _saloonLoadingScreen = nullptr;
    TabGroup* _viewModeTabSelector = nullptr;
    // May be null; the poll stops and the step buttons stay off then.
    SaloonPtr _currentSaloon;
    Task<> _refreshTableRoutine;
    Tween _animation;
    // True from a step until a saloon is joined or the manager reports that the change is over.
    bool _isChangingSaloon = false;
};

}  // namespace velmora
