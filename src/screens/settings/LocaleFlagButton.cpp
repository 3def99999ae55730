/*
 * Shows one language as a flag with its name, and switches the game to it on a tap. The tap only
 * asks for the change; the look follows from the language-changed event, which each enabled button
 * hears, so the old choice dims as the new one lights up.
 */
#include "screens/settings/LocaleFlagButton.h"

#include "core/LocaleManager.h"

namespace velmora {
namespace {

constexpr Color DisabledColor{1, 1, 1, 0.75f};

}  // namespace

LocaleFlagButton::LocaleFlagButton(std::string language, std::string ownName, std::string flag)
    : _language(std::move(language)), _ownName(std::move(ownName)), _flag(std::move(flag)) {}

void LocaleFlagButton::Build(SceneObject& root) {
    const auto check = kit::Picture("settings/check").At(Anchor::TopRight, {16, 14}).Bind(_checkIcon);
    kit::BuildOn(
        root, kit::Column{kit::Picture(_image, _flag, 150, 104).Children({check}), kit::Label(_ownName, theme::Strong)}
                  .Gap(8)
                  .Tappable(_button));
}

void LocaleFlagButton::WhenEnabled() {
    Listen(_button->OnClick, [this] { LocaleManager::Instance()->SetLanguage(_language); });
    Listen(Localisation::OnLanguageChanged, &LocaleFlagButton::Refresh);
}

void LocaleFlagButton::Refresh() {
    // Asks for the language in use instead of remembering taps, so a change made elsewhere shows
    // too.
    const bool isCurrent = Localisation::Language() == _language;
    _image->SetTint(isCurrent ? Color::White : DisabledColor);
    _checkIcon->SetActive(isCurrent);
}

}  // namespace velmora
