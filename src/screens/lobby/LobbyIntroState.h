#pragma once

#include "screens/lobby/LobbyPlaces.h"

namespace velmora {

/// The lobby's first panel: play now, choose a table, and the features' shortcuts around them.
class LobbyIntroState : public LobbyPanel {
public:
    static constexpr Seconds DurationShow = 0.5s;
    static constexpr Seconds DurationHide = 0.25s;
    static inline Event<> OnSelectTableView;

    LobbyState State() const override { return LobbyState::Intro; }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;
    void WhenDisabled() override { _showSequence.Kill(); }
    Tween AnimateHide() override;

private:
    static kit::Node PlayNowCard();
    static kit::Node ChooseTableCard();
    void OnSaloonsUpdated();
    void UpdateOnlineCount();

    CanvasGroup* _buttonContainer = nullptr;
    SceneObject* _footer = nullptr;
    Text* _textOnlineCount = nullptr;
    Tween _showSequence;
    bool _joinedOptimumSaloon = false;
};

/// Keep the two columns of shortcuts clear of a notch.
class LobbyLeftButtons : public Component {
protected:
    void WhenStarted() override;
};
class LobbyRightButtons : public Component {
protected:
    void WhenStarted() override;
};

/// Lets the cards to the right of play-now scroll sideways when there is no room for them all.
class LobbyNarrowScreenAdjuster : public Component {
public:
    void SetLeftPadding() const;
    /// It shapes the layout, and so goes on while the lobby is held for its pictures: the cards that a late list
    /// switches on are then probed where they will show, not outside a scroll view that has yet to widen for them.
    bool IsFrozen() const override { return false; }

protected:
    void LateUpdate() override { SetLeftPadding(); }
};

}  // namespace velmora
