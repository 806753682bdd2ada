/*
 * Converts between text and 32-bit integers. TextToInt reads decimal or hex text with leading
 * spaces, a sign and a hex prefix of $, x, X or 0x, and throws EConvertError with the text quoted
 * for anything else. IntToHexText and IntToDecText build digits from the right into a fixed
 * buffer, reading negative values as their two's-complement bits.
 */
#include "NumberText.h"

#include "Exceptions.h"

namespace {

[[noreturn]] void RefuseInteger(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    throw EConvertError(message);
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

std::int32_t TextToInt(std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    // Only spaces are skipped, and only at the front: a tab or a trailing space is refused as a
    // non-digit.
    while (p != end && *p == ' ')
        ++p;
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    bool hex = false;
    if (p != end) {
        // The sign comes before the prefix, so "-$10" gives -16, and a bare 'x' is a prefix too:
        // "x1F" gives 31.
        if (*p == '$' || *p == 'x' || *p == 'X') {
            hex = true;
            ++p;
        } else if (*p == '0' && end - p >= 2 && (p[1] == 'x' || p[1] == 'X')) {
            hex = true;
            p += 2;
        }
    }
    // Empty text, spaces alone, a lone sign or a lone prefix are refused here.
    if (p == end)
        RefuseInteger(text);

    if (hex) {
        // Up to eight significant digits form a 32-bit two's-complement value;
        // leading zeros are free.
        std::uint32_t value = 0;
        int significant = 0;
        for (; p != end; ++p) {
            const int digit = HexDigitValue(*p);
            if (digit < 0)
                RefuseInteger(text);
            // Leading zeros are not counted: "$000000FF" has two significant digits, while
            // "$100000000" has nine and is refused. "$FFFFFFFF" gives -1.
            if (significant != 0 || digit != 0) {
                if (++significant > 8)
                    RefuseInteger(text);
            }
            value = (value << 4) | static_cast<std::uint32_t>(digit);
        }
        // The negation wraps in unsigned arithmetic: "-$1" gives -1, and "-$80000000" gives the
        // smallest int32.
        if (negative)
            value = 0u - value;
        return static_cast<std::int32_t>(value);
    }

    // Decimal: accumulate the magnitude in 64 bits; anything past 2^31 is out
    // of range either way, so stop early rather than overflow.
    std::uint64_t magnitude = 0;
    for (; p != end; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (digit > 9)
            RefuseInteger(text);
        magnitude = magnitude * 10 + digit;
        // 2147483648 passes here because it is valid when negative: "-2147483648" is accepted,
        // while "2147483648" is refused further down.
        if (magnitude > 2147483648ull)
            RefuseInteger(text);
    }
    if (negative)
        return static_cast<std::int32_t>(0 - static_cast<std::int64_t>(magnitude));
    if (magnitude > 2147483647ull)
        RefuseInteger(text);
    return static_cast<std::int32_t>(magnitude);
}

std::string IntToHexText(std::int32_t value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // A digit count outside 0..32 means no padding.
    if (digits < 0 || digits > 32)
        digits = 0;
    char buffer[8];
    int length = 0;
    std::uint32_t rest = static_cast<std::uint32_t>(value);
    // The do-while writes "0" for zero. At most eight digits come out, so -1 gives "FFFFFFFF".
    do {
        buffer[7 - length++] = kDigits[rest & 0xFu];
        rest >>= 4;
    } while (rest != 0);
    std::string out;
    // The digit count only pads with zeros and never cuts: IntToHexText(0x1ABC, 2) gives "1ABC".
    out.reserve(static_cast<std::size_t>(digits > length ? digits : length));
    if (digits > length)
        out.append(static_cast<std::size_t>(digits - length), '0');
    out.append(buffer + 8 - length, static_cast<std::size_t>(length));
    return out;
}

std::string IntToDecText(std::int32_t value)
{
    char buffer[12];
    int pos = 12;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic also handles the smallest int32, 2147483648. Ten digits and
    // a sign fit in the 12-byte buffer.
    std::uint32_t rest
        = negative ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    do {
        buffer[--pos] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (negative)
        buffer[--pos] = '-';
    return std::string(buffer + pos, static_cast<std::size_t>(12 - pos));
}
