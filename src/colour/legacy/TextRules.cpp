/*
 * Splits texts into quote-aware fields and takes code-point ranges of UTF-8 text, stepping over
 * continuation bytes rather than decoding them.
 */
#include "TextRules.h"

namespace {

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

bool Contains(std::string_view set, char c)
{
    return set.find(c) != std::string_view::npos;
}

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Byte offset of the code point that starts `count` code points after `from`.
std::size_t SkipCodePoints(std::string_view text, std::size_t from, int count)
{
    std::size_t pos = from;
    // Each step moves one byte and then over any continuation bytes, so even a malformed byte
    // advances by at least one.
    while (count > 0 && pos < text.size()) {
        ++pos;
        while (pos < text.size() && IsContinuationByte(text[pos]))
            ++pos;
        --count;
    }
    return pos;
}

} // namespace

std::vector<std::string> SplitFields(
    std::string_view text, std::string_view separators, std::string_view blanks)
{
    std::vector<std::string> fields;
    std::size_t pos = 0;
    const std::size_t size = text.size();
    while (pos < size) {
        while (pos < size && (IsLineBreak(text[pos]) || Contains(blanks, text[pos])))
            ++pos;
        const std::size_t start = pos;
        // Zero means no quote is open; an unclosed quote runs to the end of the text, swallowing
        // separators and line breaks.
        char openQuote = 0;
        while (pos < size) {
            const char c = text[pos];
            if (openQuote != 0) {
                if (c == openQuote)
                    openQuote = 0;
            } else if (c == '\'' || c == '"') {
                openQuote = c;
            } else if (IsLineBreak(c) || Contains(separators, c)) {
                break;
            }
            ++pos;
        }
        // Two separators in a row give no empty field.
        if (pos > start)
            fields.emplace_back(text.substr(start, pos - start));
        ++pos; // over the character that ended the field, or past the end
    }
    return fields;
}

std::string TextRange(std::string_view text, int p, int n)
{
    // An n of zero passes here and yields an empty text, since end then equals begin.
    if (n < 0 || text.empty())
        return {};
    if (p < 1)
        p = 1;
    const std::size_t begin = SkipCodePoints(text, 0, p - 1);
    // A begin past the text means p lies beyond the last character: TextRange("abc", 5, 1) gives
    // an empty text.
    if (begin >= text.size())
        return {};
    const std::size_t end = SkipCodePoints(text, begin, n);
    return std::string(text.substr(begin, end - begin));
}
