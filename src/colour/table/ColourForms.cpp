/*
 * Builds every text form of a table entry: the code text is parsed once by TextToInt, rendered as
 * web, RGB and decimal text, and joined to the name as name=code.
 */
#include "ColourForms.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/NumberText.h"
#include "colour/maths/Conversions.h"

ColorTextForms ColorTextFormsOf(std::string_view name, std::string_view code)
{
    const TColor value = TextToInt(code);
    ColorTextForms forms;
    forms.code = code;
    forms.web = ColorToWebText(value);
    forms.rgb = RGBTextOf(value);
    forms.decimal = IntToDecText(value);
    forms.name = name;
    forms.entry = forms.name;
    forms.entry += '=';
    forms.entry += code;
    return forms;
}
