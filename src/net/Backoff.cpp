/*
 * Turns the count of losses into a randomly shortened wait: 1, 2, 4, up to 32 s, then 60 s.
 */
#include "net/Backoff.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"

namespace velmora {

void Backoff::Lost(Seconds now) {
    constexpr float ShortestShare = 0.8F;
    const Seconds full = std::min(Longest, First * std::exp2(std::min(_losses, 16)));
    _next = now + full * Random::Range(ShortestShare, 1.0F);
    ++_losses;
}

}  // namespace velmora
