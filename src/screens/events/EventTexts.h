#pragma once

#include "core/Helpers.h"
#include "core/Localisation.h"
#include "core/StringExtensions.h"
#include "model/events/GameEventData.h"

namespace velmora {

/// The server's Turkish title in capitals, or its translation where there is one.
inline Localised EventTitle(const GameEventData& event) {
    return Localised(StringExtensions::ToUpper(event.Title, "tr-TR"));
}

inline Localised EventPlayers(const GameEventData& event) {
    return Localised("{0} oyunda", Helpers::ToCurrency(event.CrowdedPlayers()));
}

}  // namespace velmora
