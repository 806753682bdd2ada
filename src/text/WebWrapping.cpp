#include "WebWrapping.h"

#include <cstddef>

namespace {

struct Decoded {
    char32_t codePoint;
    std::size_t length; // 0 when the bytes are no UTF-8
};

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0u) == 0x80u;
}

// The code point whose bytes start at `at`, checked as strictly as a reader
// of UTF-8 must be (no overlong forms, no surrogates, nothing above U+10FFFF).
Decoded DecodeAt(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80u)
        return { lead, 1 };
    if ((lead & 0xE0u) == 0xC0u) {
        length = 2;
        value = lead & 0x1Fu;
        least = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        length = 3;
        value = lead & 0x0Fu;
        least = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        length = 4;
        value = lead & 0x07u;
        least = 0x10000;
    } else {
        return { 0, 0 };
    }
    if (text.size() - at < length)
        return { 0, 0 };
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte))
            return { 0, 0 };
        value = (value << 6) | (byte & 0x3Fu);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return { 0, 0 };
    return { value, length };
}

// Where the last code point of a text starts: back over at most three
// continuation bytes.
std::size_t LastStart(std::string_view text)
{
    std::size_t at = text.size() - 1;
    for (int back = 0; back < 3 && at > 0 && IsContinuation(static_cast<unsigned char>(text[at])); ++back)
        --at;
    return at;
}

} // namespace

bool IsWebWrapping(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x061C || c == 0x1680
        || (c >= 0x2000 && c <= 0x200F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202F)
        || c == 0x205F || c == 0x2060 || (c >= 0x2066 && c <= 0x2069) || c == 0x3000 || c == 0xFEFF;
}

std::string_view WithoutWebWrapping(std::string_view text)
{
    while (!text.empty()) {
        const Decoded first = DecodeAt(text, 0);
        if (first.length == 0 || !IsWebWrapping(first.codePoint))
            break;
        text.remove_prefix(first.length);
    }
    while (!text.empty()) {
        const std::size_t start = LastStart(text);
        const Decoded last = DecodeAt(text, start);
        if (last.length != text.size() - start || !IsWebWrapping(last.codePoint))
            break;
        text.remove_suffix(last.length);
    }
    return text;
}
