/*
 * Builds the screen reader's description of a colour from its resolved code and RGB texts.
 */
#include "ColourDescription.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/maths/Conversions.h"
#include "colour/maths/SystemColours.h"

std::string ColorDescription(TColor value)
{
    // The mask keeps only the low 24 bits of the resolved colour.
    const TColor shown = ResolveColor(value) & 0xFFFFFF;
    std::string out = "颜色代码 ";
    out += ColorToCodeText(shown);
    out += "，RGB值 ";
    out += RGBTextOf(shown);
    return out;
}
