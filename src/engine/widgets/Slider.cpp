/*
 * Turns pointer positions and arrow keys into a value between two bounds and shows it through the
 * anchors of two child objects. Each change of the value runs through SetValueWithoutNotify, which
 * snaps, clamps and lays out. SetValue adds the event, and only when the stored value ends up
 * different, so a drag within one step stays silent.
 */
#include "engine/widgets/Slider.h"

namespace velmora {

void Slider::Build(SceneObject& root) {
    root.GetOrAdd<BoxCollider>();
    _handle->GetOrAdd<BoxCollider>();
    SetValueWithoutNotify(_value);
}

void Slider::SetRange(double min, double max, double step) {
    _min = min;
    _max = std::max(min, max);
    _step = step;
    SetValueWithoutNotify(_value);
}

void Slider::SetValue(double value) {
    const double before = _value;
    SetValueWithoutNotify(value);
    if (_value != before) OnValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(double value) {
    // Steps count from `_min`, not from zero: with min 1 and step 0.5, 2.3 lies 2.6 steps up,
    // rounds to 3 and becomes 2.5.
    if (_step > 0) value = _min + std::round((value - _min) / _step) * _step;
    _value = std::isnan(value) ? _min : std::clamp(value, _min, _max);
    const auto fraction = static_cast<float>(_max > _min ? (_value - _min) / (_max - _min) : 0);
    _fill->SetActive(fraction > 0);
    _fill->SetAnchors({0, 0.5f}, {fraction, 0.5f});
    _handle->SetAnchors({fraction, 0.5f}, {fraction, 0.5f});
}

void Slider::SetInteractable(bool interactable) {
    _interactable = interactable;
    Object()->GetOrAdd<Highlight>()->Tint = interactable ? Color::White : Color{0.6f, 0.6f, 0.6f, 1};
}

void Slider::OnDrag(const PointerEvent& event) {
    const Rect rect = Object()->LocalRect();
    if (_interactable && !rect.IsEmpty())
        SetValue(_min + (_max - _min) * (event.In(Object()).x - rect.Min.x) / rect.Size.x);
}

bool Slider::OnKey(const KeyEvent& key) {
    if (key.Code != KeyCode::Left && key.Code != KeyCode::Right) return false;
    const double step = _step > 0 ? _step : (_max - _min) / 20;
    SetValue(_value + (key.Code == KeyCode::Left ? -step : step));
    return true;
}

}  // namespace velmora
