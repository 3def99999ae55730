#pragma once

namespace velmora {

/// The requests of the Ramadan calendar.
class RamadanServices {
public:
    static void ClaimReward(int day);
};

}  // namespace velmora
