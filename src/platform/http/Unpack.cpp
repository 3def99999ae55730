#include "platform/http/Unpack.h"

#include <algorithm>
#include <new>
#include <ranges>

namespace velmora::http {

Unpacker::Layer::Layer() {
    // A gzip or a zlib stream, told apart by its header: servers send either for "deflate".
    if (inflateInit2(&stream, 15 + 32) != Z_OK) throw std::bad_alloc();
}

Unpacker::Layer::~Layer() {
    inflateEnd(&stream);
}

bool Unpacker::Open(const std::vector<std::string>& codings) {
    // A content's coding and a transfer's are all that a server has reason to stack; each more would cost its own
    // window and a level of the thread's stack.
    constexpr std::size_t MostLayers = 3;
    _layers.clear();
    for (const auto& coding : codings | std::views::reverse) {
        if (coding == "identity") continue;
        if ((coding != "gzip" && coding != "x-gzip" && coding != "deflate") || _layers.size() == MostLayers) {
            _layers.clear();
            return false;
        }
        _layers.push_back(std::make_unique<Layer>());
    }
    return true;
}

bool Unpacker::Feed(std::string_view packed, const Take& take) {
    if (_layers.empty()) return take(packed);
    return FeedLayer(0, packed, take);
}

bool Unpacker::FeedLayer(std::size_t at, std::string_view packed, const Take& take) {
    Layer& layer = *_layers[at];
    if (packed.empty()) return true;
    // Nothing may follow a stream's end: what would, was never part of the answer.
    if (layer.ended) return false;
    layer.stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    layer.stream.avail_in = static_cast<uInt>(packed.size());
    char out[16 << 10];
    for (;;) {
        layer.stream.next_out = reinterpret_cast<Bytef*>(out);
        layer.stream.avail_out = sizeof out;
        const int result = inflate(&layer.stream, Z_NO_FLUSH);
        // All taken in, and nothing more to give until more comes.
        if (result == Z_BUF_ERROR && layer.stream.avail_in == 0) break;
        if (result != Z_OK && result != Z_STREAM_END) return false;
        layer.ended = result == Z_STREAM_END;
        const std::string_view made(out, sizeof out - layer.stream.avail_out);
        const bool taken = at + 1 == _layers.size() ? made.empty() || take(made) : FeedLayer(at + 1, made, take);
        if (!taken) return false;
        if (layer.ended || (layer.stream.avail_in == 0 && layer.stream.avail_out > 0)) break;
    }
    // A stream that ended with bytes left behind it.
    return layer.stream.avail_in == 0;
}

bool Unpacker::Ended() const {
    return std::ranges::all_of(_layers, [](const auto& layer) { return layer->ended; });
}

}  // namespace velmora::http
