/*
 * Feeds arbitrary bytes to the message framer and passes the texts it yields to the masking of
 * secrets and to the parser.
 */
#include "net/MessageFramer.h"
#include "net/MessageText.h"

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size) {
    using namespace velmora;
    // ParseError is the one refusal allowed here; any other exception escapes and stops the
    // fuzzer.
    const auto read = [](const std::string& text) {
        MessageText::MaskSecrets(text);
        try {
            MessageText::Parse(text);
        } catch (const MessageText::ParseError&) {
        }
    };
    // Two reads, so that a message may be split anywhere.
    const std::string_view bytes(data, size);
    MessageFramer framer;
    // Of 10 bytes the first piece gets 3 and the second 7.
    for (const auto piece : {bytes.substr(0, size / 3), bytes.substr(size / 3), std::string_view("", 1)}) {
        if (!framer.Append(piece, read)) break;
    }
    return 0;
}
