/*
 * Names, reads and writes the colours that follow the desktop: display elements (negative values,
 * the element's index in the low byte), clNone and clDefault. Known is the table of element
 * constants, each with its CSS keyword and classic Windows value. The alias tables map other
 * spellings onto an element value, and each alias answer goes through SystemColourOf so that it
 * comes back as the Known entry. ReadSystemColour takes a constant or a hex or decimal value,
 * optionally inside TColor(). SystemValue folds the older $80 spelling onto the $FF one, and
 * SystemColourConstant writes the reverse way.
 */
#include "SystemColourNames.h"

#include "text/AsciiText.h"

#include <array>
#include <cstdint>

namespace {

// The top bit makes every element value negative once it is cast to TColor, which
// IsSystemColourValue and the `< 0` tests below rely on.
constexpr TColor SystemBase = static_cast<TColor>(0xFF000000);

constexpr TColor Rgb(int red, int green, int blue)
{
    // TColor order, red in the low byte: Rgb(212, 208, 200) is 0xC8D0D4.
    return red | green << 8 | blue << 16;
}

constexpr TColor Element(int index)
{
    // Every index passed here is below 256, either a constant up to 31 or a value masked with
    // 0xFF, so it fills only the low byte.
    return SystemBase | index;
}

// The display elements a constant names, with their CSS counterparts and
// what Windows' classic scheme ("Windows Standard" of Windows 2000, the
// Windows Classic theme since) reports for each through GetSysColor.
// Index 25 is defined by neither.
constexpr std::array<SystemColourInfo, 33> Known { {
    { "clScrollBar", Element(0), "Scrollbar", Rgb(212, 208, 200) },
    { "clBackground", Element(1), "Background", Rgb(58, 110, 165) },
    { "clActiveCaption", Element(2), "ActiveCaption", Rgb(10, 36, 106) },
    { "clInactiveCaption", Element(3), "InactiveCaption", Rgb(128, 128, 128) },
    { "clMenu", Element(4), "Menu", Rgb(212, 208, 200) },
    { "clWindow", Element(5), "Canvas", Rgb(255, 255, 255) },
    { "clWindowFrame", Element(6), "WindowFrame", Rgb(0, 0, 0) },
    { "clMenuText", Element(7), "MenuText", Rgb(0, 0, 0) },
    { "clWindowText", Element(8), "CanvasText", Rgb(0, 0, 0) },
    { "clCaptionText", Element(9), "CaptionText", Rgb(255, 255, 255) },
    { "clActiveBorder", Element(10), "ActiveBorder", Rgb(212, 208, 200) },
    { "clInactiveBorder", Element(11), "InactiveBorder", Rgb(212, 208, 200) },
    { "clAppWorkSpace", Element(12), "AppWorkspace", Rgb(128, 128, 128) },
    { "clHighlight", Element(13), "Highlight", Rgb(10, 36, 106) },
    { "clHighlightText", Element(14), "HighlightText", Rgb(255, 255, 255) },
    { "clBtnFace", Element(15), "ButtonFace", Rgb(212, 208, 200) },
    { "clBtnShadow", Element(16), "ButtonShadow", Rgb(128, 128, 128) },
    { "clGrayText", Element(17), "GrayText", Rgb(128, 128, 128) },
    { "clBtnText", Element(18), "ButtonText", Rgb(0, 0, 0) },
    { "clInactiveCaptionText", Element(19), "InactiveCaptionText", Rgb(212, 208, 200) },
    { "clBtnHighlight", Element(20), "ButtonHighlight", Rgb(255, 255, 255) },
    { "cl3DDkShadow", Element(21), "ThreeDDarkShadow", Rgb(64, 64, 64) },
    { "cl3DLight", Element(22), "ThreeDLightShadow", Rgb(212, 208, 200) },
    { "clInfoText", Element(23), "InfoText", Rgb(0, 0, 0) },
    { "clInfoBk", Element(24), "InfoBackground", Rgb(255, 255, 225) },
    { "clHotLight", Element(26), "", Rgb(0, 0, 128) },
    { "clGradientActiveCaption", Element(27), "", Rgb(166, 202, 240) },
    { "clGradientInactiveCaption", Element(28), "", Rgb(192, 192, 192) },
    // The classic scheme draws flat menus with the highlight and menu colours.
    { "clMenuHighlight", Element(29), "", Rgb(10, 36, 106) },
    { "clMenuBar", Element(30), "", Rgb(212, 208, 200) },
    // The Lazarus class library's colour of a form's background, an index
    // past Windows' own; what it shows is up to the widget set.
    { "clForm", Element(31), "", std::nullopt },
    { "clNone", clNone, "", std::nullopt },
    { "clDefault", clDefault, "", std::nullopt },
} };

// Other names for the same elements: the class libraries' own aliases, and
// the CSS keywords that mean what another one means.
struct Alias {
    std::string_view name;
    TColor value;
};

// Each alias value is looked up again in Known, so clBtnHiLight answers with clBtnHighlight's
// name, CSS keyword and Windows value.
constexpr std::array<Alias, 7> PascalAliases { {
    { "clSystemColor", Element(0) },
    { "clColorDesktop", Element(1) },
    { "cl3DFace", Element(15) },
    { "cl3DShadow", Element(16) },
    { "cl3DHighlight", Element(20) },
    { "cl3DHiLight", Element(20) },
    { "clBtnHiLight", Element(20) },
} };

// Window is element 5, the same as Canvas; WindowText is element 8, the same as CanvasText.
constexpr std::array<Alias, 5> CssAliases { {
    { "Window", Element(5) },
    { "WindowText", Element(8) },
    { "ThreeDFace", Element(15) },
    { "ThreeDShadow", Element(16) },
    { "ThreeDHighlight", Element(20) },
} };

bool SameWord(std::string_view a, std::string_view b)
{
    // Unequal lengths fail at once; equal ones are compared letter by letter with ASCII case
    // folded.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (ascii::Lower(a[i]) != ascii::Lower(b[i]))
            return false;
    return true;
}

std::optional<std::uint64_t> Number(std::string_view digits, int base)
{
    // At most ten digits: 16^10 and 10^10 both fit 64 bits, so the value never overflows. An empty
    // text gives nothing, and so does any character that is not a digit of the base, a sign among
    // them.
    if (digits.empty() || digits.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const char lower = ascii::Lower(c);
        int digit = 0;
        // The decimal test uses the character as written; only hex letters go through the
        // lowercase copy.
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && lower >= 'a' && lower <= 'f')
            digit = lower - 'a' + 10;
        else
            return std::nullopt;
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return value;
}

// Whether a negative value is a display element's own spelling: its index
// in the low byte under the marker $FF or the older $80, nothing between.
// Other negative values (-1, $80FF00FF) are kept as they stand, never
// folded onto the element their low byte happens to hold.
bool IsElementSpelling(TColor value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint32_t marker = bits >> 24;
    // $FF00000F and $8000000F pass. -1 ($FFFFFFFF) and $80FF00FF fail because bits 8-23 are not
    // all zero.
    return (marker == 0xFFu || marker == 0x80u) && (bits & 0x00FFFF00u) == 0;
}

std::optional<TColor> SystemValue(std::int64_t value)
{
    // The range takes both the signed spelling (-16777201) and the unsigned one (4278190095),
    // which are the same 32 bits $FF00000F.
    if (value < INT32_MIN || value > UINT32_MAX)
        return std::nullopt;
    // Converting to 32 bits wraps 4278190095 to the negative TColor -16777201.
    const auto colour = static_cast<TColor>(static_cast<std::uint32_t>(value));
    if (colour < 0 && IsElementSpelling(colour))
        return Element(colour & 0xFF); // $8000000F and $FF00000F are the same element
    // A plain colour such as 255 is no system colour and gives nothing; clNone and clDefault pass.
    return IsSystemColourValue(colour) ? std::optional<TColor>(colour) : std::nullopt;
}

} // namespace

std::optional<SystemColourInfo> SystemColourOf(TColor value)
{
    if (!IsSystemColourValue(value))
        return std::nullopt;
    // A negative value that is no element spelling, such as -1 or $80FF00FF, keeps its value and
    // gets no name.
    if (value < 0 && !IsElementSpelling(value))
        return SystemColourInfo { "", value, "", std::nullopt };
    // $8000000F is folded to $FF00000F so that it matches the Known entry.
    const TColor element = value < 0 ? Element(value & 0xFF) : value;
    for (const SystemColourInfo& info : Known)
        if (info.value == element)
            return info;
    // An element index that Known has no entry for (25, or 32 up to 255) still counts as a system
    // colour, but carries nothing except its value.
    return SystemColourInfo { "", element, "", std::nullopt };
}

std::optional<SystemColourInfo> SystemColourNamed(std::string_view name)
{
    // Known is searched before the aliases; clNone and clDefault are found by name here too.
    for (const SystemColourInfo& info : Known)
        if (SameWord(info.name, name))
            return info;
    for (const Alias& alias : PascalAliases)
        if (SameWord(alias.name, name))
            return SystemColourOf(alias.value);
    return std::nullopt;
}

std::optional<SystemColourInfo> SystemColourOfCssKeyword(std::string_view keyword)
{
    for (const SystemColourInfo& info : Known)
        if (!info.css.empty() && SameWord(info.css, keyword))
            return info;
    for (const Alias& alias : CssAliases)
        if (SameWord(alias.name, keyword))
            return SystemColourOf(alias.value);
    return std::nullopt;
}

std::optional<TColor> ReadSystemColour(std::string_view text)
{
    text = ascii::Trimmed(text);
    // A "TColor(" ... ")" is unwrapped only when something stands between the brackets, and the
    // inside is trimmed again, so "TColor( clBtnFace )" reads as clBtnFace.
    if (text.size() > 8 && SameWord(text.substr(0, 7), "TColor(") && text.back() == ')')
        text = ascii::Trimmed(text.substr(7, text.size() - 8));
    // Names are tried before numbers.
    if (const std::optional<SystemColourInfo> named = SystemColourNamed(text))
        return named->value;
    if (text.starts_with('$')) {
        const std::optional<std::uint64_t> value = Number(text.substr(1), 16);
        // The size limit of 9 counts the "$", so at most eight hex digits pass: $FF00000F gives
        // element 15, $1FFFFFFF gives clNone, and $00FF0000 is a plain colour and gives nothing.
        return value && text.size() <= 9 ? SystemValue(static_cast<std::int64_t>(*value)) : std::nullopt;
    }
    if (text.starts_with('-')) {
        const std::optional<std::uint64_t> value = Number(text.substr(1), 10);
        // "-16777201" negated becomes the 32 bits $FF00000F, element 15; "-1" stays $FFFFFFFF,
        // kept as it stands with no element.
        return value ? SystemValue(-static_cast<std::int64_t>(*value)) : std::nullopt;
    }
    const std::optional<std::uint64_t> value = Number(text, 10);
    // "536870912" is $20000000, clDefault; "4278190095" is $FF00000F.
    return value ? SystemValue(static_cast<std::int64_t>(*value)) : std::nullopt;
}

std::string SystemColourConstant(TColor value)
{
    const std::optional<SystemColourInfo> info = SystemColourOf(value);
    // A value with no name falls through to the hex form: index 25, -1, or a plain colour that
    // SystemColourOf refuses.
    if (info && !info->name.empty())
        return std::string(info->name);
    constexpr std::string_view Digits = "0123456789ABCDEF";
    std::string text = "TColor($";
    // Eight hex digits, highest nibble first: index 25 writes TColor($FF000019), -1 writes
    // TColor($FFFFFFFF), and 0x123456 writes TColor($00123456).
    for (int shift = 28; shift >= 0; shift -= 4)
        text += Digits[(static_cast<std::uint32_t>(value) >> shift) & 0xFu];
    return text + ")";
}
