#pragma once

#include "engine/input/Input.h"

namespace velmora {

/// Picks a value along its object's width. It stretches `fill` and moves `handle`, both children of that object.
class Slider : public Component, public PointerHandler {
public:
    Slider(SceneObject* fill, SceneObject* handle) : _fill(fill), _handle(handle) {}

    Event<double> OnValueChanged;

    double Value() const { return _value; }
    double MinValue() const { return _min; }
    double MaxValue() const { return _max; }
    /// With a step above 0, only `min` plus whole steps can be picked. Raises nothing.
    void SetRange(double min, double max, double step = 0);
    void SetValue(double value);
    void SetValueWithoutNotify(double value);
    void SetInteractable(bool interactable);

protected:
    void Build(SceneObject& root) override;
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;
    bool ClaimsDrag(Vec2) override { return true; }
    bool IsControl() const override { return _interactable; }
    void OnFocus(bool hasFocus) override { _handle->SetScale(hasFocus ? 1.2f : 1); }
    bool OnKey(const KeyEvent& key) override;

private:
    SceneObject* _fill;
    SceneObject* _handle;
    double _min = 0;
    double _max = 1;
    double _step = 0;
    double _value = 0;
    bool _interactable = true;
};

}  // namespace velmora
