#pragma once

#include <string>

#include "engine/base/Json.h"

namespace velmora {

/// A request's keys in order, each marked with its type: nothing for a text, # for a whole number, ? for a flag,
/// [] for a list and braces around an object's own keys. "_c plat# guest? fb_data{uid name}".
inline std::string ShapeOf(const Json& request) {
    std::string shape;
    for (const auto& [key, value] : request.items()) {
        shape += shape.empty() ? key : " " + key;
        if (value.is_number_integer()) {
            shape += "#";
        } else if (value.is_boolean()) {
            shape += "?";
        } else if (value.is_array()) {
            shape += "[]";
        } else if (value.is_object()) {
            shape += "{" + ShapeOf(value) + "}";
        } else if (!value.is_string()) {
            shape += "=" + value.dump();
        }
    }
    return shape;
}

}  // namespace velmora
