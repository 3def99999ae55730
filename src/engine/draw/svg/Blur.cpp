#include "engine/draw/svg/Blur.h"

#include <bit>
#include <cstring>
#include <numbers>

namespace velmora::svg {
namespace {

/// Lines blurred at once: the columns of a vertical pass, or the rows of a horizontal one turned on their side. A
/// position of the block is then a whole cache line, wide enough to fill the vector registers, and its buffers stay in
/// the cache for lines of a few thousand pixels.
constexpr int Block = 16;
constexpr int Lanes = Block * 4;
/// Cairo's surfaces are at most this wide or high, which keeps every box below 2^16 pixels.
constexpr int LongestLine = 32767;
/// The largest box whose means NearMean gives exactly, as tried for every sum of every box up to it.
constexpr int LargestNearBox = 2048;

/// A box as wide as the Gaussian of this deviation asks, or 0 or 1 when it is too narrow to show.
int BoxSize(double deviation, int length) {
    if (!(deviation > 0) || length <= 0) return 0;
    // A box twice the line's length already spreads it flat, and each line costs as much as its box is wide.
    const double wanted = deviation * 3 * std::sqrt(2 * std::numbers::pi) / 4 + 0.5;
    return static_cast<int>(std::floor(std::min(wanted, 2.0 * length + 1)));
}

/// The rounded mean of a box's bytes from their sum, by a multiplication in floats, which vectorises where a division
/// does not. The factor is a little above 1/size, so that a multiple of the size is not rounded down, and so little
/// above that no other sum is rounded up, for boxes up to LargestNearBox.
class NearMean {
public:
    explicit NearMean(int size) : _half(size / 2), _factor(static_cast<float>(1.0 / size * (1 + 1.0 / (1 << 20)))) {}
    std::uint8_t operator()(std::int32_t sum) const {
        return static_cast<std::uint8_t>(static_cast<std::int32_t>(static_cast<float>(sum + _half) * _factor));
    }

private:
    std::int32_t _half;
    float _factor;
};

/// For larger boxes, by a multiplication in integers: with the shift 31 more than the size's highest bit, the factor
/// fits in 32 bits and 256 * size^2 stays below 2^shift, which makes it exact for every box below 2^22.
class WideMean {
public:
    explicit WideMean(int size)
        : _half(static_cast<std::uint32_t>(size / 2)),
          _shift(31 + std::bit_width(static_cast<unsigned>(size)) - 1),
          _factor(static_cast<std::uint32_t>(((std::uint64_t(1) << _shift) + size - 1) / size)) {}
    std::uint8_t operator()(std::int32_t sum) const {
        return static_cast<std::uint8_t>((std::uint64_t(static_cast<std::uint32_t>(sum) + _half) * _factor) >> _shift);
    }

private:
    std::uint32_t _half;
    int _shift;
    std::uint32_t _factor;
};

/// One box pass along `length` positions of Lanes independent bytes each, packed in `in` and `out`, which must not
/// overlap: each output is the mean of `size` inputs, `before` of them ahead of it, with nothing beyond the ends.
template <class Mean>
void BoxPass(const std::uint8_t* in, std::uint8_t* out, int length, int size, int before) {
    std::array<std::int32_t, Lanes> sums{};
    for (int i = std::max(0, -before); i < std::min(length, size - before); ++i) {
        const std::uint8_t* row = in + static_cast<std::ptrdiff_t>(i) * Lanes;
        for (int lane = 0; lane < Lanes; ++lane) sums[lane] += row[lane];
    }
    const Mean mean(size);
    // A byte comes into the box while its front is inside the line, and one goes once its back is.
    const int comeUntil = std::clamp(length - size + before, 0, length), goFrom = std::clamp(before, 0, length);
    const auto step = [&](int i, auto going, auto coming) {
        std::uint8_t* to = out + static_cast<std::ptrdiff_t>(i) * Lanes;
        const std::uint8_t* come = in + static_cast<std::ptrdiff_t>(coming ? i - before + size : 0) * Lanes;
        const std::uint8_t* gone = in + static_cast<std::ptrdiff_t>(going ? i - before : 0) * Lanes;
        for (int lane = 0; lane < Lanes; ++lane) {
            std::int32_t sum = sums[lane];
            to[lane] = mean(sum);
            if constexpr (decltype(coming)::value) sum += come[lane];
            if constexpr (decltype(going)::value) sum -= gone[lane];
            sums[lane] = sum;
        }
    };
    constexpr std::true_type yes;
    constexpr std::false_type no;
    int i = 0;
    for (; i < std::min(goFrom, comeUntil); ++i) step(i, no, yes);
    for (; i < goFrom; ++i) step(i, no, no);
    for (; i < comeUntil; ++i) step(i, yes, yes);
    for (; i < length; ++i) step(i, yes, no);
}

/// The three passes of one axis, from `line` through the two buffers back to it.
template <class Mean>
void ThreeBoxes(std::uint8_t* line, int length, int size, std::uint8_t* first, std::uint8_t* second) {
    // An even box has no middle pixel: one leans left, one right, and a third one wider is centred.
    const bool even = size % 2 == 0;
    BoxPass<Mean>(line, first, length, size, size / 2);
    BoxPass<Mean>(first, second, length, size, even ? size / 2 - 1 : size / 2);
    BoxPass<Mean>(second, line, length, even ? size + 1 : size, size / 2);
}

/// Blurs lines of pixels `across` apart in the picture, with their pixels `along` apart, a block at a time: each is
/// copied into a buffer where the pixels of the block's lines at one position sit side by side.
void BlurLines(std::uint8_t* pixels, int length, int lines, std::ptrdiff_t along, std::ptrdiff_t across, int size) {
    std::vector<std::uint8_t> line(static_cast<size_t>(length) * Lanes), first(line.size()), second(line.size());
    for (int block = 0; block < lines; block += Block) {
        // The last block may have fewer lines; the lanes of the missing ones are blurred but not copied back.
        const int count = std::min(Block, lines - block);
        std::uint8_t* start = pixels + block * across;
        for (int i = 0; i < length; ++i) {
            for (int l = 0; l < count; ++l)
                std::memcpy(&line[static_cast<size_t>(i) * Lanes + l * 4], start + i * along + l * across, 4);
        }
        if (size <= LargestNearBox) {
            ThreeBoxes<NearMean>(line.data(), length, size, first.data(), second.data());
        } else {
            ThreeBoxes<WideMean>(line.data(), length, size, first.data(), second.data());
        }
        for (int i = 0; i < length; ++i) {
            for (int l = 0; l < count; ++l)
                std::memcpy(start + i * along + l * across, &line[static_cast<size_t>(i) * Lanes + l * 4], 4);
        }
    }
}

}  // namespace

void GaussianBlur(std::uint8_t* pixels, int width, int height, std::ptrdiff_t stride, double deviationX,
                  double deviationY) {
    if (width <= 0 || height <= 0 || width > LongestLine || height > LongestLine) return;
    if (const int size = BoxSize(deviationX, width); size > 1) BlurLines(pixels, width, height, 4, stride, size);
    if (const int size = BoxSize(deviationY, height); size > 1) BlurLines(pixels, height, width, stride, 4, size);
}

}  // namespace velmora::svg
