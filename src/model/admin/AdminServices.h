#pragma once

#include <string>

namespace velmora {

/// The administrator's requests, and the mute that the chat asks for itself.
class AdminServices {
public:
    static void SendAnnouncement(const std::string& title, const std::string& message);
    static void PauseServer();
    static void UpdateServer();
    static void AutoMute(int hours);
};

}  // namespace velmora
