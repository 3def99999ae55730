#pragma once

#include "ui/Kit.h"

namespace velmora {

/// A small button whose action runs for testers alone, whoever manages to tap it.
kit::Node TesterButton(std::string name, kit::Words caption, std::function<void()> action);

/// The login screen's choice among the configured test accounts.
class LoginTestUserSelector : public Component {
protected:
    void Build(SceneObject& root) override;
    void WhenAddedToScene() override;

private:
    std::array<Button*, 5> _buttons{};
};

}  // namespace velmora
