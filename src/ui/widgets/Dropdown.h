/*
 * Declares a dropdown that keeps its options and the index of the chosen one, and owns the list
 * while that is open.
 */
#pragma once

#include "ui/kit/Node.h"

namespace velmora {

/// One choice among a few, picked from a list that opens over the screen.
class Dropdown : public Component {
public:
    explicit Dropdown(std::vector<kit::Words> options = {}) : _options(std::move(options)) {}

    // Carries the new index, after clamping.
    Event<int> OnValueChanged;

    int Value() const { return _value; }
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void SetOptions(std::vector<kit::Words> options);
    void SetInteractable(bool interactable) { _button->SetInteractable(interactable); }

protected:
    void Build(SceneObject& root) override;
    // The list hangs on the canvas, so it would stay open when the box goes.
    void WhenDisabled() override { CloseList(); }

private:
    void OpenList();
    void CloseList();
    kit::Node Option(int index);

    std::vector<kit::Words> _options;
    Button* _button = nullptr;
    Text* _caption = nullptr;
    // Weak, because the canvas may destroy the list first.
    Weak<SceneObject> _list;
    // An index into the options, or 0 when there are none.
    int _value = 0;
};

}  // namespace velmora
