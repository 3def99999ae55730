/*
 * Slides lottery winners through a banner, one at a time. A winner arrives as the view's extras:
 * it is announced at once if the banner is free and queued if another is on show. The end of an
 * animation and the close button share one method, which announces the next in the queue or fades
 * the banner out and hides it. _currentExtras marks the banner as occupied, so it has to be set
 * and cleared in step with what is shown.
 */
#include <deque>

#include "core/Helpers.h"
#include "core/StringExtensions.h"
#include "model/lottery/LotteryRecords.h"
#include "ui/Kit.h"
#include "ui/View.h"

namespace velmora {
namespace {

// Farther out than the banner's width of 1500, so the line starts and ends outside the clipped
// box.
constexpr Vec2 TextHiddenPosition{1920, 0};
constexpr Vec2 TextHiddenPositionLeft{-1920, 0};
constexpr Seconds ShowDuration = 0.25s;
constexpr Seconds HideDuration = 0.25s;

/// A banner through which the lottery's winners slide, one after another.
class LotteryAnnouncementView : public View {
public:
    // Without new extras this falls through to ReadParameter, which hides the banner even while a
    // winner is on show.
    void Reopened() override {
        const auto* next = Extras<LotteryAnnouncementData>();
        if (_currentExtras && next) return _queue.push_back(*next);
        ReadParameter();
    }

protected:
    void Build(SceneObject& root) override {
        using namespace theme::color;
        kit::Build(
            root, kit::Box{kit::Box{kit::Label(_textMessage, theme::Heading).Width(1200)}.Fill({170, 0, 110, 0}).Clip(),
                           kit::Picture("lottery/drum", 130).At(Anchor::Left, {30, 8}),
                           kit::IconButton("close", theme::Plum, 64).At(Anchor::Right, {-24, 0}).OnTap([this] {
                               OnClickClose();
                           })}
                      .Background(theme::Panel.Filled(PlumLight, PlumDark).Bordered(Gold, 3))
                      .Size(1500, 110)
                      .At(Anchor::Top, {0, -160})
                      .Bind(_canvasGroup));
    }
    void WhenAddedToScene() override { ReadParameter(); }
    // The animation is killed so that its completion callback cannot run on a disabled view, and
    // the queue is emptied so that the next opening does not begin with old winners.
    void WhenDisabled() override {
        _animation.Kill();
        _currentExtras.reset();
        _queue.clear();
    }

private:
    void ReadParameter() {
        const auto* announcement = Extras<LotteryAnnouncementData>();
        announcement ? Announce(*announcement) : Hide();
    }

    void Announce(const LotteryAnnouncementData& winner) {
        _currentExtras = winner;
        _textMessage->SetText(Localised("{0} piyangodan {1} Çip kazandı. Tebrikler!",
                                        StringExtensions::RemoveSurname(winner.WinnerName),
                                        Helpers::ToCurrency(winner.Reward)));
        _animation.Kill();
        SceneObject* line = _textMessage->Object();
        line->SetPosition(TextHiddenPosition);
        // The scale is joined to the fade, so both take the same 0.25 s. One winner lasts 0.25 + 1
        // + 0.5 + 1 = 2.75 s, after which completion takes the same path as a tap on close.
        _animation =
            Tween::Sequence(this)
                .Append(Tween::Fade(_canvasGroup, 1, ShowDuration).From(0).Ease(Ease::OutSine))
                .Join(
                    Tween::Scale(_canvasGroup->Object(), Vec2{1, 1}, ShowDuration).From(Vec2{0, 1}).Ease(Ease::OutSine))
                .Append(Tween::Move(line, {}, 1s).Ease(Ease::OutExpo))
                .AppendInterval(0.5s)
                .Append(Tween::Move(line, TextHiddenPositionLeft, 1s).Ease(Ease::InExpo))
                .OnComplete([this] { OnClickClose(); });
    }

    void OnClickClose() {
        if (!_queue.empty()) {
            // Announce takes a reference to the front element, so the pop has to come after it;
            // popping first would destroy the data being read.
            Announce(_queue.front());
            return _queue.pop_front();
        }
        // One that arrives during the fade is shown at once, instead of waiting in a queue about to be emptied.
        _currentExtras.reset();
        _animation.Kill();
        _animation = Tween::Fade(_canvasGroup, 0, HideDuration).OnComplete([this] { Hide(); });
    }

    CanvasGroup* _canvasGroup = nullptr;
    Text* _textMessage = nullptr;
    std::deque<LotteryAnnouncementData> _queue;
    std::optional<LotteryAnnouncementData> _currentExtras;
    Tween _animation;
};

const ViewRegistration<LotteryAnnouncementView> Registration(ViewKey::LotteryAnnouncement, [] {
    LotteryAnnouncementData winner;
    winner.WinnerName = "Elif Kaya";
    winner.Reward = 2'500'000;
    return winner;
});

}  // namespace
}  // namespace velmora
