#pragma once

namespace velmora {

/// The kind of a product; as the shop screen's parameter, the tab that it opens on.
enum class InAppProductType { Undefined, Chips, Gems, Chest };

}  // namespace velmora
