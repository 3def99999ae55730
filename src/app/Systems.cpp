#include "app/Application.h"
#include "core/AnalyticsManager.h"
#include "core/ErrorManager.h"
#include "core/LocaleManager.h"
#include "core/NotificationManager.h"
#include "core/RatingManager.h"
#include "core/StorageManager.h"
#include "core/VibrationManager.h"
#include "core/sound/SoundManager.h"
#include "model/app/VersionManager.h"
#include "model/radio/RadioManager.h"
#include "net/NetworkManager.h"
#include "net/RequestDebouncer.h"

namespace velmora {

// All of these exist before the first of them wakes; they wake, and hear events, in this order.
void Systems::Build(SceneObject& root) {
    // Device
    root.Add<ErrorManager>();
    root.Add<AnalyticsManager>();
    root.Add<StorageManager>();
    root.Add<LocaleManager>();
    root.Add<SoundManager>();
    root.Add<VibrationManager>();
    root.Add<NotificationManager>();
    root.Add<RatingManager>();

    // Connection
    root.Add<RequestDebouncer>();
    root.Add<NetworkManager>();

    // Features
    root.Add<VersionManager>();
    root.Add<RadioManager>();

    // Dispatchers
}

}  // namespace velmora
