/*
 * Names the colours of the drawn picture as compile-time constants, each written as a 24-bit
 * number with red in the high byte and held as three fractions from 0 to 1. The colours of keys
 * are looked up at run time instead, from the key's name.
 */
#pragma once

#include <string>

#include "keys.h"

namespace boxhost {
namespace palette {

struct colour {
    double r, g, b;
};

constexpr colour rgb(unsigned value)
{
    // Dividing by 255, not 256, makes a full byte exactly 1.0; 0x1c2636 gives 28/255, 38/255 and
    // 54/255.
    return {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

constexpr colour screenTop = rgb(0x1c2636);
constexpr colour screenBottom = rgb(0x080b11);
constexpr colour windowEdge = rgb(0x31507f);
constexpr colour titleTop = rgb(0x3d679f);
constexpr colour titleBottom = rgb(0x264471);
constexpr colour titleText = rgb(0xffffff);
constexpr colour clientFill = rgb(0x15233a);
constexpr colour bodyText = rgb(0xe4eaf4);
constexpr colour buttonFill = rgb(0x2b4165);
constexpr colour buttonEdge = rgb(0x4d6a99);
constexpr colour focusFill = rgb(0xf2b134);
constexpr colour focusEdge = rgb(0xffd27a);
constexpr colour focusText = rgb(0x1b1f27);
constexpr colour boxFill = rgb(0x0e1829);
constexpr colour boxEdge = rgb(0x9fb0cc);
constexpr colour checkedFill = rgb(0x35b04f);
constexpr colour checkedEdge = rgb(0x6fd487);
constexpr colour tick = rgb(0xffffff);
constexpr colour barFill = rgb(0x0e192b);
constexpr colour helpText = rgb(0xa9b6cb);

// A name that maps to none of the four coloured keys gets the grey of the default case.
inline colour keyColour(const std::string &name)
{
    switch (keyFromName(name)) {
    case rcRed:
        return rgb(0xe0433a);
    case rcGreen:
        return rgb(0x35b04f);
    case rcYellow:
        return rgb(0xf0c419);
    case rcBlue:
        return rgb(0x3478e0);
    default:
        return rgb(0x8a94a6);
    }
}

} // namespace palette
} // namespace boxhost
