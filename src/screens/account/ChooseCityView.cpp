/*
 * Shows a popup in which the player picks a home city from a dropdown. WhenAddedToScene refills
 * the list and puts it back to the prompt at each opening, and the choice then decides whether
 * Save can be pressed. Save asks for confirmation before it calls UserServices, Reset calls it
 * directly, and the popup closes when OnCityUpdated reports the change.
 */
#include "model/account/UserManager.h"
#include "model/account/UserServices.h"
#include "ui/Kit.h"
#include "ui/ViewManager.h"
#include "ui/animation/PanelAnimation.h"
#include "ui/widgets/Dropdown.h"

namespace velmora {
namespace {

/// Sets or clears the player's home city. A position in the dropdown is that city's id.
class ChooseCityView : public View {
protected:
    void Build(SceneObject& root) override;
    void WhenEnabled() override;
    void WhenAddedToScene() override;

private:
    void OnCityValueChanged(int index);
    void OnClickSave();

    Dropdown* _dropdown = nullptr;
    Button* _buttonSave = nullptr;
    Button* _buttonReset = nullptr;
};

const ViewRegistration<ChooseCityView> Registration(ViewKey::ChooseCity);

void ChooseCityView::Build(SceneObject& root) {
    const auto popup = kit::PanelPopup(
        root, Localised("ChooseCity.Title"), {980, Auto},
        kit::Column{kit::Picture("account/city", 600, 260), kit::Paragraph(Localised("ChooseCity.Hint")).Wide(),
                    kit::DropdownBox(_dropdown).Name("city").Width(716),
                    kit::Row{kit::Button(_buttonReset, Localised("ChooseCity.Reset"), theme::Slate).Name("reset"),
                             kit::Button(_buttonSave, Localised("ChooseCity.Save"), theme::Gold).Name("save")}
                        .Gap(36)}
            .Gap(28));
    // The lobby's queue of first-launch popups waits for OnViewHidden.
    popup.Panel->ClosesThroughView = true;
}

void ChooseCityView::WhenEnabled() {
    Listen(_dropdown->OnValueChanged, &ChooseCityView::OnCityValueChanged);
    Listen(_buttonSave->OnClick, &ChooseCityView::OnClickSave);
    Listen(_buttonReset->OnClick, UserServices::ResetCity);
    Listen(UserManager::OnCityUpdated, [this] { Hide(); });
}

void ChooseCityView::WhenAddedToScene() {
    // The prompt takes position 0, so the list must hold the cities in id order from 1 without
    // gaps: the third city stands at position 3 and is saved as id 3.
    std::vector<kit::Words> options{Localised("Şehir seçiniz...")};
    for (const CityData& city : Cities::CityList()) options.emplace_back(city.Name);
    _dropdown->SetOptions(std::move(options));
    // No OnCityValueChanged follows this, so Save is switched off by hand below.
    _dropdown->SetValueWithoutNotify(0);
    _buttonSave->SetInteractable(false);
    // An id of 0 means that no city is set, and then there is nothing to reset.
    _buttonReset->SetActive(UserManager::Instance()->CityId() > 0);
}

void ChooseCityView::OnCityValueChanged(int index) {
    Log::Info("OnCityValueChanged {0}", index);
    _buttonSave->SetInteractable(index > 0);
}

void ChooseCityView::OnClickSave() {
    const int cityId = _dropdown->Value();
    AlertExtras question{.AcceptLabel = Localised("EVET"), .DeclineLabel = Localised("VAZGEÇ")};
    if (cityId <= 0) {
        question.Title = Localised("Şehir Bilgini Kaldır");
        question.Message = Localised("Şehir bilgini kaldırmak istediğine emin misin?");
        question.AcceptCallback = UserServices::ResetCity;
    } else if (const auto city = Cities::GetCity(cityId)) {
        question.Title = Localised("Şehir Bilgini Güncelle");
        // The message is read as markup for the sake of the italics, so the name is escaped lest
        // its own characters be taken for tags.
        question.Message = Localised("Şehrini <i>{0}</i> olarak güncellemek istiyor musun?", Text::Escape(city->Name));
        question.IsMarkup = true;
        question.AcceptCallback = [cityId] { UserServices::UpdateCity(cityId); };
    } else {
        // A position without a city asks nothing.
        return;
    }
    ViewManager::Instance()->Show(ViewKey::Alert, question);
}

}  // namespace
}  // namespace velmora
