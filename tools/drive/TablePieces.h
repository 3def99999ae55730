#pragma once

#include <string_view>

namespace velmora {

/// Opens a sheet of the table's widgets that the game itself never shows: PostGame, EndingControls or RummyTable.
/// Answers false for any other name.
bool ShowTablePieces(std::string_view name);

}  // namespace velmora
