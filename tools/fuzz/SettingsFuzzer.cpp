#include "core/storage/SettingsData.h"

namespace {

/// A file is either refused, or read as settings that can be written and read again.
template <class Settings>
void Try(std::string_view file) {
    Settings settings;
    try {
        settings = Settings::Deserialize(file);
    } catch (const std::exception&) {
        return;
    }
    Settings::Deserialize(settings.Serialize());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    Try<velmora::SharedSettingsData>({data, size});
    Try<velmora::UserSettingsData>({data, size});
    return 0;
}
