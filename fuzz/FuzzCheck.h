#pragma once

#include "Outcome.h"
#include "colour/legacy/Exceptions.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

// A broken rule stops the run on the spot. The line printed first says which
// rule and shows the text involved, so the input libFuzzer saves next to it
// comes with its reason.
[[noreturn]] inline void FuzzFail(const char* rule, std::string_view detail, const char* file, int line)
{
    std::fprintf(stderr, "\n%s:%d: broken: %s\n  %.*s\n", file, line, rule, static_cast<int>(detail.size()),
        detail.data());
    std::fflush(stderr);
    __builtin_trap();
}

// The text with every byte outside printable ASCII written as \xHH, so blanks,
// line breaks and NULs stay visible in the report.
inline std::string Escaped(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\' && c != '"') {
            out += c;
        } else {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    out += '"';
    return out;
}

#define FUZZ_REQUIRE(condition, detail)                                                                      \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            FuzzFail(#condition, (detail), __FILE__, __LINE__);                                              \
    } while (false)

// Runs one call into the colour library and records what it came to. The
// routines document EConvertError and EStringListError only; any other
// exception escaping is a finding by itself.
template <typename Call>
auto Attempt(Call&& call, std::string_view input) -> Outcome<std::decay_t<decltype(call())>>
{
    using Result = Outcome<std::decay_t<decltype(call())>>;
    try {
        return Result::Of(call());
    } catch (const EConvertError& error) {
        return Result::Refused(ErrorKind::Convert, error.Message());
    } catch (const EStringListError& error) {
        return Result::Refused(ErrorKind::StringList, error.Message());
    } catch (const std::exception& error) {
        FuzzFail("only EConvertError or EStringListError may escape",
            Escaped(input) + " raised " + typeid(error).name() + ": " + error.what(), __FILE__, __LINE__);
    } catch (...) {
        FuzzFail("only EConvertError or EStringListError may escape",
            Escaped(input) + " raised something that is no std::exception", __FILE__, __LINE__);
    }
}
