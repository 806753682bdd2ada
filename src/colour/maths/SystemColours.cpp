/*
 * Turns display-element colours into real ones through one lookup installed for the whole process,
 * and finds an element's index by its constant's name. ResolveColor passes the low byte of each
 * negative value to the installed function. That function starts as a fallback that answers black
 * for every index, and SetSystemColorLookup replaces it for every later call.
 */
#include "SystemColours.h"

#include "text/AsciiText.h"

#include <algorithm>
#include <array>

namespace {

TColor FallbackLookup(int)
{
    return SystemColorFallback;
}

// Every ResolveColor call uses this. It is never null, because SetSystemColorLookup turns nullptr
// into the fallback.
SystemColorLookup currentLookup = &FallbackLookup;

struct SystemColourName {
    std::string_view name;
    int index;
};

// The constants the class library declares for display elements, each
// $FF000000 plus its index.
constexpr std::array<SystemColourName, 30> SystemColourNames = { {
    { "clScrollBar", 0 },
    { "clBackground", 1 },
    { "clActiveCaption", 2 },
    { "clInactiveCaption", 3 },
    { "clMenu", 4 },
    { "clWindow", 5 },
    { "clWindowFrame", 6 },
    { "clMenuText", 7 },
    { "clWindowText", 8 },
    { "clCaptionText", 9 },
    { "clActiveBorder", 10 },
    { "clInactiveBorder", 11 },
    { "clAppWorkSpace", 12 },
    { "clHighlight", 13 },
    { "clHighlightText", 14 },
    { "clBtnFace", 15 },
    { "clBtnShadow", 16 },
    { "clGrayText", 17 },
    { "clBtnText", 18 },
    { "clInactiveCaptionText", 19 },
    { "clBtnHighlight", 20 },
    { "cl3DDkShadow", 21 },
    { "cl3DLight", 22 },
    { "clInfoText", 23 },
    { "clInfoBk", 24 },
    { "clHotLight", 26 },
    { "clGradientActiveCaption", 27 },
    { "clGradientInactiveCaption", 28 },
    { "clMenuHighlight", 29 },
    { "clMenuBar", 30 },
} };

} // namespace

void SetSystemColorLookup(SystemColorLookup lookup)
{
    currentLookup = lookup != nullptr ? lookup : &FallbackLookup;
}

TColor ResolveColor(TColor value)
{
    if (value >= 0)
        return value;
    // $FF00000F asks for element 15, and -1 asks for index 255. clNone and clDefault are not
    // negative, so they come back unchanged above.
    return currentLookup(static_cast<int>(static_cast<std::uint32_t>(value) & 0xFFu));
}

std::optional<int> SystemColourIndexNamed(std::string_view name)
{
    const auto same = [&](const SystemColourName& each) {
        // Sizes are compared first, then letters with both sides lowercased; the first matching
        // entry wins.
        return each.name.size() == name.size()
            && std::ranges::equal(each.name, name, {}, ascii::Lower, ascii::Lower);
    };
    const auto found = std::ranges::find_if(SystemColourNames, same);
    if (found == SystemColourNames.end())
        return std::nullopt;
    return found->index;
}
