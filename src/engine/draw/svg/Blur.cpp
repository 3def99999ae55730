#include "engine/draw/svg/Blur.h"

#include <cstring>

#include "engine/draw/svg/SvgNodes.h"

namespace velmora::svg {

void BoxBlur(std::uint8_t* pixels, int length, int lines, int step, int lineStep, double deviation) {
    if (!(deviation > 0) || length <= 0) return;
    std::vector<std::uint8_t> line(static_cast<size_t>(length) * 4), blurred(line.size());
    const auto pass = [&](int size, int before) {
        // Each output is the mean of `size` inputs, `before` of them ahead of it.
        for (int channel = 0; channel < 4; ++channel) {
            int sum = 0;
            for (int i = -before; i < size - before; ++i) sum += i >= 0 && i < length ? line[i * 4 + channel] : 0;
            for (int i = 0; i < length; ++i) {
                blurred[i * 4 + channel] = static_cast<std::uint8_t>((sum + size / 2) / size);
                const int leaving = i - before, entering = i - before + size;
                if (leaving >= 0 && leaving < length) sum -= line[leaving * 4 + channel];
                if (entering >= 0 && entering < length) sum += line[entering * 4 + channel];
            }
        }
        std::swap(line, blurred);
    };
    // A box twice the line's length already spreads it flat, and each line costs as much as its box is wide.
    const double wanted = deviation * 3 * std::sqrt(2 * Pi) / 4 + 0.5;
    const int size = static_cast<int>(std::floor(std::min(wanted, 2.0 * length + 1)));
    // Too small a deviation to show at this scale.
    if (size <= 1) return;
    for (int y = 0; y < lines; ++y) {
        std::uint8_t* start = pixels + static_cast<std::ptrdiff_t>(y) * lineStep;
        for (int i = 0; i < length; ++i) std::memcpy(&line[i * 4], start + static_cast<std::ptrdiff_t>(i) * step, 4);
        if (size % 2) {
            for (int i = 0; i < 3; ++i) pass(size, size / 2);
        } else {
            // An even box has no middle pixel: one leans left, one right, and a third one wider is centred.
            pass(size, size / 2);
            pass(size, size / 2 - 1);
            pass(size + 1, size / 2);
        }
        for (int i = 0; i < length; ++i) std::memcpy(start + static_cast<std::ptrdiff_t>(i) * step, &line[i * 4], 4);
    }
}

}  // namespace velmora::svg
