#include "ColourForms.h"

#include "colour/legacy/ColourEntries.h"
#include "colour/legacy/NumberText.h"
#include "colour/maths/Conversions.h"

ColorTextForms ColorTextFormsOf(std::string_view name, std::string_view code)
{
    const TColor value = TextToInt(code);
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    ColorTextForms forms;
    forms.code = code;
    forms.web = ColorToWebText(value);
    forms.rgb = ColorToRGBText(value, red, green, blue);
    forms.decimal = IntToDecText(value);
    forms.name = name;
    forms.entry = forms.name;
    forms.entry += '=';
    forms.entry += code;
    return forms;
}
