#pragma once

#include "ui/Kit.h"

namespace velmora {

/// A horizontal bar, which grows to its value when it is first shown. A value past the maximum draws past its end.
class ProgressBar : public Component {
public:
    /// Fraction is "1,200 / 5,000".
    enum class Caption { None, Fraction, CurrentValue, Percentage };

    explicit ProgressBar(Caption caption = Caption::None, const ShapeStyle& fill = theme::GreenFill)
        : _caption(caption), _fillStyle(fill) {}

    /// The value at which the bar is empty; it counts from the next SetValues.
    void SetStartValue(std::int64_t value) { _startValue = value; }
    void SetValues(std::int64_t current, std::int64_t maximum, bool animated = true);
    void ResetFill();
    /// How much of the bar is drawn filled now.
    float Fill() const { return _fill; }
    Text* Label() const { return _textProgress; }

protected:
    void Build(SceneObject& root) override;
    void WhenStarted() override;
    void Update() override;

private:
    bool IsSeen() const;
    void Grow();
    double Ratio() const;
    std::string CaptionText() const;
    void Redraw(bool animated);
    void SetFill(float fill);

    Caption _caption;
    ShapeStyle _fillStyle;
    std::int64_t _startValue = 0, _maximum = 0, _current = 0;
    float _fill = 0;
    bool _growsWhenSeen = false;
    SceneObject* _fillRect = nullptr;
    Text* _textProgress = nullptr;
};

enum class StepperState { Current, Completed, Locked };

/// One point of a horizontal ladder. Its bars reach its own edges, so points with no gap between them join up.
class StepperPoint : public Component {
public:
    StepperState State() const { return _state; }
    void SetState(StepperState state);
    bool HasNext() const { return _nextBar->Alpha() > 0; }
    void SetHasNext(bool has) { _nextBar->SetAlpha(has ? 1 : 0); }
    bool HasPrev() const { return _prevBar->Alpha() > 0; }
    void SetHasPrev(bool has) { _prevBar->SetAlpha(has ? 1 : 0); }

protected:
    void Build(SceneObject& root) override;

private:
    CanvasGroup *_nextBar = nullptr, *_prevBar = nullptr;
    SceneObject *_iconLock = nullptr, *_iconCheck = nullptr, *_iconCurrent = nullptr;
    StepperState _state = StepperState::Locked;
};

namespace kit {
/// 420 by 26, or by 40 with a caption, unless it is given a size.
Node Progress(ProgressBar*& bar, ProgressBar::Caption caption = ProgressBar::Caption::None,
              const ShapeStyle& fill = theme::GreenFill);
}  // namespace kit

}  // namespace velmora
