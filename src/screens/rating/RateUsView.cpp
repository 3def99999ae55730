/*
 * Asks for a rating with five stars and acts on it when the player sends it. A tapped star raises
 * a static event with its value; the view stores that value and repaints the stars from it.
 * Sending hides the view, then calls AskForReview for 4 or 5 stars and Later for fewer.
 */
#include "screens/rating/RateUsView.h"

#include "core/RatingManager.h"
#include "ui/ViewManager.h"

namespace velmora {
namespace {

const ViewRegistration<RateUsView> Registration(ViewKey::RateUs);

constexpr Seconds FadeDuration = 0.25s;
constexpr Seconds DelayDuration = 0.05s;
constexpr int HappyRating = 4;

/// Stands in for the store's own window. Closing it leaves the matter for later.
void ShowSimulatedStoreReview() {
    ViewManager::Instance()->Alert(
        Localised("RateUs.Store.Title"), Localised("RateUs.Store.Message"), Localised("RateUs.Store.Ok"),
        [] { ReviewKit::Report(ReviewKit::Answer::Ok); }, Localised("RateUs.Store.Cancel"),
        [] { ReviewKit::Report(ReviewKit::Answer::Cancel); });
}

}  // namespace

void RatingStarItem::Build(SceneObject& root) {
    kit::BuildOn(root,
                 kit::Box{kit::Picture("rating/star_empty"), kit::Picture("rating/star_full").Bind(_starFull).Hidden()}
                     .Size(148, 148)
                     .Tappable(_btnStarItem)
                     .Sound(SoundKey::Pop));
}

void RatingStarItem::WhenEnabled() {
    Listen(_btnStarItem->OnClick, [this] { OnStarSelected.Raise(_starItemValue); });
}

void RatingStarItem::UpdateStarItemVisibility(bool visible, int index) {
    // Stars that already have the wanted state stop here, so repainting them does not replay their
    // fade.
    if (std::exchange(_isSelected, visible) == visible) return;
    _starFull->SetActive(visible);
    Tween::Kill(_starFull);
    // The stars light one after another: turn 0 starts at once, turn 2 after 0.1 s.
    if (visible) Tween::Fade(_starFull, 1, FadeDuration).From(0).Delay(index * DelayDuration);
}

void RateUsView::Build(SceneObject& root) {
    std::vector<kit::Node> stars;
    for (int value = 1; value <= StarCount; ++value) {
        // Values count from 1 and the array from 0, hence the shift by one.
        stars.push_back(kit::Widget(_ratingStarItems[value - 1], value).Name(fmt::format("star_{}", value)));
    }
    kit::Popup(root, Localised("RateUs.Title"), {1080, Auto},
               kit::Column{kit::Picture("rating/tiles"), kit::Paragraph(Localised("RateUs.Question")).Wide(),
                           kit::Row{}.Gap(14).Children(std::move(stars)),
                           kit::Button(_buttonSend, Localised("RateUs.Send"), theme::Gold).Name("send")}
                   .Gap(28));
}

void RateUsView::Initialize() {
    // OnSend hides the view before it asks for the review, so this listener has to outlast the
    // hiding.
    ListenUntilDestroyed(ReviewKit::OnPromptRequested, ShowSimulatedStoreReview);
}

void RateUsView::WhenEnabled() {
    Listen(RatingStarItem::OnStarSelected, &RateUsView::OnStarSelected);
    Listen(_buttonSend->OnClick, &RateUsView::OnSend);
}

// Repaints from the first star that can change. Going from 3 to 5 starts at i = 3 and gives stars
// 4 and 5 the turns 0 and 1. Going down from 5 to 2 starts again at 0, where the first two are
// unchanged and the last three go dark.
void RateUsView::OnStarSelected(int rating) {
    _rating = rating;
    if (rating < _lastRatingIndex) _lastRatingIndex = 0;
    for (int i = _lastRatingIndex; i < StarCount; ++i) {
        _ratingStarItems[i]->UpdateStarItemVisibility(i < rating, i - _lastRatingIndex);
    }
    _lastRatingIndex = rating;
}

void RateUsView::OnSend() {
    // Zero means no star has been chosen yet; the view stays open.
    if (_rating == 0) return ViewManager::Instance()->Toast(Localised("Lütfen 1 ile 5 arası bir yıldız seçin."));
    Hide();
    if (_rating >= HappyRating) {
        RatingManager::Instance()->AskForReview();
    } else {
        RatingManager::Instance()->Later();
    }
}

}  // namespace velmora
