#pragma once

#include "engine/tween/Tween.h"
#include "model/table/TableScene.h"
#include "model/table/TableTypes.h"
#include "ui/kit/Node.h"

namespace velmora {

enum class TableSetting { Teamed, Duel, Quick, Colored };

/// A small pill that names one of the table's rules.
kit::Node SettingChip(TableSetting setting);
kit::Node SettingChip(std::string icon, kit::Node label);

/// The bar along the rack's top edge that runs down during the player's own turn.
class TableBottomTimer : public Component, public TurnTimerBar {
public:
    static constexpr Color Green = theme::color::GreenLight;
    static constexpr Color Yellow = Color::Hex(0xFFD23E);
    static constexpr Color Red = Color::Hex(0xFF4B45);

    void Active(bool myTurn) override;
    void UpdateProgress(float remainingTime, float totalSecondsLeft) override;
    Color CurrentColor() const { return _currentColor; }
    float FillAmount() const { return _fillAmount; }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenDestroyed() override;

private:
    void FitScreen();
    void SetCurrentColor(Color color);

    SceneObject* _panel = nullptr;
    SceneObject* _track = nullptr;
    SceneObject* _yourTurn = nullptr;
    Shape* _image = nullptr;
    Color _currentColor = Green;
    float _fillAmount = 1;
};

/// The player's switch for showing their hand to the table when the game ends.
class TableShowHandButton : public Component {
public:
    void ResetState();

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    Task<> OnShowHandChanged(bool isManual);
    static Tween Confirm(CanvasGroup* popup);

    SceneObject* _widget = nullptr;
    Button* _button = nullptr;
    CanvasGroup* _enabledButton = nullptr;
    SceneObject* _enabledTick = nullptr;
    CanvasGroup* _enabledPopup = nullptr;
    CanvasGroup* _disabledPopup = nullptr;
    Tween _enableButtonSequence;
    Task<> _change;
};

/// Fades the picture on its object out in those states, and in again in all others.
class GameStateVisibilityManagerSpriteRenderer : public Component {
public:
    explicit GameStateVisibilityManagerSpriteRenderer(std::vector<GameState> hiddenInStates)
        : _hiddenInStates(std::move(hiddenInStates)) {}

protected:
    void WhenEnabled() override;

private:
    std::vector<GameState> _hiddenInStates;
    /// Unset until the first change of state.
    std::optional<bool> _isVisible;
};

/// The same for its object with everything under it, which can also be hidden from a watcher.
class GameStateVisibilityManagerUI : public Component {
public:
    GameStateVisibilityManagerUI(std::vector<GameState> hiddenInStates, bool hiddenInSpectatorMode)
        : _hiddenInStates(std::move(hiddenInStates)), _hiddenInSpectatorMode(hiddenInSpectatorMode) {}

protected:
    void Build(SceneObject& root) override { _canvasGroup = root.GetOrAdd<CanvasGroup>(); }
    void WhenEnabled() override;
    void WhenAddedToScene() override { Refresh(); }

private:
    void Refresh();

    std::vector<GameState> _hiddenInStates;
    bool _hiddenInSpectatorMode;
    CanvasGroup* _canvasGroup = nullptr;
    bool _isVisible = true;
};

/// Keeps its object's first child, an emoji, the size of the object.
class CustomEmojiImage : public Component {
protected:
    void LateUpdate() override;
};

}  // namespace velmora
