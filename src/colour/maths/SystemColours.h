#pragma once

#include "colour/legacy/TColor.h"

#include <optional>
#include <string_view>

// The colour library knows no window system; whoever does installs a lookup
// that answers "what colour is display element i right now" as $00BBGGRR.
using SystemColorLookup = TColor (*)(int index);

// Installs the lookup ResolveColor asks; nullptr restores the built-in one,
// which answers SystemColorFallback for every index.
void SetSystemColorLookup(SystemColorLookup lookup);

// What an index resolves to when nothing better is known: black, as Windows
// itself answers for an index it does not define.
constexpr TColor SystemColorFallback = 0x000000;

// A value of 0 or more comes back unchanged, all 32 bits of it; a negative
// value is replaced by the current colour of display element (value AND $FF).
TColor ResolveColor(TColor value);

// The display element a system colour constant names ("clBtnFace" is 15),
// letter case ignored; nothing for any other text. Such a constant is the
// desktop's current colour of that element, so it has no fixed RGB value.
std::optional<int> SystemColourIndexNamed(std::string_view name);
