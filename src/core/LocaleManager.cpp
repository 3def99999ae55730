/*
 * Stores the language through StorageManager and passes it on to Localisation, except for the
 * system's language, which is only stored until the next Init applies it.
 */
#include "core/LocaleManager.h"

#include "core/DeviceServices.h"
#include "core/Localisation.h"
#include "core/StorageManager.h"

namespace velmora {

void LocaleManager::Init() {
    Guarded("choosing the language", [] {
        Log::Info("Init LocaleManager");
        Localisation::Read();
        auto* storage = StorageManager::Instance();
        if (storage->SelectedLanguage() == Undefined) storage->SaveLanguage(Turkish);
        Localisation::SetLanguage(storage->SelectedLanguage());
    });
}

void LocaleManager::SetLanguage(std::string language) {
    if (language != English && language != Turkish) {
        Log::Info("Undefined language {}", language);
        language = Turkish;
    }
    StorageManager::Instance()->SaveLanguage(language);
    Localisation::SetLanguage(std::move(language));
}

void LocaleManager::SetToSystemLanguage() {
    const auto tag = DeviceServices::Locale();
    // A tag such as tr-TR is cut to tr; without a hyphen find gives npos and the whole tag stays.
    const auto code = tag.substr(0, tag.find('-'));
    StorageManager::Instance()->SaveLanguage(code == "tr" ? Turkish : code == "de" ? German : English);
}

}  // namespace velmora
