#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Json.h"

namespace velmora {

/// A province that a player may call home.
struct CityData {
    int Id = 0;
    std::string Name;

    static CityData FromJson(const Json& json);
    static std::vector<CityData> FromJArray(const Json& array);
};

/// The 81 provinces, by licence-plate number, which is also their id.
class Cities {
public:
    static const std::vector<CityData>& CityList();
    static std::optional<CityData> GetCity(int id);
    /// Of two cities with one id, the later one counts.
    static std::map<int, CityData> ById(const std::vector<CityData>& cities);
};

}  // namespace velmora
