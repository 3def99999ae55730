/*
 * Carries an unfinished tail from one read to the next: "ab", then "c", NUL and "d", delivers
 * "abc" and keeps "d", which counts towards the cap.
 */
#include "net/MessageFramer.h"

#include <utility>

namespace velmora {

bool MessageFramer::Append(std::string_view bytes, const std::function<void(std::string)>& deliver) {
    while (true) {
        const std::size_t end = bytes.find(TerminateCharacter);
        _unfinished.append(bytes.substr(0, end));
        if (_unfinished.size() > MaxMessageBytes) return false;
        if (end == std::string_view::npos) return true;
        deliver(std::exchange(_unfinished, {}));
        bytes.remove_prefix(end + 1);
    }
}

}  // namespace velmora
