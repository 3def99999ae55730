/*
 * Builds the Facebook and Apple buttons as kit nodes, with the wording left to the caller.
 */
#pragma once

#include "ui/Kit.h"

/// The sign-in providers' buttons, which look the same wherever they stand.
namespace velmora::kit {

// The button is handed out through the caller's pointer, which SaveProgressView uses to listen,
// hide and disable.
inline Node FacebookButton(velmora::Button*& button, Words words) {
    constexpr auto Style = theme::ButtonStyle::Raised(Color::Hex(0x4B93F0), Color::Hex(0x1C5FC0), Color::Hex(0x103A7A));
    return ButtonOf({Picture("account/social", 52, 52), Label(words, Style.Label)}, Style)
        .Tappable(button)
        .Name("facebook")
        .Gap(18);
}

inline Node AppleButton(velmora::Button*& button, Words words) {
    constexpr auto Style = theme::ButtonStyle::Raised(Color::Hex(0x3A3F4A), Color::Hex(0x16181E), Color::Hex(0x050608));
    return Button(button, words, Style).Name("apple");
}

}  // namespace velmora::kit
