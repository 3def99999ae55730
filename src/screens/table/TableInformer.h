#pragma once

#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"

namespace velmora {

class LaneRider;

/// The bar that is up whenever the player is not in a game: what they wait for, the table's settings and the buttons
/// that fit. It also asks for the start of a game that starts by itself. Its object covers the screen.
class TableInformer : public Component {
public:
    static constexpr int CountdownSeconds = 7;
    static constexpr int CountdownWhileInCountdown = 5;

    bool IsTimerRunning() const { return _countdownEnd.has_value(); }

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { ShowTable(); }
    void WhenDisabled() override;
    void Update() override;

private:
    struct Notice;

    void ShowTable();
    void FillSettings();
    void RefreshState();
    static std::optional<Notice> CurrentNotice();
    void Slide(bool isUp);
    void StartCountdown();
    void WarnOfColoredRounds();
    Task<> ShowColoredWarning();
    void StopColoredWarning();

    SceneObject* _bar = nullptr;
    Text* _textStatus = nullptr;
    Text* _textTeamed = nullptr;
    SceneObject* _teamedGroup = nullptr;
    SceneObject* _quickGroup = nullptr;
    SceneObject* _duelGroup = nullptr;
    SceneObject* _textColored = nullptr;
    SceneObject* _loading = nullptr;
    Button* _buttonStart = nullptr;
    Button* _buttonLeave = nullptr;
    Button* _buttonChangeTable = nullptr;
    CanvasGroup* _coloredWarning = nullptr;
    LaneRider* _coloredWarningRider = nullptr;
    Task<> _coloredWarningShowing;

    /// Calendar time, which runs on while the game is in the background.
    std::optional<DateTime> _countdownEnd;
    bool _isUp = false;
    bool _shownColoredWarningThisGame = false;
};

}  // namespace velmora
