#include "ShownText.h"

#include "InvisibleCharacters.h"

namespace {

// How many characters of a text a message shows; beyond this a pasted file
// or a runaway variable would only flood the terminal or the message box.
constexpr std::size_t ShownCharacters = 60;

constexpr std::string_view Ellipsis = "\u2026";

std::uint8_t ByteAt(std::string_view text, std::size_t i)
{
    return static_cast<std::uint8_t>(text[i]);
}

bool NeedsEscape(const TextCharacter& c)
{
    return c.codePoint < 0 || IsInvisibleOrControl(static_cast<char32_t>(c.codePoint));
}

void AppendHex(std::string& out, std::uint32_t value, int digits)
{
    constexpr std::string_view Digits = "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += Digits[(value >> shift) & 0xFu];
}

// The escape of the character at `at`, which NeedsEscape: a lone byte or an
// ASCII control as \xHH, a code point up to U+FFFF as \uHHHH, one beyond as
// \UHHHHHHHH, so that no escape stands for part of a code point.
void AppendEscape(std::string& out, std::string_view text, std::size_t at, const TextCharacter& c)
{
    if (c.codePoint < 0x80) {
        out += "\\x";
        AppendHex(out, ByteAt(text, at), 2);
    } else if (c.codePoint <= 0xFFFF) {
        out += "\\u";
        AppendHex(out, static_cast<std::uint32_t>(c.codePoint), 4);
    } else {
        out += "\\U";
        AppendHex(out, static_cast<std::uint32_t>(c.codePoint), 8);
    }
}

} // namespace

TextCharacter TextCharacterAt(std::string_view text, std::size_t at)
{
    const std::uint8_t lead = ByteAt(text, at);
    if (lead < 0x80)
        return { lead, 1 };
    std::size_t length = 0;
    std::int32_t codePoint = 0;
    std::int32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        smallest = 0x10000;
    } else {
        return { -1, 1 };
    }
    if (at + length > text.size())
        return { -1, 1 };
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = ByteAt(text, at + i);
        if ((next & 0xC0) != 0x80)
            return { -1, 1 };
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and values beyond Unicode are not
    // characters at all.
    if (codePoint < smallest || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
        return { -1, 1 };
    return { codePoint, length };
}

namespace {

std::string Shown(std::string_view text, std::size_t limit)
{
    std::string out;
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size(); ++count) {
        if (count == limit) {
            out += Ellipsis;
            break;
        }
        const TextCharacter c = TextCharacterAt(text, at);
        // The escapes' own backslash, doubled, so that a typed backslash,
        // "x", "1" and "b" never look like an escape character shown.
        if (c.codePoint == '\\')
            out += "\\\\";
        else if (NeedsEscape(c))
            AppendEscape(out, text, at, c);
        else
            out += text.substr(at, c.length);
        at += c.length;
    }
    return out;
}

} // namespace

std::string ShownText(std::string_view text)
{
    return Shown(text, ShownCharacters);
}

std::string ShownWholeText(std::string_view text)
{
    return Shown(text, std::string_view::npos);
}

std::string QuotedText(std::string_view text)
{
    std::string quoted = "'";
    quoted += ShownText(text);
    quoted += '\'';
    return quoted;
}

std::string EscapedInvisibles(std::string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const TextCharacter c = TextCharacterAt(text, at);
        if (NeedsEscape(c))
            AppendEscape(out, text, at, c);
        else
            out += text.substr(at, c.length);
        at += c.length;
    }
    return out;
}

bool HoldsInvisibles(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const TextCharacter c = TextCharacterAt(text, at);
        if (NeedsEscape(c))
            return true;
        at += c.length;
    }
    return false;
}
