#pragma once

namespace velmora {

/// Shares of a table's cost. Single precision, because the server truncates the same products.
struct GameConstants {
    /// What each player pays to the one who shows the indicator.
    static constexpr float GostergeMultiplier = 0.2f;
    /// What each player adds to the çanak.
    static constexpr float CanakRatio = 0.1f;
};

}  // namespace velmora
