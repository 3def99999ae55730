/*
 * Slides a level-up banner in from above, sends the reward chips flying to the balance, waits, and
 * slides the banner out again. Announce fills in the texts from the view's extras and starts
 * Present, whose task is kept in _showing. The close button and the end of Present both lead to
 * Close, which hides the view once the exit slide completes. Stop ends the task and the tweens
 * together, and has to run before a new announcement starts.
 */
#include "core/Helpers.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/Modifiers.h"
#include "model/levels/LevelManager.h"
#include "screens/levels/LevelParts.h"
#include "screens/rewards/RewardParts.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

constexpr Vec2 PanelSize{1160, 170};
/// Below the balance that its chips fly into, which would cover the words.
constexpr Vec2 VisiblePosition{0, -124};
// One panel height above the resting place: -124 + 170 = 46.
constexpr Vec2 HiddenPosition{0, VisiblePosition.y + PanelSize.y};
constexpr Seconds SlideDuration = 0.5s;
constexpr Seconds AutoCloseDelay = 3s;

/// The banner that announces a new level. Play goes on underneath it.
class LevelUpView : public View {
    void Build(SceneObject& root) override {
        constexpr ShapeStyle Banner = theme::PopupPanel.Filled(theme::color::PlumLight, theme::color::PlumDark);
        const kit::Node words = kit::Column{
            kit::Label(_textMessage, theme::Title.Sized(42)).Wide().Align(Anchor::Left),
            kit::Row{kit::Picture("common/chip", 44), kit::Label(_textReward, theme::Amount.Sized(34))}.Gap(12)};
        kit::Build(root, kit::Row{kit::Box{kit::Rays(260), kit::LevelMedal(_textLevel, 150)}.Size(150, 150),
                                  words.Gap(8).Align(Anchor::Left).Grow(), kit::CloseButton(_buttonClose)}
                             .Gap(28)
                             .Pad({32, 0})
                             .Background(Banner)
                             .Size(PanelSize)
                             .At(Anchor::Top, VisiblePosition)
                             .Blocking()
                             .Bind(_content));
    }

    void WhenEnabled() override { Listen(_buttonClose->OnClick, &LevelUpView::Close); }
    void WhenAddedToScene() override { Announce(); }
    void Reopened() override { Announce(); }
    void WhenDisabled() override { Stop(); }

    void Stop() {
        _showing.Cancel();
        Tween::Kill(this);
    }

    void Announce() {
        const auto* extras = Extras<LevelUpExtras>();
        // Without extras there is no level or reward to announce, so the view hides at once.
        if (!extras) return Hide();
        _textLevel->SetText(std::to_string(extras->CurrentLevel.Id));
        _textMessage->SetText(Localised("TEBRİKLER, {0}. SEVİYEYE YÜKSELDİN!", extras->CurrentLevel.Id));
        _textReward->SetText(Localised("{0} Çip hesabına yüklendi.", Helpers::ToCurrency(extras->Reward)));
        // Reopened can arrive while an earlier banner is still up; its task would otherwise close
        // the new one too early.
        Stop();
        _showing = Present(extras->Reward);
    }

    Task<> Present(std::int64_t reward) {
        SoundManager::Play(SoundKey::LevelUp);
        // Put back to the start by hand, so that a reopened banner plays its entrance in full.
        _content->SetAlpha(0);
        _content->Object()->SetPosition(HiddenPosition);
        co_await Slide(VisiblePosition, 1, Ease::OutCubic);
        // Waits for the slide to end, because the chips start from where the reward text is on
        // screen at this moment.
        ViewManager::Instance()->CurrencyAdded(reward, 0, false, _textReward->Object()->ScreenPosition(), true);
        co_await DelayUnscaled(AutoCloseDelay);
        Close();
    }

    void Close() {
        Stop();
        Slide(HiddenPosition, 0, Ease::InQuint).OnComplete([this] { Hide(); });
    }

    // Move and fade run side by side for 0.5s. The sequence belongs to this view, which is how
    // Stop finds it.
    Tween Slide(Vec2 position, float alpha, Ease ease) const {
        return Tween::Sequence(this)
            .Append(Tween::Move(_content->Object(), position, SlideDuration).Ease(ease))
            .Join(Tween::Fade(_content, alpha, SlideDuration).Ease(ease));
    }

    CanvasGroup* _content = nullptr;
    Text *_textLevel = nullptr, *_textMessage = nullptr, *_textReward = nullptr;
    Button* _buttonClose = nullptr;
    Task<> _showing;
};

const ViewRegistration<LevelUpView> Registration(ViewKey::LevelUp, [] {
    LevelUpExtras sample;
    sample.PrevLevel.Id = 6;
    sample.CurrentLevel.Id = 7;
    sample.Reward = 3500;
    return sample;
});

}  // namespace
}  // namespace velmora
