/*
 * Provides two entry buttons for the prize wheel, one in the lobby and one at the table, both fed
 * by LuckyWheelManager. The lobby button derives its whole look from the model in
 * UpdateLuckyWheelProgress, which runs when it is added, on progress events and shortly after the
 * countdown ends. While the player waits for a free spin, a looping task swaps the free and mega
 * icons; each update stops that task before deciding whether to start it again. Both buttons
 * explain a locked wheel with a hint bubble that fades by itself.
 */
#include "model/account/UserManager.h"
#include "model/wheel/LuckyWheelManager.h"
#include "screens/lobby/LobbyPlaces.h"
#include "screens/table/TablePlaces.h"
#include "screens/table/TableView.h"
#include "ui/ViewManager.h"
#include "ui/effects/MotionEffects.h"
#include "ui/widgets/Countdown.h"

namespace velmora {
namespace {

constexpr auto TagStyle = theme::Strong.Sized(21);

LuckyWheelManager& Model() {
    return *LuckyWheelManager::Instance();
}

std::string UnlockProgress() {
    // With 7 tables played and 20 required this would read "7 / 20".
    return fmt::format("{} / {}", UserManager::Instance()->TablesPlayed(),
                       LuckyWheelManager::HandsRequiredToUnlockFreeSpin);
}

std::string UnlockHint() {
    return Localised("Açmak için {0} oyun oyna!", Model().HandsLeftToUnlockLuckyWheel());
}

/// Lies across the top edge of a button.
kit::Node Tag(std::vector<kit::Node> content, const ShapeStyle& style = theme::Pill) {
    return kit::Row{}.Children(std::move(content)).Background(style).Gap(4).Pad({12, 3}).At(Anchor::Top, {0, 4});
}

// Both pointers are taken by reference because the kit fills them in when the node is built, so
// they must be fields of the widget and not locals. The bubble starts transparent and FlashHint
// reveals it.
kit::Node HintBubble(CanvasGroup*& group, Text*& text) {
    return kit::Row{kit::Label(text, theme::Strong.Inked(theme::color::OnGold))}
        .Background(theme::GoldFill.Shadowed(theme::color::Shadow, 12, 5))
        .Pad({28, 14})
        .Alpha(0)
        .Bind(group);
}

void FlashHint(CanvasGroup* hint) {
    // A second tap restarts the hint instead of stacking fades. One run lasts 3s: 0.5s in, 2s
    // held, 0.5s out.
    Tween::Kill(hint);
    Tween::Fade(hint, 1, 0.5s).From(0).Ease(Ease::OutQuart).OnComplete([hint] {
        Tween::Fade(hint, 0, 0.5s).Delay(2s);
    });
}

/// Counts the games that unlock the free wheel, then the time to its next spin, and glows when one is due.
class LobbyLuckyWheelButton : public Component {
    // The size at which either icon rests: a 144 picture shows at 86.4. StopAlternation and
    // Alternate must share it, or the free icon would jump when the swapping starts.
    static constexpr float IconScale = 0.6f;

    void Build(SceneObject& root) override {
        const auto megaCaption = kit::Label(_textMega, theme::Amount.Outlined(5, theme::color::PlumDark));
        // The mega icon is built without a scale and visible; the first UpdateLuckyWheelProgress
        // hides it through StopAlternation.
        const auto icons = kit::Box{kit::Glow(190).With<VibratingBounce>().Bind(_readyGlows),
                                    kit::Picture("wheel/icon_free", 144).Scale(IconScale).Bind(_smallRotatingWheel),
                                    kit::Picture("wheel/icon_mega", 144)
                                        .Children({megaCaption.Size(250, 50).At(Anchor::Bottom)})
                                        .Bind(_megaRotatingWheel)};
        kit::BuildOn(
            root,
            kit::Shortcut(icons.Size(140, 84), Localised("Lobby.Button.LuckyWheel"))
                .Children(
                    {Tag({kit::Icon("lock", 22, theme::color::Gold), kit::Label(_textHandsPlayedCounter, TagStyle)})
                         .Bind(_counterTag),
                     Tag({kit::Countdown(_textCountdown, TagStyle)}).Bind(_countdownTag),
                     Tag({kit::Label(Localised("LuckyWheel.Spin"), TagStyle)}, theme::GreenFill).Bind(_buttonClaim),
                     HintBubble(_lockedGroup, _textHandsRequired).At(Anchor::Left, {-12, 0}).Pivot(Anchor::Right)})
                .OnTap([this] { OnClickButton(); }));
    }

    void WhenEnabled() override {
        Listen(LuckyWheelManager::OnLuckyWheelProgressUpdated, &LobbyLuckyWheelButton::UpdateLuckyWheelProgress);
        // The countdown reports its end up to a second early.
        Listen(_textCountdown->OnCountdownFinished,
               [this] { _lastSecond = After(1s, [this] { UpdateLuckyWheelProgress(); }); });
    }

    void WhenAddedToScene() override { UpdateLuckyWheelProgress(); }

    void WhenDisabled() override {
        Tween::Kill(_lockedGroup);
        // Killing the fade leaves the bubble at whatever alpha it had reached, so it is cleared by
        // hand.
        _lockedGroup->SetAlpha(0);
        _lastSecond.Cancel();
        StopAlternation();
    }

    void UpdateLuckyWheelProgress() {
        // The three flags exclude one another, so at most one tag shows. An unlocked wheel that is
        // not ready and has no user progress shows none.
        const bool isLocked = Model().IsFreeLuckyWheelLocked();
        const bool isReady = !isLocked && Model().IsFreeLuckyWheelAvailable();
        const bool isWaiting = !isLocked && !isReady && Model().UserLuckyWheelProgress();
        _counterTag->SetActive(isLocked);
        _textHandsPlayedCounter->SetText(UnlockProgress());
        _buttonClaim->SetActive(isReady);
        _readyGlows->SetActive(isReady);
        _countdownTag->SetActive(isWaiting);
        // Comes before the early return, so a button that becomes ready or locked also drops the
        // swapping and returns to the free icon.
        StopAlternation();
        if (!isWaiting) return;
        _textCountdown->SetReadyAt(Model().NextFreeAvailableAtDate());
        _alternation = Alternate();
    }

    void OnClickButton() {
        // The checks run in order: an unsupported wheel gives a toast, an unlocked one opens the
        // screen, and only a locked one gets as far as the hint. The hint text is set on each tap,
        // so the number of games left is current.
        if (!LuckyWheelManager::IsSupported()) return ViewManager::Instance()->Toast(Localised("Çok yakında!"));
        if (!Model().IsFreeLuckyWheelLocked()) return ViewManager::Instance()->Show(ViewKey::LuckyWheel);
        _textHandsRequired->SetText(UnlockHint());
        FlashHint(_lockedGroup);
    }

    Task<> Alternate() {
        // Runs until cancelled. The flag is a field and StopAlternation leaves it alone, so a
        // restart resumes with the icon whose turn it was.
        for (;; _isMegaVisible = !_isMegaVisible) {
            auto* leaving = _isMegaVisible ? _smallRotatingWheel : _megaRotatingWheel;
            auto* coming = _isMegaVisible ? _megaRotatingWheel : _smallRotatingWheel;
            // The leaving icon shrinks for 0.75s, and the mega icon is switched on or off at that
            // moment, just as the delayed growth of the coming one starts. The callback reads the
            // flag long before it flips, 5s at the earliest.
            Tween::Scale(leaving, 0.0f, 0.75s).Ease(Ease::InQuint).OnComplete([this] {
                _megaRotatingWheel->SetActive(_isMegaVisible);
            });
            Tween::Scale(coming, IconScale, 1s).Ease(Ease::OutQuint).Delay(0.75s);
            if (_isMegaVisible) {
                // Blanks the caption so that the previous one is not seen while the icon grows;
                // typing begins 1s in.
                _textMega->SetText(" ");
                Tween::Typewriter(_textMega, Localised("MEGA ÇARK"), 1s).Delay(1s);
            }
            // The mega icon holds for 10s and the free one for 5s, swap animation included.
            co_await Delay(_isMegaVisible ? 10s : 5s);
        }
    }

    void StopAlternation() {
        // The task is cancelled before the tweens are killed, so it cannot start new ones. The
        // icons may be caught at any scale, hence the explicit reset to free shown and mega
        // hidden.
        _alternation.Cancel();
        for (auto* icon : {_smallRotatingWheel, _megaRotatingWheel}) Tween::Kill(icon);
        _smallRotatingWheel->SetScale(IconScale);
        _megaRotatingWheel->SetScale(0);
        _megaRotatingWheel->SetActive(false);
    }

    SceneObject* _buttonClaim = nullptr;
    SceneObject* _counterTag = nullptr;
    SceneObject* _countdownTag = nullptr;
    CountdownText* _textCountdown = nullptr;
    Text* _textHandsPlayedCounter = nullptr;
    CanvasGroup* _lockedGroup = nullptr;
    Text* _textHandsRequired = nullptr;
    SceneObject* _readyGlows = nullptr;
    SceneObject* _smallRotatingWheel = nullptr;
    SceneObject* _megaRotatingWheel = nullptr;
    Text* _textMega = nullptr;
    bool _isMegaVisible = false;
    Task<> _alternation;
    Task<> _lastSecond;
};

/// Reports the unlock progress at the table. It is switched off: it hides as soon as the table opens.
class TableLuckyWheelButton : public Component {
    void Build(SceneObject& root) override {
        kit::BuildOn(root, kit::Box{kit::Picture("wheel/icon_free", 96), Tag({kit::Label(_textCounter, TagStyle)}),
                                    HintBubble(_lockedGroup, _textHandsRequired).At(Anchor::Right).Pivot(Anchor::Left)}
                               .Size(100, 100)
                               .OnTap([this] { OnClickButton(); }));
    }

    void WhenEnabled() override {
        Listen(TableView::OnTableViewAdded, [this] { SetActive(false); });
        Listen(UserManager::OnTablesPlayedUpdated, &TableLuckyWheelButton::OnTablesPlayedUpdated);
    }

    void OnTablesPlayedUpdated() {
        // The exchange records the new lock state and returns the previous one. "Unlocked!"
        // therefore shows only for the update that goes from locked to unlocked, and the next
        // update returns to the progress text.
        const bool wasLocked = std::exchange(_isFreeLuckyWheelLocked, Model().IsFreeLuckyWheelLocked());
        _textCounter->SetText(wasLocked && !_isFreeLuckyWheelLocked ? "Unlocked!" : UnlockProgress());
    }

    void OnClickButton() {
        const bool isLocked = Model().IsFreeLuckyWheelLocked();
        // Text() gives both branches a string type, as UnlockHint already returns one. Unlike the
        // lobby button, a tap here opens no screen: an unlocked wheel is only pointed out as
        // waiting in the lobby.
        _textHandsRequired->SetText(isLocked ? UnlockHint() : Localised("Ücretsiz Çark lobide hazır!").Text());
        FlashHint(_lockedGroup);
    }

    Text* _textCounter = nullptr;
    Text* _textHandsRequired = nullptr;
    CanvasGroup* _lockedGroup = nullptr;
    bool _isFreeLuckyWheelLocked = false;
};

// These two objects register the buttons as they are constructed at program start. Each passes a
// function, so the widget is built when the place asks for it and not at registration.
const LobbyWidget InLobby(LobbyPlace::RightColumn, 20,
                          [] { return kit::Widget<LobbyLuckyWheelButton>().Name("lucky_wheel"); });
const TableAttachment AtTable(TablePlace::LeftSide, 90,
                              [] { return kit::Widget<TableLuckyWheelButton>().Name("table_wheel").Hidden(); });

}  // namespace
}  // namespace velmora
