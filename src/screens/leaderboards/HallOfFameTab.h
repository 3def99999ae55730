#pragma once

namespace velmora {

/// The tabs of the hall of fame, in their order; also that screen's parameter.
enum class HallOfFameTab { Global, Friends, City };

}  // namespace velmora
