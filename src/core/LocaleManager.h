#pragma once

#include <string>

#include "core/Singleton.h"

namespace velmora {

/// Decides the game's language: Turkish, until the player chooses English.
class LocaleManager : public MonoSingleton<LocaleManager> {
public:
    static constexpr const char* English = "English";
    static constexpr const char* Turkish = "Turkish";
    static constexpr const char* German = "German";
    static constexpr const char* French = "French";
    static constexpr const char* Italian = "Italian";
    static constexpr const char* Undefined = "Undefined";

    /// Applies the stored language; the storage manager comes first.
    void Init();
    void SetLanguage(std::string language);
    /// Takes effect at the next start.
    void SetToSystemLanguage();
};

}  // namespace velmora
