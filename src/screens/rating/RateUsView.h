#pragma once

#include "ui/Kit.h"
#include "ui/View.h"

namespace velmora {

class RatingStarItem : public Component {
public:
    /// With the star's value, 1 to 5.
    static inline Event<int> OnStarSelected;

    explicit RatingStarItem(int starItemValue) : _starItemValue(starItemValue) {}

    /// `index` is the star's turn among those that fill together.
    void UpdateStarItemVisibility(bool visible, int index);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    int _starItemValue;
    Button* _btnStarItem = nullptr;
    CanvasGroup* _starFull = nullptr;
    bool _isSelected = false;
};

/// Asks for one to five stars; a happy player goes on to the store's review.
class RateUsView : public View {
public:
    void Initialize() override;

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;

private:
    static constexpr int StarCount = 5;

    void OnStarSelected(int rating);
    void OnSend();

    std::array<RatingStarItem*, StarCount> _ratingStarItems{};
    Button* _buttonSend = nullptr;
    int _lastRatingIndex = 0;
    int _rating = 0;
};

}  // namespace velmora
