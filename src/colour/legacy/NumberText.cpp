/*
 * Parses and prints 32-bit integers: ReadInteger does the parsing and reports failure as an empty
 * optional, TextToInt turns that failure into an EConvertError through RefuseInteger, and the two
 * formatters write hexadecimal and decimal digit by digit without any locale.
 */
#include "NumberText.h"

#include "Exceptions.h"

#include <array>

namespace {

// Value of each byte as a hexadecimal digit, or -1: one load per digit in
// the loop that reads every code text of the table.
constexpr std::array<std::int8_t, 256> kHexDigitValues = [] {
    std::array<std::int8_t, 256> values {};
    values.fill(-1);
    for (int c = '0'; c <= '9'; ++c)
        values[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c) {
        values[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
        // c - 'A' + 'a' gives each uppercase digit's lowercase twin, so both cases read alike.
        values[static_cast<std::size_t>(c - 'A' + 'a')] = static_cast<std::int8_t>(c - 'A' + 10);
    }
    return values;
}();

} // namespace

[[noreturn]] void RefuseInteger(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 32);
    message += '\'';
    message += text;
    message += "' is not a valid integer value";
    throw EConvertError(message);
}

std::optional<std::int32_t> ReadInteger(std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    // Only spaces are skipped, not tabs; a trailing space makes the text fail.
    while (p != end && *p == ' ')
        ++p;
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    bool hex = false;
    if (p != end) {
        // A lone "x" or "X" counts like "$", so "x1F" reads 31.
        if (*p == '$' || *p == 'x' || *p == 'X') {
            hex = true;
            ++p;
        } else if (*p == '0' && end - p >= 2 && (p[1] == 'x' || p[1] == 'X')) {
            hex = true;
            p += 2;
        }
    }
    // An empty text, or a sign or prefix with no digits after it, is refused here.
    if (p == end)
        return std::nullopt;

    if (hex) {
        // Up to eight significant digits form a 32-bit two's-complement value;
        // leading zeros are free.
        while (p != end && *p == '0' && end - p > 1)
            ++p;
        if (end - p > 8)
            return std::nullopt; // nine significant digits, or a stray character
        std::uint32_t value = 0;
        for (; p != end; ++p) {
            const int digit = kHexDigitValues[static_cast<unsigned char>(*p)];
            if (digit < 0)
                return std::nullopt;
            value = (value << 4) | static_cast<std::uint32_t>(digit);
        }
        // Negation is modulo 2^32: "-$1" gives -1 and "-$FFFFFFFF" gives 1.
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
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
        // The limit is 2^31, not 2^31 - 1, so that "-2147483648" still passes; the positive bound
        // is checked after the loop.
        if (magnitude > 2147483648ull)
            return std::nullopt;
    }
    if (negative)
        return static_cast<std::int32_t>(0 - static_cast<std::int64_t>(magnitude));
    if (magnitude > 2147483647ull)
        return std::nullopt;
    return static_cast<std::int32_t>(magnitude);
}

std::int32_t TextToInt(std::string_view text)
{
    const std::optional<std::int32_t> value = ReadInteger(text);
    if (!value)
        RefuseInteger(text);
    return *value;
}

std::string IntToHexText(std::int32_t value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    if (digits < 0 || digits > 32)
        digits = 0;
    char buffer[8];
    int length = 0;
    std::uint32_t rest = static_cast<std::uint32_t>(value);
    // Digits fill the buffer from its end, least significant first; eight always suffice for 32
    // bits, and the do-while gives 0 the single digit "0".
    do {
        buffer[7 - length++] = kDigits[rest & 0xFu];
        rest >>= 4;
    } while (rest != 0);
    std::string out;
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
    // Negating as unsigned keeps -2147483648 exact, since its magnitude 2147483648 fits in 32
    // unsigned bits.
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
