#include "ShownText.h"

#include <cstdint>

namespace {

// How many characters of a text a message shows; beyond this a pasted file
// or a runaway variable would only flood the terminal or the message box.
constexpr std::size_t ShownCharacters = 60;

constexpr std::string_view Ellipsis = "\u2026";

// One character of a text: a code point, or a lone byte that is not valid
// UTF-8 (codePoint then -1).
struct Character {
    std::int32_t codePoint;
    std::size_t length;
};

std::uint8_t ByteAt(std::string_view text, std::size_t i)
{
    return static_cast<std::uint8_t>(text[i]);
}

Character CharacterAt(std::string_view text, std::size_t at)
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

// Characters that act on the terminal or on the text around them without
// showing themselves: controls, line breaks of Unicode's own, and the
// invisible format marks, those that turn text around first of all.
bool NeedsEscape(std::int32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) // C0, DEL and C1 controls
        || c == 0xAD // soft hyphen
        || c == 0x061C // Arabic letter mark
        || c == 0x180E // Mongolian vowel separator
        || (c >= 0x200B && c <= 0x200F) // zero-width space, non-joiner, joiner; direction marks
        || (c >= 0x2028 && c <= 0x202E) // line and paragraph separators, embeddings, overrides
        || (c >= 0x2060 && c <= 0x2064) // word joiner, invisible operators
        || (c >= 0x2066 && c <= 0x206F) // isolates, deprecated shaping controls
        || c == 0xFEFF // zero-width no-break space (byte-order mark)
        || (c >= 0xFFF9 && c <= 0xFFFB); // interlinear annotation marks
}

void AppendHex(std::string& out, std::uint32_t value, int digits)
{
    constexpr std::string_view Digits = "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        out += Digits[(value >> shift) & 0xFu];
}

} // namespace

std::string ShownText(std::string_view text)
{
    std::string out;
    std::size_t at = 0;
    for (std::size_t count = 0; at < text.size(); ++count) {
        if (count == ShownCharacters) {
            out += Ellipsis;
            break;
        }
        const Character c = CharacterAt(text, at);
        // The escapes' own backslash, doubled, so that a typed backslash,
        // "x", "1" and "b" never look like an escape character shown.
        if (c.codePoint == '\\') {
            out += "\\\\";
        } else if (c.codePoint < 0 || (c.codePoint < 0x80 && NeedsEscape(c.codePoint))) {
            out += "\\x";
            AppendHex(out, ByteAt(text, at), 2);
        } else if (NeedsEscape(c.codePoint)) {
            out += "\\u";
            AppendHex(out, static_cast<std::uint32_t>(c.codePoint), 4);
        } else {
            out += text.substr(at, c.length);
        }
        at += c.length;
    }
    return out;
}

std::string QuotedText(std::string_view text)
{
    std::string quoted = "'";
    quoted += ShownText(text);
    quoted += '\'';
    return quoted;
}
