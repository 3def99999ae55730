#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

/// Cuts a byte stream into messages at each NUL. No UTF-8 character holds that byte, so a read may end anywhere.
class MessageFramer {
public:
    static constexpr char TerminateCharacter = '\0';
    static constexpr std::size_t MaxMessageBytes = 8 << 20;

    /// Delivers each message that these bytes complete. Answers false once a message exceeds the cap.
    [[nodiscard]] bool Append(std::string_view bytes, const std::function<void(std::string)>& deliver);

private:
    std::string _unfinished;
};

}  // namespace velmora
