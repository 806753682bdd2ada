#pragma once

#include <cstdint>

// A colour value laid out as $00BBGGRR: red in the low byte. A negative value
// names a system colour ($FF000000 plus a display-element index in the low
// byte) that ResolveColor turns into its current RGB value.
using TColor = std::int32_t;

constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);

constexpr int RedOf(TColor c)
{
    return static_cast<int>(static_cast<std::uint32_t>(c) & 0xFFu);
}
constexpr int GreenOf(TColor c)
{
    return static_cast<int>((static_cast<std::uint32_t>(c) >> 8) & 0xFFu);
}
constexpr int BlueOf(TColor c)
{
    return static_cast<int>((static_cast<std::uint32_t>(c) >> 16) & 0xFFu);
}
