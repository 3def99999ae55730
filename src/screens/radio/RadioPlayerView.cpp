/*
 * Builds the radio popup and keeps it in step with the radio model. A press on a control locks the
 * buttons and calls the model; the buttons, status rows and station name follow the model's events
 * and not the press itself. They are also read afresh when the view is added to the scene, so what
 * shows does not depend on events seen before. Closing slides the panel out before hiding the
 * view, and disabling it stores the station and the volume.
 */
#include "screens/radio/RadioPlayerView.h"

#include "core/StorageManager.h"
#include "engine/widgets/Slider.h"
#include "model/radio/RadioManager.h"
#include "net/NetworkManager.h"

namespace velmora {
namespace {

// Constructed during static initialisation, so the view is tied to its key without a call from the
// code here.
const ViewRegistration<RadioPlayerView> Registration(ViewKey::RadioPlayer);

constexpr float AwayY = 400;
constexpr Seconds ButtonLock = 1.5s;
constexpr float PlayButtonSize = 128;

/// Bars that dance while a station plays.
class LevelBars : public Component {
protected:
    void Build(SceneObject& root) override {
        const auto bar = [] {
            return kit::Plate({theme::color::Good, theme::color::GreenDark, 2}, 8, 32).Pivot(Anchor::Bottom);
        };
        kit::BuildOn(root, kit::Row{bar(), bar(), bar(), bar(), bar()}.Gap(4));
    }

    void Update() override {
        // Starts again at 5.3 on each frame, so a bar keeps its own speed: 5.3, 7.0, 8.7, 10.4 and
        // 12.1. The scale swings between 0.62 - 0.38 = 0.24 and 1, so a bar neither vanishes nor
        // outgrows its full height.
        double speed = 5.3;
        for (auto* bar : Object()->Children()) {
            bar->SetScale({1, 0.62 + 0.38 * std::sin(Clock::Time().count() * speed)});
            speed += 1.7;
        }
    }
};

class Turning : public Component {
protected:
    void Update() override {
        // At 300 degrees a second a turn takes 1.2 s whatever the frame rate, and fmod keeps the
        // angle from growing without end.
        Object()->SetRotation(std::fmod(Object()->Rotation() - 300 * Clock::DeltaTime(), 360.0f));
    }
};

// An empty result means that there is nothing to warn of, and RefreshWarning hides the line by it.
std::string WarningFor(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return Localised("İnternet bağlantısı yok");
        case NetworkReachability::ReachableViaCarrierDataNetwork:
            return Localised(
                "Herhangi bir Wi-Fi ağına bağlı değilsiniz. Radyo bağlantısı hücresel verinizi tüketecektir.");
        default: return {};
    }
}

}  // namespace

void RadioVolumeController::Build(SceneObject& root) {
    kit::BuildOn(root, kit::Row{kit::Icon("volume_up", 52, theme::color::Muted),
                                kit::SliderBar(_slider).Width(440).Name("volume"),
                                kit::Label(_textVolume, theme::Amount).Width(76)}
                           .Gap(36));
}

void RadioVolumeController::WhenEnabled() {
    Listen(_slider->OnValueChanged, [this](double volume) {
        RadioManager::Instance()->SetRadioVolume(static_cast<float>(volume));
        ShowVolume(static_cast<float>(volume));
    });
}

void RadioVolumeController::WhenStarted() {
    const float volume = RadioManager::Instance()->RadioVolume();
    // Without notifying, so that the model's own volume is not sent back to it as if the player
    // had moved the slider. The figures therefore have to be set separately.
    _slider->SetValueWithoutNotify(volume);
    ShowVolume(volume);
}

void RadioVolumeController::ShowVolume(float volume) {
    // The cast cuts off and does not round: 0.756 shows as 75, and 1 as 100.
    _textVolume->SetText(std::to_string(static_cast<int>(volume * 100)));
}

void RadioPlayerView::Build(SceneObject& root) {
    const auto face = kit::Row{kit::Picture("radio/set", 410, 330), kit::Column{Display(), Controls()}.Gap(28).Grow()};
    const auto warning = kit::Paragraph(_textWifiWarning, theme::Caption.Inked(theme::color::Bad));
    // The panel gets a container of its own for the slide to move, while the fade works on the
    // root's canvas group and so takes in the backdrop too.
    _container = root.AddChild("container");
    _container->Fill();
    const auto popup =
        kit::PopupFrame(*_container, Localised("Radio.Title"), {1280, Auto},
                        kit::Column{face.Gap(44).Wide(), warning.Wide()}.Gap(theme::Gap).Pad({0, 12, 0, 0}));
    _buttonClose = popup.Close;
    _canvasGroup = root.GetOrAdd<CanvasGroup>();

    // The ground stays put while the panel slides.
    auto* ground = popup.Backdrop->Object();
    ground->SetParent(&root, false);
    // Placed first so that it lies behind the panel instead of covering it.
    ground->SetAsFirstSibling();
    _buttonCloseModal = ground->Add<Button>();
    _buttonCloseModal->SetFeedback(false);
}

kit::Node RadioPlayerView::Display() {
    const auto live = kit::Row{kit::Widget<LevelBars>(),
                               kit::Label(Localised("Radio.Live"), theme::Caption.Inked(theme::color::Good))};
    const auto connecting = kit::Row{kit::Icon("autorenew", 36, theme::color::Muted).With<Turning>(),
                                     kit::Label(Localised("Radio.Buffering"), theme::Caption)};
    // The two status rows are bound to separate fields because RefreshButtons shows at most one of
    // them.
    return kit::Column{kit::Label(_textChannelName, theme::Title.Inked(theme::color::Gold)).Wide(),
                       live.Gap(14).Bind(_streamingIcon), connecting.Gap(10).Bind(_bufferingIcon)}
        .Background(theme::Well.Bordered(theme::color::Hairline, 2))
        .Pad({28, 0})
        .Gap(8)
        .Height(156)
        .Wide();
}

kit::Node RadioPlayerView::Controls() {
    constexpr auto Main = theme::Gold.Rounded(ShapeStyle::Round);
    constexpr auto Skip = theme::Teal.Rounded(ShapeStyle::Round);
    // The dimmed disc holds the place while neither button shows.
    const auto playOrPause =
        kit::Plate(theme::Well.Rounded(ShapeStyle::Round), PlayButtonSize, PlayButtonSize)
            .Children({kit::Icon("more_horiz", 56, theme::color::Muted),
                       kit::IconButton(_buttonPlay, "play_arrow", Main, PlayButtonSize).Name("play"),
                       kit::IconButton(_buttonPause, "pause", Main, PlayButtonSize).Name("pause")});
    const auto transport = kit::Row{kit::IconButton(_buttonPrev, "skip_previous", Skip, 100).Name("previous"),
                                    playOrPause, kit::IconButton(_buttonNext, "skip_next", Skip, 100).Name("next")};
    // Binding the whole column lets RefreshStation hide the transport buttons and the volume
    // together when there are no channels.
    return kit::Column{transport.Gap(40), kit::Widget<RadioVolumeController>()}.Gap(20).Bind(_controls);
}

// On waking rather than starting, so that the volume slider starts from the restored value.
void RadioPlayerView::WhenAwake() {
    RadioManager::Instance()->SelectLastRadioStation();
}

void RadioPlayerView::WhenEnabled() {
    // The inner lambda copies the member pointer, so it stays valid after this method and its
    // local helper are gone.
    const auto bind = [this](Button* button, void (RadioManager::*operation)()) {
        Listen(button->OnClick, [this, operation] {
            LockButtons();
            (RadioManager::Instance()->*operation)();
        });
    };
    bind(_buttonPlay, &RadioManager::Play);
    bind(_buttonPause, &RadioManager::Stop);
    bind(_buttonNext, &RadioManager::Next);
    bind(_buttonPrev, &RadioManager::Prev);
    Listen(_buttonClose->OnClick, &RadioPlayerView::Close);
    Listen(_buttonCloseModal->OnClick, &RadioPlayerView::Close);
    Listen(NetworkManager::OnInternetReachabilityChanged, &RadioPlayerView::RefreshWarning);
    Listen(RadioManager::OnIsStreamingUpdated, &RadioPlayerView::RefreshButtons);
    Listen(RadioManager::OnIsBufferingUpdated, &RadioPlayerView::RefreshButtons);
    Listen(RadioManager::OnCurrentStationChanged, &RadioPlayerView::RefreshStation);
}

void RadioPlayerView::WhenAddedToScene() {
    // Close turns input off, so a view shown again would not react to presses without this.
    _canvasGroup->SetInteractable(true);
    _transition = Tween::Sequence(this)
                      .Append(Tween::Fade(_canvasGroup, 1, 0.5s).From(0))
                      .Join(Tween::MoveY(_container, 0, 0.4s).From(AwayY).Ease(Ease::OutBack));
    RefreshWarning();
    RefreshStation();
    RefreshButtons();
}

void RadioPlayerView::WhenDisabled() {
    _transition.Kill();
    const auto* radio = RadioManager::Instance();
    // With no station nothing is saved here, the volume included, so an earlier saved state is not
    // overwritten.
    if (const auto station = radio->CurrentStation()) {
        StorageManager::Instance()->SaveLastRadioState(station->Name, radio->RadioVolume());
    }
}

// All four lock together for 1.5 s, so that a press on one cannot be followed at once by another
// that undoes or overtakes it.
void RadioPlayerView::LockButtons() {
    for (auto* button : {_buttonPause, _buttonNext, _buttonPlay, _buttonPrev}) button->DisableFor(ButtonLock);
}

// Input goes off first, so that a second press cannot restart the slide. The tweens have no From,
// so closing during the opening goes on from wherever the panel is. Hide waits for the end, or the
// panel would vanish before it had moved.
void RadioPlayerView::Close() {
    _canvasGroup->SetInteractable(false);
    _transition.Kill();
    _transition = Tween::Sequence(this)
                      .Append(Tween::MoveY(_container, AwayY, 0.25s).Ease(Ease::InBack))
                      .Join(Tween::Fade(_canvasGroup, 0, 0.25s))
                      .OnComplete([this] { Hide(); });
}

void RadioPlayerView::RefreshWarning() {
    const auto warning = WarningFor(NetworkManager::Instance()->InternetReachability());
    _textWifiWarning->SetText(warning);
    _textWifiWarning->SetActive(!warning.empty());
}

void RadioPlayerView::RefreshStation() {
    const auto* radio = RadioManager::Instance();
    const auto station = radio->CurrentStation();
    _textChannelName->SetText(station ? station->Name : Localised("Radyo kanalı bulunamadı").Text());
    _controls->SetActive(radio->HasChannels());
}

// Streaming wins over buffering. When neither is set, play shows; buffering alone shows no button,
// just the dimmed disc and the turning icon; streaming shows pause and the live row, even if
// buffering is set as well.
void RadioPlayerView::RefreshButtons() {
    const bool streaming = RadioManager::Instance()->IsStreaming();
    const bool buffering = RadioManager::Instance()->IsBuffering();
    _buttonPlay->SetActive(!streaming && !buffering);
    _buttonPause->SetActive(streaming);
    _streamingIcon->SetActive(streaming);
    _bufferingIcon->SetActive(buffering && !streaming);
}

}  // namespace velmora
