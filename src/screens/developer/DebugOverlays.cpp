/*
 * Builds the overlays of the debugger canvas: a column of table tools behind a debug switch, and a
 * login readout that follows the administrator's role by itself. DebugComponentHider holds the
 * tool column and flips it as a whole; within it, AtTheTable further limits the move buttons and
 * the easing button to the time the table is open. The readouts listen to the game, login and user
 * managers and rewrite their texts from those managers' present state. Build binds the text and
 * button pointers, so it has to run before the handlers that use them.
 */
#include "screens/developer/DebugOverlays.h"

#include "model/account/LoginManager.h"
#include "model/account/UserManager.h"
#include "model/table/GameManager.h"
#include "model/table/TableServices.h"
#include "screens/developer/TesterTools.h"
#include "screens/rack/Istaka.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr TextStyle Readout = theme::Small.Inked(theme::color::Good);
constexpr ShapeStyle Glass{Color::Hex(0x000000, 0.72f), Color::Hex(0x000000, 0.72f), 14};

/// The table model's state. Dormant: it switches itself off whenever it comes on, so the debug switch leaves it
/// hidden unless something keeps it on.
class GameStateTracker : public Component {
protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(root, kit::Panel({kit::Label(_text, Readout).Align(Anchor::Left)}, Glass).Pad(14));
    }
    void WhenEnabled() override {
        Listen(GameManager::OnAfterGameStateChanged, &GameStateTracker::Refresh);
        Listen(GameManager::OnAfterPlayerStateChanged, &GameStateTracker::Refresh);
        Listen(GameManager::OnCurrentPosChanged, &GameStateTracker::Refresh);
        Listen(GameManager::OnOwnerUpdated, &GameStateTracker::Refresh);
        GoDormant();
    }
    void WhenStarted() override { GoDormant(); }

private:
    void GoDormant() {
        _text->SetText(std::string(ToString(GameManager::Instance()->State())));
        SetActive(false);
    }

    // Replaces the whole text, so one event brings all four lines up to date, not only the value
    // that changed. With the owner at 2 and the player at 0, the last line reads "Owner: 2, Me:
    // 0".
    void Refresh() {
        const auto* game = GameManager::Instance();
        _text->SetText(fmt::format("G: {}\nP: {}\n", ToString(game->State()), ToString(game->PlayerState())) +
                       fmt::format("UI: {0}, Pos: {1}\n", game->CurrentUIPos(), game->CurrentPos()) +
                       fmt::format("Owner: {0}, Me: {1}", game->OwnerPosition(), game->MyPosition()));
    }

    Text* _text = nullptr;
};

/// The login's state, for administrators. A tap puts it away.
class AuthDebugger : public Component {
public:
    Task<> AutoHide(Seconds delay) {
        return After(delay, [this] { Hide(); });
    }

protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(root,
                     kit::Panel({kit::Label(_textState, Readout), kit::Label(_textAuthType, Readout, "Auth = None"),
                                 kit::Label(_textUid, Readout).Hidden()},
                                Glass)
                         .Name("auth_debugger")
                         .Gap(2)
                         .Pad(14)
                         .Align(Anchor::Left)
                         .Bind(_canvasGroup)
                         .OnTap([this] { Hide(); }));
        // These last while the object is inactive, which matters: OnAuthChanged is what brings the
        // readout back after Hide or WhenStarted has switched it off.
        ListenUntilDestroyed(LoginManager::OnLoginStateUpdated, &AuthDebugger::ShowState);
        ListenUntilDestroyed(LoginManager::OnFacebookInfoReady, &AuthDebugger::ShowUid);
        ListenUntilDestroyed(UserManager::OnUserAuthorized, &AuthDebugger::OnAuthChanged);
        ListenUntilDestroyed(UserManager::OnAuthTypeUpdated, &AuthDebugger::OnAuthChanged);
    }
    void WhenStarted() override {
        ShowState();
        if (!UserManager::Instance()->IsAdmin()) SetActive(false);
    }

private:
    static constexpr Seconds FadeTime = 0.4s;

    void ShowState() {
        _textState->SetText(fmt::format("LoginState = {}", ToString(LoginManager::Instance()->CurrentLoginState())));
    }
    void ShowUid() {
        const auto& session = LoginManager::Instance()->CurrentFacebookSessionData();
        // Without a session the line keeps what it had: hidden at first, or the last Uid shown.
        if (!session) return;
        _textUid->SetText(session->Uid);
        _textUid->SetActive(true);
    }
    void OnAuthChanged() {
        constexpr const char* Texts[] = {"Auth = None", "Auth = Guest", "Auth = Facebook", "Auth = Firebase"};
        const auto* user = UserManager::Instance();
        // AuthTypeId indexes Texts, so the order of the two must agree: 2 gives "Auth = Facebook".
        // The cast turns a negative value into a huge one, so one comparison rejects both ends,
        // and an unknown type leaves the old text.
        if (const auto type = static_cast<size_t>(user->AuthTypeId()); type < std::size(Texts))
            _textAuthType->SetText(Texts[type]);
        if (!user->IsAdmin()) return Hide();
        // Active first, since a finished Hide has switched the object off. Killing the old tween
        // then keeps a Hide still under way from fading against this one and switching the object
        // off at its end.
        SetActive(true);
        Tween::Kill(_canvasGroup);
        Tween::Fade(_canvasGroup, 1, FadeTime).Ease(Ease::InSine);
    }
    void Hide() {
        Tween::Kill(_canvasGroup);
        Tween::Fade(_canvasGroup, 0, FadeTime).Ease(Ease::OutSine).OnComplete([this] { SetActive(false); });
    }

    CanvasGroup* _canvasGroup = nullptr;
    Text* _textState = nullptr;
    Text* _textAuthType = nullptr;
    Text* _textUid = nullptr;
};

/// Buttons named after the old fake server's moves. Only the one that resynchronises does anything.
class TableTestControls : public Component {
protected:
    void Build(SceneObject& root) override {
        // Makes a button whose tap does nothing. One with a rule is entered in _rules once its
        // object exists, for Refresh to enable or disable; Join and Start have none and stay as
        // they were built.
        const auto idle = [this](std::string caption, std::function<bool(GameState)> isAllowed = nullptr) {
            return Small(caption, [] {}).Then([=, this](SceneObject& object) {
                if (isAllowed) _rules.emplace_back(object.Get<Button>(), isAllowed);
            });
        };
        const auto inOthersTurn = [](GameState state) { return state == GameState::OthersTurn; };
        kit::BuildOn(
            root,
            kit::Panel(
                {kit::Row{kit::Label(_labelPrevState, Readout), kit::Icon("arrow_forward", 24),
                          kit::Label(_labelCurrentState, Readout)}
                     .Gap(8),
                 kit::Grid{idle("Join"), idle("Start"),
                           idle("Reset",
                                [](GameState state) {
                                    return state != GameState::Starting && state != GameState::DealingCards;
                                }),
                           idle("Pass", inOthersTurn), idle("Take open", inOthersTurn), idle("Take deck", inOthersTurn),
                           idle("Throw", [](GameState state) { return state == GameState::OthersThrow; }),
                           Small("Sync", TableServices::SyncTable)}
                     .Columns(2)
                     .Gap(6)},
                Glass)
                .Gap(8)
                .Pad(12));
    }
    void WhenEnabled() override {
        Listen(GameManager::OnAfterGameStateChanged, &TableTestControls::Refresh);
        // The event reports changes only, so the labels and buttons are set once by hand for the
        // state the game is already in.
        Refresh(GameManager::Instance()->State());
    }

private:
    static kit::Node Small(std::string caption, std::function<void()> action) {
        return TesterButton(caption, caption, action).Size(150, 54);
    }

    void Refresh(GameState state) {
        _labelPrevState->SetText(std::string(ToString(GameManager::Instance()->PrevState())));
        _labelCurrentState->SetText(std::string(ToString(state)));
        // Each rule sees the new state alone. In OthersTurn, Reset, Pass, Take open and Take deck
        // can be tapped and Throw cannot; in OthersThrow, it is Reset and Throw.
        for (const auto& [button, isAllowed] : _rules) button->SetInteractable(isAllowed(state));
    }

    std::vector<std::pair<Button*, std::function<bool(GameState)>>> _rules;
    Text* _labelPrevState = nullptr;
    Text* _labelCurrentState = nullptr;
};

/// Steps through the curves with which the rack may move its tiles.
class IstakaEasingChanger : public Component {
protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(root, TesterButton("rack_easing", "", [this] {
                         // Wraps round: with 16 entries, index 15 is followed by 0. WhenStarted is
                         // then called by hand, as it applies whatever _index names.
                         _index = (_index + 1) % std::size(DefinedEasingFuncList);
                         WhenStarted();
                     }));
    }
    void WhenStarted() override {
        if (auto* rack = Istaka::Instance()) rack->SetDefaultMoveEaseFunction(DefinedEasingFuncList[_index].first);
        Object()->Get<Button>()->Label()->SetText(DefinedEasingFuncList[_index].second);
    }

private:
    // The first entry is applied as soon as the component starts, so it decides the rack's curve
    // before a tap. OutQuad stands there as "Default" and again under its own name.
    static constexpr std::pair<Ease, const char*> DefinedEasingFuncList[] = {
        {Ease::OutQuad, "Default"},     {Ease::Linear, "Linear"},         {Ease::OutSine, "OutSine"},
        {Ease::OutCirc, "OutCirc"},     {Ease::OutCubic, "OutCubic"},     {Ease::OutQuad, "OutQuad"},
        {Ease::OutQuart, "OutQuart"},   {Ease::OutQuint, "OutQuint"},     {Ease::OutExpo, "OutExpo"},
        {Ease::InOutSine, "InOutSine"}, {Ease::InOutCirc, "InOutCirc"},   {Ease::InOutCubic, "InOutCubic"},
        {Ease::InOutQuad, "InOutQuad"}, {Ease::InOutQuart, "InOutQuart"}, {Ease::InOutQuint, "InOutQuint"},
        {Ease::InOutExpo, "InOutExpo"}};

    size_t _index = 0;
};

/// Shows and hides the debug components, for testers.
class DebugComponentHider : public Component {
public:
    explicit DebugComponentHider(std::vector<SceneObject*> components) : _components(std::move(components)) {}

protected:
    void Build(SceneObject& root) override {
        kit::BuildOn(root, kit::IconButton("bug_report", theme::Plum, 64).Name("debug_switch").OnTap([this] {
            if (UserManager::Instance()->IsTester()) {
                Flip();
            } else {
                _isHidden = true;
            }
        }));
        // _isHidden starts as false, so this first Flip hides the components; the first tap by a
        // tester shows them.
        Flip();
    }

private:
    void Flip() {
        _isHidden = !_isHidden;
        for (auto* component : _components) component->SetActive(!_isHidden);
    }

    std::vector<SceneObject*> _components;
    bool _isHidden = false;
};

/// Keeps its child on screen only while the table is.
class AtTheTable : public Component {
protected:
    // Applied to the child and not to its own object, which has to stay active for Update to go on
    // running.
    void Update() override { Object()->Child(0)->SetActive(ViewManager::Instance()->IsOpen(ViewKey::Table)); }
};

}  // namespace

void AddDebugOverlays(SceneObject& debugger) {
    // AtTheTable sits on the Box, and the column is its child 0. The column begins hidden, so it
    // does not show before the first Update.
    const kit::Node tableTools =
        kit::Box{kit::Column{kit::Widget<TableTestControls>(), kit::Widget<IstakaEasingChanger>()}.Gap(8).Hidden()};
    auto* tools = kit::Build(
        debugger, kit::Column{kit::Widget<GameStateTracker>().Name("game_state"), tableTools.With<AtTheTable>()}
                      .Gap(8)
                      .Align(Anchor::Left)
                      .At(Anchor::TopLeft, {84, -140}));
    // Comes after the tools, because the switch's Build already flips them. The login readout is
    // not in its list.
    kit::Build(debugger, kit::Widget<DebugComponentHider>(std::vector{tools}).At(Anchor::TopLeft, {10, -140}));
    kit::Build(debugger, kit::Widget<AuthDebugger>().At(Anchor::TopRight, {-220, -140}));
}

}  // namespace velmora
