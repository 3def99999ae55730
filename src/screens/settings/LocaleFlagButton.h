#pragma once

#include "ui/Kit.h"

namespace velmora {

/// The flag that selects a language; dimmed while another language is in use.
class LocaleFlagButton : public Component {
public:
    /// `ownName` is what the language calls itself.
    LocaleFlagButton(std::string language, std::string ownName, std::string flag);

protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override { Refresh(); }

private:
    void Refresh();

    std::string _language;
    std::string _ownName;
    std::string _flag;
    Button* _button = nullptr;
    Image* _image = nullptr;
    SceneObject* _checkIcon = nullptr;
};

}  // namespace velmora
