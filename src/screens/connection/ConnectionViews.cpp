// The two screens of a lost connection.
#include "engine/base/Random.h"
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "net/NetworkManager.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr float EmblemSize = 250;

/// The frame that both screens share. Its one way out is the restart.
void BuildFrame(View& view, Localised title, kit::Node emblem, kit::Node message,
                const theme::ButtonStyle& restartStyle) {
    const auto restart = [&view] {
        view.Hide();
        NetworkManager::Instance()->PlayerAskedToConnect();
        NetworkManager::Instance()->RestartApp(false);
    };
    const auto parts = kit::PopupFrame(
        *view.Object(), std::move(title), {940, Auto},
        kit::Column{
            emblem, message.Wide(),
            kit::Button(Localised("Connection.Restart"), restartStyle).Width(440).Name("restart").OnTap(restart)}
            .Gap(32));
    parts.Close->SetActive(false);
}

/// Tries for a new connection every few seconds and resumes the session on it.
class ReconnectView : public View {
public:
    /// The restored connection dropped, or went unanswered, before the session was resumed.
    void Reopened() override {
        if (!_retryRoutine.IsRunning()) _retryRoutine = KeepTrying();
    }

protected:
    void Build(SceneObject& root) override {
        _modal = root.Add<CanvasGroup>();
        BuildFrame(
            *this, Localised("Reconnect.Title"),
            kit::Box{kit::Picture("connection/orbit", EmblemSize).Bind(_orbit), kit::Picture("connection/signal", 210)},
            kit::Paragraph(Localised("Reconnect.Message")), theme::Slate);
    }

    void WhenEnabled() override {
        Listen(NetworkManager::OnConnectionRestored, &ReconnectView::WhenConnectionRestored);
        Listen(NetworkManager::OnReconnectSuccessful, [this] { Hide(); });
        Listen(UserManager::OnPreAuthReady, [] {
            const auto* user = UserManager::Instance();
            UserServices::Reconnect(user->AuthKey(), user->FbUid());
        });
        Tween::Rotate(_orbit, -360, 1.4s).From(0).Ease(Ease::Linear).Loops(Tween::Forever);
        _retryRoutine = Open();
    }

    void WhenDisabled() override {
        _retryRoutine.Cancel();
        Tween::Kill(_orbit);
        Tween::Kill(_modal);
    }

private:
    static constexpr Seconds ReconnectInterval = 3s;
    static constexpr Seconds ReconnectSpread = 0.25s;

    Task<> Open() {
        co_await Tween::Fade(_modal, 1, 0.25s).From(0);
        auto* network = NetworkManager::Instance();
        network->RestartReconnecting();
        Log::Warning("ReconnectView: {}",
                     network->IsShutdown() ? "NetworkManager.Instance.IsShutdown = true" : "OnAddedToScene");
        _nextTry = Clock::Time();
        _spread = {};
        _retryRoutine = KeepTrying();
    }

    /// The pace holds across restarts of the routine, so a server that accepts and hangs up is not hammered. Each turn
    /// after the first is drawn a little early or late, so that tables that lost one server do not come back in step.
    Task<> KeepTrying() {
        while (true) {
            co_await Delay(_nextTry - Clock::Time());
            // Only after connections that came up and were lost again does the manager hold the next one back; the
            // attempt is counted when it goes.
            if (const Seconds held = NetworkManager::Instance()->ConnectionWait(); held > 0s) {
                co_await DelayUnscaled(held);
            }
            const Seconds now = Clock::Time();
            const Seconds due = _nextTry + ReconnectSpread;
            _nextTry = (now > due ? now : _nextTry - _spread) + ReconnectInterval;
            _spread = ReconnectSpread * Random::Range(-1.0F, 1.0F);
            _nextTry += _spread;
            TryConnecting();
        }
    }

    static void TryConnecting() {
        auto* network = NetworkManager::Instance();
        if (!network->IsNetworkAvailable()) {
            Log::Info("- NetworkManager.Instance.IsNetworkAvailable = False");
            Log::Info("Will try again in {} seconds.", ReconnectInterval.count());
            return;
        }
        Log::Warning("Sending reconnect at TryConnecting...");
        network->Reconnect();
    }

    void WhenConnectionRestored() {
        _retryRoutine.Cancel();
        ViewManager::Instance()->Hide(ViewKey::Disconnected);
        UserServices::PreAuth();
    }

    CanvasGroup* _modal = nullptr;
    SceneObject* _orbit = nullptr;
    Task<> _retryRoutine;
    /// The next turn is due at `_nextTry`, which is its place in the 3-s rhythm plus this.
    Seconds _nextTry{};
    Seconds _spread{};
};

/// Says why the session ended.
class DisconnectedView : public View {
protected:
    void Build(SceneObject&) override {
        BuildFrame(*this, Localised("Disconnected.Title"), kit::Picture("connection/unplugged", EmblemSize),
                   kit::Paragraph(_textMessage), theme::Gold);
    }

    void WhenEnabled() override {
        Listen(NetworkManager::OnConnectionRestored, [this] { Hide(); });
        Listen(NetworkManager::OnReconnectSuccessful, [this] { Hide(); });
        _textMessage->SetText(Explanation());
    }

private:
    static std::string Explanation() {
        const auto* network = NetworkManager::Instance();
        if (!network->IsShutdown()) return Localised("Disconnected.Message.WithoutShutdown");

        const Localised connectionLost("Disconnected.Message.ConnectionLost");
        switch (const ShutdownReason reason = network->LastShutdownReason()) {
            case ShutdownReason::DuplicateSession: return Localised("Disconnected.Message.DuplicateSession");
            case ShutdownReason::GENERIC_AUTH_PROBLEM:
            case ShutdownReason::UserBanned:
            case ShutdownReason::UserNotFound: return connectionLost;
            default: return fmt::format("{} E: {}", connectionLost.Text(), ToString(reason));
        }
    }

    Text* _textMessage = nullptr;
};

const ViewRegistration<ReconnectView> ReconnectRegistration(ViewKey::Reconnect);
const ViewRegistration<DisconnectedView> DisconnectedRegistration(ViewKey::Disconnected);

}  // namespace
}  // namespace velmora
