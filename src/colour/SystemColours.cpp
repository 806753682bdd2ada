/*
 * Turns system colours into plain ones through a replaceable lookup; a null lookup restores the
 * fallback one.
 */
#include "SystemColours.h"

namespace {

TColor FallbackLookup(int)
{
    return SystemColorFallback;
}

SystemColorLookup currentLookup = &FallbackLookup;

} // namespace

void SetSystemColorLookup(SystemColorLookup lookup)
{
    currentLookup = lookup != nullptr ? lookup : &FallbackLookup;
}

TColor ResolveColor(TColor value)
{
    if (value >= 0)
        return value;
    // clBtnFace passes index 15.
    return currentLookup(static_cast<int>(static_cast<std::uint32_t>(value) & 0xFFu));
}
