/*
 * Presents last week's result, a summary of the current division and a three-step introduction to
 * the leagues. Adding one of these views to the scene starts its entrance, and the first two also
 * take their contents from the league manager at that point. The result and the introduction close
 * by a single path, shared by their buttons and the back action: it ignores repeated calls,
 * notifies the league service, fades out and hides the view at the end. Tweens are tied to their
 * view, so they can be stopped or finished together.
 */
#include "core/Helpers.h"
#include "core/sound/SoundManager.h"
#include "engine/scene/Modifiers.h"
#include "model/leagues/LeagueManager.h"
#include "model/leagues/LeagueServices.h"
#include "screens/leagues/LeagueLists.h"
#include "screens/rewards/RewardParts.h"
#include "ui/View.h"
#include "ui/widgets/CurrencyLabels.h"
#include "ui/widgets/Tabs.h"

namespace velmora {
namespace {

constexpr Seconds FadeDuration = 0.5s;
constexpr Seconds Stagger = 0.25s;

/// How last week ended. Either button tells the server that it has been read.
class LeagueResultView : public View {
public:
    // Going back takes the same path as the buttons, so a result left this way is marked as read
    // too.
    bool HandleBack() override {
        Acknowledge();
        return true;
    }

private:
    void Build(SceneObject& root) override {
        // Both badges lie in one box and so share a place, which lets one give way to the other.
        // Each is bound twice: as a badge to receive its division, and as a group to be faded.
        const kit::Node badges =
            kit::Box{kit::Rays(520), kit::Widget<LeagueBadgeWithLabel>(340.0f).Bind(_prevBadge).Bind(_prevGroup),
                     kit::Widget<LeagueBadgeWithLabel>(340.0f).Bind(_newBadge).Bind(_newGroup)};
        const kit::Node prize = kit::Row{kit::Label(Localised("LeagueResult.Prize"), theme::Caption),
                                         kit::Currency(_keys, CurrencyType::Key, theme::Amount.Sized(52))};
        // The claim button starts hidden and the continue button visible; FillData then leaves one
        // of the two according to the reward.
        const kit::Node story =
            kit::Column{kit::Widget(_resultRow).Height(LeagueItemCellView::Height).Wide(),
                        kit::Paragraph(_textDescription).Wide(), prize.Gap(20).Bind(_prize),
                        kit::Button(_buttonClaim, Localised("LeagueResult.Claim"), theme::Gold).Name("claim").Hidden(),
                        kit::Button(_buttonContinue, Localised("LeagueResult.Continue"), theme::Gold).Name("continue")};
        kit::Build(root, kit::Scrim().Bind(_background));
        kit::Build(root, kit::Column{kit::Label(_textTitle, theme::Display),
                                     kit::Row{badges.Size(440, 440).Offset({0, 20}), story.Gap(30).Width(820)}
                                         .Gap(40)
                                         .Pad(52)
                                         .Background(theme::PopupPanel)
                                         .Bind(_content)}
                             .Gap(30));
    }

    void WhenEnabled() override {
        Listen(_buttonContinue->OnClick, &LeagueResultView::Acknowledge);
        Listen(_buttonClaim->OnClick, &LeagueResultView::Acknowledge);
    }

    void WhenDisabled() override { Tween::Kill(this); }

    void WhenAddedToScene() override {
        // Acknowledge leaves this set, and a view shown again would otherwise ignore its buttons.
        _isClosing = false;
        // The background fades in from 0 to 0.5s, and the title and content follow together from
        // 0.25s to 0.75s.
        Tween::Sequence(this)
            .Append(Tween::Fade(_background, 1, FadeDuration).From(0))
            .Insert(Stagger, Tween::Scale(_textTitle->Object(), 1, FadeDuration).From(0).Ease(Ease::OutBack))
            .Insert(Stagger, Tween::Fade(_content, 1, FadeDuration).From(0));
        const auto& result = LeagueManager::Instance()->PrevLeagueResult();
        // A result held by the manager takes precedence over one passed as parameter. With
        // neither, the labels and badges are left untouched.
        if (const auto* shown = result ? &*result : Extras<LeagueResultData>()) FillData(*shown);
    }

    void FillData(const LeagueResultData& result) {
        const LeagueManager& leagues = *LeagueManager::Instance();
        _resultRow->SetData(result);
        _newBadge->SetLeagueDivision(leagues.FindDivisionByTier(result.NextTier));
        _keys->SetValueWithM(result.RewardTokens);
        // The resting picture for a week without a change, with the new badge alone at full size.
        // It also undoes what an interrupted animation left behind, and has to be set before
        // AnimateDivisionChange takes over the same values.
        _prevGroup->SetAlpha(0);
        _newGroup->SetAlpha(1);
        _newBadge->Object()->SetScale(1);
        if (!result.IsStay()) AnimateDivisionChange(leagues.FindDivisionByTier(result.PrevTier));

        if (result.IsPromote()) {
            Announce(SoundKey::LeaguePromote, Localised("ÜST LİGE ÇIKTIN!"));
        } else if (result.IsDemote()) {
            Announce(SoundKey::LeagueDemote, Localised("ALT LİGE DÜŞTÜN"));
        } else {
            Announce(SoundKey::LeagueStay, Localised("LİGİNİ KORUDUN"));
        }
        _textDescription->SetText(Description(result));
        // The prize and the claim button appear together for a reward above zero; for zero the
        // continue button takes their place, so one way out is offered in either case.
        _prize->SetActive(result.RewardTokens > 0);
        _buttonClaim->SetActive(result.RewardTokens > 0);
        _buttonContinue->SetActive(result.RewardTokens <= 0);
    }

    void Announce(SoundKey sound, std::string title) const {
        SoundManager::Play(sound);
        _textTitle->SetText(std::move(title));
    }

    static std::string Description(const LeagueResultData& result) {
        const DivisionPtr next = RequireDivision(result.NextTier);
        // There is no league above the top one to aim for.
        if (next->PromoteRegion <= 0) {
            // Joins the rank of last week with the general summary of the division, as the texts
            // below all name a number of places for promotion.
            return Localised("Geçtiğimiz hafta ligi {0}. bitirdin.", result.Rank).Text() + " " + DivisionSummary(*next);
        }
        if (result.IsStay()) {
            // Staying needs no division name, so this text has two values: rank 9 with a promotion
            // region of 7 mentions 9 and 7.
            return Localised(
                "Geçtiğimiz hafta ligi {0}. bitirdin ve ligini korudun. Bir üst lige atlamak için bu hafta ilk {1} "
                "içinde yer al.",
                result.Rank, next->PromoteRegion);
        }
        // Both texts take the same three values in the same order, so the choice between them can
        // be made inside one call. Changing the placeholders in one means changing the other.
        return Localised(result.IsPromote() ? "Geçtiğimiz hafta ligi {0}. bitirdin ve {1} Ligine yükseldin. Bir üst "
                                              "lige atlamak için bu hafta ilk {2} içinde yer al."
                                            : "Geçtiğimiz hafta ligi {0}. bitirdin ve {1} Ligine düştün. Bir üst lige "
                                              "atlamak için bu hafta ilk {2} içinde yer al.",
                         result.Rank, next->DisplayLabel(), next->PromoteRegion);
    }

    void AnimateDivisionChange(DivisionPtr previous) {
        _prevBadge->SetLeagueDivision(std::move(previous));
        // The old badge fades during the first second; in the next one the new badge shrinks from
        // double size into place while it fades in. Join ties that fade to the scaling, where
        // Append would put it a second later.
        Tween::Sequence(this)
            .Append(Tween::Fade(_prevGroup, 0, 1s).From(1).Ease(Ease::InQuad))
            .Append(Tween::Scale(_newBadge->Object(), 1, 1s).From(2).Ease(Ease::InExpo))
            .Join(Tween::Fade(_newGroup, 1, 1s).From(0));
    }

    void Acknowledge() {
        // The exchange returns the former value, so the first call goes on and later ones, such as
        // a second tap during the fade, stop here.
        if (std::exchange(_isClosing, true)) return;
        // A result that came as a parameter has no record in the manager, so there is nothing to
        // report and the view just closes.
        if (const auto& result = LeagueManager::Instance()->PrevLeagueResult())
            LeagueServices::ReadLeagueResult(result->Id);
        // Brings the entrance and the badge change to their final values, so that closing starts
        // from a finished picture. It must come before the new sequence, which belongs to the same
        // owner and would be completed along with them.
        Tween::Complete(this);
        // Title and content leave by 0.5s and the background from 0.25s to 0.75s, after which the
        // view is hidden.
        Tween::Sequence(this)
            .Append(Tween::Scale(_textTitle->Object(), 0, FadeDuration).Ease(Ease::InBack))
            .Join(Tween::Fade(_content, 0, FadeDuration).Ease(Ease::InQuad))
            .Insert(Stagger, Tween::Fade(_background, 0, FadeDuration).Ease(Ease::InQuad))
            .OnComplete([this] { Hide(); });
    }

    CanvasGroup *_background = nullptr, *_content = nullptr, *_prevGroup = nullptr, *_newGroup = nullptr;
    LeagueBadge *_prevBadge = nullptr, *_newBadge = nullptr;
    LeagueItemCellView* _resultRow = nullptr;
    Text *_textTitle = nullptr, *_textDescription = nullptr;
    SceneObject* _prize = nullptr;
    CurrencyLabel* _keys = nullptr;
    Button *_buttonContinue = nullptr, *_buttonClaim = nullptr;
    bool _isClosing = false;
};

/// The player's division, the time left in the week, and the standings.
class LeagueSummaryView : public View {
    void Build(SceneObject& root) override {
        const kit::Node left =
            kit::Column{kit::Box{kit::Rays(460), kit::Widget(_badge, 320.0f)}.Size(320, 370),
                        kit::Label(_textDivisionName, theme::Display.Sized(64), Localised("Lobby.Button.Leagues")),
                        kit::Paragraph(_textSummary, theme::Body.Sized(31), Localised("League.Intro")).Wide(),
                        kit::Spacer(),
                        kit::Label(Localised("LeagueSummary.EndsIn"), theme::Caption),
                        kit::Widget<LeagueCountdownTimer>()};
        // Set while the popup is being built and read straight afterwards by SetContents. Nothing
        // needs them later, so they are locals rather than members.
        SceneObject *ranking = nullptr, *divisions = nullptr;
        const kit::Node right = kit::Column{
            kit::Tabs(_tabs, {Localised("LeagueSummary.Ranking"), Localised("LeagueSummary.Divisions")}).Wide(),
            kit::Box{kit::Widget<LeagueDivisionRankingScrollerController>().Fill().Bind(ranking),
                     kit::Widget<LeagueDivisionScrollerController>().Fill().Bind(divisions)}
                .Wide()
                .Grow()};
        kit::Popup(
            root, Localised("Velmora Lig"), {1640, 900},
            kit::Row{left.Gap(12).Width(600).Tall().Bind(_leftGroup), right.Gap(18).Grow().Tall().Bind(_rightGroup)}
                .Gap(48));
        // In the order of the tab labels, ranking first, because contents and labels are matched
        // by position.
        _tabs->SetContents({ranking, divisions});
    }

    void WhenAddedToScene() override {
        AnimateEntrance();
        const DivisionPtr& division = LeagueManager::Instance()->Division();
        _badge->SetLeagueDivision(division);
        // With no division the entrance still plays, and the name and summary keep the words they
        // already have, at first the general ones given in Build.
        if (!division) return;
        _textDivisionName->SetText(division->DisplayLabel());
        _textSummary->SetText(DivisionSummary(*division));
    }

    void AnimateEntrance() const {
        constexpr Seconds LeftDelay = 0.2s;
        // Tweens of an earlier showing may still be running and would pull the same groups about.
        Tween::Kill(this);
        // Starts 50 to the left; the tween below brings it back to 0 while it fades in.
        _leftGroup->Object()->SetPosition({-50, 0});
        // The right side fades in from 0 to 0.5s, the left side from 0.2s to 0.7s.
        Tween::Sequence(this)
            .Append(Tween::Fade(_rightGroup, 1, FadeDuration).From(0))
            .Insert(LeftDelay, Tween::Fade(_leftGroup, 1, FadeDuration).From(0))
            .Insert(LeftDelay, Tween::MoveX(_leftGroup->Object(), 0, FadeDuration));
    }

    CanvasGroup *_leftGroup = nullptr, *_rightGroup = nullptr;
    LeagueBadge* _badge = nullptr;
    Text *_textDivisionName = nullptr, *_textSummary = nullptr;
    TabGroup* _tabs = nullptr;
};

/// Introduces the leagues in three steps.
class WelcomeToLeaguesView : public View {
public:
    bool HandleBack() override {
        OnClickAccept();
        return true;
    }

private:
    static constexpr Seconds ScaleInDuration = 0.5s;

    // Card, picture and text area have fixed sizes, so the three cards line up however long their
    // words are.
    static kit::Node Step(const char* picture, Localised title, Localised words) {
        return kit::Column{kit::Box{kit::Glow(380, theme::color::TealLight), kit::Picture(picture, 270, 270)},
                           kit::Label(title, theme::Title.Inked(theme::color::Gold)),
                           kit::Paragraph(words, theme::Body.Sized(32)).Size(400, 100).Align(Anchor::Top)}
            .Gap(14)
            .Background(theme::PopupPanel)
            .Size(480, 550);
    }

    void Build(SceneObject& root) override {
        const kit::Node steps = kit::Row{
            Step("leagues/step_play", Localised("WelcomeToLeagues.Step1.Title"), Localised("WelcomeToLeagues.Step1")),
            Step("leagues/step_climb", Localised("WelcomeToLeagues.Step2.Title"), Localised("WelcomeToLeagues.Step2")),
            Step("leagues/cup_3", Localised("WelcomeToLeagues.Step3.Title"), Localised("WelcomeToLeagues.Step3"))};
        const kit::Node accept = kit::Button(_buttonAccept, Localised("WelcomeToLeagues.Accept"), theme::Gold);
        // One group spans the whole view, so a single switch blocks all input while it closes. The
        // button has its own group inside a box of fixed height, which holds its place while it is
        // still transparent.
        kit::Build(root,
                   kit::Box{kit::NightBackdrop().Blocking(),
                            kit::Column{kit::Label(Localised("WelcomeToLeagues.Title"), theme::Display).Bind(_title),
                                        steps.Gap(44).Bind(_steps),
                                        kit::Box{accept.Name("accept").Width(480)}.Height(100).Bind(_acceptGroup)}
                                .Gap(48)}
                       .Fill()
                       .Bind(_group));
    }

    void WhenEnabled() override { Listen(_buttonAccept->OnClick, &WelcomeToLeaguesView::OnClickAccept); }
    void WhenDisabled() override { Tween::Kill(this); }

    void WhenAddedToScene() override {
        const auto grow = [](SceneObject* part) {
            return Tween::Scale(part, 1, ScaleInDuration).From(0).Ease(Ease::OutBack);
        };
        // OnClickAccept switches this off, so each showing has to switch it on again.
        _group->SetInteractable(true);
        // The handle is kept because more parts are appended below. The view fades in until 0.25s,
        // the title grows until 0.75s, and a pause lasts until 1.0s.
        const Tween entrance = Tween::Sequence(this)
                                   .Append(Tween::Fade(_group, 1, Stagger).From(0))
                                   .Append(grow(_title))
                                   .AppendInterval(Stagger);
        // Appended one after another in the order of Build, the three steps take 0.5s each and are
        // complete at 2.5s.
        for (SceneObject* step : _steps->Children()) entrance.Append(grow(step));
        // Unseen until the steps are in, the button already takes a tap where it will show, as it does at rest.
        entrance.Append(Tween::Fade(_acceptGroup, 1, Stagger).From(0));
    }

    void OnClickAccept() {
        // The group's switch doubles as the mark for closing. The back action does not pass
        // through the button, so blocked input alone would not stop it from running this twice.
        if (!_group->IsInteractable()) return;
        _group->SetInteractable(false);
        // The local flag is cleared at once rather than after an answer from the service, so the
        // introduction is not still marked as due in the meantime.
        LeagueManager::Instance()->SetShowWelcome(false);
        LeagueServices::DismissLeagueWelcome();
        // Stops the entrance where it is instead of finishing it: steps that have not appeared yet
        // stay unseen, and the fade goes on from the present alpha.
        Tween::Kill(this);
        Tween::Sequence(this).Append(Tween::Fade(_group, 0, Stagger)).OnComplete([this] { Hide(); });
    }

    CanvasGroup *_group = nullptr, *_acceptGroup = nullptr;
    SceneObject *_title = nullptr, *_steps = nullptr;
    Button* _buttonAccept = nullptr;
};

const ViewRegistration<LeagueResultView> Result(ViewKey::LeagueResult, [] {
    // A move from tier 3 to 4 with a reward, so it shows the badge change and the claim button. A
    // result already held by the manager is shown in its place.
    return LeagueResultData{.RewardTokens = 15, .Id = 1, .PrevTier = 3, .NextTier = 4, .Rank = 2, .Score = 318'500};
});
const ViewRegistration<LeagueSummaryView> Summary(ViewKey::LeagueSummary, SampleLeague);
const ViewRegistration<WelcomeToLeaguesView> Welcome(ViewKey::WelcomeToLeagues);

}  // namespace
}  // namespace velmora
