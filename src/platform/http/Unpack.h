#pragma once

#include <zlib.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::http {

/// The codings that a transfer asks for: those it unpacks itself, so that it alone judges where a packed body ends.
constexpr const char* AskedCodings = "gzip, deflate";

/// Unpacks a body packed in one coding or several, as it comes, handing each unpacked piece on at once so that what
/// it may take is bounded as it is made. A body is whole only once every coding's stream reached its end.
class Unpacker {
public:
    /// What a refused piece or malformed packing ends with.
    static constexpr const char* CannotUnpack = "The answer cannot be unpacked";

    using Take = std::function<bool(std::string_view)>;

    /// `codings` in the order they were applied, as the headers list them; "identity" is none. False, with nothing
    /// made, for a coding that was not asked for.
    bool Open(const std::vector<std::string>& codings);
    bool Packed() const { return !_layers.empty(); }
    /// False once the packing is malformed, or bytes follow its end, or `take` refused a piece.
    bool Feed(std::string_view packed, const Take& take);
    /// Whether every coding's stream has reached its end.
    bool Ended() const;
    void Close() { _layers.clear(); }

private:
    struct Layer {
        Layer();
        Layer(const Layer&) = delete;
        ~Layer();
        z_stream stream{};
        bool ended = false;
    };

    bool FeedLayer(std::size_t layer, std::string_view packed, const Take& take);

    /// The outermost coding, the last one applied, first.
    std::vector<std::unique_ptr<Layer>> _layers;
};

}  // namespace velmora::http
